#!/usr/bin/python3
"""Epochs and events of a loaded Raw changed in memory, as MNE-Python gives
them, for qel_epochs and qel_find_events of a raw struct.

Usage: make_memory_fixtures.py OUTDIR

OUTDIR/mem_raw.fif is the recording of make_proj_fixtures.make_raw (14
channels, projectors, bads) with a bad annotation, saved by MNE.
OUTDIR/cases.mat holds the edits made on the loaded Raw (raw._data) and
what MNE gives after them:

  zero        the channel zeroed
  scale_rows  1-based rows multiplied by scale
  stim_off    1-based samples of the stim channel set to 0
  stim_on     1-based samples set to stim_val
  annot_*     the annotations set in place of the file's (onset as
              raw.annotations holds it, duration, description)
  events      find_events(raw, stim_channel='STI 014') after the edits
  ep_NAME     mne.Epochs(raw, events[rows], None, -0.1, 0.3, picks=,
              proj=, preload=True) after the edits: data (channels x
              times x epochs), selection (1-based), ch_names, picks
              (names, empty for all), proj, rows (1-based), and with
              raw_picks the Raw picked to those channels first; 'cropped' of
              the Raw cropped to 1 s .. 9 s first.
"""
import os
import sys

import numpy as np
import scipy.io

import mne

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_proj_fixtures as mpf  # noqa: E402


def cell(values):
    out = np.empty((1, len(values)), dtype=object)
    out[0, :] = list(values)
    return out


def annot(r):
    a = r.annotations
    return dict(onset=np.asarray(a.onset, float), duration=np.asarray(a.duration, float),
                description=cell(a.description))


def crop_cases(outdir):
    """Raw.crop of loaded recordings: without a date (mem_raw.fif), with
    one and split in parts (dated_raw.fif), with skips (the samples'
    discontinuous CTF recording, when present).  Each case: file, crops
    (k x 2, NaN for None; several rows are crops one after the other),
    data, first_samp, annot_*; err for a crop MNE refuses."""
    dated = mpf.make_raw(np.random.default_rng(36), 40000, [True, False, False])
    dated.set_meas_date((1600000000, 123456))
    t0 = dated.first_time
    dated.set_annotations(mne.Annotations(
        [t0 + 1.0, t0 + 10.0, t0 + 60.0, t0 + 100.0], [0.5, 0.0, 30.0, 59.996],
        ['BAD_a', 'edge', 'BAD_long', 'BAD_end'], orig_time=dated.info['meas_date']))
    dated.save(os.path.join(outdir, 'dated_raw.fif'), split_size='2MB', overwrite=True, verbose='error')
    files = ['mem_raw.fif', 'dated_raw.fif']
    ctf = os.path.join(mpf.mrf.samples_dir(), 'testdata_ctf_short_discontinuous.ds_raw.fif')
    if os.path.exists(ctf):
        files.append(ctf)
    crops = {'mem_raw.fif': [[0, None], [2.05, None], [0, 2.02], [1.0, 3.0], [2.1, 2.1],
                             [0.006, 0.01], [0.0061, 5.5], [1.0, None, 0.5, 1.0], [-0.1, 1],
                             [2, 1], [0, 12.0]],
               'dated_raw.fif': [[0.7, 1.2], [9.0, 75.0], [1.25, 10.0], [65.0, None], [10.0, 10.0],
                                 [30.0, 90.0, 30.0, None]]}
    cases = []
    for f in files:
        path = f if os.path.isabs(f) else os.path.join(outdir, f)
        raw = mne.io.read_raw_fif(path, preload=True, allow_maxshield=True, verbose='error')
        todo = crops.get(f)
        if todo is None:
            n = raw.times[-1]
            todo = [[0.25 * n, 0.75 * n], [0.1 * n, None], [0, 0.5 * n]]
        for c in todo:
            r = raw.copy()
            pairs = np.array([np.nan if v is None else v for v in c], float).reshape(-1, 2)
            case = dict(file=f, crops=pairs, err='')
            try:
                for a, b in c and [c[i:i + 2] for i in range(0, len(c), 2)]:
                    r.crop(a, b)
            except ValueError as e:
                case['err'] = str(e)
                cases.append(case)
                continue
            case.update(data=r.get_data(), first_samp=float(r.first_samp), **{
                'annot_' + k: v for k, v in annot(r).items()})
            cases.append(case)
    out = np.empty((1, len(cases)), dtype=object)
    for i, c in enumerate(cases):
        out[0, i] = c
    return out


def pick_cases(outdir):
    """.pick(picks) of a loaded Raw, of Epochs and of an Evoked (read from
    mem-ave.fif): kind, file, picks (names; a type as text; 1-based
    indices as numbers), data, ch_names, bads, ncomp and comp_rows (each
    matrix's rows), custom_ref_applied, projs (the descriptions kept); err for picks MNE refuses."""
    raw = mne.io.read_raw_fif(os.path.join(outdir, 'mem_raw.fif'), preload=True, verbose='error')
    ev = mne.find_events(raw, stim_channel='STI 014', verbose='error')
    ep = mne.Epochs(raw, ev[:6], None, -0.1, 0.2, proj=False, preload=True, verbose='error')
    mne.write_evokeds(os.path.join(outdir, 'mem-ave.fif'), ep.average(), overwrite=True, verbose='error')
    evk = mne.read_evokeds(os.path.join(outdir, 'mem-ave.fif'), 0, proj=False, verbose='error')
    names = ['EEG 003', 'MEG 0111', 'STI 014', 'EEG 001', 'MEG 0122']
    todo = [('raw', 'mem_raw.fif', raw, names), ('raw', 'mem_raw.fif', raw, 'eeg'),
            ('raw', 'mem_raw.fif', raw, [14, 2, 9]), ('raw', 'mem_raw.fif', raw, ['EOG 061']),
            ('epochs', '', ep, names), ('epochs', '', ep, 'grad'),
            ('evoked', 'mem-ave.fif', evk, names), ('evoked', 'mem-ave.fif', evk, 'meg')]
    ctf = os.path.join(mpf.mrf.samples_dir(), 'test_ctf_comp_raw.fif')
    if os.path.exists(ctf):
        c = mne.io.read_raw_fif(ctf, preload=True, verbose='error')
        todo += [('raw', ctf, c, 'meg'), ('raw', ctf, c, 'mag'), ('raw', ctf, c, c.ch_names[200:220])]
    cases = []
    for kind, f, inst, picks in todo:
        p = [i - 1 for i in picks] if isinstance(picks, list) and isinstance(picks[0], int) else picks
        x = inst.copy().pick(p)
        info = x.info
        data = x.get_data()
        if kind == 'epochs':
            data = data.transpose(1, 2, 0)
        case = dict(kind=kind, file=f, picks=cell(picks) if isinstance(picks, list) and
                    isinstance(picks[0], str) else (np.asarray(picks, float) if isinstance(picks, list)
                                                    else picks),
                    data=data, ch_names=cell(x.ch_names), bads=cell(info['bads']),
                    ncomp=float(len(info['comps'])),
                    comp_rows=np.array([float(q['data']['nrow']) for q in info['comps']]),
                    custom_ref_applied=float(info['custom_ref_applied']),
                    projs=cell([q['desc'] for q in info['projs']]))
        cases.append(case)
    out = np.empty((1, len(cases)), dtype=object)
    for i, c in enumerate(cases):
        out[0, i] = c
    return out


def concat_cases(outdir):
    """concatenate_raws of crops of one loaded recording (each case: file,
    crops k x 2 (NaN for None), one raw per row), as crop_cases saves."""
    todo = [('mem_raw.fif', [[0, 3.0], [5.0, 8.0], [1.9, None]]),
            ('mem_raw.fif', [[2.0, 2.2], [0, None]]),
            ('mem_raw.fif', [[0, 0]]),
            ('dated_raw.fif', [[0.8, 12.0], [59.0, 61.5], [100.0, None]]),
            ('dated_raw.fif', [[20.0, 30.0], [0, 5.0]])]
    cases = []
    for f, crops in todo:
        raw = mne.io.read_raw_fif(os.path.join(outdir, f), preload=True, verbose='error')
        parts = [raw.copy().crop(a, b) for a, b in crops]
        r = mne.concatenate_raws(parts)
        pairs = np.array([[a, np.nan if b is None else b] for a, b in crops], float)
        cases.append(dict(file=f, crops=pairs, data=r.get_data(), first_samp=float(r.first_samp),
                          **{'annot_' + k: v for k, v in annot(r).items()}))
    out = np.empty((1, len(cases)), dtype=object)
    for i, c in enumerate(cases):
        out[0, i] = c
    return out


def main(outdir):
    os.makedirs(outdir, exist_ok=True)
    raw = mpf.make_raw(np.random.default_rng(35), 3000, [True, False, False])
    raw.set_annotations(mne.Annotations([raw.first_time + 2.0], [0.1], ['BAD_file']))
    fname = os.path.join(outdir, 'mem_raw.fif')
    raw.save(fname, overwrite=True, verbose='error')

    raw = mne.io.read_raw_fif(fname, preload=True, verbose='error')
    names = raw.ch_names
    out = {}
    zero = 'MEG 0131'
    scale_rows = np.arange(8)                 # the MEG channels
    scale = 2.5
    stim = names.index('STI 014')
    ev0 = mne.find_events(raw, stim_channel='STI 014', verbose='error')
    stim_off = ev0[[2, 7], 0] - raw.first_samp
    stim_on = np.array([1500, 1501])
    raw._data[names.index(zero)] = 0
    raw._data[scale_rows] *= scale
    raw._data[stim, stim_off] = 0
    raw._data[stim, stim_on] = 5
    annot = mne.Annotations([raw.first_time + 4.0], [0.3], ['BAD_memory'])
    raw.set_annotations(annot)
    out.update(zero=zero, scale_rows=scale_rows + 1, scale=scale, stim_off=stim_off + 1,
               stim_on=stim_on + 1, stim_val=5.0,
               annot_onset=raw.annotations.onset, annot_duration=raw.annotations.duration,
               annot_description=cell(raw.annotations.description))
    events = mne.find_events(raw, stim_channel='STI 014', verbose='error')
    out['events'] = events.astype(float)

    sub = ['MEG 0111', 'MEG 0131', 'MEG 0141', 'MEG 0112', 'MEG 0113', 'EEG 001', 'EEG 002',
           'EEG 003', 'STI 014']
    cases = [('all', None, True, None, None),
             ('picks_proj', ['MEG 0111', 'MEG 0131', 'MEG 0112', 'EEG 001', 'EEG 002'], True, None, None),
             ('picks_noproj', ['MEG 0111', 'MEG 0131', 'MEG 0141', 'MEG 0112', 'EEG 001', 'EEG 002'],
              False, None, None),
             ('one', ['EOG 061'], True, [0], None),
             ('picked_raw', ['MEG 0111', 'MEG 0131', 'EEG 001', 'EEG 002', 'EEG 003'], True, None, sub),
             ('cropped', None, True, None, None)]
    for name, picks, proj, rows, raw_picks in cases:
        r = raw if raw_picks is None else raw.copy().pick(raw_picks)
        if name == 'cropped':
            r = raw.copy().crop(1.0, 9.0)      # events outside it: NO_DATA, TOO_SHORT
        ev = events if rows is None else events[rows]
        ep = mne.Epochs(r, ev, None, -0.1, 0.3, picks=picks, proj=proj, preload=True, verbose='error')
        out['ep_' + name] = dict(
            data=ep.get_data().transpose(1, 2, 0), selection=ep.selection.astype(float) + 1,
            ch_names=cell(ep.ch_names), picks=cell(picks or []), proj=proj,
            rows=np.arange(len(ev)) + 1 if rows is None else np.asarray(rows) + 1,
            raw_picks=cell(raw_picks or []),
            drop_log=cell(['/'.join(d) for d in ep.drop_log]))
    out['crop'] = crop_cases(outdir)
    out['pick'] = pick_cases(outdir)
    out['concat'] = concat_cases(outdir)
    scipy.io.savemat(os.path.join(outdir, 'cases.mat'), out, do_compression=False, oned_as='row')
    with open(os.path.join(outdir, 'manifest.txt'), 'w') as f:
        f.write('mem_raw.fif cases.mat\n')


if __name__ == '__main__':
    main(sys.argv[1])
