#!/usr/bin/python3
"""Time MNE-Python saving the reader benchmark's small files.

    bench/small_write_mne_bench.py [--runs N] FILESDIR OUTDIR

small4_raw.fif and small306_raw.fif, read with read_raw_fif(F,
preload=True) untimed, then .save(OUTDIR/..., fmt=fmt, overwrite=True) for
fmt 'single' and 'short', once untimed and N times (5); one line per case:

  BENCH {"tool": "mne", "case": "w_single", "file": ..., "times": [...]}
"""
import json
import os
import sys
import time

import mne

from bench_common import pop_runs

mne.set_log_level('ERROR')


def main(argv):
    runs, args = pop_runs(argv)
    files, out = args
    for f in ['small4_raw.fif', 'small306_raw.fif']:
        raw = mne.io.read_raw_fif(os.path.join(files, f), preload=True)
        for fmt in ['single', 'short']:
            path = os.path.join(out, 'mne_%s_%s' % (fmt, f))
            raw.save(path, fmt=fmt, overwrite=True)
            times = []
            for _ in range(runs):
                t0 = time.perf_counter()
                raw.save(path, fmt=fmt, overwrite=True)
                times.append(time.perf_counter() - t0)
            print('BENCH ' + json.dumps({'tool': 'mne', 'case': 'w_' + fmt, 'file': f, 'times': times}))


if __name__ == '__main__':
    main(sys.argv[1:])
