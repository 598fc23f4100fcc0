"""Split sets as MNE-Python writes them, under non-ASCII names.

A raw recording with a measurement id and an epochs set, each in several
parts, into the folder given; split_sets.json names them and gives their
shapes.  MNE-Python stores the next part's name as Latin-1.
"""
import json
import os
import sys

import mne
import numpy as np


def main(out):
    rng = np.random.RandomState(0)
    info = mne.create_info(4, 1000.0, 'eeg')
    with info._unlock():
        info['meas_id'] = dict(version=65540, machid=np.array([1, 2], dtype=np.int32),
                               secs=1600000000, usecs=0)
    raw = mne.io.RawArray(rng.randn(4, 200000) * 1e-6, info, verbose=False)
    raw_name = 'caf\u00e9_raw.fif'
    raw.save(os.path.join(out, raw_name), split_size='2MB', overwrite=True, verbose=False)
    events = np.c_[np.arange(200) * 900 + 500, np.zeros(200, int), np.ones(200, int)]
    epochs = mne.Epochs(raw, events, tmin=-0.1, tmax=0.4, baseline=None, preload=True, verbose=False)
    epo_name = 'd\u00e9j\u00e0-epo.fif'
    epochs.save(os.path.join(out, epo_name), split_size='1.5MB', overwrite=True, verbose=False)
    back = mne.io.read_raw_fif(os.path.join(out, raw_name), verbose=False)
    ep = mne.read_epochs(os.path.join(out, epo_name), verbose=False)
    parts = len([f for f in os.listdir(out) if f.startswith('d\u00e9j\u00e0-epo')])
    assert parts > 1 and len(back.filenames) > 1
    with open(os.path.join(out, 'split_sets.json'), 'w') as f:
        json.dump(dict(raw=raw_name, raw_parts=len(back.filenames), raw_nchan=4, raw_ntimes=int(back.n_times),
                       epochs=epo_name, epochs_parts=parts,
                       epochs_shape=[int(n) for n in np.array(ep.get_data().shape)[[1, 2, 0]]]),
                  f, ensure_ascii=True)


if __name__ == '__main__':
    main(sys.argv[1])
