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
  ev600p_short_raw.fif  ev600_short_raw.fif with 6 SSP projectors (not
                        active), 3 over the magnetometers and 3 over the
                        gradiometers, as an empty-room recording gives
                        them: what mne.Epochs applies by default (proj=True)

A file that already exists with the size it should have is kept (the
projector recording: one that MNE reads with its 6 projectors and 600 s).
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
N_PROJ = 3          # per sensor type


def projectors(info):
    """N_PROJ orthonormal made-up field projectors per MEG sensor type."""
    rng = np.random.default_rng(11)
    projs = []
    for kind in ('mag', 'grad'):
        picks = mne.pick_types(info, meg=kind)
        names = [info['ch_names'][k] for k in picks]
        q, _ = np.linalg.qr(rng.standard_normal((len(picks), N_PROJ)))
        for j in range(N_PROJ):
            data = dict(nrow=1, ncol=len(names), row_names=None, col_names=names,
                        data=q[:, j][None, :].copy())
            projs.append(mne.Projection(data=data, desc='%s-v%d' % (kind, j + 1), active=False,
                                        explained_var=None))
    return projs


def make_proj(out, raw_path):
    path = os.path.join(out, 'ev600p_short_raw.fif')
    if os.path.exists(path):
        r = mne.io.read_raw_fif(path, preload=False)
        if len(r.info['projs']) == 2 * N_PROJ and r.n_times == 600000:
            print('%s: kept (%d bytes)' % (path, os.path.getsize(path)))
            return
    raw = mne.io.read_raw_fif(raw_path, preload=False)
    raw.add_proj(projectors(raw.info))
    tmp = os.path.join(out, 'part_ev600p_short_raw.fif')
    raw.save(tmp, fmt='short', buffer_size_sec=1.0, overwrite=True)
    os.replace(tmp, path)
    back = mne.io.read_raw_fif(path, preload=False)
    if len(back.info['projs']) != 2 * N_PROJ or len(mne.find_events(back)) != 150:
        raise SystemExit('epochs_make_files: MNE does not read 6 projectors and 150 events from %s' % path)
    print('%s: written (%d bytes)' % (path, os.path.getsize(path)))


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
    make_proj(out, raw_path)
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
