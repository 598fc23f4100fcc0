#!/usr/bin/python3
"""Evoked files as mne.write_evokeds writes them, and what went into them.

Usage: make_evoked_write_fixtures.py OUTDIR

OUTDIR/manifest.txt has one line per case, NAME KIND FILE: FILE (in
OUTDIR/mne, or the real recording's path) is MNE-Python's file and
OUTDIR/NAME.mat holds

  sets       a cell with one struct per evoked set, as it went into
             write_evokeds: comment (its Latin-1 bytes, as every comment
             here), nave, kind, first, last, times, data
             (complex where the set's data are), baseline (0x0 for None),
             maxshield, and the info variables of make_reader_fixtures.py
             (info_vars) of its own info
  file       the name to write (its ending matters: -ave.fif, .gz, ...)
  on_mismatch
  warned     the warnings write_evokeds gave (cell of char)
  back       what read_evokeds(FILE, baseline=None, proj=False) gives:
             info_vars of the first set's info, and per set ev_comment,
             ev_nave, ev_kind, ev_first, ev_last, ev_times, ev_data,
             ev_baseline (0x0 for None)

KIND is 'made' (sets of EvokedArray of create_info infos), 'epochs' (the
average of mne.Epochs of OUTDIR/NAME_raw.fif with baseline (None, 0):
events, event names and codes, tmin, tmax in the .mat too), 'reread'
(one of MNE's files here, original, read with read_evokeds and written
again; applied and applied_data: see below) or 'real' (a recording of the
samples folder read with read_evokeds and written again; absent when the
folder is).

How MNE 1.3 writes an evoked file (mne/evoked.py _write_evokeds): the
measurement block with a new block id, the info's meas_id as parent block
id when it has one, the first set's info (write_meas_info without a data
pack tag, ranges reset to 1), then per set FIFF_COMMENT (when not empty),
FIRST_TIME float32(times[0]), NO_SAMPLES, FIRST_SAMPLE, LAST_SAMPLE,
baseline min/max as float32 when set, and an aspect block (IAS when
info['maxshield']) with ASPECT_KIND, NAVE (int(round(nave))) and EPOCH:
(1 / cal) * data as a float32 (complex64) matrix.
"""
import os
import sys
import time
import warnings

import numpy as np

import mne
from mne.io.constants import FIFF
from mne.io._digitization import DigPoint
from mne.io.meas_info import _stamp_to_dt

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_reader_fixtures as mrf  # noqa: E402

SEED = 20241225


def cell(values):
    return mrf.cell(values)


def latin1(text):
    # Latin-1 bytes: a .mat file's text does not reach Octave whole.
    return np.frombuffer(text.encode('latin1'), np.uint8).reshape(1, -1)


def set_vars(e):
    d = mrf.info_vars(e.info)
    d.update(comment=latin1(e.comment), nave=float(e.nave), kind=e.kind,
             first=float(e.first), last=float(e.last), times=mrf.row(e.times),
             data=np.asarray(e.data),
             baseline=(np.zeros((0, 0)) if e.baseline is None
                       else mrf.row(e.baseline)),
             maxshield=bool(e.info.get('maxshield')))
    return d


def back_vars(fname):
    evs = mne.read_evokeds(fname, baseline=None, proj=False,
                           allow_maxshield=True, verbose='error')
    d = mrf.info_vars(evs[0].info)
    d.update(ev_comment=cell([latin1(e.comment) for e in evs]),
             ev_nave=mrf.row([e.nave for e in evs]),
             ev_kind=cell([e.kind for e in evs]),
             ev_first=mrf.row([e.first for e in evs]),
             ev_last=mrf.row([e.last for e in evs]),
             ev_times=cell([mrf.row(e.times) for e in evs]),
             ev_data=cell([np.asarray(e.data) for e in evs]),
             ev_baseline=cell([np.zeros((0, 0)) if e.baseline is None
                               else mrf.row(e.baseline) for e in evs]))
    return d


def write_warned(fname, evs, **kw):
    with warnings.catch_warnings(record=True) as w:
        warnings.simplefilter('always')
        mne.write_evokeds(fname, evs, overwrite=True, verbose='warning', **kw)
    # numpy's own (a value beyond single cast to inf) are not MNE's.
    return cell(sorted(str(x.message) for x in w
                       if ' encountered in ' not in str(x.message)))


def made_info(names, types, sfreq, rng, bads=(), projs=(), dig=False,
              cals=None, meas_date=None, extra=None):
    info = mne.create_info(list(names), float(sfreq), list(types))
    with info._unlock():
        info['bads'] = list(bads)
        info['projs'] = [mne.Projection(
            data=dict(nrow=v.shape[0], ncol=v.shape[1], row_names=None,
                      col_names=list(cols), data=v),
            kind=kind, desc=desc, active=active, explained_var=None)
            for cols, v, kind, desc, active in projs]
        if cals is not None:
            for ch, c in zip(info['chs'], cals):
                ch['cal'] = float(np.float32(c))
        if dig:
            info['dig'] = [DigPoint(kind=k, ident=i, r=rng.uniform(-0.1, 0.1, 3),
                                    coord_frame=FIFF.FIFFV_COORD_HEAD)
                           for k, i in ((1, 1), (1, 2), (1, 3), (3, 1), (4, 7))]
        if meas_date is not None:
            info['meas_date'] = _stamp_to_dt(meas_date)
        for key, value in (extra or {}).items():
            info[key] = value
    return info


def data_for(info, n, rng):
    scale = {FIFF.FIFFV_MEG_CH: 1e-12, FIFF.FIFFV_EEG_CH: 1e-5,
             FIFF.FIFFV_STIM_CH: 1.0, FIFF.FIFFV_EOG_CH: 1e-4}
    s = np.array([scale.get(ch['kind'], 1e-3) for ch in info['chs']])
    return s[:, None] * rng.standard_normal((len(s), n))


def main():
    t0 = time.time()
    outdir = os.path.abspath(sys.argv[1])
    os.makedirs(os.path.join(outdir, 'mne'), exist_ok=True)
    rng = np.random.RandomState(SEED)
    manifest = []

    def done(name, kind, fif, evs, file, **kw):
        d = dict(sets=cell([set_vars(e) for e in evs]), file=file,
                 on_mismatch=kw.pop('on_mismatch', 'raise'))
        d['warned'] = write_warned(fif, evs, on_mismatch=d['on_mismatch'])
        d['back'] = back_vars(fif)
        d.update(kw)
        mrf.savemat(os.path.join(outdir, name + '.mat'), d)
        manifest.append('%s %s %s' % (name, kind, fif))

    def made(name, file, sets, **kw):
        evs = []
        for info, n, tmin, opts in sets:
            data = opts.pop('data', None)
            if data is None:
                data = data_for(info, n, rng)
            evs.append(mne.EvokedArray(data, info, tmin=tmin, verbose='error', **opts))
        done(name, 'made', os.path.join(outdir, 'mne', file), evs, file, **kw)
        return evs

    eight = ['MEG 001', 'MEG 002', 'EEG 001', 'STI 014', 'EOG 061', 'ECG 062',
             'EMG 001', 'MISC 001']
    types8 = ['mag', 'grad', 'eeg', 'stim', 'eog', 'ecg', 'emg', 'misc']
    cals8 = [1e-15, 1e-13, 1e-8, 1, 1e-7, 3e-6, 1e-8, 1e-3]
    projs8 = [(eight[:2], np.array([[0.6, -0.8]]), 1, 'PCA-v1', False),
              (eight[2:3], np.ones((1, 1)), 10, 'Average EEG reference', True)]
    rich = made_info(eight, types8, 512.3, rng, bads=['EEG 001', 'EOG 061'],
                     projs=projs8, dig=True, cals=cals8,
                     meas_date=(1234567890, 250000),
                     extra=dict(line_freq=50.0, highpass=0.1, lowpass=40.0))

    # Several sets: comments (one empty, one Latin-1), both kinds, naves,
    # a baseline, times before and after 0, cals that are not 1.
    made('several', 'several-ave.fif', [
        (rich, 80, -0.1, dict(comment='cond A', nave=31)),
        (rich, 80, -0.1, dict(comment='cond A', nave=31, kind='standard_error')),
        (rich, 80, -0.1, dict(comment='', nave=7, baseline=(None, 0))),
        (rich, 25, 0.0123, dict(comment='caf\xe9 \xd7 2', nave=2 ** 20,
                                baseline=(0.02, 0.03))),
    ])
    # Sizes of one: one channel, one time point, and both.
    one = made_info(['EEG 001'], ['eeg'], 250, rng)
    made('one_channel', 'one_channel-ave.fif', [(one, 30, -0.02, dict(comment='x'))])
    three = made_info(['MEG 001', 'EEG 001', 'STI 014'], ['grad', 'eeg', 'stim'], 100, rng)
    made('one_time', 'one_time_ave.fif', [(three, 1, 0.5, dict(comment='t')),
                                          (three, 1, -0.01, dict(nave=3))])
    made('one_one', 'one_one-ave.fif.gz', [(one, 1, 0.0, dict(comment='single'))])
    # Long names: cut in the records, whole in channel blocks; bads and a
    # projector name them.
    long = ['EEG_LONG_NAME_0001', 'EEG_LONG_NAME_0002', 'EEG_LONG_NAME-0',
            'MEG GRADIOMETER 0113', 'STI 014']
    li = made_info(long, ['eeg', 'eeg', 'eeg', 'grad', 'stim'], 200, rng,
                   bads=[long[1]],
                   projs=[(long[:2], np.array([[0.6, 0.8]]), 1, 'long', False)])
    made('long_names', 'long_names-ave.fif', [(li, 20, -0.05, dict(comment='long')),
                                              (li, 20, -0.05, dict(comment='long2'))])
    # Values that are not finite, signed zeros, and ones beyond single.
    two = made_info(['EEG 001', 'EEG 002'], ['eeg', 'eeg'], 100, rng, cals=[1, 3e-6])
    odd = np.array([[np.nan, np.inf, -np.inf, -0.0, 0.0, 1e-300, 1e39, 5e-6],
                    [-np.nan, 1e-45, -0.0, 1.0 / 3, 2.0 ** -126, 7e-6, -7e-6, 0.1]])
    made('odd_values', 'odd_values-ave.fif', [(two, 8, 0, dict(data=odd, comment='odd'))])
    # Complex data, odd values among them.
    cdata = data_for(two, 6, rng) + 1j * data_for(two, 6, rng)
    cdata[0, :3] = [complex(-0.0, np.inf), complex(1.0, -0.0), complex(-0.0, -0.0)]
    made('complex', 'complex-ave.fif', [(two, 6, -0.02, dict(data=cdata, comment='c'))])
    # A name MNE warns about.
    made('named', 'named.fif', [(three, 5, 0, dict(comment='n'))])
    # Infos that differ: dev_head_t (by on_mismatch), and the channels in
    # another order (only their set is compared; each set's rows are
    # written in its own order, with its own cals).
    moved = rich.copy()
    with moved._unlock():
        moved['dev_head_t'] = mne.transforms.Transform(
            'meg', 'head', mne.transforms.translation(0.0, 0.01, 0.04))
    order = [3, 0, 1, 2, 7, 6, 5, 4]
    shuffled = mne.pick_info(rich, order)
    with shuffled._unlock():
        shuffled['bads'] = shuffled['bads'][::-1]
    made('moved_warn', 'moved_warn-ave.fif', [(rich, 12, 0, dict(comment='a')),
                                              (moved, 12, 0, dict(comment='b'))],
         on_mismatch='warn')
    made('moved_ignore', 'moved_ignore-ave.fif', [(rich, 12, 0, dict(comment='a')),
                                                  (moved, 12, 0, dict(comment='b'))],
         on_mismatch='ignore')
    made('shuffled', 'shuffled-ave.fif', [(rich, 9, 0, dict(comment='a')),
                                          (shuffled, 9, 0, dict(comment='b'))])
    # MaxShield data: an IAS aspect.
    ms = made_info(['MEG 001', 'STI 014'], ['mag', 'stim'], 1000, rng,
                   extra=dict(maxshield=True))
    made('maxshield', 'maxshield-ave.fif', [(ms, 10, -0.003, dict(comment='ias'))])

    # The average of epochs of a raw recording: by event type, overall and
    # by median, with the epochs' baseline (None, 0), and with none: the
    # evoked carries the epochs' baseline (baseline_arg: NaN for a None
    # end, 0x0 for None).
    name = 'epochs'
    raw = mrf.make_raw(rng, 'short', 3000, 777)
    rawfile = os.path.join(outdir, name + '_raw.fif')
    mrf.save(raw, rawfile, 'short', buffer_size_sec=0.5)
    raw = mne.io.read_raw_fif(rawfile, verbose='error')
    samples = raw.first_samp + 200 + 230 * np.arange(11)
    codes = np.array([1, 2, 1, 1, 2, 1, 2, 2, 1, 1, 1])
    events = np.c_[samples, np.zeros_like(samples), codes]
    event_id = {'aud': 1, 'vis': 2}
    tmin, tmax = -0.1, 0.25
    for case, baseline in (('epochs', (None, 0)), ('epochs_nobl', None)):
        ep = mne.Epochs(raw, events, event_id, tmin, tmax, baseline=baseline,
                        proj=False, preload=True, reject=None, flat=None,
                        verbose='error')
        evs = [ep.average()] + ep.average(by_event_type=True) + \
            [ep.average(method='median')]
        done(case, 'epochs', os.path.join(outdir, 'mne', case + '-ave.fif'), evs,
             case + '-ave.fif', events=events.astype(float),
             id_names=cell(list(event_id)), id_codes=mrf.row(list(event_id.values())),
             tmin=tmin, tmax=tmax, rawfile=name + '_raw.fif',
             baseline_arg=(np.zeros((0, 0)) if baseline is None else
                           mrf.row([np.nan if b is None else b for b in baseline])))

    # MNE's own files of baseline-corrected sets (made ones and the
    # epochs' averages), read and written again: the stored baseline goes
    # back into the file.  applied: read_evokeds(FILE, baseline=(None,
    # 0.05)) of the epochs' file, its resolved baseline and first set.
    for case, stem in (('reread_made', 'several'), ('reread_epochs', 'epochs')):
        orig = os.path.join(outdir, 'mne', stem + '-ave.fif')
        evs = mne.read_evokeds(orig, baseline=None, proj=False, verbose='error')
        assert any(e.baseline is not None for e in evs)
        kw = dict(original=orig)
        if stem == 'epochs':
            again = mne.read_evokeds(orig, baseline=(None, 0.05), proj=False, verbose='error')
            kw.update(applied=mrf.row(again[0].baseline), applied_data=np.asarray(again[0].data))
        done(case, 'reread', os.path.join(outdir, 'mne', case + '-ave.fif'), evs,
             case + '-ave.fif', **kw)

    # A real evoked file, read and written again.
    real = os.path.join(mrf.samples_dir(), 'test_elekta-ave.fif')
    if os.path.exists(real):
        evs = mne.read_evokeds(real, baseline=None, proj=False, verbose='error')
        done('elekta', 'real', os.path.join(outdir, 'mne', 'elekta-ave.fif'), evs,
             'elekta-ave.fif', original=real)
    else:
        print('make_evoked_write_fixtures: skipped the real evoked file (%s is absent)' % real)

    with open(os.path.join(outdir, 'manifest.txt'), 'w') as fh:
        fh.write('\n'.join(manifest) + '\n')
    print('make_evoked_write_fixtures: %d cases in %.1fs' % (len(manifest), time.time() - t0))


if __name__ == '__main__':
    main()
