#!/usr/bin/python3
"""Time MNE-Python reading the reader benchmark's files, in one warm process.

    bench/mne_reader_bench.py [--runs N] FILES...
    bench/mne_reader_bench.py --once CASE FILE      (one read, for peak memory)
    bench/mne_reader_bench.py --once none            (imports only)

The case follows from the file's name (see make_reader_files.py):

  whole    r60_*     read_raw_fif(F, preload=True)
  one      one*      read_raw_fif(F, preload=False).get_data()
  small    small*    read_raw_fif(F, preload=True), and read_info(F) (case info)
  segment  others    read_raw_fif(F, preload=False).get_data(start=300000, stop=360000)

Each case runs once untimed, then N times (5); one line per case:

  BENCH {"tool": "mne", "case": ..., "file": ..., "times": [...], "check": [...]}

check holds three samples of the result (first, middle, last), printed in
full so that the report can compare them with the Octave reader's.
"""
import json
import os
import sys

import mne

from bench_common import pop_runs, time_runs

mne.set_log_level('ERROR')

SEG = (300000, 360000)


def case_of(path):
    base = os.path.basename(path)
    if base.startswith('r60_'):
        return 'whole'
    if base.startswith('one'):
        return 'one'
    if base.startswith('small'):
        return 'small'
    return 'segment'


def read(case, path):
    if case == 'info':
        info = mne.io.read_info(path)
        return [info['nchan'], info['sfreq'], info['chs'][-1]['cal']]
    if case in ('whole', 'small'):
        raw = mne.io.read_raw_fif(path, preload=True)
        return raw._data
    raw = mne.io.read_raw_fif(path, preload=False)
    if case == 'one':
        return raw.get_data()
    return raw.get_data(start=SEG[0], stop=SEG[1])


def check(d):
    if isinstance(d, list):
        return [repr(float(x)) for x in d]
    r, c = d.shape
    return [repr(float(d[0, 0])), repr(float(d[r // 2, c // 2])), repr(float(d[-1, -1]))]


def main():
    args = sys.argv[1:]
    if args[:1] == ['--once']:
        if args[1] != 'none':
            read(args[1], args[2])
        return
    runs, args = pop_runs(args)
    for path in args:
        cases = [case_of(path)] + (['info'] if case_of(path) == 'small' else [])
        for case in cases:
            times, chk = time_runs(lambda: read(case, path), runs, check)
            print('BENCH ' + json.dumps({'tool': 'mne', 'case': case, 'file': os.path.basename(path),
                                         'times': times, 'check': chk}), flush=True)


if __name__ == '__main__':
    main()
