#!/usr/bin/python3
"""Time MNE-Python's read_forward_solution on the family benchmark's file.

    bench/family_mne_bench.py [--runs N] FILE
    bench/family_mne_bench.py --once FILE|none

One line: BENCH {"tool": "mne", "file": ..., "times": [...], "check": [...]}
(the solution's shape and the sum of its values).
"""
import json
import os
import sys

import numpy as np

from bench_common import pop_runs, time_runs


def main():
    args = sys.argv[1:]
    import mne
    if args and args[0] == '--once':
        if args[1] != 'none':
            fwd = mne.read_forward_solution(args[1], verbose=False)
            print('ONCE', fwd['sol']['data'].shape)
        return
    runs, args = pop_runs(args)
    f = args[0]
    times, chk = time_runs(lambda: mne.read_forward_solution(f, verbose=False), runs,
                           lambda fwd: list(fwd['sol']['data'].shape) + [float(np.sum(fwd['sol']['data'], dtype=np.float64))])
    print('BENCH ' + json.dumps({'tool': 'mne', 'file': os.path.basename(f), 'times': times, 'check': chk}))


if __name__ == '__main__':
    main()
