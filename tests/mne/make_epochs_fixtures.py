#!/usr/bin/python3
"""Write raw, annotation and epochs FIFF files; save what MNE-Python reads.

Usage: make_epochs_fixtures.py OUTDIR

OUTDIR/manifest.txt has one line per case, NAME KIND FILE (FILE relative
to OUTDIR, absolute for the recordings of the samples folder,
$QEL_SAMPLES_DIR or ../shared/fiff-samples beside the repository), and
OUTDIR/NAME.mat holds MNE's result.  KIND is

  annot   qel_read_annotations (FILE): read_raw_fif(FILE,
          allow_maxshield=True).annotations for raw files, else
          mne.read_annotations(FILE).  Variables: onset duration (1 x n),
          description (cell of char), ch_names (cell of cells of char),
          orig_time (1 x 2 [secs usecs], 0x0 for None).
  epochs  qel_epochs (FILE, ev, tmin, tmax, 'event_id', {id_names;
          id_codes}', 'picks', picks, 'reject_by_annotation', rba) against
          mne.Epochs(raw, ev, event_id, tmin, tmax, baseline=None,
          proj=False, preload=True, reject=None, flat=None,
          reject_by_annotation=rba, picks=...).  picks is absent for all
          channels; a cell of names or 1-based indices otherwise.
  epo     qel_read_epochs (FILE) against mne.read_epochs(FILE, proj=False).

Results of epochs and epo cases: data (channels x times x epochs, MNE's
get_data() with its axes moved), is_complex, times, tmin, tmax, events,
ev_names ev_codes (event_id in order), selection (1-based), drop_log (cell
of cells of char), baseline (0x0 or 1 x 2) and the info variables of
make_reader_fixtures.py for the epochs' info.

How MNE 1.3 forms what is compared (mne/annotations.py, mne/io/base.py,
mne/io/fiff/raw.py, mne/epochs.py):
- Annotations in a file: onsets are float32 (FIFF_MNE_BASELINE_MIN),
  ends float32 (FIFF_MNE_BASELINE_MAX), the durations end - onset in
  float32, then widened; sorted by (onset, duration).  A raw file's are
  cropped by set_annotations: times become datetime/timedelta, rounded to
  the microsecond (half to even), kept when they overlap the data, clipped
  to it; then moved by first_samp / sfreq (no orig_time) or by
  meas_date - orig_time.  Without a meas_date the onsets first lose
  FIFF_FIRST_SAMPLE / sfreq.  Only the first part's block is read; each
  data skip of every part adds BAD_ACQ_SKIP at its first sample / sfreq.
- Epochs: raw times arange(round(tmin sfreq), round(tmax sfreq) + 1) /
  sfreq; an epoch starts at round(event + times[0] sfreq) - first_samp
  (Python's round: halves to even); start < 0: NO_DATA; an overlapping
  annotation starting with 'bad' (any case): its description; an end past
  the data: TOO_SHORT.
- read_epochs: values widened to double times cal; split sets joined,
  their drop logs merged (IGNORED replaced by a later part's entry).
"""
import gzip
import os
import sys
import time
import warnings

import numpy as np

import mne
from mne.io.constants import FIFF
from mne.io import write as fw
from mne.io.meas_info import write_meas_info
from mne.annotations import _write_annotations

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_reader_fixtures as mrf  # noqa: E402

SEED = 20240517
MEAS_DATE = mrf.MEAS_DATE
SFREQ = mrf.SFREQ


def cellcell(lists):
    out = np.empty((1, len(lists)), dtype=object)
    for i, x in enumerate(lists):
        inner = np.empty((1, len(x)), dtype=object)
        for j, v in enumerate(x):
            inner[0, j] = v
        out[0, i] = inner
    return out


def stamp_or_empty(dt):
    if dt is None:
        return np.zeros((0, 0))
    return mrf.row(mne.utils._dt_to_stamp(dt))


def annot_vars(a):
    return dict(onset=mrf.row(a.onset), duration=mrf.row(a.duration),
                description=mrf.cell(list(a.description)),
                ch_names=cellcell([list(c) for c in a.ch_names]),
                orig_time=stamp_or_empty(a.orig_time))


def epochs_vars(ep):
    data = ep.get_data()
    out = mrf.info_vars(ep.info)
    out['data'] = np.ascontiguousarray(np.transpose(data, (1, 2, 0)))
    out['is_complex'] = float(np.iscomplexobj(data))
    out['times'] = mrf.row(ep.times)
    out['tmin'] = float(ep.tmin)
    out['tmax'] = float(ep.tmax)
    out['events'] = np.asarray(ep.events, np.float64).reshape(-1, 3)
    out['ev_names'] = mrf.cell(list(ep.event_id.keys()))
    out['ev_codes'] = mrf.row(list(ep.event_id.values()))
    out['selection'] = mrf.row(np.asarray(ep.selection) + 1)
    out['drop_log'] = cellcell([list(d) for d in ep.drop_log])
    out['baseline'] = (np.zeros((0, 0)) if ep.baseline is None
                       else mrf.row(ep.baseline))
    return out


def evoked_vars(prefix, e):
    # The comment as its UTF-8 bytes: MNE's mix of names has a '×'.
    return {prefix + 'data': np.asarray(e.data),
            prefix + 'comment': mrf.row(np.frombuffer(e.comment.encode('utf-8'), np.uint8)),
            prefix + 'nave': float(e.nave), prefix + 'kind': e.kind,
            prefix + 'first': float(e.first), prefix + 'last': float(e.last),
            prefix + 'times': mrf.row(e.times), prefix + 'ch_names': mrf.cell(e.ch_names)}


def average_vars(ep):
    """What Epochs.average (mean, median, by event type, every channel) and
    epochs[key] give, for qel_average and qel_select: key is the first
    '/'-part of the first event name, so that it may match several.  Epochs
    without an epoch left cannot be averaged (avg_none)."""
    if len(ep) == 0:
        return dict(avg_none=1.0)
    out = evoked_vars('avg_', ep.average())
    out.update(evoked_vars('med_', ep.average(method='median')))
    out.update(evoked_vars('all_', ep.average(picks='all')))
    out['bt_data'], out['bt_comment'], out['bt_nave'] = [], [], []
    for e in ep.average(by_event_type=True):
        out['bt_data'].append(np.asarray(e.data))
        out['bt_comment'].append(mrf.row(np.frombuffer(e.comment.encode('utf-8'), np.uint8)))
        out['bt_nave'].append(float(e.nave))
    out['bt_data'] = mrf.cell(out['bt_data'])
    out['bt_comment'] = mrf.cell(out['bt_comment'])
    out['bt_nave'] = mrf.row(out['bt_nave'])
    key = list(ep.event_id.keys())[0].split('/')[0]
    sub = ep[key]
    out['sel_key'] = key
    out['sel_events'] = np.asarray(sub.events, np.float64).reshape(-1, 3)
    out['sel_selection'] = mrf.row(np.asarray(sub.selection) + 1)
    out['sel_drop_log'] = cellcell([list(d) for d in sub.drop_log])
    out['sel_ev_names'] = mrf.cell(list(sub.event_id.keys()))
    out['sel_ev_codes'] = mrf.row(list(sub.event_id.values()))
    return out


# ---------------------------------------------------------------- writers

def write_raw_by_hand(fname, info, layout, rng, first_samp, annot=None,
                      next_name=None, next_num=None):
    """A raw file tag by tag: layout items are buffer lengths or
    ('skip', n); annot an Annotations object written as it is (no crop)."""
    with fw.start_and_end_file(fname) as fid:
        mrf.start_meas(fid, info, FIFF.FIFFT_DAU_PACK16)
        if annot is not None:
            _write_annotations(fid, annot)
        mrf.write_raw_block(fid, FIFF.FIFFT_DAU_PACK16, first_samp, layout, rng, info['nchan'])
        if next_name is not None:
            fw.start_block(fid, FIFF.FIFFB_REF)
            fw.write_int(fid, FIFF.FIFF_REF_ROLE, FIFF.FIFFV_ROLE_NEXT_FILE)
            fw.write_string(fid, FIFF.FIFF_REF_FILE_NAME, next_name)
            fw.write_int(fid, FIFF.FIFF_REF_FILE_NUM, next_num)
            fw.end_block(fid, FIFF.FIFFB_REF)
        fw.end_block(fid, FIFF.FIFFB_MEAS)


def annot_info(rng, meas_date=MEAS_DATE, channels=None):
    info = mrf.make_info(rng, channels or (mrf.CHANNELS[:9] + mrf.CHANNELS[15:18]))
    with info._unlock():
        info['meas_date'] = (None if meas_date is None else
                             mne.utils._stamp_to_dt(meas_date))
    return info


def hand_annotations(t0, t1, orig_time):
    """Annotations around a span [t0, t1] (s, in orig_time's base): some
    before it, across its start, inside (ties, zero length, a colon, a
    channel list, lowercase bad), across its end and after it."""
    onset = [t0 - 3.0, t0 - 0.25, t0 + 0.5, t0 + 0.5, t0 + 0.5, t0 + 1.1,
             t0 + 1.7, t0 + 2.0, t1 - 0.3, t1 + 2.0, t0 + 0.123456789,
             t0 - 0.6]
    dur = [1.0, 0.5, 0.3, 0.1, 0.0, 0.2, 0.05, 0.0, 1.0, 0.5, 0.0011, 1.0]
    # The last starts before 'BAD_start' and ends after it: the crop makes
    # their onsets tie, the longer first in the file's order.
    desc = ['BAD_before', 'BAD_start', 'BAD_tie_long', 'bad_tie_short',
            'tie_zero', 'edge:colon', 'BAD_blink', 'Stim', 'BAD_end',
            'BAD_after', 'bad_us', 'crop_tie_long']
    ch = [()] * len(onset)
    ch[6] = ('MEG 0113', 'MEG 0111')
    return mne.Annotations(onset, dur, desc, orig_time=orig_time,
                           ch_names=ch)


def main():
    t0 = time.time()
    mne.set_log_level('ERROR')
    # Unsorted events are a case here; MNE-Python warns of them.
    warnings.filterwarnings('ignore', 'The events passed', RuntimeWarning)
    outdir = os.path.abspath(sys.argv[1])
    os.makedirs(outdir, exist_ok=True)
    rng = np.random.RandomState(SEED)
    manifest = []

    def path(rel):
        return os.path.join(outdir, rel)

    def done(name, kind, rel, d):
        mrf.savemat(path(name + '.mat'), d)
        manifest.append('%s %s %s' % (name, kind, rel))

    def annot_case(name, rel):
        f = rel if os.path.isabs(rel) else path(rel)
        if f.endswith('annot.fif') or '-epo' in f:
            a = mne.read_annotations(f)
        else:
            a = mne.io.read_raw_fif(f, allow_maxshield=True).annotations
        done(name, 'annot', rel, annot_vars(a))
        return a

    def epochs_case(name, rel, ev, event_id, tmin, tmax, picks=None,
                    rba=True, baseline=None, reject=None, flat=None,
                    reject_tmin=None, reject_tmax=None):
        f = rel if os.path.isabs(rel) else path(rel)
        raw = mne.io.read_raw_fif(f, allow_maxshield=True)
        ep = mne.Epochs(raw, ev, event_id, tmin, tmax, baseline=baseline,
                        proj=False, preload=True, reject=reject, flat=flat,
                        reject_tmin=reject_tmin, reject_tmax=reject_tmax,
                        reject_by_annotation=rba, picks=picks)
        d = epochs_vars(ep)
        d.update(average_vars(ep))
        # Thresholds by type, in their order; the window, empty for None.
        for key, val in (('reject', reject), ('flat', flat)):
            val = val or {}
            d[key + '_types'] = mrf.cell(list(val.keys()))
            d[key + '_vals'] = mrf.row(list(val.values()))
        d['reject_win'] = mrf.cell([np.zeros((0, 0)) if v is None else float(v)
                                    for v in (reject_tmin, reject_tmax)])
        # The baseline asked for, NaN for None; empty for none.
        d['baseline_arg'] = (np.zeros((0, 0)) if baseline is None else
                             mrf.row([np.nan if v is None else v for v in baseline]))
        d.update(ev=np.asarray(ev, np.float64), tmin_arg=float(tmin),
                 tmax_arg=float(tmax), rba=float(rba),
                 id_names=mrf.cell(list(event_id.keys())),
                 id_codes=mrf.row(list(event_id.values())))
        if picks is not None:
            if all(isinstance(p, str) for p in picks):
                d['picks'] = mrf.cell(list(picks))
            else:
                d['picks'] = mrf.row(np.asarray(picks) + 1)
        done(name, 'epochs', rel, d)
        return ep

    def epo_case(name, rel):
        ep = mne.read_epochs(path(rel), proj=False)
        d = epochs_vars(ep)
        d.update(average_vars(ep))
        done(name, 'epo', rel, d)
        return ep

    def spread(raw_first, n, sfreq, count, tmin, before=0.3, codes=(1, 2, 3)):
        """Events from before the first sample to past the last one, the
        last epoch starting inside the data (MNE-Python raises an error
        for one that starts after it)."""
        s0 = raw_first - int(before * sfreq)
        s1 = raw_first + n - 2 - int(round(tmin * sfreq))
        samp = np.unique(np.linspace(s0, s1, count).astype(int))
        return np.c_[samp, np.zeros(len(samp), int),
                     [codes[i % len(codes)] for i in range(len(samp))]]

    # ---- a raw file with annotations in every position, and skips
    name = 'an_raw'
    info = annot_info(rng)
    first = 12345
    layout = [301, 301, ('skip', 1), 301, 301, 150, ('skip', 2), 120, 301,
              301, 301, 77]
    n = sum(x for x in layout if not isinstance(x, tuple)) + 301 + 240
    t_first = first / SFREQ
    annot = hand_annotations(t_first, t_first + n / SFREQ,
                             info['meas_date'])
    write_raw_by_hand(path(name + '.fif'), info, layout, rng, first, annot)
    a = annot_case(name, name + '.fif')
    assert 'BAD_ACQ_SKIP' in a.description and 'BAD_before' not in a.description
    ev = spread(first, n, SFREQ, 41, -0.2)
    epochs_case('ep_annot', name + '.fif', ev, {'aud/left': 1, 'vis': 3},
                -0.2, 0.5)
    # Baselines with rejection by annotation, with picks that leave the misc
    # channel alone, off the time grid, on one channel and one epoch.
    epochs_case('ep_annot_bl', name + '.fif', ev, {'aud/left': 1, 'vis': 3},
                -0.2, 0.5, baseline=(None, 0))
    # Peak-to-peak rejection by type, with a window, after the baseline and
    # with rejection by annotation: thresholds between the epochs' own
    # peak-to-peaks, so that some epochs go and some stay.
    probe = mne.Epochs(mne.io.read_raw_fif(path(name + '.fif')), ev, {'aud/left': 1, 'vis': 3},
                       -0.2, 0.5, baseline=(None, 0), proj=False, preload=True)
    ptp = {t: np.ptp(probe.get_data(picks=t)[:, :, 20:300], axis=2)
           for t in ('grad', 'mag')}
    epochs_case('ep_annot_rej', name + '.fif', ev, {'aud/left': 1, 'vis': 3},
                -0.2, 0.5, baseline=(None, 0),
                reject=dict(mag=float(np.percentile(ptp['mag'].max(axis=1), 80)),
                            grad=float(np.percentile(ptp['grad'].max(axis=1), 90))),
                flat=dict(grad=float(np.percentile(ptp['grad'].min(axis=1), 20))),
                reject_tmin=-0.1, reject_tmax=0.3)
    epochs_case('ep_annot_norej', name + '.fif', ev, {'1': 1, '2': 2, '3': 3},
                -0.2, 0.5, rba=False,
                picks=['MISC_AUX_CHANNEL_LEFT', 'STI 014', 'MEG 0111', 'MEG 0113'])
    # Epochs that overlap one another (100 ms apart, 0.7 s long), by type.
    ev2 = spread(first, n, SFREQ, 200, -0.1234, before=0.05, codes=(5,))
    epochs_case('ep_overlap', name + '.fif', ev2, {'five': 5}, -0.1234, 0.6,
                picks=['meg'])

    # ---- orig_time not the measurement date; no orig_time; no date at all
    name = 'an_origdiff'
    info = annot_info(rng)
    orig = mne.utils._stamp_to_dt((MEAS_DATE[0] - 7, 654321))
    shift = (info['meas_date'] - orig).total_seconds()
    write_raw_by_hand(path(name + '.fif'), info, [301] * 6, rng, first,
                      hand_annotations(t_first + shift, t_first + shift + 6 * 301 / SFREQ, orig))
    annot_case(name, name + '.fif')
    name = 'an_noorig'
    info = annot_info(rng)
    write_raw_by_hand(path(name + '.fif'), info, [301] * 6, rng, first,
                      hand_annotations(0.0, 6 * 301 / SFREQ, None))
    annot_case(name, name + '.fif')
    epochs_case('ep_noorig', name + '.fif', spread(first, 1806, SFREQ, 23, -0.05),
                {'1': 1, '2': 2, '3': 3}, -0.05, 0.25)
    name = 'an_nodate'
    info = annot_info(rng, meas_date=None)
    write_raw_by_hand(path(name + '.fif'), info, [301, ('skip', 1), 301, 301], rng,
                      5000, hand_annotations(5000 / SFREQ, 5000 / SFREQ + 1.5, None))
    annot_case(name, name + '.fif')
    epochs_case('ep_nodate', name + '.fif', spread(5000, 903, SFREQ, 13, -0.1),
                {'1': 1, '2': 2, '3': 3}, -0.1, 0.3)

    # ---- a split set written by hand: annotations in both parts (MNE
    # reads the first part's), skips in both, epochs across the seam.
    name = 'an_split'
    info = annot_info(rng)
    lay1 = [301, ('skip', 1), 301, 301]
    lay2 = [301, 301, ('skip', 2), 200, 301]
    n1 = 301 * 4
    write_raw_by_hand(path(name + '.fif'), info, lay1, rng, first,
                      hand_annotations(t_first, t_first + 3.0, info['meas_date']),
                      next_name=name + '-1.fif', next_num=1)
    other = mne.Annotations([t_first + 1.0], [5.0], ['BAD_part2_only'],
                            orig_time=info['meas_date'])
    write_raw_by_hand(path(name + '-1.fif'), info, lay2, rng, first + n1, other)
    a = annot_case(name, name + '.fif')
    assert 'BAD_part2_only' not in a.description
    assert list(a.description).count('BAD_ACQ_SKIP') == 2
    raw = mne.io.read_raw_fif(path(name + '.fif'))
    assert len(raw._filenames) == 2
    epochs_case('ep_split', name + '.fif', spread(first, raw.n_times, SFREQ, 31, -0.3),
                {'1': 1, '2': 2, '3': 3}, -0.3, 0.4)
    epochs_case('ep_split_norej', name + '.fif', spread(first, raw.n_times, SFREQ, 31, -0.3),
                {'2': 2}, -0.3, 0.4, rba=False, picks=[11, 0, 5, 2])

    # ---- MNE's own split raw (annotations written in every part)
    name = 'an_saved'
    ch32 = [('MEG %04d' % (111 + i), 'grad' if i % 3 else 'mag',
             3012 if i % 3 else 3024) for i in range(30)]
    ch32 += [('EEG 001', 'eeg', None), ('STI 014', 'stim', None)]
    raw = mrf.make_raw(rng, 'int', 12000, 3000, channels=ch32, sfreq=1000.0,
                       extras=False)
    raw.set_annotations(mne.Annotations([3.5, 6.0, 11.9, 14.2], [0.25, 1.0, 0.5, 9.0],
                                        ['BAD_a', 'keep', 'bad_seam', 'BAD_tail'],
                                        orig_time=raw.info['meas_date']))
    for old in ('-1', '-2', '-3'):
        if os.path.exists(path(name + old + '_raw.fif')):
            os.remove(path(name + old + '_raw.fif'))
    raw.save(path(name + '_raw.fif'), fmt='int', buffer_size_sec=0.25,
             split_size='1.5MB', overwrite=True)
    assert os.path.exists(path(name + '_raw-1.fif'))
    annot_case(name, name + '_raw.fif')
    ev = spread(3000, 12000, 1000.0, 37, -0.2)
    epochs_case('ep_saved', name + '_raw.fif', ev, {'1': 1, '2': 2, '3': 3}, -0.2, 0.5,
                picks=['meg'])
    # The split recording with a baseline and rejection by type, epochs
    # crossing its parts: thresholds inside the epochs' peak-to-peaks.
    probe = mne.Epochs(mne.io.read_raw_fif(path(name + '_raw.fif')), ev, {'1': 1, '2': 2, '3': 3},
                       -0.2, 0.5, baseline=(None, 0), proj=False, preload=True, picks=['meg'])
    top = {t: float(np.percentile(np.ptp(probe.get_data(picks=t), axis=2).max(axis=1), 70))
           for t in ('grad', 'mag')}
    epochs_case('ep_saved_rej', name + '_raw.fif', ev, {'1': 1, '2': 2, '3': 3}, -0.2, 0.5,
                picks=['meg'], baseline=(None, 0), reject=top)

    # Events out of time order (MNE warns and keeps their order), on a
    # recording with projectors, dig points and bads, picked by type.
    name = 'extras'
    raw = mrf.make_raw(rng, 'short', 2400, 600, sfreq=SFREQ)
    raw.save(path(name + '_raw.fif'), fmt='short', buffer_size_sec=0.5, overwrite=True)
    ev = spread(600, 2400, SFREQ, 19, -0.15)
    ev = ev[rng.permutation(len(ev))]
    ep = epochs_case('ep_unsorted', name + '_raw.fif', ev, {'1': 1, '3': 3}, -0.15, 0.35,
                     picks=['eeg', 'misc'])
    epochs_case('ep_unsorted_bl', name + '_raw.fif', ev, {'1': 1, '3': 3}, -0.15, 0.35,
                picks=['eeg', 'misc'], baseline=(-0.1, 0.05))
    # Its epochs saved: an epochs file with projectors, dig points, bads and
    # long channel names in its info.
    ep.save(path('epo_extras-epo.fif'), overwrite=True)
    epo_case('epo_extras', 'epo_extras-epo.fif')

    # ---- sizes of one: one channel, one epoch, one sample per epoch
    name = 'one_ch'
    raw = mrf.make_raw(rng, 'short', 900, 77, channels=[('EEG 001', 'eeg', None)],
                       sfreq=250.0, extras=False)
    raw.save(path(name + '_raw.fif'), fmt='short', buffer_size_sec=0.4, overwrite=True)
    annot_case(name, name + '_raw.fif')
    epochs_case('ep_one', name + '_raw.fif', np.array([[477, 0, 9]]), {'9': 9}, -0.1, 0.1)
    epochs_case('ep_one_bl', name + '_raw.fif', np.array([[477, 0, 9]]), {'9': 9}, -0.1, 0.1,
                baseline=(None, None))
    epochs_case('ep_one_sample', name + '_raw.fif',
                np.array([[76, 0, 1], [77, 0, 1], [500, 0, 1], [976, 0, 1]]),
                {'1': 1}, 0.0, 0.0)
    # float and one-sample-per-buffer recordings
    raw = mrf.make_raw(rng, 'single', 3000, 10, channels=ch32, sfreq=1000.0, extras=False)
    raw.save(path('float_raw.fif'), fmt='single', buffer_size_sec=0.3, overwrite=True)
    epochs_case('ep_float', 'float_raw.fif', spread(10, 3000, 1000.0, 17, -0.0505), {'2': 2, '3': 3},
                -0.0505, 0.2495)
    epochs_case('ep_float_bl', 'float_raw.fif', spread(10, 3000, 1000.0, 17, -0.0505), {'2': 2, '3': 3},
                -0.0505, 0.2495, baseline=(None, 0))
    # double buffers: large ones (77 KB, read stretch by stretch) and small
    # ones (read in runs)
    raw = mrf.make_raw(rng, 'double', 3000, 10, channels=ch32, sfreq=1000.0, extras=False)
    for tag, bufsec in (('big', 0.3), ('small', 0.01)):
        raw.save(path('double_%s_raw.fif' % tag), fmt='double', buffer_size_sec=bufsec,
                 overwrite=True)
        epochs_case('ep_double_' + tag, 'double_%s_raw.fif' % tag,
                    spread(10, 3000, 1000.0, 17, -0.0505), {'2': 2, '3': 3}, -0.0505, 0.2495)
    raw = mrf.make_raw(rng, 'short', 1500, 0, channels=ch32, sfreq=5000.0, extras=False)
    raw.save(path('onesamp_raw.fif'), fmt='short', buffer_size_sec=1 / 5000.0,
             overwrite=True)
    epochs_case('ep_onesamp', 'onesamp_raw.fif', spread(0, 1500, 5000.0, 11, -0.01), {'1': 1},
                -0.01, 0.02)

    # ---- epochs files: float, double, complex, split, one channel and epoch
    src = mne.io.read_raw_fif(path('an_raw.fif'))
    ev = spread(first, src.n_times, SFREQ, 41, -0.2)
    ep = mne.Epochs(src, ev, {'aud/left': 1, 'vis': 3, 'two': 2}, -0.2, 0.5,
                    baseline=(None, 0), proj=False, preload=True)
    ep.save(path('epo_float-epo.fif'), fmt='single', overwrite=True)
    epo_case('epo_float', 'epo_float-epo.fif')
    a = annot_case('an_epo', 'epo_float-epo.fif')   # the epochs' annotations
    assert len(a) > 0
    ep.save(path('epo_double-epo.fif'), fmt='double', overwrite=True)
    epo_case('epo_double', 'epo_double-epo.fif')
    cdata = (rng.standard_normal((5, 4, 33)) + 1j * rng.standard_normal((5, 4, 33))) * 1e-12
    cdata[0, 0, :3] = [0, -0.0, 1j]
    cinfo = mne.create_info(['MEG 0113', 'MEG 0111', 'EEG 001', 'STI 014'], 200.0,
                            ['grad', 'mag', 'eeg', 'stim'])
    cev = np.c_[np.arange(5) * 100 + 1000, np.zeros(5, int), [1, 2, 1, 2, 1]]
    cep = mne.EpochsArray(cdata, cinfo, cev, tmin=-0.05, event_id={'a': 1, 'b': 2})
    for fmt in ('single', 'double'):
        cname = 'epo_complex_' + fmt
        cep.save(path(cname + '-epo.fif'), fmt=fmt, overwrite=True)
        back = epo_case(cname, cname + '-epo.fif')
        assert np.iscomplexobj(back.get_data())
    for p in range(1, 8):
        if os.path.exists(path('epo_split-epo-%d.fif' % p)):
            os.remove(path('epo_split-epo-%d.fif' % p))
    ep2 = mne.Epochs(mne.io.read_raw_fif(path('an_saved_raw.fif')),
                     spread(3000, 12000, 1000.0, 37, -0.2), {'1': 1, '2': 2, '3': 3},
                     -0.2, 0.5, baseline=None, proj=False, preload=True)
    ep2.save(path('epo_split-epo.fif'), split_size='2MB', overwrite=True)
    assert os.path.exists(path('epo_split-epo-1.fif'))
    epo_case('epo_split', 'epo_split-epo.fif')
    one = mne.EpochsArray(rng.standard_normal((1, 1, 7)) * 1e-6,
                          mne.create_info(['EEG 001'], 100.0, 'eeg'),
                          np.array([[42, 0, 3]]), tmin=-0.02, event_id={'x': 3})
    one.save(path('epo_one-epo.fif'), overwrite=True)
    epo_case('epo_one', 'epo_one-epo.fif')
    with open(path('epo_float-epo.fif'), 'rb') as src_f, \
            gzip.GzipFile(path('epo_gz-epo.fif.gz'), 'wb', mtime=0) as dst:
        dst.write(src_f.read())
    epo_case('epo_gz', 'epo_gz-epo.fif.gz')

    # ---- annotation files
    a = mne.Annotations([0.5, 0.1, 0.1, 2.25], [1.0, 0.2, 0.0, 0.125],
                        ['BAD_x', 'b:colon', 'c', 'd'], orig_time=MEAS_DATE,
                        ch_names=[(), ('MEG 0113',), (), ('EEG 001', 'EOG "061"', 'x\\y\tz')])
    a.save(path('an_file-annot.fif'), overwrite=True)
    annot_case('an_file', 'an_file-annot.fif')
    mne.Annotations([3.0, 1.0], [0.5, 0.25], ['x', 'y']).save(
        path('an_noorig-annot.fif'), overwrite=True)
    annot_case('an_file_noorig', 'an_noorig-annot.fif')

    # ---- older forms, written tag by tag: an annotation file whose
    # orig_time is one number of seconds; an epochs file with its event
    # names as NUL-ended comments, the baseline in tags 304/305 and no
    # selection or drop log.
    name = 'an_old'
    with fw.start_and_end_file(path(name + '-annot.fif')) as fid:
        fw.start_block(fid, FIFF.FIFFB_MNE_ANNOTATIONS)
        fw.write_float(fid, FIFF.FIFF_MNE_BASELINE_MIN, np.array([0.25, 1.5, 0.75]))
        fw.write_float(fid, FIFF.FIFF_MNE_BASELINE_MAX, np.array([0.5, 1.5, 2.0]))
        fw.write_name_list(fid, FIFF.FIFF_COMMENT, ['p', 'q', 'BAD_r'])
        fw.write_double(fid, FIFF.FIFF_MEAS_DATE, 1364213579.2718285)
        fw.end_block(fid, FIFF.FIFFB_MNE_ANNOTATIONS)
    annot_case(name, name + '-annot.fif')
    # Descriptions with NULs, {COLON} and an empty last one, as the tag
    # holds them: MNE keeps a NUL inside a name and drops those that end
    # one (its descriptions are a numpy string array).  Not a manifest
    # case (a .mat file cannot hold a NUL): test_annotations checks it.
    name = 'an_nul'
    with fw.start_and_end_file(path(name + '-annot.fif')) as fid:
        fw.start_block(fid, FIFF.FIFFB_MNE_ANNOTATIONS)
        fw.write_float(fid, FIFF.FIFF_MNE_BASELINE_MIN, np.arange(5, dtype=float))
        fw.write_float(fid, FIFF.FIFF_MNE_BASELINE_MAX, np.arange(5, dtype=float) + 0.5)
        fw.write_string(fid, FIFF.FIFF_COMMENT, 'x\0z:y\0:\0\0:w{COLON}v\0:')
        fw.end_block(fid, FIFF.FIFFB_MNE_ANNOTATIONS)
    a = mne.read_annotations(path(name + '-annot.fif'))
    assert list(a.description) == ['x\0z', 'y', '', 'w:v', ''], list(a.description)
    # Ties with a NaN duration: Annotations._sort's sorted() of (onset,
    # duration, place) tuples finds NaN neither before nor after a number,
    # so its order follows the file's; test_annotations holds ours to NaN
    # last among the ties.  Not a manifest case.
    name = 'an_nan'
    with fw.start_and_end_file(path(name + '-annot.fif')) as fid:
        fw.start_block(fid, FIFF.FIFFB_MNE_ANNOTATIONS)
        fw.write_float(fid, FIFF.FIFF_MNE_BASELINE_MIN, np.array([1.0, 1.0, 1.0, 0.5]))
        fw.write_float(fid, FIFF.FIFF_MNE_BASELINE_MAX, np.array([1.5, np.nan, 1.25, 0.75]))
        fw.write_name_list(fid, FIFF.FIFF_COMMENT, ['a', 'n', 'b', 'first'])
        fw.end_block(fid, FIFF.FIFFB_MNE_ANNOTATIONS)
    a = mne.read_annotations(path(name + '-annot.fif'))
    assert list(a.description) == ['first', 'a', 'n', 'b'], list(a.description)
    info = mne.create_info(['MEG 0113', 'EEG 001', 'STI 014'], 250.0, ['grad', 'eeg', 'stim'])
    with info._unlock():
        info['meas_date'] = mne.utils._stamp_to_dt(MEAS_DATE)
    old_ev = np.array([[300, 0, 4], [420, 0, 6], [555, 0, 4]])
    vals = rng.standard_normal((3, 3, 26)).astype(np.float32)
    # The same with the event list as unsigned 32-bit integers, as MNE's C
    # tools write event lists, and with a negative event sample (MNE-Python
    # numbers the events 1, 2, ... then).
    neg_ev = old_ev.copy()
    neg_ev[1, 0] = -7
    for name, ev_type, ev_rows in [('epo_old', (FIFF.FIFFT_INT, '>i4'), old_ev),
                                   ('epo_uint', (FIFF.FIFFT_UINT, '>u4'), old_ev),
                                   ('epo_neg', (FIFF.FIFFT_INT, '>i4'), neg_ev)]:
        with fw.start_and_end_file(path(name + '-epo.fif')) as fid:
            fw.start_block(fid, FIFF.FIFFB_MEAS)
            fw.write_id(fid, FIFF.FIFF_BLOCK_ID)
            write_meas_info(fid, info)
            fw.start_block(fid, FIFF.FIFFB_PROCESSED_DATA)
            fw.start_block(fid, FIFF.FIFFB_MNE_EPOCHS)
            fw.start_block(fid, FIFF.FIFFB_MNE_EVENTS)
            fw._write(fid, ev_rows.ravel().astype(ev_type[1]), FIFF.FIFF_MNE_EVENT_LIST, 4,
                      ev_type[0], ev_type[1])
            names = np.frombuffer(b'left\x00right\x00left\x00', np.uint8)  # bytes, as MNE reads them
            fw._write(fid, names, FIFF.FIFF_MNE_EVENT_COMMENTS, 1, FIFF.FIFFT_BYTE, '>B')
            fw.end_block(fid, FIFF.FIFFB_MNE_EVENTS)
            fw.write_int(fid, FIFF.FIFF_FIRST_SAMPLE, -5)
            fw.write_int(fid, FIFF.FIFF_LAST_SAMPLE, 20)
            fw.write_float(fid, 304, -0.02)
            fw.write_float(fid, 305, 0.0)
            fw.write_float_matrix(fid, FIFF.FIFF_EPOCH, vals)
            fw.end_block(fid, FIFF.FIFFB_MNE_EPOCHS)
            fw.end_block(fid, FIFF.FIFFB_PROCESSED_DATA)
            fw.end_block(fid, FIFF.FIFFB_MEAS)
        epo_case(name, name + '-epo.fif')

    # ---- the recordings of the samples folder
    samples = mrf.samples_dir()
    if os.path.isdir(samples):
        for f in sorted(os.listdir(samples)):
            if not f.endswith('raw.fif'):
                continue
            full = os.path.join(samples, f)
            stem = 'real_' + f[:-4]
            annot_case(stem + '_annot', full)
            raw = mne.io.read_raw_fif(full, allow_maxshield=True)
            sf = raw.info['sfreq']
            ev = spread(raw.first_samp, raw.n_times, sf, 9, -0.1, before=0.05)
            epochs_case(stem + '_epochs', full, ev, {'1': 1, '2': 2, '3': 3},
                        -0.1, 0.2)
            epochs_case(stem + '_epochs_bl', full, ev, {'1': 1, '2': 2, '3': 3},
                        -0.1, 0.2, baseline=(None, 0))
            # MNE's usual thresholds, for the types the recording has.
            have = set(raw.get_channel_types())
            usual = dict(grad=4000e-13, mag=4e-12, eeg=40e-6, eog=250e-6)
            epochs_case(stem + '_epochs_rej', full, ev, {'1': 1, '2': 2, '3': 3},
                        -0.1, 0.2, baseline=(None, 0),
                        reject={k: v for k, v in usual.items() if k in have})
    else:
        print('no samples folder at %s: recordings skipped' % samples)

    with open(path('manifest.txt'), 'w') as m:
        m.write(''.join(line + '\n' for line in manifest))
    print('MNE %s: %d epochs and annotation cases in %s (%.1f s)' % (
        mne.__version__, len(manifest), outdir, time.time() - t0))


if __name__ == '__main__':
    main()
