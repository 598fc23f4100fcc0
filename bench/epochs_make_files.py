#!/usr/bin/python3
"""Write the files that the epochs benchmark reads, with MNE-Python.

    bench/epochs_make_files.py OUTDIR

  ev600_short_raw.fif   306 MEG + STI 014, 600 s at 1 kHz, 16-bit, 1 s
                        buffers, 150 events (written by events_make_files.py,
                        shared with the events benchmark)
  ev600_events.txt      its events, as mne.find_events gives them
  ev600-epo.fif         mne.Epochs(raw, events, tmin=-0.2, tmax=0.5,
                        baseline=None, proj=False, preload=True) saved in
                        32-bit floats: 150 x 307 x 701 (129 MB)

A file that already exists with the size it should have is kept.
"""
import os
import sys

import numpy as np
import mne

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_reader_files as mrf  # noqa: E402
import events_make_files as emf  # noqa: E402

mne.set_log_level('WARNING')
TMIN, TMAX = -0.2, 0.5


def main():
    if len(sys.argv) != 2:
        raise SystemExit('usage: epochs_make_files.py OUTDIR')
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    emf.make(out, 'ev600_short_raw.fif', mrf.vectorview_info(), 600, 1000, True, 4.0)
    raw_path = os.path.join(out, 'ev600_short_raw.fif')
    raw = mne.io.read_raw_fif(raw_path, preload=False)
    events = mne.find_events(raw)
    if len(events) != 150:
        raise SystemExit('epochs_make_files: %d events in %s, not 150' % (len(events), raw_path))
    np.savetxt(os.path.join(out, 'ev600_events.txt'), events, fmt='%d')
    epo = os.path.join(out, 'ev600-epo.fif')
    shape = (150, raw.info['nchan'], int(round((TMAX - TMIN) * raw.info['sfreq'])) + 1)
    if os.path.exists(epo) and os.path.getsize(epo) > 4 * np.prod(shape):
        print('%s: kept (%d bytes)' % (epo, os.path.getsize(epo)))
        return
    ep = mne.Epochs(raw, events, None, TMIN, TMAX, baseline=None, proj=False, preload=True)
    if ep.get_data().shape != shape:
        raise SystemExit('epochs_make_files: epochs of shape %s, not %s' % (ep.get_data().shape, shape))
    ep.save(epo, fmt='single', overwrite=True)
    back = mne.read_epochs(epo, proj=False)
    if back.get_data().shape != shape:
        raise SystemExit('epochs_make_files: %s reads back as %s' % (epo, back.get_data().shape))
    print('%s: written (%d bytes)' % (epo, os.path.getsize(epo)))


if __name__ == '__main__':
    main()
