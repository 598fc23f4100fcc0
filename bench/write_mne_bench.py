#!/usr/bin/python3
"""Time MNE-Python's writers on the write benchmark's data, in one warm process.

    bench/write_mne_bench.py [--runs N] FILESDIR OUTDIR
    bench/write_mne_bench.py --once CASE FILESDIR OUTDIR   (one call, for peak memory)
    bench/write_mne_bench.py --once none                    (imports only)

FILESDIR holds r60_short_raw.fif (make_reader_files.py) and ev600-epo.fif
(epochs_make_files.py); the files are written into OUTDIR.  Cases:

  raw_single  read_raw_fif(r60_short_raw.fif, preload=True) (made once,
              untimed; 306 x 60000), then .save(OUTDIR/mne_single_raw.fif,
              fmt='single', overwrite=True)
  raw_short   the same, fmt='short' (mne_short_raw.fif)
  epochs      read_epochs(ev600-epo.fif, proj=False) (made once, untimed;
              150 x 307 x 701), then .save(OUTDIR/mne-epo.fif,
              overwrite=True): fmt 'single', its default

Each case runs once untimed, then N times (5); one line per case:

  BENCH {"tool": "mne", "case": ..., "times": [...], "check": [...]}

check holds the written file's size.  With --once the data are read and
written once; --once read_raw and --once read_epochs only read them.
"""
import json
import os
import sys

import mne

from bench_common import pop_runs, time_runs

mne.set_log_level('ERROR')
CASES = ('raw_single', 'raw_short', 'epochs')


def source(case, files):
    if case == 'epochs':
        return mne.read_epochs(os.path.join(files, 'ev600-epo.fif'), proj=False)
    return mne.io.read_raw_fif(os.path.join(files, 'r60_short_raw.fif'), preload=True)


def writer(case, obj, out):
    """The call that a case times: it writes the file and gives its name."""
    if case == 'epochs':
        path = os.path.join(out, 'mne-epo.fif')

        def fn():
            obj.save(path, overwrite=True)
            return path
        return fn
    fmt = case.split('_')[1]
    path = os.path.join(out, 'mne_%s_raw.fif' % fmt)

    def fn():
        obj.save(path, fmt=fmt, overwrite=True)
        return path
    return fn


def main():
    args = sys.argv[1:]
    if args[:1] == ['--once']:
        if args[1].startswith('read_'):
            source(args[1][5:], args[2])
        elif args[1] != 'none':
            writer(args[1], source(args[1], args[2]), args[3])()
        return
    runs, args = pop_runs(args)
    files, out = args
    os.makedirs(out, exist_ok=True)
    for case in CASES:
        obj = source(case, files)
        times, chk = time_runs(writer(case, obj, out), runs, lambda p: ['%d' % os.path.getsize(p)])
        del obj
        print('BENCH ' + json.dumps({'tool': 'mne', 'case': case, 'times': times, 'check': chk}),
              flush=True)


if __name__ == '__main__':
    main()
