#!/usr/bin/python3
"""Time MNE-Python on the epochs benchmark's files, in one warm process.

    bench/epochs_mne_bench.py [--runs N] DIR
    bench/epochs_mne_bench.py --once CASE DIR     (one call, for peak memory)
    bench/epochs_mne_bench.py --once none          (imports only)

DIR holds the files of epochs_make_files.py.  Cases:

  epochs  mne.Epochs(read_raw_fif(ev600_short_raw.fif), events, None, -0.2,
          0.5, baseline=None, proj=False, preload=True, reject=None,
          flat=None, reject_by_annotation=True).get_data()
  defaults  mne.Epochs(read_raw_fif(ev600p_short_raw.fif), events, None,
          -0.2, 0.5, preload=True).get_data(): MNE's defaults, baseline
          (None, 0) and its 6 projectors applied
  average the Epochs of `defaults` (made once, untimed), .average().data
  read    mne.read_epochs(ev600-epo.fif, proj=False).get_data()

Each case runs once untimed, then N times (5); one line per case:

  BENCH {"tool": "mne", "case": ..., "times": [...], "check": [...]}

check holds three values of the result (first, middle, last) in MATLAB's
order (channels x times x epochs) and its shape.
"""
import json
import os
import sys

import numpy as np
import mne

from bench_common import pop_runs, time_runs

mne.set_log_level('ERROR')


CASES = ('epochs', 'defaults', 'average', 'read')


def defaults(d):
    events = np.loadtxt(os.path.join(d, 'ev600_events.txt'), dtype=int)
    raw = mne.io.read_raw_fif(os.path.join(d, 'ev600p_short_raw.fif'), preload=False)
    return mne.Epochs(raw, events, None, -0.2, 0.5, preload=True)


def runner(case, d):
    """The call that a case times (what it needs made beforehand)."""
    if case == 'epochs':
        events = np.loadtxt(os.path.join(d, 'ev600_events.txt'), dtype=int)

        def fn():
            raw = mne.io.read_raw_fif(os.path.join(d, 'ev600_short_raw.fif'), preload=False)
            return mne.Epochs(raw, events, None, -0.2, 0.5, baseline=None, proj=False,
                              preload=True, reject=None, flat=None,
                              reject_by_annotation=True).get_data()
        return fn
    if case == 'defaults':
        return lambda: defaults(d).get_data()
    if case == 'average':
        ep = defaults(d)
        return lambda: ep.average().data
    return lambda: mne.read_epochs(os.path.join(d, 'ev600-epo.fif'), proj=False).get_data()


def check(x):
    """First, middle and last value in MATLAB's order, and the shape."""
    if x.ndim == 2:
        c, t = x.shape
        mid = x[(c + 1) // 2 - 1, (t + 1) // 2 - 1]
        return ['%.17g' % x[0, 0], '%.17g' % mid, '%.17g' % x[-1, -1], '%dx%d' % (c, t)]
    e, c, t = x.shape
    mid = x[(e + 1) // 2 - 1, (c + 1) // 2 - 1, (t + 1) // 2 - 1]
    return ['%.17g' % x[0, 0, 0], '%.17g' % mid, '%.17g' % x[-1, -1, -1], '%dx%dx%d' % (c, t, e)]


def main():
    args = sys.argv[1:]
    if args[:1] == ['--once']:
        if args[1] != 'none':
            runner(args[1], args[2])()
        return
    runs, args = pop_runs(args)
    d = args[0]
    for case in CASES:
        times, chk = time_runs(runner(case, d), runs, check)
        print('BENCH ' + json.dumps({'tool': 'mne', 'case': case, 'times': times, 'check': chk}),
              flush=True)


if __name__ == '__main__':
    main()
