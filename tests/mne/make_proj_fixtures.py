#!/usr/bin/python3
"""Write recordings, epochs and evoked files with SSP projectors; save what
MNE-Python gives with and without them applied.

Usage: make_proj_fixtures.py OUTDIR

OUTDIR/manifest.txt has one line per case, NAME KIND FILE (FILE relative to
OUTDIR, absolute for a recording of the samples folder, $QEL_SAMPLES_DIR or
../shared/fiff-samples beside the repository, left out when absent), and
OUTDIR/NAME.mat holds MNE's result and the arguments it was given.  KIND is

  raw     read_raw_fif(FILE, allow_maxshield=True), apply_proj() when proj
          is 'true', then get_data(picks, start, stop).
  epochs  mne.Epochs(raw, ev, None, tmin, tmax, baseline=, proj=, picks=,
          reject=, preload=True).get_data().
  epo     mne.read_epochs(FILE, proj=).
  ave     mne.read_evokeds(FILE, condition=, baseline=, proj=).
  error   mne.Epochs as for epochs, which raises: err holds its message.

Variables: data (channels x times [x epochs], MNE's axes moved), types
(the channel type of each row), ch_names, active (1 x nproj logical, the
projectors' flags after the call), and for epochs selection (1-based),
drop_log (cell of cells of char); the arguments proj ('true', 'false' or
'delayed'), picks (cell of names, empty for all), start, stop, tmin, tmax,
baseline (1 x 2, NaN for None; 0x0 for none), reject_types reject_vals,
condition (1-based); for the CTF recording of the samples folder
(test_ctf_comp_raw.fif with an SSP projector added and saved by MNE),
exact: the exact projection, the identity on the channels no projector
reaches (see exact_of), which MNE's operator couples to the others by
its rounding.

The recording: 4 magnetometers, 4 gradiometers, 4 EEG, an EOG and a stim
channel at 250 Hz, first_samp 1234, bads MEG 0121 and EEG 003 (each in a
projector); projectors: 'mag-pca' (2 vectors on the magnetometers, the
first uniform; active), 'grad-pca' (the gradiometers and a channel the
recording lacks; inactive), an average EEG reference (inactive).  One
epoch holds a large uniform field on the magnetometers, which mag-pca
removes: rejected without projection, kept with it.
"""
import os
import sys
import warnings

import numpy as np
import scipy.io

import mne
from mne.io.constants import FIFF

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_reader_fixtures as mrf  # noqa: E402

SFREQ = 250.0
FIRST = 1234
MAGS = ['MEG 0111', 'MEG 0121', 'MEG 0131', 'MEG 0141']
GRADS = ['MEG 0112', 'MEG 0113', 'MEG 0122', 'MEG 0123']
EEGS = ['EEG 001', 'EEG 002', 'EEG 003', 'EEG 004']


def cell(values):
    out = np.empty((1, len(values)), dtype=object)
    for i, v in enumerate(values):
        out[0, i] = v
    return out


def cellcell(lists):
    return cell([cell(list(x)) for x in lists])


def projector(desc, names, vecs, active, kind=FIFF.FIFFV_PROJ_ITEM_FIELD):
    vecs = np.atleast_2d(np.asarray(vecs, float))
    return mne.Projection(data=dict(nrow=vecs.shape[0], ncol=len(names), row_names=None,
                                    col_names=list(names), data=vecs),
                          desc=desc, kind=kind, active=active, explained_var=None)


def make_raw(rng, n, projs_active):
    names = MAGS + GRADS + EEGS + ['EOG 061', 'STI 014']
    types = ['mag'] * 4 + ['grad'] * 4 + ['eeg'] * 4 + ['eog', 'stim']
    info = mne.create_info(names, SFREQ, types)
    scale = np.r_[[1e-13] * 4, [1e-11] * 4, [1e-5] * 4, [1e-4], [0]]
    data = rng.standard_normal((len(names), n)) * scale[:, None]
    data[:4] += 3e-13 * np.sin(np.arange(n) / 7.0)        # a field mag-pca takes out
    events = np.arange(100, n - 100, 62)
    data[-1] = 0
    data[-1, events] = np.where(np.arange(len(events)) % 2, 2, 1)
    # The uniform artifact of the sixth event, on every magnetometer.
    data[:4, events[5] - 5:events[5] + 20] += 5e-11
    raw = mne.io.RawArray(data, info, first_samp=FIRST, verbose='error')
    raw.info['bads'] = ['MEG 0121', 'EEG 003']
    mag_vecs = np.vstack([np.ones(4) / 2.0, rng.standard_normal(4)])
    mag_vecs[1] /= np.linalg.norm(mag_vecs[1])
    grad_vec = rng.standard_normal(5)
    grad_vec /= np.linalg.norm(grad_vec)
    projs = [projector('mag-pca', MAGS, mag_vecs, projs_active[0]),
             projector('grad-pca', GRADS + ['MEG 9999'], grad_vec, projs_active[1]),
             projector('Average EEG reference', EEGS, np.ones(4) / 2.0, projs_active[2],
                       FIFF.FIFFV_PROJ_ITEM_EEG_AVREF)]
    with raw.info._unlock():
        raw.info['projs'] = projs
    return raw


def main(outdir):
    # MNE's warnings are raised only at its WARNING level; the calls that
    # compare them catch them, the rest are ignored.
    mne.set_log_level('WARNING')
    warnings.simplefilter('ignore')
    os.makedirs(outdir, exist_ok=True)
    rng = np.random.default_rng(20261225)
    manifest = []

    def path(rel):
        return os.path.join(outdir, rel)

    def save(name, kind, rel, d):
        scipy.io.savemat(path(name + '.mat'), d, do_compression=False, oned_as='row')
        manifest.append('%s %s %s' % (name, kind, rel))

    def reduced(caught):
        return any('original magnitude' in str(w.message) for w in caught)

    def common(inst, data, proj):
        return dict(data=data, types=cell(inst.get_channel_types()), ch_names=cell(inst.ch_names),
                    active=np.array([bool(p['active']) for p in inst.info['projs']], bool).reshape(1, -1),
                    proj=str(proj).lower())

    def exact_of(data):
        # The exact projection of data (channels first): the identity on
        # the channels no vector reaches, on the rest I - U U' of the
        # vectors limited to them (MNE's basis otherwise: unit vectors
        # without bads, singular values above 1/100 of the largest).
        r = mne.io.read_raw_fif(path('ctf_ssp_raw.fif'))
        names, bads = r.info['ch_names'], r.info['bads']
        vecs = []
        for p in r.info['projs']:
            cols = p['data']['col_names']
            for row in np.atleast_2d(p['data']['data']):
                v = np.zeros(len(names))
                for j, c in enumerate(cols):
                    if c in names and c not in bads:
                        v[names.index(c)] = row[j]
                if np.linalg.norm(v) > 0:
                    vecs.append(v / np.linalg.norm(v))
        V = np.array(vecs).T
        hit = np.any(V != 0, axis=1)
        U, sv, _ = np.linalg.svd(V[hit], full_matrices=False)
        U = U[:, sv / sv[0] > 1e-2]
        exact = np.array(data, float)
        x = exact[hit]
        exact[hit] = x - np.tensordot(U, np.tensordot(U.T, x, axes=1), axes=1)
        return exact

    def bl_arg(b):
        if b is None:
            return np.zeros((0, 0))
        return np.array([np.nan if x is None else x for x in b], float)

    raw = make_raw(rng, 15000, [True, False, False])
    raw.save(path('partial_raw.fif'), overwrite=True)
    active = make_raw(np.random.default_rng(7), 2000, [True, True, True])
    active.save(path('active_raw.fif'), overwrite=True)
    # Projectors that reach no channel: every channel of theirs is bad.
    unreached = make_raw(np.random.default_rng(8), 600, [False, False, False])
    unreached.info['bads'] = MAGS + GRADS + EEGS
    unreached.save(path('unreached_raw.fif'), overwrite=True)
    # Epochs of the files as read back (their samples are float32).
    raw = mne.io.read_raw_fif(path('partial_raw.fif'))
    active = mne.io.read_raw_fif(path('active_raw.fif'))

    # ---- raw: apply_proj (), then get_data
    def raw_case(name, rel, proj, picks=None, start=0, stop=None, extra=None):
        r = mne.io.read_raw_fif(rel if rel.startswith('/') else path(rel), allow_maxshield=True)
        with warnings.catch_warnings(record=True) as caught:
            warnings.simplefilter('always')
            if proj:
                r.apply_proj()
        d = r.get_data(picks=picks, start=start, stop=stop)
        out = common(r, d, proj)
        if picks is not None:
            out['types'] = cell([r.get_channel_types()[r.ch_names.index(c)] for c in picks])
            out['ch_names'] = cell(picks)
        out['active'] = np.array([bool(p['active']) for p in r.info['projs']], bool).reshape(1, -1)
        out.update(warned=reduced(caught), picks=cell(picks or []), start=start, stop=np.zeros((0, 0)) if stop is None else stop)
        out.update(extra or {})
        save(name, 'raw', rel, out)

    raw_case('raw_all', 'partial_raw.fif', True)
    raw_case('raw_picks', 'partial_raw.fif', True, ['MEG 0131', 'MEG 0121', 'EEG 004', 'STI 014', 'MEG 0112'],
             1000, 1700)
    raw_case('raw_one_sample', 'partial_raw.fif', True, ['EEG 002'], 5, 6)
    raw_case('raw_off', 'partial_raw.fif', False)
    raw_case('raw_active', 'active_raw.fif', True)
    raw_case('raw_unreached', 'unreached_raw.fif', True)

    erm = os.path.join(mrf.samples_dir(), 'test_move_anon_erm_raw.fif')
    if os.path.exists(erm):
        raw_case('real_erm', erm, True)
        r = mne.io.read_raw_fif(erm, allow_maxshield=True)
        meg = [r.ch_names[k] for k in mne.pick_types(r.info, meg=True, eeg=True)][::5]
        raw_case('real_erm_picks', erm, True, meg, 100, 900)

    # A CTF recording at grade 3 with an SSP projector on its axial
    # gradiometers, made and saved by MNE: the channels no vector reaches
    # (a clock channel of values up to 3177 among them) must stay out of
    # the projected ones.  exact: the projection with the identity on those
    # channels and no coupling to the rest.
    ctf = os.path.join(mrf.samples_dir(), 'test_ctf_comp_raw.fif')
    if os.path.exists(ctf):
        r = mne.io.read_raw_fif(ctf, verbose='error')
        r.add_proj(mne.compute_proj_raw(r, n_grad=0, n_mag=2, n_eeg=0, duration=0.25, verbose='error'))
        r.save(path('ctf_ssp_raw.fif'), overwrite=True, verbose='error')
        raw_case('real_ctf_ssp', 'ctf_ssp_raw.fif', True,
                 extra=dict(exact=exact_of(mne.io.read_raw_fif(path('ctf_ssp_raw.fif')).get_data())))

    # ---- epochs cut from the recordings
    ev = mne.find_events(raw, stim_channel='STI 014')

    def epochs_case(name, r, rel, events, tmin, tmax, proj, picks=None, baseline=(None, 0), reject=None,
                    decim=1, detrend=None, extra=None):
        args = dict(tmin=tmin, tmax=tmax, baseline=bl_arg(baseline), picks=cell(picks or []),
                    decim=float(decim), detrend=np.array([] if detrend is None else [detrend], float),
                    ev=events.astype(float), proj=str(proj).lower(),
                    reject_types=cell(list((reject or {}).keys())),
                    reject_vals=np.array(list((reject or {}).values()), float).reshape(1, -1))
        try:
            with warnings.catch_warnings(record=True) as caught:
                warnings.simplefilter('always')
                ep = mne.Epochs(r, events, None, tmin, tmax, baseline=baseline, proj=proj, picks=picks,
                                reject=reject, decim=decim, detrend=detrend, preload=True)
        except Exception as err:
            args['err'] = str(err)
            save(name, 'error', rel, args)
            return None
        out = common(ep, np.moveaxis(ep.get_data(), 0, -1), proj)
        out.update(args)
        out['warned'] = reduced(caught)
        out['selection'] = ep.selection.astype(float) + 1
        out['drop_log'] = cellcell(ep.drop_log)
        out.update(extra or {})
        save(name, 'epochs', rel, out)
        return ep

    if os.path.exists(ctf):
        r = mne.io.read_raw_fif(path('ctf_ssp_raw.fif'))
        cev = np.array([[r.first_samp + s, 0, 1] for s in (30, 90, 150, 200)])
        plain = mne.Epochs(r, cev, None, -0.05, 0.08, baseline=(None, 0), proj=False, preload=True)
        epochs_case('real_ctf_ssp_epochs', r, 'ctf_ssp_raw.fif', cev, -0.05, 0.08, True,
                    extra=dict(exact=exact_of(np.moveaxis(plain.get_data(), 0, -1))))

    rej = dict(mag=4e-12)
    ep_true = epochs_case('ep_default', raw, 'partial_raw.fif', ev, -0.1, 0.3, True)
    epochs_case('ep_picks', raw, 'partial_raw.fif', ev, -0.1, 0.3, True,
                ['EEG 002', 'MEG 0131', 'MEG 0121', 'MEG 0112', 'EEG 001', 'MEG 0111', 'STI 014'])
    ep_rej = epochs_case('ep_reject', raw, 'partial_raw.fif', ev[:12], -0.1, 0.3, True, reject=rej)
    ep_false = epochs_case('ep_reject_off', raw, 'partial_raw.fif', ev[:12], -0.1, 0.3, False, reject=rej)
    epochs_case('ep_reject_delayed', raw, 'partial_raw.fif', ev[:12], -0.1, 0.3, 'delayed', reject=rej)
    # Decimation off the grid and detrending, before the projection and the rejection.
    epochs_case('ep_decim_detrend', raw, 'partial_raw.fif', ev[:12], -0.1013, 0.3, True, reject=rej,
                decim=3, detrend=0)
    epochs_case('ep_decim_delayed', raw, 'partial_raw.fif', ev[:12], -0.1013, 0.3, 'delayed', reject=rej,
                decim=2, baseline=(-0.05, 0))
    epochs_case('ep_one_epoch', raw, 'partial_raw.fif', ev[3:4], -0.1, 0.3, True, baseline=(-0.05, 0.05))
    epochs_case('ep_one_time', raw, 'partial_raw.fif', ev[:5], 0.1, 0.1, True, baseline=None)
    epochs_case('ep_stim_only', raw, 'partial_raw.fif', ev[:5], -0.1, 0.3, True, ['STI 014'])
    epochs_case('ep_bad_only', raw, 'partial_raw.fif', ev[:5], -0.1, 0.3, True, ['MEG 0121', 'EEG 001'])
    epochs_case('ep_one_proj_channel', raw, 'partial_raw.fif', ev[:5], -0.1, 0.3, True, ['MEG 0111'])
    epochs_case('ep_one_proj_channel_off', raw, 'partial_raw.fif', ev[:5], -0.1, 0.3, False, ['MEG 0111'])
    aev = mne.find_events(active, stim_channel='STI 014')
    epochs_case('ep_active_off', active, 'active_raw.fif', aev, -0.1, 0.3, False)
    assert not any(p['active'] for p in ep_false.info['projs'][1:])
    assert len(ep_rej) > len(ep_false)          # the artifact rejected only without projection

    # ---- epochs files: projectors partly active (saved unprojected), all
    # active (saved projected), a split set
    def epo_case(name, rel, proj):
        ep = mne.read_epochs(path(rel), proj=proj)
        out = common(ep, np.moveaxis(ep.get_data(), 0, -1), proj)
        out['selection'] = ep.selection.astype(float) + 1
        out['drop_log'] = cellcell(ep.drop_log)
        save(name, 'epo', rel, out)

    ep_false.save(path('partial-epo.fif'), overwrite=True)
    ep_true.save(path('applied-epo.fif'), fmt='double', overwrite=True)
    for proj in (True, False):
        epo_case('epo_partial_' + str(proj).lower(), 'partial-epo.fif', proj)
        epo_case('epo_applied_' + str(proj).lower(), 'applied-epo.fif', proj)
    for p in range(1, 8):
        if os.path.exists(path('split-epo-%d.fif' % p)):
            os.remove(path('split-epo-%d.fif' % p))
    big = mne.Epochs(raw, ev, None, -0.1, 0.3, baseline=None, proj=False, preload=True)
    big.save(path('split-epo.fif'), fmt='double', split_size='2MB', overwrite=True)
    assert os.path.exists(path('split-epo-1.fif'))
    epo_case('epo_split', 'split-epo.fif', True)

    # ---- evoked files: two sets with projectors partly active, bads in
    # their channels; one with every projector applied
    e1 = ep_false.average()
    e2 = ep_false['2'].average()
    mne.write_evokeds(path('partial-ave.fif'), [e1, e2], overwrite=True)
    mne.write_evokeds(path('applied-ave.fif'), ep_true.average(), overwrite=True)

    def ave_case(name, rel, proj, condition, baseline=None):
        evk = mne.read_evokeds(path(rel), condition=condition, baseline=baseline, proj=proj)
        out = common(evk, evk.data, proj)
        out.update(condition=condition + 1, baseline=bl_arg(baseline))
        save(name, 'ave', rel, out)

    ave_case('ave_partial', 'partial-ave.fif', True, 0)
    ave_case('ave_partial_baseline', 'partial-ave.fif', True, 1, (None, 0))
    ave_case('ave_partial_off', 'partial-ave.fif', False, 1)
    ave_case('ave_applied', 'applied-ave.fif', True, 0)

    with open(path('manifest.txt'), 'w') as f:
        f.write('\n'.join(manifest) + '\n')
    print('make_proj_fixtures.py: %d cases in %s' % (len(manifest), outdir))


if __name__ == '__main__':
    main(sys.argv[1])
