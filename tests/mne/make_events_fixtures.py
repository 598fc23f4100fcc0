#!/usr/bin/python3
"""Write recordings and event files with MNE-Python, and what it finds in them.

Usage: make_events_fixtures.py OUTDIR

OUTDIR gets the FIFF recordings (ev_*.fif), event files (ev_*-eve.fif,
*.eve, *-eve.txt, *-eve.lst), cases.json and times.mat.  cases.json holds
  find:   {file, args, events | error, warn}   mne.find_events(raw, **args)
  picks:  {file, picks, idx | error, warn}     _picks_to_idx as get_data
                                               calls it (1-based idx)
  read:   {file, args, events, event_id | error, warn}   mne.read_events
  times:  {file, args, key}                    get_data(**args); times.mat
                                               holds KEY_data, KEY_times
args is a flat list of option names and values, as the Octave functions
take them; error is the exception's class name and warn says MNE warned.
A file name is relative to OUTDIR; the recordings in the samples folder
($QEL_SAMPLES_DIR, else ../shared/fiff-samples beside the repository) are
named by their absolute path, and left out when that folder is absent.

How MNE-Python 1.3 finds events (mne/event.py find_events, _find_events,
_find_stim_steps, _mask_trigs; mne/utils/config.py _get_stim_channel):
- the stim channels: those named, else STI101, else STI 014, else every
  stim channel not marked bad; then pick_channels in file order;
- values: get_data's (sample x range x cal) cast to int64 (toward zero),
  uint16 first with uint_cast, absolute values if any is negative;
- steps where the value changes, a last step back to 0 at the end, steps
  closer than min_duration merged, an initial event, the mask, then onsets
  and offsets by consecutive and output;
- several channels: rows joined, np.unique on their bytes, then sorted by
  sample with np.argsort (quicksort, not stable).
"""
import json
import os
import sys
import warnings

import numpy as np
import scipy.io

import mne
from mne.io.constants import FIFF
from mne.io import write as fw
from mne.io.meas_info import write_meas_info
from mne.io.pick import _picks_to_idx

SFREQ = 1000.0
SEED = 7

# Every channel type MNE knows, MEG coils of three kinds, two stim channels.
KINDS = [
    ('MEG 0113', 'grad', 3012), ('MEG 0112', 'grad', 3012),
    ('MEG 0111', 'mag', 3022), ('MEG 0121', 'mag', 3024),
    ('MEG 0131', 'mag', 3014), ('MEG 0122', 'grad', 3013),
    ('MEG 0123', 'grad', 3012),
    ('REF 001', 'ref_meg', None), ('REF 002', 'ref_meg', None),
    ('EEG 001', 'eeg', None), ('EEG 002', 'eeg', None),
    ('STI 014', 'stim', None), ('STI 001', 'stim', None),
    ('EOG 061', 'eog', None), ('ECG 063', 'ecg', None),
    ('EMG 001', 'emg', None), ('MISC 001', 'misc', None),
    ('RESP 001', 'resp', None), ('BIO 001', 'bio', None),
    ('SEEG 001', 'seeg', None), ('DBS 001', 'dbs', None),
    ('ECOG 001', 'ecog', None), ('CHPI 001', 'chpi', None),
    ('SYS 001', 'syst', None), ('IAS 001', 'ias', None),
    ('EXCI 001', 'exci', None), ('GOF 001', 'gof', None),
    ('DIP 001', 'dipole', None),
    ('S1_D1 hbo', 'hbo', None), ('S1_D1 hbr', 'hbr', None),
    ('S2_D1 760', 'fnirs_cw_amplitude', None),
    ('S3_D1 od', 'fnirs_od', None),
    ('S4_D1 ac', 'fnirs_fd_ac_amplitude', None),
    ('S4_D1 ph', 'fnirs_fd_phase', None),
    ('CSD 001', 'csd', None), ('TEMP 001', 'temperature', None),
    ('GSR 001', 'gsr', None),
]
PICKS = (['meg', 'mag', 'grad', 'planar1', 'planar2', 'ref_meg', 'eeg',
          'stim', 'eog', 'ecg', 'emg', 'misc', 'resp', 'seeg', 'dbs', 'ecog',
          'bio', 'chpi', 'syst', 'ias', 'exci', 'gof', 'dipole', 'fnirs',
          'hbo', 'hbr', 'fnirs_cw_amplitude', 'fnirs_od',
          'fnirs_fd_ac_amplitude', 'fnirs_fd_phase', 'csd', 'temperature',
          'gsr', 'data', 'all', 'data_or_ica', 'MEG 0111', 'EEG 002'],
         [['mag', 'eeg'], ['meg', 'stim'], ['grad', 'planar1'],
          ['STI 001', 'MEG 0113', 'STI 001'], ['STI 001', 'nothing'],
          ['hbo', 'fnirs_od'], ['meg', 'mag'], ['nothing'], ['eeg', 'nothing'],
          ['MEG 0111', 'eeg']])


def stim_pattern(n, rng):
    """A trigger train: onsets, consecutive values, short and long events."""
    x = np.zeros(n)
    t = 20
    k = 0
    while t + 40 < n:
        v = (1, 2, 4, 3, 5, 32, 33, 8)[k % 8]
        d = (5, 2, 3, 9, 4)[k % 5]
        x[t:t + d] = v
        if k % 3 == 0:                # a second value before returning to 0
            x[t + d:t + d + 2] = v + 1
        if k % 7 == 0:                # down to a lower value, then 0
            x[t + d:t + d + 3] = max(v - 1, 1)
        t += d + 5 + rng.randint(0, 15)
        k += 1
    return x


def make_info(channels, sfreq=SFREQ):
    names = [c[0] for c in channels]
    info = mne.create_info(names, sfreq, [c[1] for c in channels])
    with info._unlock():
        for ch, (_, _, coil) in zip(info['chs'], channels):
            if coil is not None:
                ch['coil_type'] = coil
    return info


def raw_of(channels, data, first_samp=0, sfreq=SFREQ, bads=()):
    info = make_info(channels, sfreq)
    raw = mne.io.RawArray(data, info, first_samp=first_samp, verbose='error')
    with raw.info._unlock():
        raw.info['bads'] = list(bads)
    return raw


def ints_for(raw):
    """Data that the writer stores as exactly these values."""
    cals = np.array([ch['range'] * ch['cal'] for ch in raw.info['chs']])
    return cals


def save(raw, fname, **kw):
    kw.setdefault('fmt', 'int')
    raw.save(fname, overwrite=True, verbose='error', **kw)


def write_skip_file(fname, rng):
    """Stim values in buffers with data-skip tags between them."""
    channels = [('MEG 0111', 'mag', 3022), ('STI 014', 'stim', None)]
    info = make_info(channels)
    layout = [50, 50, ('skip', 2), 50, 17, ('skip', 1), 50, 50]
    with fw.start_and_end_file(fname) as fid:
        fw.start_block(fid, FIFF.FIFFB_MEAS)
        fw.write_id(fid, FIFF.FIFF_BLOCK_ID)
        write_meas_info(fid, info, data_type=FIFF.FIFFT_INT, reset_range=False)
        fw.start_block(fid, FIFF.FIFFB_RAW_DATA)
        fw.write_int(fid, FIFF.FIFF_FIRST_SAMPLE, 333)
        k = 0
        for item in layout:
            if isinstance(item, tuple):
                fw.write_int(fid, FIFF.FIFF_DATA_SKIP, item[1])
                continue
            ints = np.zeros((2, item), np.int32)
            ints[0] = rng.randint(-1000, 1000, item)
            ints[1] = 0
            ints[1, 5:15] = 3 + k
            ints[1, item - 3:] = 7          # runs into the skip or the next buffer
            k += 1
            fw.write_int(fid, FIFF.FIFF_DATA_BUFFER, ints.T.ravel())
        fw.end_block(fid, FIFF.FIFFB_RAW_DATA)
        fw.end_block(fid, FIFF.FIFFB_MEAS)


# Event lists of other integer types, as MNE's C tools write them (uint32).
EVENT_TYPES = {'int': (FIFF.FIFFT_INT, '>i4'), 'uint': (FIFF.FIFFT_UINT, '>u4'),
               'short': (FIFF.FIFFT_SHORT, '>i2'), 'ushort': (FIFF.FIFFT_USHORT, '>u2')}


def write_events_fif(fname, events, description=None, comments=None,
                     dtype='int'):
    ftype, np_type = EVENT_TYPES[dtype]
    with fw.start_and_end_file(fname) as fid:
        fw.start_block(fid, FIFF.FIFFB_MNE_EVENTS)
        fw._write(fid, np.asarray(events).ravel().astype(np_type),
                  FIFF.FIFF_MNE_EVENT_LIST, np.dtype(np_type).itemsize, ftype,
                  np_type)
        if description is not None:
            fw.write_string(fid, FIFF.FIFF_DESCRIPTION, description)
        if comments is not None:
            fw.write_string(fid, FIFF.FIFF_MNE_EVENT_COMMENTS,
                            ''.join(c + '\x00' for c in comments))
        fw.end_block(fid, FIFF.FIFFB_MNE_EVENTS)


def run(fn):
    """fn's result (or exception class name and message), whether it warned."""
    with warnings.catch_warnings(record=True) as w:
        warnings.simplefilter('always')
        try:
            out = fn()
            err = None
        except Exception as e:  # noqa: BLE001
            out, err = None, '%s: %s' % (type(e).__name__, e)
    return out, err, len(w) > 0


def flat(kwargs):
    out = []
    for k, v in kwargs.items():
        out += [k, v]
    return out


def main(outdir):
    os.makedirs(outdir, exist_ok=True)
    rng = np.random.RandomState(SEED)
    files = {}

    # ---- every channel kind: stim on STI 014 and STI 001, a bad channel
    n = 1500
    data = rng.randint(-500, 500, (len(KINDS), n)).astype(float)
    names = [c[0] for c in KINDS]
    data[names.index('STI 014')] = stim_pattern(n, rng)
    s1 = np.zeros(n)
    s1[:7] = 4                         # a non-zero first value
    s1[100:104] = 16
    s1[300:301] = 2                    # one sample long
    s1[303:330] = 2
    s1[600:] = 9                       # runs to the end
    data[names.index('STI 001')] = s1
    raw = raw_of(KINDS, data, first_samp=2500, bads=['MEG 0112', 'STI 001'])
    save(raw, os.path.join(outdir, 'ev_kinds.fif'))
    files['ev_kinds.fif'] = None

    # ---- STI101 and STI 014 with negative (STI016) values, int buffers
    ch = [('MEG 0111', 'mag', 3022), ('STI 014', 'stim', None),
          ('STI101', 'stim', None)]
    d = np.zeros((3, 800))
    d[0] = rng.randint(-9, 9, 800)
    d[1] = stim_pattern(800, rng)
    d[2] = d[1]
    d[2, 200:260] -= 32768               # STI016 on: -32768 + value
    d[2, 400:410] = 70000                 # beyond 16 bits
    raw = raw_of(ch, d, first_samp=17)
    save(raw, os.path.join(outdir, 'ev_sti101.fif'))

    # ---- no STI101 / STI 014: the good stim channels, ties between them
    ch = [('TRIG A', 'stim', None), ('MEG 0111', 'mag', 3022),
          ('TRIG B', 'stim', None), ('TRIG C', 'stim', None)]
    d = np.zeros((4, 3000))
    d[0, 10:20] = 1
    for k in range(60):
        t = 30 + 45 * k
        d[2, t:t + 20] = (k % 5) + 1
        d[3, t:t + 10 + (k % 3)] = (k % 4) + 1     # same onset, other values
        if k % 6 == 0:
            d[3, t:t + 20] = d[2, t:t + 20]        # duplicates of TRIG B
    raw = raw_of(ch, d, first_samp=0, bads=['TRIG A'])
    save(raw, os.path.join(outdir, 'ev_multi.fif'))

    # ---- a split recording, events across the parts
    ch = [('MEG %04d' % i, 'mag', 3022) for i in range(60)] + \
        [('STI 014', 'stim', None)]
    n = 12000
    d = rng.randint(-3, 3, (61, n)).astype(float)
    d[60] = stim_pattern(n, rng)
    raw = raw_of(ch, d, first_samp=1000)
    save(raw, os.path.join(outdir, 'ev_split.fif'), split_size='2MB',
         fmt='short', buffer_size_sec=0.25)

    # ---- one channel in a split set: steps every 250 samples, so that
    # some fall on the first sample of a part (parts end on buffer ends)
    n = 1100000
    d = np.zeros((1, n))
    d[0] = ((np.arange(n) // 250) % 7) * ((np.arange(n) // 1750) % 2)
    raw = raw_of([('STI 014', 'stim', None)], d, first_samp=3)
    save(raw, os.path.join(outdir, 'ev_onesplit.fif'), split_size='2MB',
         fmt='short')

    # ---- one channel only; one sample per buffer
    d = stim_pattern(400, rng)[None, :]
    raw = raw_of([('STI 014', 'stim', None)], d, first_samp=5)
    save(raw, os.path.join(outdir, 'ev_one.fif'), fmt='short',
         buffer_size_sec=0.1)
    raw = raw_of([('STI 014', 'stim', None), ('EEG 001', 'eeg', None)],
                 np.r_[d, d * 1e-6], first_samp=1)
    save(raw, os.path.join(outdir, 'ev_onesamp.fif'), buffer_size_sec=1e-3)

    # ---- float buffers with fractional values, a stim channel with cal 0.5
    d = np.zeros((2, 600))
    d[0, 50:60] = 3.7
    d[0, 100:110] = -2.5
    d[0, 200:210] = 0.4
    d[0, 300:320] = 1e6 + 0.5
    d[1, 50:70] = 6
    raw = raw_of([('STI 014', 'stim', None), ('STI 002', 'stim', None)], d)
    with raw.info._unlock():
        raw.info['chs'][1]['cal'] = 0.5
    raw._cals[1] = 0.5
    save(raw, os.path.join(outdir, 'ev_float.fif'), fmt='single')

    # ---- CTF compensation: 'meg' then takes the reference channels too
    ch = [('MEG 0111', 'mag', 3022), ('MEG 0112', 'grad', 3012),
          ('REF 001', 'ref_meg', None), ('REF 002', 'ref_meg', None),
          ('STI 014', 'stim', None)]
    info = make_info(ch)
    with info._unlock():
        info['chs'][3]['unit'] = FIFF.FIFF_UNIT_T_M
        info['comps'] = [dict(
            ctfkind=1, kind=1, save_calibrated=False, rowcals=np.ones(2),
            colcals=np.ones(2),
            data=dict(nrow=2, ncol=2, row_names=['MEG 0111', 'MEG 0112'],
                      col_names=['REF 001', 'REF 002'], data=np.eye(2)))]
    raw = mne.io.RawArray(np.zeros((5, 100)), info, verbose='error')
    save(raw, os.path.join(outdir, 'ev_comps.fif'))

    write_skip_file(os.path.join(outdir, 'ev_skip.fif'), rng)

    # ---- a file cut in its third buffer: its first two buffers count
    raw = mne.io.read_raw_fif(os.path.join(outdir, 'ev_one.fif'),
                              verbose='error')
    full = open(os.path.join(outdir, 'ev_one.fif'), 'rb').read()
    cut_at = raw._raw_extras[0]['ent'][2].pos + 40
    open(os.path.join(outdir, 'ev_cut.fif'), 'wb').write(full[:cut_at])
    nbuf = raw._raw_extras[0]['bounds'][2] - raw._raw_extras[0]['bounds'][0]
    cut_raw = mne.io.RawArray(raw.get_data()[:, :nbuf], raw.info,
                              first_samp=raw.first_samp, verbose='error')

    samples = os.environ.get('QEL_SAMPLES_DIR') or os.path.join(
        os.path.dirname(os.path.abspath(__file__)), '..', '..', '..',
        'shared', 'fiff-samples')
    real = []
    for stem in ('test_move_anon_erm_raw.fif', 'neuromag122_test_file-raw.fif'):
        p = os.path.abspath(os.path.join(samples, stem))
        if os.path.exists(p):
            real.append(p)

    def load(f):
        p = f if os.path.isabs(f) else os.path.join(outdir, f)
        return mne.io.read_raw_fif(p, allow_maxshield=True, verbose='error')

    # ---- find_events cases
    find = []
    option_sets = [
        {}, {'output': 'offset'}, {'output': 'step'},
        {'consecutive': True}, {'consecutive': False},
        {'consecutive': True, 'output': 'offset'},
        {'consecutive': False, 'output': 'step'},
        {'min_duration': 0.002}, {'min_duration': 0.0025},
        {'min_duration': 0.005, 'consecutive': True},
        {'shortest_event': 1}, {'shortest_event': 10},
        {'mask': 3}, {'mask': 3, 'mask_type': 'not_and'},
        {'mask': -2, 'mask_type': 'and'},
        {'uint_cast': True}, {'initial_event': True},
        {'initial_event': True, 'output': 'step', 'consecutive': True},
    ]
    rec = ['ev_kinds.fif', 'ev_sti101.fif', 'ev_multi.fif', 'ev_split.fif',
           'ev_onesplit.fif',
           'ev_one.fif', 'ev_onesamp.fif', 'ev_float.fif', 'ev_skip.fif']
    for f in rec + real:
        raw = load(f)
        sets = option_sets + [
            {'stim_channel': 'STI 001'}, {'stim_channel': ['STI 001', 'STI 014']},
            {'stim_channel': ['STI 001', 'STI 014'], 'output': 'step',
             'consecutive': True, 'shortest_event': 1},
            {'stim_channel': 'STI 014', 'initial_event': True},
            {'stim_channel': ['TRIG C', 'TRIG B'], 'output': 'offset'},
            {'stim_channel': ['TRIG A'], 'consecutive': True},
            {'stim_channel': 'STI 002', 'shortest_event': 1},
            {'stim_channel': 'nothing'},
        ]
        for kw in sets:
            ev, err, warned = run(lambda: mne.find_events(raw, verbose='warning', **kw))
            find.append(dict(file=f, args=flat(kw), error=err, warn=warned,
                             events=None if ev is None else ev.tolist()))
    ev, err, warned = run(lambda: mne.find_events(cut_raw, verbose='error',
                                                  shortest_event=1))
    find.append(dict(file='ev_cut.fif', args=['shortest_event', 1], error=err, warn=warned,
                     events=ev.tolist(), cut=True))

    # ---- picks as get_data takes them
    picks = []
    for f in ['ev_kinds.fif', 'ev_multi.fif', 'ev_one.fif', 'ev_comps.fif'] + real:
        raw = load(f)
        for p in PICKS[0] + PICKS[1]:
            idx, err, warned = run(lambda: _picks_to_idx(raw.info, p, 'all', exclude=()))
            picks.append(dict(file=f, picks=p, error=err, warn=warned,
                              idx=None if idx is None else (idx + 1).tolist()))

    # ---- tmin / tmax
    times = []
    tmat = {}
    raw = load('ev_kinds.fif')
    for k, kw in enumerate([
            dict(tmin=0.0041, tmax=0.0121), dict(tmin=-1.0, tmax=0.0029),
            dict(tmin=1.2), dict(tmax=0.5), dict(start=3, tmax=0.01),
            dict(tmin=0.5, stop=505), dict(tmin=0.5, tmax=0.2),
            dict(tmin=100.0), dict(tmin=0.1235, tmax=1.4999),
            dict(tmin=0.3, tmax=0.3001)]):
        key = 't%d' % k
        out, err, warned = run(lambda: raw.get_data(return_times=True, **kw))
        times.append(dict(file='ev_kinds.fif', args=flat(kw), key=key,
                          error=err))
        if out is not None:
            tmat[key + '_data'] = out[0]
            tmat[key + '_times'] = out[1].reshape(1, -1)
    scipy.io.savemat(os.path.join(outdir, 'times.mat'), tmat)

    # ---- event files
    ev = np.array([[100, 0, 1], [250, 0, 2], [300, 2, 0], [420, 0, 5],
                   [600, 0, 1], [700, 0, 3], [900, 0, 7]], int)
    write_events_fif(os.path.join(outdir, 'ev_plain-eve.fif'), ev)
    write_events_fif(os.path.join(outdir, 'ev_desc-eve.fif'), ev,
                     description='auditory/left:1;visual:3;odd:name:2;x:5')
    write_events_fif(os.path.join(outdir, 'ev_comm-eve.fif'), ev[:3],
                     comments=['first', 'second one', 'third'])
    write_events_fif(os.path.join(outdir, 'ev_one-eve.fif'), ev[:1])
    write_events_fif(os.path.join(outdir, 'ev_uint-eve.fif'), ev,
                     description='a:1;b:5', dtype='uint')
    write_events_fif(os.path.join(outdir, 'ev_ushort-eve.fif'), ev[:2],
                     description='p:1;q:2', dtype='ushort')
    big = ev.copy()
    big[:, 0] = [100, 32767, 32768, 40000, 60000, 65000, 65535]
    write_events_fif(os.path.join(outdir, 'ev_ushort_big-eve.fif'), big,
                     dtype='ushort')
    write_events_fif(os.path.join(outdir, 'ev_short-eve.fif'), ev,
                     dtype='short')
    with open(os.path.join(outdir, 'ev_new-eve.txt'), 'w') as fh:
        fh.write('# a comment line\n')
        for r in ev:
            fh.write('%6d %3d %3d\n' % tuple(r))
    with open(os.path.join(outdir, 'ev_old.eve'), 'w') as fh:
        fh.write('%6d %10.3f %3d %3d\n' % (42, 0.042, 0, 0))   # offset line
        for r in ev:
            fh.write('%6d %10.3f %3d %3d   # trailing comment\n'
                     % (r[0], r[0] / 1000.0, r[1], r[2]))
        fh.write('\n')
    with open(os.path.join(outdir, 'ev_single-eve.lst'), 'w') as fh:
        fh.write('  12.0 0 4.9\n')
    with open(os.path.join(outdir, 'ev_empty-eve.txt'), 'w') as fh:
        fh.write('# nothing\n')
    with open(os.path.join(outdir, 'ev_five-eve.txt'), 'w') as fh:
        fh.write('1 2 3 4 5\n')
    with open(os.path.join(outdir, 'ev_ragged-eve.txt'), 'w') as fh:
        fh.write('1 2 3\n4 5\n')
    mne.write_events(os.path.join(outdir, 'ev_mne-eve.fif'), ev,
                     overwrite=True)
    read = []
    efiles = ['ev_plain-eve.fif', 'ev_desc-eve.fif', 'ev_comm-eve.fif',
              'ev_one-eve.fif', 'ev_new-eve.txt', 'ev_old.eve',
              'ev_single-eve.lst', 'ev_empty-eve.txt', 'ev_five-eve.txt',
              'ev_ragged-eve.txt', 'ev_mne-eve.fif', 'ev_uint-eve.fif',
              'ev_ushort-eve.fif', 'ev_ushort_big-eve.fif', 'ev_short-eve.fif']
    for f in efiles:
        for kw in [{}, {'include': 1}, {'include': [1, 5]}, {'exclude': [1, 2]},
                   {'include': 99}, {'mask': 1}, {'mask': 6, 'mask_type': 'not_and'},
                   {'include': [2, 7], 'exclude': 7}]:
            p = os.path.join(outdir, f)
            out, err, warned = run(lambda: mne.read_events(p, verbose='warning', **kw))
            ids, _, _ = run(lambda: mne.read_events(
                p, return_event_id=True, verbose='error', **kw))
            eid = None
            if ids is not None:
                eid = [[k, int(v)] for k, v in ids[1].items()]
            if out is not None:
                out = out.tolist()
            read.append(dict(file=f, args=flat(kw), events=out, event_id=eid,
                             error=err, warn=warned))

    with open(os.path.join(outdir, 'cases.json'), 'w') as fh:
        json.dump(dict(find=find, picks=picks, read=read, times=times), fh)
    print('make_events_fixtures: %d find, %d picks, %d read, %d times cases in %s'
          % (len(find), len(picks), len(read), len(times), outdir))


if __name__ == '__main__':
    main(sys.argv[1])
