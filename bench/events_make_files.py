#!/usr/bin/python3
"""Write the recordings that the events benchmark reads, with MNE-Python.

    bench/events_make_files.py OUTDIR

The files of make_reader_files.py (same channels, same data pattern, same
way of repeating buffers), with a stim channel STI 014 added:

  ev600_short_raw.fif    306 MEG + STI 014, 600 s at 1 kHz, 16-bit, 1 s
                         buffers, 150 events (a 100 s file repeated 6 times)
  evone60_raw.fif        32 channels + STI 014 at 5 kHz, 60 s, one sample
                         per data buffer, 150 events
  ev3200_short_raw.fif   as ev600, 3200 s (2 GB), 800 events

A file that already exists with the size it should have is kept; MNE's
find_events is checked to give the expected number of events.
"""
import os
import sys

import numpy as np
import mne

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_reader_files as mrf  # noqa: E402

mne.set_log_level('WARNING')


def with_stim(info):
    stim = mne.create_info(['STI 014'], info['sfreq'], 'stim')
    raw = mne.io.RawArray(np.zeros((info['nchan'], 1)), info, verbose=False)
    raw.add_channels([mne.io.RawArray(np.zeros((1, 1)), stim, verbose=False)],
                     force_update_info=True)
    return raw.info


def stim_train(n, sfreq, first_s, every_s, dur_s):
    x = np.zeros(n)
    k = 0
    t = first_s
    while (t + dur_s) * sfreq < n:
        s = int(round(t * sfreq))
        x[s:s + int(round(dur_s * sfreq))] = (k % 5) + 1
        k += 1
        t += every_s
    return x


def save(info, data, path, bufsec):
    raw = mne.io.RawArray(data, info, verbose=False)
    raw.save(path, fmt='short', buffer_size_sec=bufsec, split_size='2GB', overwrite=True)


def make(out, name, base_info, sec, bufsamp, repeat, every_s):
    first_s = every_s / 2
    path = os.path.join(out, name)
    info = with_stim(base_info)
    sfreq = info['sfreq']
    n = int(round(sec * sfreq))
    want = mrf.expected_size(info, 'short', bufsamp, n // bufsamp)
    n_events = int(sec / every_s) if not repeat else int(100 / every_s) * (sec // 100)
    if not (os.path.exists(path) and os.path.getsize(path) == want):
        m = 100 * int(sfreq) if repeat else n
        data = np.vstack([mrf.pattern(base_info, m), stim_train(m, sfreq, first_s, every_s, 0.05)[None, :]])
        tmp = os.path.join(out, 'src_' + name)
        save(info, data, tmp, bufsamp / sfreq)
        del data
        if repeat:
            mrf.repeat_buffers(tmp, path, sec // 100)
            os.remove(tmp)
        else:
            os.replace(tmp, path)
        if os.path.getsize(path) != want:
            raise SystemExit('events_make_files: %s has %d bytes, %d expected'
                             % (path, os.path.getsize(path), want))
        raw = mne.io.read_raw_fif(path, preload=False)
        got = len(mne.find_events(raw))
        if raw.n_times != n or got != n_events:
            raise SystemExit('events_make_files: MNE finds %d samples and %d events in %s, not %d and %d'
                             % (raw.n_times, got, path, n, n_events))
        print('%s: written (%d bytes)' % (path, want))
    else:
        print('%s: kept (%d bytes)' % (path, want))


def main():
    if len(sys.argv) != 2:
        raise SystemExit('usage: events_make_files.py OUTDIR')
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    make(out, 'ev600_short_raw.fif', mrf.vectorview_info(), 600, 1000, True, 4.0)
    make(out, 'evone60_raw.fif', mrf.opm_info(), 60, 1, False, 0.4)
    make(out, 'ev3200_short_raw.fif', mrf.vectorview_info(), 3200, 1000, True, 4.0)


if __name__ == '__main__':
    main()
