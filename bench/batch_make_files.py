#!/usr/bin/python3
"""Write the recordings that the batch benchmark reads, with MNE-Python.

    bench/batch_make_files.py OUTDIR [COUNT]

COUNT (default 64) recordings rec_01_raw.fif, rec_02_raw.fif, ... of 306
channels x 10 s at 1 kHz, as Raw.save writes them by default (32-bit
floats, 1 s buffers).  Each starts at its own place of the reader
benchmark's pattern, so that no two hold the same data.  Files that exist
with the size of a fresh one are kept; each is written under a temporary
name and renamed, so an interrupted run leaves none half written.
"""
import os
import sys

import mne

from make_reader_files import PERIOD, pattern, vectorview_info

mne.set_log_level('WARNING')

SECONDS = 10


def write(info, k, path):
    n = int(SECONDS * info['sfreq'])
    raw = mne.io.RawArray(pattern(info, n, (37 * k) % PERIOD), info, verbose=False)
    tmp = os.path.join(os.path.dirname(path), 'part_' + os.path.basename(path))
    raw.save(tmp, overwrite=True)
    os.replace(tmp, path)


def main():
    if len(sys.argv) not in (2, 3):
        raise SystemExit('usage: batch_make_files.py OUTDIR [COUNT]')
    out = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) == 3 else 64
    os.makedirs(out, exist_ok=True)
    info = vectorview_info()
    names = [os.path.join(out, 'rec_%02d_raw.fif' % (k + 1)) for k in range(count)]
    write(info, 0, names[0])
    size = os.path.getsize(names[0])
    made = 1
    for k, path in enumerate(names[1:], start=1):
        if os.path.exists(path) and os.path.getsize(path) == size:
            continue
        write(info, k, path)
        made += 1
    for path in names:
        if os.path.getsize(path) != size:
            raise SystemExit('batch_make_files: %s has %d bytes, %d expected'
                             % (path, os.path.getsize(path), size))
    last = mne.io.read_raw_fif(names[-1], preload=False)
    if len(last.ch_names) != 306 or last.n_times != SECONDS * 1000:
        raise SystemExit('batch_make_files: MNE reads %s as %d x %d'
                         % (names[-1], len(last.ch_names), last.n_times))
    print('%s: %d recordings of %d bytes (%d written)' % (out, count, size, made))


if __name__ == '__main__':
    main()
