#!/usr/bin/python3
"""Write raw recordings; save the epochs MNE-Python cuts from them with
decim, detrend, event_repeated and on_missing.

Usage: make_epochs_options_fixtures.py OUTDIR

OUTDIR/manifest.txt has one line per case, NAME FILE (FILE relative to
OUTDIR, absolute for the recordings of the samples folder), and
OUTDIR/NAME.mat holds the arguments and MNE's result of

  mne.Epochs(read_raw_fif(FILE, allow_maxshield=True), ev, event_id,
             tmin, tmax, baseline=, picks=, reject=, flat=, reject_tmin=,
             reject_tmax=, decim=, detrend=, event_repeated=, on_missing=,
             proj=False, preload=True)

Arguments: ev, id_names, id_codes, tmin_arg, tmax_arg, baseline_arg (0x0
for None, NaN for a None end), picks (absent for all: a cell of names or
types), reject_types reject_vals flat_types flat_vals, reject_win (cell of
two, 0x0 for None), decim, detrend (0x0 for None), event_repeated,
on_missing.  Result: data (channels x times x epochs), times, tmin,
tmax, events, ev_names ev_codes, selection (1-based), drop_log, baseline,
the info variables of make_reader_fixtures.py, warned (a cell of the
warnings MNE gave, in order: 'missing', 'order', 'aliasing'), what the
epochs keep (kept_reject_types kept_reject_vals kept_flat_types
kept_flat_vals, 0x0 for None; kept_win; raw_sfreq; annot_onset
annot_duration annot_description), and avg_data avg_nave avg_first
avg_last avg_times avg_baseline of Epochs.average() when an epoch is left, sel_key with
sel_events sel_ev_names sel_ev_codes of epochs[sel_key] for the cases that
name one, bt_names bt_nave bt_data (comment, nave and data of each evoked
of Epochs.average(by_event_type=True)) for the cases that ask for them.

What MNE 1.3 does (mne/epochs.py, mne/utils/mixin.py, mne/filter.py):
- decim: the epoch is read at the recording's rate; detrend (data
  channels only), then the baseline (data and aux channels, over the
  times before decimation, its None ends resolved on the times after it),
  then every decim-th sample from round(-tmin sfreq) mod decim; the
  rejection looks at the decimated epoch.  An epoch that meets the end of
  the recording is TOO_SHORT only when the decimated samples it has are
  fewer than the times; else it is kept, detrended and corrected over the
  samples it has.  info['sfreq'] is divided,
  info['lowpass'] kept; a warning when sfreq / decim < 3 lowpass.
- detrend 0: x - mean(x) (numpy's); 1: scipy's least-squares line.
- event_repeated: see _handle_event_repeated and _merge_events.
- on_missing: a name whose code no event has is an error, a warning or
  nothing; it stays in event_id unless repeated events prune it.
"""
import os
import sys
import time
import warnings

import numpy as np

import mne

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_reader_fixtures as mrf  # noqa: E402

SEED = 20261225
SFREQ = mrf.SFREQ
CHANNELS = mrf.CHANNELS + [('ECG 063', 'ecg', None)]


def cellcell(lists):
    out = np.empty((1, len(lists)), dtype=object)
    for i, x in enumerate(lists):
        inner = np.empty((1, len(x)), dtype=object)
        for j, v in enumerate(x):
            inner[0, j] = v
        out[0, i] = inner
    return out


def empty():
    return np.zeros((0, 0))


def spread(first, n, sfreq, count, tmin, tmax, codes=(1, 2, 3)):
    """Events from before the first sample to past the last one, every
    epoch starting inside the data."""
    s0 = first - int(0.05 * sfreq)
    s1 = first + n - 2 - int(round(tmin * sfreq)) - int(0.5 * (tmax - tmin) * sfreq)
    samp = np.unique(np.linspace(s0, s1, count).astype(int))
    return np.c_[samp, np.zeros(len(samp), int),
                 [codes[i % len(codes)] for i in range(len(samp))]]


def repeated(ev, rng):
    """ev with events at the samples of others: the same code, other
    codes, other previous values, three at one sample."""
    extra = []
    for k, i in enumerate(range(2, len(ev) - 2, 4)):
        s = ev[i, 0]
        kind = k % 4
        if kind == 0:
            extra.append([s, 0, ev[i, 2]])
        elif kind == 1:
            extra.append([s, 7, 1 + (ev[i, 2] % 3)])
        elif kind == 2:
            extra += [[s, 0, 1 + (ev[i, 2] % 3)], [s, 0, 1 + ((ev[i, 2] + 1) % 3)]]
        else:
            extra.append([s, 5, 1 + (ev[i, 2] % 3)])
    out = np.r_[ev, np.array(extra, int)]
    return out[rng.permutation(len(out))]


def main():
    t0 = time.time()
    mne.set_log_level('ERROR')
    outdir = os.path.abspath(sys.argv[1])
    os.makedirs(outdir, exist_ok=True)
    rng = np.random.RandomState(SEED)
    manifest = []

    def path(rel):
        return rel if os.path.isabs(rel) else os.path.join(outdir, rel)

    def case(name, rel, ev, event_id, tmin, tmax, baseline=None, picks=None,
             reject=None, flat=None, reject_tmin=None, reject_tmax=None,
             decim=1, detrend=None, event_repeated='error', on_missing='raise',
             sel_key=None, by_type=False):
        raw = mne.io.read_raw_fif(path(rel), allow_maxshield=True)
        with warnings.catch_warnings(record=True) as said:
            warnings.simplefilter('always')
            ep = mne.Epochs(raw, ev, event_id, tmin, tmax, baseline=baseline,
                            picks=picks, reject=reject, flat=flat,
                            reject_tmin=reject_tmin, reject_tmax=reject_tmax,
                            decim=decim, detrend=detrend,
                            event_repeated=event_repeated, on_missing=on_missing,
                            proj=False, preload=True, verbose='warning')
        warned = []
        for w in said:
            text = str(w.message)
            if 'aliasing' in text:
                warned.append('aliasing')
            elif 'No matching events' in text:
                warned.append('missing')
            elif 'chronologically' in text:
                warned.append('order')
        data = ep.get_data()
        d = mrf.info_vars(ep.info)
        d.update(data=np.ascontiguousarray(np.transpose(data, (1, 2, 0))),
                 times=mrf.row(ep.times), tmin=float(ep.tmin), tmax=float(ep.tmax),
                 events=np.asarray(ep.events, np.float64).reshape(-1, 3),
                 ev_names=mrf.cell(list(ep.event_id.keys())),
                 ev_codes=mrf.row(list(ep.event_id.values())),
                 selection=mrf.row(np.asarray(ep.selection) + 1),
                 drop_log=cellcell([list(x) for x in ep.drop_log]),
                 baseline=empty() if ep.baseline is None else mrf.row(ep.baseline),
                 warned=mrf.cell(warned))
        # What the epochs keep besides: the thresholds (empty for None), the
        # window as resolved, the raw's rate, the raw's annotations.
        for key in ('reject', 'flat'):
            val = getattr(ep, key)
            d['kept_' + key + '_types'] = empty() if val is None else mrf.cell(list(val.keys()))
            d['kept_' + key + '_vals'] = empty() if val is None else mrf.row(list(val.values()))
        d['kept_win'] = mrf.cell([empty() if v is None else float(v)
                                  for v in (ep.reject_tmin, ep.reject_tmax)])
        a = ep.annotations
        d.update(raw_sfreq=float(ep._raw_sfreq), annot_onset=mrf.row(a.onset),
                 annot_duration=mrf.row(a.duration), annot_description=mrf.cell(list(a.description)))
        if len(ep) > 0:
            avg = ep.average()
            d.update(avg_data=np.asarray(avg.data), avg_nave=float(avg.nave),
                     avg_first=float(avg.first), avg_last=float(avg.last),
                     avg_times=mrf.row(avg.times),
                     avg_baseline=empty() if avg.baseline is None else mrf.row(avg.baseline))
        if by_type:
            evs = ep.average(by_event_type=True)
            d.update(bt_names=mrf.cell([e.comment for e in evs]),
                     bt_nave=mrf.row([e.nave for e in evs]),
                     bt_data=mrf.cell([np.asarray(e.data) for e in evs]))
        if sel_key is not None:
            sub = ep[sel_key]
            d.update(sel_key=sel_key,
                     sel_events=np.asarray(sub.events, np.float64).reshape(-1, 3),
                     sel_ev_names=mrf.cell(list(sub.event_id.keys())),
                     sel_ev_codes=mrf.row(list(sub.event_id.values())))
        # The arguments.
        for key, val in (('reject', reject), ('flat', flat)):
            val = val or {}
            d[key + '_types'] = mrf.cell(list(val.keys()))
            d[key + '_vals'] = mrf.row(list(val.values()))
        d['reject_win'] = mrf.cell([empty() if v is None else float(v)
                                    for v in (reject_tmin, reject_tmax)])
        d['baseline_arg'] = (empty() if baseline is None else
                             mrf.row([np.nan if v is None else v for v in baseline]))
        if picks is not None:
            d['picks'] = mrf.cell(list(picks))
        d.update(ev=np.asarray(ev, np.float64), tmin_arg=float(tmin), tmax_arg=float(tmax),
                 id_names=mrf.cell(list(event_id.keys())),
                 id_codes=mrf.row(list(event_id.values())),
                 decim=float(decim), detrend=empty() if detrend is None else float(detrend),
                 event_repeated=event_repeated, on_missing=on_missing)
        mrf.savemat(os.path.join(outdir, name + '.mat'), d)
        manifest.append('%s %s' % (name, rel))
        return ep

    def ptp_limits(rel, ev, event_id, tmin, tmax, decim, cols, q_rej, q_flat):
        """Thresholds between the decimated epochs' own peak-to-peaks, by
        type, so that some epochs go and some stay."""
        probe = mne.Epochs(mne.io.read_raw_fif(path(rel), allow_maxshield=True), ev,
                           event_id, tmin, tmax, baseline=(None, 0), decim=decim,
                           proj=False, preload=True, reject_by_annotation=False)
        rej, flat = {}, {}
        for t in ('grad', 'mag', 'eeg'):
            p = np.ptp(probe.get_data(picks=t)[:, :, cols], axis=2)
            rej[t] = float(np.percentile(p.max(axis=1), q_rej))
            flat[t] = float(np.percentile(p.min(axis=1), q_flat))
        return rej, {'grad': flat['grad']}

    # ---- a recording with bad annotations and every kind of channel the
    # detrend and the baseline tell apart (EOG, ECG, stim, misc), its
    # low-pass above a third of the rate at decim 2 and up.
    name = 'opt_raw.fif'
    first = 4321
    n = 6000
    raw = mrf.make_raw(rng, 'short', n, first, channels=CHANNELS)
    # A slow drift on every channel, so that the detrend has a line to take
    # (within the range of the file's 16-bit samples).
    amp = np.abs(raw._data).max(axis=1, keepdims=True)
    raw._data[:] = raw._data * 0.25 + np.linspace(-0.5, 0.5, n) * amp
    t_first = first / SFREQ
    raw.set_annotations(mne.Annotations([t_first + 2.0, t_first + 6.5], [0.3, 0.05],
                                        ['BAD_blink', 'bad_short'],
                                        orig_time=raw.info['meas_date']))
    mrf.save(raw, path(name), 'short', buffer_size_sec=0.5)
    all_ids = {'aud/left': 1, 'aud/right': 2, 'vis': 3}
    ev = spread(first, n, SFREQ, 29, -0.2013, 0.25)
    # decim: tmin off its grid, a baseline (None ends on the decimated
    # times, taken over the undecimated ones), rejection windows, one time.
    case('dec_offgrid', name, ev, all_ids, -0.2013, 0.25, decim=3)
    case('dec_bl', name, ev, all_ids, -0.2013, 0.25, decim=4, baseline=(None, 0))
    case('dec_bl_window', name, ev, all_ids, -0.2013, 0.25, decim=5,
         baseline=(-0.1517, 0.0123), picks=['EEG 001', 'EOG 061', 'ECG 063', 'STI 014',
                                           'MISC 001', 'MEG 0111'])
    case('dec_bl_none_end', name, ev, all_ids, -0.2013, 0.2491, decim=6,
         baseline=(0.01, None))
    case('dec_tmin_after', name, ev, all_ids, 0.0213, 0.31, decim=4, baseline=(None, None))
    rej, flat = ptp_limits(name, ev, all_ids, -0.2013, 0.25, 3, slice(15, 60), 75, 15)
    case('dec_rej', name, ev, all_ids, -0.2013, 0.25, decim=3, baseline=(None, 0),
         reject=rej, flat=flat, reject_tmin=-0.1248, reject_tmax=0.1752)
    case('dec_rej_full', name, ev, all_ids, -0.2013, 0.25, decim=3, baseline=(None, 0),
         reject=rej)
    case('dec_one_time', name, ev, all_ids, 0.0, 0.0, decim=7, baseline=(0, 0))
    case('dec_one_time_off', name, ev, all_ids, 0.0083, 0.0083, decim=5)
    # Epochs that meet the end of the recording 0 to decim + 1 samples
    # before their last time: those short only by samples that decimation
    # drops are kept (their detrend and baseline over the samples they
    # have); tmin off the grid, a baseline to the end, detrend 1, windows.
    def tail(tmin, tmax, decim, codes=(1, 2, 3)):
        i0, i1 = int(round(tmin * SFREQ)), int(round(tmax * SFREQ))
        last = first + n - (i1 - i0 + 1) - i0
        samp = list(ev[:12, 0]) + [last + k for k in range(decim + 2)]
        return np.c_[samp, np.zeros(len(samp), int), [codes[i % len(codes)] for i in range(len(samp))]]
    evt = tail(-0.2013, 0.25, 4)
    case('dec_short', name, evt, all_ids, -0.2013, 0.25, decim=4, baseline=(None, 0))
    case('dec_short_bl_end', name, evt, all_ids, -0.2013, 0.25, decim=4, baseline=(0.1, None),
         detrend=1)
    evt5 = tail(-0.2, 0.2513, 5)
    case('dec_short_det0', name, evt5, all_ids, -0.2, 0.2513, decim=5, detrend=0)
    rej5, flat5 = ptp_limits(name, evt5, all_ids, -0.2, 0.2513, 5, slice(10, 40), 75, 15)
    case('dec_short_rej', name, evt5, all_ids, -0.2, 0.2513, decim=5, baseline=(None, 0),
         reject=rej5, flat=flat5, reject_tmin=-0.1, reject_tmax=0.2)
    case('dec_short_rej_end', name, evt5, all_ids, -0.2, 0.2513, decim=5, baseline=(None, 0),
         reject=rej5, reject_tmin=0.0)
    # A selection by a name of two parts takes the names that hold both,
    # not either; averages by event type of names that share a part.
    case('sel_two_parts', name, ev, all_ids, -0.2013, 0.25, sel_key='aud/left', by_type=True)
    case('by_type_shared', name, ev, {'aud': 1, 'aud/left': 2, 'left': 3}, -0.2013, 0.25,
         baseline=(None, 0), by_type=True, sel_key='left')
    # detrend: 0 and 1, with and without a baseline, with decim
    case('det0', name, ev, all_ids, -0.2013, 0.25, detrend=0)
    case('det0_bl', name, ev, all_ids, -0.2013, 0.25, detrend=0, baseline=(None, 0))
    case('det1', name, ev, all_ids, -0.2013, 0.25, detrend=1)
    case('det1_bl_dec', name, ev, all_ids, -0.2013, 0.25, detrend=1, baseline=(-0.1, 0.0),
         decim=2)
    case('det1_one_time', name, ev[:-3], all_ids, 0.1, 0.1, detrend=1)
    case('det0_one_time', name, ev[:-3], all_ids, 0.1, 0.1, detrend=0)
    # event_repeated with every code, with a subset (a repeat with an
    # ignored code is none), with a name for a merge already there and with
    # names of several parts; unsorted events.
    evr = repeated(ev, rng)
    case('rep_drop', name, evr, all_ids, -0.2013, 0.25, event_repeated='drop', sel_key='aud')
    case('rep_merge', name, evr, all_ids, -0.2013, 0.25, event_repeated='merge',
         sel_key='aud', baseline=(None, 0), decim=2)
    case('rep_merge_subset', name, evr, {'a': 1, 'b': 2}, -0.2013, 0.25,
         event_repeated='merge', sel_key='b')
    case('rep_drop_subset', name, evr, {'b': 2}, -0.2013, 0.25, event_repeated='drop')
    case('rep_merge_named', name, evr, {'x': 1, 'y': 2, 'z': 3, 'y/x': 40},
         -0.2013, 0.25, event_repeated='merge', sel_key='y', on_missing='warn')
    case('rep_merge_none', name, ev, all_ids, -0.2013, 0.25, event_repeated='merge')
    # on_missing: a name without events warned of or ignored, kept in
    # event_id, or pruned when repeats are handled.
    miss = dict(all_ids, absent=99)
    case('miss_warn', name, ev, miss, -0.2013, 0.25, on_missing='warn')
    case('miss_ignore', name, ev, miss, -0.2013, 0.25, on_missing='ignore')
    case('miss_ignore_merge', name, evr, miss, -0.2013, 0.25, on_missing='ignore',
         event_repeated='merge')

    # ---- its low-pass below a third of the rate after decim 3: no warning
    name = 'opt_lp_raw.fif'
    raw = mrf.make_raw(rng, 'short', 3000, 100, channels=CHANNELS[:4] + CHANNELS[9:11],
                       extras=False)
    with raw.info._unlock():
        raw.info['lowpass'] = 40.0
    mrf.save(raw, path(name), 'short', buffer_size_sec=1.0)
    ev4 = spread(100, 3000, SFREQ, 9, -0.1, 0.3, codes=(4,))
    case('dec_lowpass', name, ev4, {'4': 4}, -0.1, 0.3, decim=3, baseline=(None, 0))
    # Either side of the aliasing limit: sfreq / 5 just above 3 x 40 Hz,
    # sfreq / 6 below it.
    case('dec_lp_above', name, ev4, {'4': 4}, -0.1, 0.3, decim=5, baseline=(None, 0))
    case('dec_lp_below', name, ev4, {'4': 4}, -0.1, 0.3, decim=6, baseline=(None, 0))
    # Sizes of one: one channel, one epoch.
    case('dec_one_ch', name, ev4[3:4], {'4': 4}, -0.05, 0.05, decim=2,
         picks=['MEG 0113'], baseline=(None, 0), detrend=1)

    # ---- MNE's own split recording, epochs across its parts
    name = 'opt_split_raw.fif'
    ch32 = [('MEG %04d' % (111 + i), 'grad' if i % 3 else 'mag',
             3012 if i % 3 else 3024) for i in range(30)]
    ch32 += [('EEG 001', 'eeg', None), ('STI 014', 'stim', None)]
    raw = mrf.make_raw(rng, 'int', 12000, 3000, channels=ch32, sfreq=1000.0, extras=False)
    for old in ('-1', '-2', '-3'):
        if os.path.exists(path('opt_split_raw%s.fif' % old)):
            os.remove(path('opt_split_raw%s.fif' % old))
    raw.save(path(name), fmt='int', buffer_size_sec=0.25, split_size='1.5MB', overwrite=True)
    assert os.path.exists(path('opt_split_raw-1.fif'))
    evs = spread(3000, 12000, 1000.0, 37, -0.2, 0.5)
    case('dec_split', name, evs, {'1': 1, '2': 2, '3': 3}, -0.2007, 0.5, decim=4,
         baseline=(None, 0), detrend=0)
    case('det1_split', name, evs, {'1': 1, '2': 2, '3': 3}, -0.2, 0.5, detrend=1,
         baseline=(None, 0), picks=['meg'])

    # ---- the recording of the samples folder (it has no events: ours)
    full = os.path.join(mrf.samples_dir(), 'test_move_anon_erm_raw.fif')
    if os.path.exists(full):
        raw = mne.io.read_raw_fif(full, allow_maxshield=True)
        sf = raw.info['sfreq']
        evr = spread(raw.first_samp, raw.n_times, sf, 7, -0.1, 0.2)
        evr = np.r_[evr, [[evr[2, 0], 0, 2], [evr[4, 0], 0, 3]]]
        case('real_dec', full, evr, {'1': 1, '2': 2, '3': 3}, -0.1003, 0.2, decim=3,
             baseline=(None, 0), detrend=1, event_repeated='merge')
        case('real_det0', full, evr, {'1': 1, '2': 2, '9': 9}, -0.1, 0.2, detrend=0,
             baseline=(None, 0), event_repeated='drop', on_missing='ignore')
    else:
        print('no %s: its cases skipped' % full)
    # A CTF recording: reference MEG channels, which detrend and baseline
    # both take.
    full = os.path.join(mrf.samples_dir(), 'testdata_ctf_short_discontinuous.ds_raw.fif')
    if os.path.exists(full):
        raw = mne.io.read_raw_fif(full, allow_maxshield=True)
        evc = spread(raw.first_samp, raw.n_times, raw.info['sfreq'], 6, -0.05, 0.15, codes=(5,))
        case('real_ctf_det0', full, evc, {'5': 5}, -0.05, 0.15, detrend=0,
             baseline=(None, 0), decim=2)
    else:
        print('no %s: its case skipped' % full)

    with open(os.path.join(outdir, 'manifest.txt'), 'w') as m:
        m.write(''.join(line + '\n' for line in manifest))
    print('MNE %s: %d epochs option cases in %s (%.1f s)' % (
        mne.__version__, len(manifest), outdir, time.time() - t0))


if __name__ == '__main__':
    main()
