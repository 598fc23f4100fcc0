#!/usr/bin/python3
"""Write raw recordings with MNE-Python for qel_fieldtrip, and what MNE reads.

Usage: make_fieldtrip_fixtures.py OUTDIR

OUTDIR gets ft_*.fif (and a .fif.gz) and truth.mat; truth.mat holds, per
case KEY (listed in its 'keys'): KEY_file (absolute name), KEY_data
(get_data(), float64), KEY_first_samp, KEY_n_times, KEY_annot_desc,
KEY_annot_sample (1-based, from the first sample, as MNE rounds onsets:
time_as_index(onset - first_time, use_rounding=True)), KEY_annot_dur (in
samples: the rounded end less the rounded onset).  The recordings in the
samples folder ($QEL_SAMPLES_DIR, else ../shared/fiff-samples beside the
repository) are cases too when that folder exists, and the empty-room
one's magnetometers alone (mag) and gradiometers alone (planar).
evlist_events, evlist_names and evlist_codes are what read_events gives
of the case 'evlist', a raw recording with an event list; oneproj_file and
oneproj_data a one-channel recording whose projector spans it.
The epochs and evoked cases (listed in 'sets') hold SET_file, SET_data
(channels x samples, the trials end to end), SET_ntrials, SET_nsamples,
SET_pre (FieldTrip's nSamplesPre), SET_values (each trial's event name,
or each set's comment), SET_first (each set's first sample; epochs: []);
epo_annot_desc, epo_annot_sample and epo_annot_dur: each annotation in
each epoch get_annotations_per_epoch pairs it with, clipped to the epoch,
on the epochs laid end to end.
"""
import io
import os
import sys

import numpy as np
import scipy.io

import mne

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_events_fixtures import write_skip_file  # noqa: E402

SFREQ = 1000.0


def make_raw(chs, data, first_samp, meas_date=True):
    names = [c[0] for c in chs]
    info = mne.create_info(names, SFREQ, [c[1] for c in chs])
    with info._unlock():
        for ch, c in zip(info['chs'], chs):
            if c[2] is not None:
                ch['coil_type'] = c[2]
            if c[3] is not None:
                ch['logno'] = c[3]
    raw = mne.io.RawArray(data, info, first_samp=first_samp, verbose='error')
    if meas_date:
        raw.set_meas_date(1600000000.25)
    return raw


def add_event_list(fname, events, names):
    """Put an events block (list and names) after the measurement block."""
    from mne.io.constants import FIFF
    from mne.io.write import end_block, start_block, write_int, write_string
    with open(fname, 'rb') as fid:
        b = fid.read()
    # The file ends with a NOP tag whose next is -1: the block goes before it.
    end = np.frombuffer(b[-16:], '>i4')
    assert end[0] == FIFF.FIFF_NOP and end[3] == -1, end
    bio = io.BytesIO()
    start_block(bio, FIFF.FIFFB_MNE_EVENTS)
    write_int(bio, FIFF.FIFF_MNE_EVENT_LIST, events.astype(np.int32).ravel())
    write_string(bio, FIFF.FIFF_DESCRIPTION, names)
    end_block(bio, FIFF.FIFFB_MNE_EVENTS)
    with open(fname, 'wb') as fid:
        fid.write(b[:-16] + bio.getvalue() + b[-16:])


def pulses(n, every, width, value, start):
    x = np.zeros(n)
    for t in range(start, n - width, every):
        x[t:t + width] = value
    return x


def main(outdir):
    os.makedirs(outdir, exist_ok=True)
    rng = np.random.RandomState(3)
    cases = {}

    # Neuromag-like: planar, magnetometer, EEG, EOG, ECG, STI101 with
    # STI016 set (negative), analog STI001..STI003 at 5 V, annotations.
    chs = [('MEG 0113', 'grad', 3012, 1113), ('MEG 0112', 'grad', 3012, 1112),
           ('MEG 0111', 'mag', 3022, 1111), ('EEG 001', 'eeg', None, 1),
           ('EOG 061', 'eog', None, 61), ('ECG 063', 'ecg', None, 63),
           ('STI001', 'stim', None, 1), ('STI002', 'stim', None, 2),
           ('STI003', 'stim', None, 3), ('STI101', 'stim', None, 101),
           ('MISC 001', 'misc', None, 1)]
    n = 5000
    d = rng.randn(len(chs), n) * 1e-12
    d[3:6] = rng.randn(3, n) * 1e-5
    d[6] = pulses(n, 400, 30, 5.0, 100)
    d[7] = pulses(n, 800, 30, 5.0, 101)       # a sample after STI001
    d[8] = pulses(n, 1200, 30, 5.0, 700)
    d[8, 2000:2010] = 3.0                     # below 5: no event
    d[9] = pulses(n, 250, 20, 7.0, 50)
    d[9, 1050:1070] = 7 - 32768               # STI016 on
    d[9, 3000:3010] = 40000                   # beyond 15 bits
    d[10] = rng.randn(n)
    raw = make_raw(chs, d, 1234)
    raw.set_annotations(mne.Annotations([1.5, 2.0015, 3.25], [0.5, 0.0, 0.1234],
                                        ['BAD_x', 'blink', 'cue'],
                                        orig_time=raw.info['meas_date']))
    f = os.path.join(outdir, 'ft_neuromag_raw.fif')
    raw.save(f, overwrite=True, verbose='error')
    cases['neuromag'] = f
    g = os.path.join(outdir, 'ft_neuromag_raw.fif.gz')
    raw.save(g, overwrite=True, verbose='error')
    cases['gz'] = g

    # A split set with annotations; an old system's STI 014 (logno 14).
    chs = [('MEG %04d' % i, 'mag', 3022, i) for i in range(1, 81)] + \
          [('STI 014', 'stim', None, 14)]
    n = 12000
    d = rng.randn(81, n) * 1e-12
    d[80] = pulses(n, 700, 10, 3.0, 333)
    raw = make_raw(chs, d, 77)
    raw.set_annotations(mne.Annotations([0.5, 9.0], [1.0, 0.25], ['early', 'late'],
                                        orig_time=raw.info['meas_date']))
    f = os.path.join(outdir, 'ft_split_raw.fif')
    raw.save(f, overwrite=True, split_size='2MB', fmt='short', buffer_size_sec=0.25,
             verbose='error')
    cases['split'] = f

    # EEG only, no measurement date; one sample per buffer.
    chs = [('EEG %03d' % i, 'eeg', None, i) for i in range(1, 5)] + \
          [('STI 014', 'stim', None, 14)]
    n = 300
    d = rng.randn(5, n) * 1e-5
    d[4] = pulses(n, 50, 3, 2.0, 10)
    raw = make_raw(chs, d, 0, meas_date=False)
    raw.set_annotations(mne.Annotations([0.1], [0.05], ['bad_eeg']))
    f = os.path.join(outdir, 'ft_eeg_raw.fif')
    raw.save(f, overwrite=True, buffer_size_sec=1 / SFREQ, verbose='error')
    cases['eeg'] = f

    # A part of it with an event list (an events block after the
    # measurement): named codes, one name with '_', a code without a name.
    raw = mne.io.read_raw_fif(cases['neuromag'], verbose='error').crop(0, 1.999)
    f = os.path.join(outdir, 'ft_evlist_raw.fif')
    raw.save(f, overwrite=True, verbose='error')
    fs = raw.first_samp
    add_event_list(f, np.array([[fs + 100, 0, 1], [fs + 500, 0, 2], [fs + 500, 0, 1],
                                [fs + 900, 0, 5]]), 'cue:1;resp_left:2')
    cases['evlist'] = f

    # One magnetometer and a projector over it: the projector leaves
    # nothing (its montage is zero), the header is still read.
    raw = make_raw([('MEG 0111', 'mag', 3022, 1111)], rng.randn(1, 50) * 1e-12, 0)
    raw.add_proj(mne.Projection(data=dict(col_names=['MEG 0111'], row_names=None,
                                          data=np.ones((1, 1)), nrow=1, ncol=1),
                                desc='all channels', active=False), verbose='error')
    f = os.path.join(outdir, 'ft_oneproj_raw.fif')
    raw.save(f, overwrite=True, verbose='error')
    out_extra = {'oneproj_file': f,
                 'oneproj_data': mne.io.read_raw_fif(f, verbose='error').get_data()}

    # Data skips between buffers (read as zeros, a BAD_ACQ_SKIP each).
    f = os.path.join(outdir, 'ft_skip_raw.fif')
    write_skip_file(f, rng)
    cases['skip'] = f

    sets = {}
    # Epochs of the Neuromag-like recording, two named conditions.
    raw = mne.io.read_raw_fif(cases['neuromag'], verbose='error')
    ev = np.array([[raw.first_samp + 300 + 400 * k, 0, 1 + k % 2] for k in range(10)])
    ep = mne.Epochs(raw, ev, {'aud/left': 1, 'vis': 2}, tmin=-0.1, tmax=0.25,
                    baseline=None, preload=True, verbose='error')
    # One annotation across the end of an epoch and the start of the next.
    a = ep.annotations
    ep.set_annotations(a + mne.Annotations([3.3], [0.2], ['edge'], orig_time=a.orig_time))
    f = os.path.join(outdir, 'ft_neuromag-epo.fif')
    ep.save(f, overwrite=True, verbose='error')
    ep = mne.read_epochs(f, proj=False, verbose='error')
    x = ep.get_data()
    names = {v: k for k, v in ep.event_id.items()}
    # Each annotation in each epoch MNE pairs it with, clipped to the epoch,
    # on the epochs laid end to end (1-based samples).
    sf = ep.info['sfreq']
    ns = x.shape[2]
    s_min = int(round(ep.tmin * sf))
    per = [], [], []
    for k, items in enumerate(ep.get_annotations_per_epoch()):
        for onset, dur, desc in items:
            a0 = int(round(onset * sf))
            a1 = int(round((onset + dur) * sf))
            b = max(a0, s_min)
            per[0].append(desc)
            per[1].append(float(k * ns + (b - s_min) + 1))
            per[2].append(float(min(a1, s_min + ns) - b))
    sets['epo'] = dict(file=f, data=np.transpose(x, (1, 0, 2)).reshape(x.shape[1], -1),
                       ntrials=float(x.shape[0]), nsamples=float(x.shape[2]),
                       pre=float(-round(ep.tmin * ep.info['sfreq'])),
                       values=np.array([names[c] for c in ep.events[:, 2]], dtype=object),
                       first=np.zeros(0), annot_desc=np.array(per[0], dtype=object),
                       annot_sample=np.array(per[1]), annot_dur=np.array(per[2]))
    # Evoked sets of one length, and of two lengths.
    a = ep['aud/left'].average()
    b = ep['vis'].average()
    for key, evs in (('ave', [a, b]), ('ave2', [a, b.copy().crop(0.0, 0.1)])):
        f = os.path.join(outdir, 'ft_%s-ave.fif' % key)
        mne.write_evokeds(f, evs, overwrite=True, verbose='error')
        evs = mne.read_evokeds(f, baseline=None, proj=False, verbose='error')
        lens = [e.data.shape[1] for e in evs]
        one = len(set(lens)) == 1 and len(set(e.first for e in evs)) == 1
        sets[key] = dict(file=f, data=np.concatenate([e.data for e in evs], axis=1),
                         ntrials=float(len(evs) if one else 1),
                         nsamples=float(lens[0] if one else sum(lens)),
                         pre=float(-evs[0].first if one else 0),
                         values=np.array([e.comment for e in evs], dtype=object),
                         first=np.array([float(e.first) for e in evs]))

    samples = os.environ.get('QEL_SAMPLES_DIR') or os.path.join(
        os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'shared',
        'fiff-samples')
    for key, stem in (('erm', 'test_move_anon_erm_raw.fif'),
                      ('n122', 'neuromag122_test_file-raw.fif'),
                      ('ctf', 'testdata_ctf_short_discontinuous.ds_raw.fif'),
                      ('ctf3', 'test_ctf_comp_raw.fif')):
        p = os.path.abspath(os.path.join(samples, stem))
        if os.path.exists(p):
            cases[key] = p
    # The empty-room recording's magnetometers alone, and its gradiometers
    # alone: FieldTrip types such a grad by its names.
    if 'erm' in cases:
        for key, pick in (('mag', 'mag'), ('planar', 'grad')):
            raw = mne.io.read_raw_fif(cases['erm'], allow_maxshield=True, verbose='error')
            raw.crop(0, 0.2).load_data().pick(pick)
            f = os.path.join(outdir, 'ft_%s_raw.fif' % key)
            raw.save(f, overwrite=True, verbose='error')
            cases[key] = f

    out = {'keys': np.array(sorted(cases), dtype=object),
           'sets': np.array(sorted(sets), dtype=object)}
    out.update(out_extra)
    for key, v in sets.items():
        for name, value in v.items():
            out[key + '_' + name] = value
    ev, ids = mne.read_events(cases['evlist'], return_event_id=True, verbose='error')
    out['evlist_events'] = ev.astype(float)
    out['evlist_names'] = np.array(sorted(ids), dtype=object)
    out['evlist_codes'] = np.array([float(ids[k]) for k in sorted(ids)])
    for key, f in cases.items():
        raw = mne.io.read_raw_fif(f, allow_maxshield=True, verbose='error')
        a = raw.annotations
        t = a.onset - raw.first_time
        s0 = raw.time_as_index(t, use_rounding=True)
        s1 = raw.time_as_index(t + a.duration, use_rounding=True)
        out[key + '_file'] = f
        out[key + '_data'] = raw.get_data().astype(np.float64)
        out[key + '_first_samp'] = float(raw.first_samp)
        out[key + '_n_times'] = float(raw.n_times)
        out[key + '_annot_desc'] = np.array(list(a.description), dtype=object)
        out[key + '_annot_sample'] = (s0 + 1).astype(float)
        out[key + '_annot_dur'] = (s1 - s0).astype(float)
    scipy.io.savemat(os.path.join(outdir, 'truth.mat'), out, long_field_names=True)
    print('make_fieldtrip_fixtures: %d cases in %s' % (len(cases), outdir))


if __name__ == '__main__':
    main(sys.argv[1])
