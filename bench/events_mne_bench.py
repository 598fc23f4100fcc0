#!/usr/bin/python3
"""Time MNE-Python's find_events on the events benchmark's files.

    bench/events_mne_bench.py [--runs N] FILES...
    bench/events_mne_bench.py --once FILE      (one call, for peak memory)
    bench/events_mne_bench.py --once none      (imports only)

Each call is mne.find_events(mne.io.read_raw_fif(F, preload=False)): the
open is timed with the search, as qel_find_events (F) opens the file too.
Each file runs once untimed, then N times (5); one line per file:

  BENCH {"tool": "mne", "file": ..., "times": [...], "events": [...]}

events is the number of events and the sums of the three columns.
"""
import json
import os
import sys

import mne

from bench_common import pop_runs, time_runs

mne.set_log_level('ERROR')


def find(path):
    return mne.find_events(mne.io.read_raw_fif(path, preload=False))


def summarize(ev):
    return [len(ev)] + [float(ev[:, j].sum()) for j in range(3)]


def main():
    args = sys.argv[1:]
    if args[:1] == ['--once']:
        if args[1] != 'none':
            print('ONCE %d events' % len(find(args[1])))
        return
    runs, args = pop_runs(args)
    for path in args:
        times, summary = time_runs(lambda: find(path), runs, summarize)
        print('BENCH ' + json.dumps({'tool': 'mne', 'file': os.path.basename(path),
                                     'times': times, 'events': summary}), flush=True)


if __name__ == '__main__':
    main()
