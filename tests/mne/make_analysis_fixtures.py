#!/usr/bin/python3
"""What MNE-Python gives for the analysis steps on data in memory, for
tests/octave/test_analysis.m.

Usage: make_analysis_fixtures.py OUTDIR

OUTDIR/ana_raw.fif is the recording of make_proj_fixtures.make_raw (14
channels; bads MEG 0121 and EEG 003; projectors mag-pca active, grad-pca
and the average EEG reference inactive), saved by MNE.  OUTDIR/cases.mat
holds, per step, a cell of cases, each with its arguments and MNE's result:

  ref   set_eeg_reference: kind ('raw', 'epochs', 'evoked'), picks (the
        Raw picked first; names, empty for none), rows (1-based events the
        epochs are cut at), drop (projector descriptions taken out of the
        info first), ref ('average', or the names), projection, data
        (MNE's axes moved: channels first), ref_data ([] for None; epochs
        1 x times x epochs), custom_ref_applied, proj_desc (every
        projector's), proj_active, last (the last projector: col_names,
        data, kind), warned (MNE warned and left the data)
"""
import os
import sys
import warnings

import numpy as np
import scipy.io

import mne

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_comp_fixtures as mcf  # noqa: E402
import make_proj_fixtures as mpf  # noqa: E402
from make_proj_fixtures import cell  # noqa: E402


def channels_first(inst, data):
    return data.transpose(1, 2, 0) if isinstance(inst, mne.BaseEpochs) else data


def ref_cases(fname, outdir):
    raw0 = mne.io.read_raw_fif(fname, preload=True, verbose='error')
    events = mne.find_events(raw0, stim_channel='STI 014', verbose='error')
    pick = ['EEG 004', 'MEG 0111', 'EEG 001', 'EEG 003', 'STI 014']
    avg = ['Average EEG reference']
    todo = [('raw', [], [], 'average', False), ('raw', [], [], ['EEG 001'], False),
            ('raw', [], [], ['EEG 003', 'EEG 002'], False), ('raw', [], [], [], False),
            ('raw', [], [], ['EEG 002', 'MEG 0111', 'EEG 002'], False),
            ('raw', [], [], 'average', True), ('raw', [], avg, 'average', True),
            ('raw', pick, [], 'average', False), ('raw', pick, avg, 'average', True),
            ('raw', ['EEG 002', 'MEG 0111'], [], 'average', False),
            ('epochs', [], [], 'average', False), ('epochs', [], [], ['EEG 004'], False),
            ('epochs1', [], avg, 'average', True), ('epochs1', [], [], ['EEG 001', 'EEG 002'], False),
            ('evoked', [], [], 'average', False), ('evoked', [], [], ['EEG 002'], False),
            ('negzero', [], [], 'average', False), ('negzero', [], [], ['EEG 001', 'EEG 004'], False)]
    cases = []
    for kind, picks, drop, ref, projection in todo:
        raw = raw0.copy()
        negzero = kind == 'negzero'
        if picks:
            raw.pick(picks, verbose='error')
        rows = []
        if kind == 'negzero':
            # Samples 101 to 110 (1-based) of every EEG channel -0: numpy's
            # mean of them is -0, and x - (-0) of a -0 is +0.
            raw._data[mne.pick_types(raw.info, eeg=True, exclude=()), 100:110] = -0.0
            kind = 'raw'
        if kind == 'raw':
            inst = raw
        else:
            rows = [0] if kind == 'epochs1' else [0, 1, 2, 3, 4]
            inst = mne.Epochs(raw, events[rows], None, -0.1, 0.2, proj=False, preload=True,
                              verbose='error')
            if kind == 'evoked':
                inst = inst.average()
        with inst.info._unlock():
            inst.info['projs'] = [p for p in inst.info['projs'] if p['desc'] not in drop]
        with warnings.catch_warnings(record=True) as caught:
            warnings.simplefilter('always')
            out, ref_data = mne.set_eeg_reference(inst, ref, projection=projection, verbose='warning')
        warned = any('already added' in str(w.message) for w in caught)
        if ref_data is None:
            ref_data = np.zeros((0, 0))
        elif ref_data.ndim == 2:
            ref_data = ref_data.T[np.newaxis]
        last = out.info['projs'][-1]
        saved = ''
        if kind == 'raw' and not picks and ref == 'average':
            saved = 'ref%d_raw.fif' % (len(cases) + 1)
            out.save(os.path.join(outdir, saved), overwrite=True, verbose='error')
        cases.append(dict(saved=saved, negzero=negzero,
            kind='epochs' if kind == 'epochs1' else kind, picks=cell(picks),
            rows=np.asarray(rows, float) + 1, drop=cell(drop),
            ref=ref if isinstance(ref, str) else cell(ref), projection=projection,
            data=channels_first(out, out.get_data()), ref_data=ref_data,
            custom_ref_applied=float(out.info['custom_ref_applied']),
            proj_desc=cell([p['desc'] for p in out.info['projs']]),
            proj_active=np.array([bool(p['active']) for p in out.info['projs']], float),
            last=dict(col_names=cell(last['data']['col_names']), data=last['data']['data'],
                      kind=float(last['kind'])),
            warned=warned))
    return cell(cases)


def types_cases(outdir):
    # ECoG and sEEG channels (one sEEG bad): 'auto' is ECoG, the first
    # electrode type there; a projector per type asked for.
    info = mne.create_info(['E1', 'E2', 'E3', 'S1', 'S2', 'S3', 'MISC'], 500.0,
                           ['ecog'] * 3 + ['seeg'] * 3 + ['misc'])
    info['bads'] = ['S2']
    raw = mne.io.RawArray(np.random.default_rng(5).standard_normal((7, 300)) * 1e-4, info, verbose='error')
    fname = os.path.join(outdir, 'ecog_raw.fif')
    raw.save(fname, overwrite=True, verbose='error')
    raw = mne.io.read_raw_fif(fname, preload=True, verbose='error')
    cases = []
    for ch_type, ref, projection, joint in [('auto', 'average', False, False), ('seeg', 'average', False, False),
                                            (['ecog', 'seeg'], 'average', False, False),
                                            (['seeg', 'ecog'], 'average', True, False),
                                            (['seeg', 'ecog'], 'average', True, True),
                                            ('seeg', ['E1'], False, False)]:
        # (set_eeg_reference adds the projector to the Raw given, copy or not)
        out, ref_data = mne.set_eeg_reference(raw.copy(), ref, projection=projection, ch_type=ch_type,
                                              joint=joint, verbose='error')
        cases.append(dict(joint=joint, ch_type=ch_type if isinstance(ch_type, str) else cell(ch_type),
                          ref=ref if isinstance(ref, str) else cell(ref), projection=projection,
                          data=out.get_data(), ref_data=np.zeros((0, 0)) if ref_data is None else ref_data,
                          custom_ref_applied=float(out.info['custom_ref_applied']),
                          proj_desc=cell([p['desc'] for p in out.info['projs']]),
                          proj_cols=cell([cell(p['data']['col_names']) for p in out.info['projs']])))
    return cell(cases)


def fixed_cases(fname):
    raw0 = mne.io.read_raw_fif(fname, preload=True, verbose='error')
    todo = [([], {}), ([], dict(duration=0.5)), ([], dict(duration=1.0, overlap=0.3)),
            ([], dict(duration=1 / 3., overlap=0.1)), ([], dict(start=0.5, stop=5.0, id=7)),
            ([], dict(start=0.502, stop=3.001, duration=0.25)), ([], dict(first_samp=False)),
            ([], dict(first_samp=False, stop=4.0, duration=0.7, overlap=0.65)),
            ([], dict(duration=7.996)), ([], dict(duration=0.004, stop=0.1)),
            ([1.0, 6.0], {}), ([1.0, 6.0], dict(first_samp=False, start=1.0, duration=0.3)),
            ([0.5, 0.6], dict(duration=0.05, overlap=0.01)),
            ([], dict(duration=1.0, overlap=1.0)), ([], dict(duration=8.0)),
            ([], dict(start=9.0)), ([], dict(duration=-1.0))]
    cases = []
    for crop, kw in todo:
        raw = raw0.copy()
        if crop:
            raw.crop(*crop)
        args = dict(id=1, start=0., stop=None, duration=1., first_samp=True, overlap=0.)
        args.update(kw)
        case = dict(crop=np.asarray(crop, float), err='', **{k: np.nan if v is None else v
                                                           for k, v in args.items()})
        try:
            ev = mne.make_fixed_length_events(raw, **args)
            case['events'] = ev.astype(float)
        except ValueError as e:
            case['err'] = str(e)
        cases.append(case)
    return cell(cases)


def equal_cases(fname):
    raw = mne.io.read_raw_fif(fname, preload=True, verbose='error')
    rng = np.random.default_rng(35)
    n = raw.n_times
    samples = np.sort(rng.choice(np.arange(10, n - 10), 40, replace=False)) + raw.first_samp
    codes = rng.choice([1, 2, 3], 40, p=[0.5, 0.3, 0.2])
    events = np.c_[samples, np.zeros(40, int), codes]
    one3 = events.copy()
    one3[one3[:, 2] == 3, 2] = 2
    one3[20, 2] = 3
    plain = dict(a=1, b=2, c=3)
    tags = {'a/x': 1, 'a/y': 2, 'b/x': 3}
    todo = [(events, plain, None, None, 'mintime'), (events, plain, None, None, 'truncate'),
            (events, plain, None, ['a', 'c'], 'mintime'), (events, plain, None, [['a', 'b'], 'c'], 'mintime'),
            (events, plain, None, [['c'], ['a']], 'truncate'),
            (events, tags, None, ['a', 'b'], 'mintime'), (events, tags, None, ['x', 'y'], 'mintime'),
            (events, tags, None, [['a/x'], ['b/x']], 'mintime'), (events, tags, None, None, 'mintime'),
            (events, plain, 5.3e-5, None, 'mintime'), (events, plain, 5.3e-5, ['b', 'c'], 'truncate'),
            (one3, plain, None, None, 'mintime'),
            (events, dict(a=1, b=2, c=3, d=4), None, None, 'mintime'),
            (events[:1], dict(a=events[0, 2]), None, None, 'mintime'),
            (events, plain, None, 'a', 'mintime'), (events, plain, None, ['a', 'q'], 'mintime'),
            (events, plain, None, [], 'mintime'), (events, tags, None, [['a', 'a/x']], 'mintime'),
            (events, tags, None, ['a', 'x'], 'mintime'), (events, plain, None, None, 'random')]
    cases = []
    for ev, eid, rej, ids, method in todo:
        ep = mne.Epochs(raw, ev, eid, -0.1, 0.2, proj=False, preload=True, on_missing='ignore',
                        reject=None if rej is None else dict(eeg=rej), verbose='error')
        case = dict(events=ev.astype(float), names=cell(eid), codes=np.array(list(eid.values()), float),
                    reject_eeg=np.nan if rej is None else rej, none_ids=ids is None,
                    event_ids=ids if isinstance(ids, str) else
                    cell([cell(x) if isinstance(x, list) else x for x in (ids or [])]),
                    method=method, err='')
        try:
            ep, idx = ep.equalize_event_counts(ids, method=method)
        except (ValueError, KeyError, TypeError) as e:
            case['err'] = type(e).__name__
            cases.append(case)
            continue
        case.update(selection=ep.selection.astype(float) + 1, events_out=ep.events.astype(float),
                    drop_log=cell(['/'.join(d) for d in ep.drop_log]), indices=np.asarray(idx, float))
        cases.append(case)
    return cell(cases)


def mintime_cases():
    rng = np.random.default_rng(7)
    info = mne.create_info(['x'], 100.0, 'misc')
    cases = []
    for n, p in [(12, 0.3), (30, 0.5), (25, 0.1), (60, 0.45), (9, 0.5), (40, 0.05)]:
        samples = np.sort(rng.choice(np.arange(5000), n, replace=False))
        codes = np.where(rng.random(n) < p, 1, 2)
        if len(set(codes)) < 2:
            codes[0] = 3 - codes[0]
        ev = np.c_[samples, np.zeros(n, int), codes]
        ep = mne.EpochsArray(np.zeros((n, 1, 2)), info, ev, event_id=dict(s=1, l=2), verbose='error')
        _, idx = ep.equalize_event_counts(method='mintime')
        cases.append(dict(events=ev.astype(float), indices=np.asarray(idx, float)))
    return cell(cases)


def combine_cases(fname, outdir):
    raw = mne.io.read_raw_fif(fname, preload=True, verbose='error')
    events = mne.find_events(raw, stim_channel='STI 014', verbose='error')
    ep = mne.Epochs(raw, events, dict(a=1, b=2), -0.1, 0.2, proj=False, preload=True, verbose='error')
    b = ep['b'].average()
    b.info['bads'] = b.info['bads'] + ['MEG 0111']
    mne.write_evokeds(os.path.join(outdir, 'bads-ave.fif'), b, overwrite=True, verbose='error')
    sets = [ep['a'].average(), ep['b'].average(), ep.average(), ep[:3]['a'].average()]
    mne.write_evokeds(os.path.join(outdir, 'combine-ave.fif'), sets, overwrite=True, verbose='error')
    names = list(reversed(ep['b'].average().ch_names))
    mne.write_evokeds(os.path.join(outdir, 'reorder-ave.fif'),
                      ep['b'].average().reorder_channels(names), overwrite=True, verbose='error')
    sets = mne.read_evokeds(os.path.join(outdir, 'combine-ave.fif'), proj=False, verbose='error')
    other = mne.read_evokeds(os.path.join(outdir, 'reorder-ave.fif'), 0, proj=False, verbose='error')
    sets.append(mne.read_evokeds(os.path.join(outdir, 'bads-ave.fif'), 0, proj=False, verbose='error'))
    todo = [([1, 2], 'nave', []), ([1, 2], 'equal', []), ([1, 2], [1, -1], []), ([2, 1], [1, -1], []),
            ([1, 2, 3], [0.5, 0.25, 0.25], []), ([3, 1], [-1, 1], []), ([1, 3, 4], 'nave', []),
            ([1, 2, 3, 4], [2, -1 / 3., 1.0000001, -0.999], []), ([4], [1], []), ([4], 'nave', []),
            ([1, 2, 3, 4, 1, 2, 3, 4, 1], 'nave', []), ([1, 2], 'equal', ['EEG 001']),
            ([1, 0], [1, -1], []), ([0, 1], 'nave', []), ([1, 5, 2], 'equal', [])]
    cases = []
    for idx, w, picks in todo:
        evs = [other if i == 0 else sets[i - 1] for i in idx]
        if picks:
            evs = [e.copy().pick(picks) for e in evs]
        out = mne.combine_evoked(evs, w)
        cases.append(dict(sets=np.asarray(idx, float), weights=w if isinstance(w, str) else np.asarray(w, float),
                          picks=cell(picks), data=out.data, nave=float(out.nave),
                          comment=np.frombuffer(out.comment.encode('utf-8'), np.uint8),
                          bads=cell(out.info['bads']), ch_names=cell(out.ch_names)))
    return cell(cases)


def stderr_cases(fname, outdir):
    raw = mne.io.read_raw_fif(fname, preload=True, verbose='error')
    events = mne.find_events(raw, stim_channel='STI 014', verbose='error')
    todo = [([], None, False), ([], 'eeg', False), ([], None, True), ([0], None, False),
            ([0, 2, 4], ['EEG 004', 'MEG 0111', 'EOG 061'], True)]
    cases = []
    written = []
    for rows, picks, by in todo:
        ev = events[rows] if rows else events
        ep = mne.Epochs(raw, ev, dict(a=1, b=2, c=3), -0.1, 0.2, proj=False, preload=True,
                        on_missing='ignore', verbose='error')
        out = ep.standard_error(picks=picks, by_event_type=by)
        out = out if isinstance(out, list) else [out]
        if not rows and picks is None:
            written += [e for e in out if e.nave > 0]
        sets = [dict(data=e.data, nave=float(e.nave), kind=e.kind, ch_names=cell(e.ch_names),
                     comment=np.frombuffer(e.comment.encode('utf-8'), np.uint8).astype(float))
                for e in out]
        cases.append(dict(rows=np.asarray(rows, float) + 1, picks=picks if isinstance(picks, str) else
                          cell(picks or []), by_event_type=by, sets=cell(sets)))
        if not rows and picks is None and not by:
            written.insert(0, ep.average())
    mne.write_evokeds(os.path.join(outdir, 'se-ave.fif'), written, overwrite=True, verbose='error')
    return cell(cases)


def comp_cases(outdir):
    d = mpf.mrf.samples_dir()
    # A CTF-like recording of make_comp_fixtures split in two parts, at
    # grade 0, and its first 2 s at grade 3.
    synth = mcf.synth(np.random.default_rng(3535))
    split = os.path.join(outdir, 'synth_raw.fif')
    synth.save(split, fmt='int', buffer_size_sec=0.25, split_size='2MB', overwrite=True, verbose='error')
    g3 = os.path.join(outdir, 'synth_g3_raw.fif')
    mne.io.read_raw_fif(split, verbose='error').crop(0, 1.999).load_data().apply_gradient_compensation(
        3).save(g3, buffer_size_sec=0.25, overwrite=True, verbose='error')
    todo = [(split, 3, None, [500, 30000, 55000, 56500, 69000], -0.2, 0.5),
            (split, 1, 'meg', [55600], -0.5, 0.5), (g3, 0, None, [300, 1000, 1700], -0.1, 0.25),
            (g3, 2, None, [1000], -0.1, 0.1)]
    todo += [('test_ctf_comp_raw.fif', g, None, [60, 120, 180, 230], -0.05, 0.1) for g in (0, 1, 2, 3)]
    todo += [('test_ctf_comp_raw.fif', 0, 'mag', [100], -0.02, 0.02),
             ('testdata_ctf_short_discontinuous.ds_raw.fif', 3, None, [300, 1200, 2350], -0.1, 0.1),
             ('testdata_ctf_short_discontinuous.ds_raw.fif', 1, 'meg', [600], -0.2, 0.2)]
    cases = []
    for f, grade, picks, samples, tmin, tmax in todo:
        path = f if os.path.isabs(f) else os.path.join(d, f)
        if not os.path.exists(path):
            continue
        raw = mne.io.read_raw_fif(path, preload=True, verbose='error')
        raw.apply_gradient_compensation(grade)
        ev = np.c_[np.asarray(samples) + raw.first_samp, np.zeros(len(samples), int), np.ones(len(samples), int)]
        ep = mne.Epochs(raw, ev, None, tmin, tmax, picks=picks, preload=True, verbose='error')
        cases.append(dict(file=path, grade=float(grade), picks=picks or '', events=ev.astype(float),
                          tmin=tmin, tmax=tmax, data=ep.get_data().transpose(1, 2, 0),
                          ch_names=cell(ep.ch_names),
                          coil_type=np.array([c['coil_type'] for c in ep.info['chs']], float),
                          selection=ep.selection.astype(float) + 1))
    return cell(cases)


def main(outdir):
    mne.set_log_level('WARNING')
    warnings.simplefilter('ignore')
    os.makedirs(outdir, exist_ok=True)
    raw = mpf.make_raw(np.random.default_rng(2027), 2000, [True, False, False])
    fname = os.path.join(outdir, 'ana_raw.fif')
    raw.save(fname, overwrite=True, verbose='error')
    out = dict(ref=ref_cases(fname, outdir), types=types_cases(outdir), fixed=fixed_cases(fname),
               equal=equal_cases(fname), mintime=mintime_cases(),
               combine=combine_cases(fname, outdir), stderr=stderr_cases(fname, outdir),
               comp=comp_cases(outdir))
    scipy.io.savemat(os.path.join(outdir, 'cases.mat'), out, do_compression=False, oned_as='row')
    with open(os.path.join(outdir, 'manifest.txt'), 'w') as f:
        f.write('ana_raw.fif cases.mat\n')


if __name__ == '__main__':
    main(sys.argv[1])
