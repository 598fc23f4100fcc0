#!/usr/bin/python3
"""Write the recordings that qel_write_raw writes again, with MNE-Python.

Usage: make_rawwrite_fixtures.py OUTDIR

Each is a RawArray saved by Raw.save (single, so that it comes back
exactly): annotations with and without a measurement date, channel
lists and a colon in a description, short buffers, acquisition skips
(BAD_ACQ_SKIP annotations on buffer edges, which Raw.save writes as
data-skip tags and keeps as annotations too), a longer recording to cut
into parts and one channel.  OUTDIR/manifest.json names them.
"""
import json
import os
import sys
from datetime import datetime, timezone

import numpy as np
import mne

DATE = datetime(2009, 2, 13, 23, 31, 30, 250000, tzinfo=timezone.utc)


def make(names, types, sfreq, n, first_samp, date, seed):
    rng = np.random.RandomState(seed)
    info = mne.create_info(names, float(sfreq), types)
    scale = np.array([{'eeg': 1e-5, 'mag': 1e-12, 'stim': 0, 'misc': 1}[t]
                      for t in types])[:, None]
    data = rng.randn(len(names), n) * scale
    for k, t in enumerate(types):
        if t == 'stim':
            data[k] = rng.randint(0, 4, n)
    raw = mne.io.RawArray(data, info, first_samp=first_samp, verbose='error')
    raw.set_meas_date(date)
    return raw


def annotate(raw, onset, duration, description, ch_names=None):
    """Onsets in seconds from the first sample, as a RawArray takes them."""
    orig = raw.info['meas_date']
    if orig is not None:
        onset = np.asarray(onset, float) + raw.first_samp / raw.info['sfreq']
    raw.set_annotations(mne.Annotations(onset, duration, description,
                                        orig_time=orig, ch_names=ch_names))
    return raw


def main(d):
    os.makedirs(d, exist_ok=True)
    made = {}

    def save(name, raw, buffer_size_sec):
        f = os.path.join(d, name)
        raw.save(f, buffer_size_sec=buffer_size_sec, overwrite=True,
                 verbose='error')
        made[name] = f

    three = (['EEG 001', 'EEG 002', 'STI 014'], ['eeg', 'eeg', 'stim'])
    raw = make(*three, 200, 2000, 37, DATE, 1)
    annotate(raw, [0.5, 1.25, 2.0, 7.5, 9.0], [0.25, 0, 1.5, 0.1, 0.995],
             ['BAD_x', 'a:b', 'EDGE', 'only 2', 'to the end'],
             [[], [], [], ['EEG 002'], ['EEG 001', 'STI 014']])
    save('annot_raw.fif', raw, 0.25)

    raw = make(*three, 100, 700, 500, None, 2)
    annotate(raw, [0.1, 3.3], [1.0, 0.2], ['first', 'second'])
    save('nodate_raw.fif', raw, 0.5)

    # Skips on buffer edges (50 samples): samples 100-199, 1000-1049,
    # 2000-2149; Raw.save writes each as a skip and as an annotation.
    raw = make(['EEG 001', 'STI 014'], ['eeg', 'stim'], 100, 3000, 20, DATE, 3)
    annotate(raw, [1.0, 10.0, 20.0, 4.2], [1.0, 0.5, 1.5, 0.3],
             ['BAD_ACQ_SKIP', 'BAD_ACQ_SKIP', 'BAD_ACQ_SKIP', 'blink'])
    save('skips_raw.fif', raw, 0.5)

    five = ['EEG %03d' % k for k in range(1, 5)] + ['STI 014']
    raw = make(five, ['eeg'] * 4 + ['stim'], 1000, 30000, 1234, DATE, 4)
    annotate(raw, [0.5, 4.95, 12.0, 29.0], [0.1, 0.2, 6.0, 1.0],
             ['a', 'BAD_cross', 'long', 'end'])
    save('long_raw.fif', raw, 0.1)

    raw = make(['EEG 001'], ['eeg'], 1000, 40, 0, DATE, 5)
    annotate(raw, [0.005], [0.003], ['x'])
    save('one_raw.fif', raw, 0.01)

    with open(os.path.join(d, 'manifest.json'), 'w') as fh:
        json.dump(made, fh)
    print('rawwrite fixtures: %d recordings in %s' % (len(made), d))


if __name__ == '__main__':
    main(sys.argv[1])
