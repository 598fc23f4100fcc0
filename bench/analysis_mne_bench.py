#!/usr/bin/python3
"""Time MNE-Python on the analysis benchmark's recording, in one warm process.

    bench/analysis_mne_bench.py [--runs N] DIR
    bench/analysis_mne_bench.py --once CASE DIR     (one call, for peak memory)
    bench/analysis_mne_bench.py --once none          (imports only)

DIR holds ev600_short_raw.fif (analysis_make_files.py), read once with
read_raw_fif(preload=True) (untimed).  Cases:

  load      the read alone (the base of the memory of the others)
  filter    raw.filter(1, 40) of the loaded Raw (in place, as MNE filters;
            each run filters the last one's output: the work is the same)
  copy_filter  raw.copy().filter(1, 40): a new result, as qel_filter gives
  resample  raw.copy().resample(250) (resample works in place too; the copy
            keeps the input for the next run)

Each case runs once untimed, then N times (5); one line per case:

  BENCH {"tool": "mne", "case": ..., "times": [...], "check": [...]}
"""
import json
import os
import sys

import mne

from bench_common import pop_runs, time_runs

mne.set_log_level('ERROR')

CASES = ('filter', 'copy_filter', 'resample')


def read(d):
    return mne.io.read_raw_fif(os.path.join(d, 'ev600_short_raw.fif'), preload=True)


def runner(case, raw):
    if case == 'filter':
        return lambda: raw.filter(1., 40.)._data
    if case == 'copy_filter':
        return lambda: raw.copy().filter(1., 40.)._data
    return lambda: raw.copy().resample(250.)._data


def check(x):
    c, t = x.shape
    mid = x[(c + 1) // 2 - 1, (t + 1) // 2 - 1]
    return ['%.6g' % x[0, 0], '%.6g' % mid, '%.6g' % x[-1, -1], '%dx%d' % (c, t)]


def main():
    args = sys.argv[1:]
    if args[:1] == ['--once']:
        if args[1] != 'none':
            raw = read(args[2])
            if args[1] != 'load':
                runner(args[1], raw)()
        return
    runs, args = pop_runs(args)
    raw = read(args[0])
    for case in CASES:
        times, chk = time_runs(runner(case, raw), runs, check)
        print('BENCH ' + json.dumps({'tool': 'mne', 'case': case, 'times': times, 'check': chk}),
              flush=True)


if __name__ == '__main__':
    main()
