#!/usr/bin/python3
"""Time MNE-Python's writers on the write benchmark's data, in one warm process.

    bench/write_mne_bench.py [--runs N] FILESDIR OUTDIR
    bench/write_mne_bench.py --once CASE FILESDIR OUTDIR   (one call, for peak memory)
    bench/write_mne_bench.py --once none                    (imports only)

FILESDIR holds r60_short_raw.fif (make_reader_files.py) and ev600-epo.fif
(epochs_make_files.py); the files are written into OUTDIR.  Cases:

  raw_single  read_raw_fif(r60_short_raw.fif, preload=True) (made once,
              untimed; 306 x 60000), then .save(OUTDIR/mne_raw_single_raw.fif,
              fmt='single', overwrite=True)
  raw_short, raw_int, raw_double   the same with that fmt
              (mne_CASE_raw.fif, as every raw case)
  r10_single, r10_short   its first 10 s (.crop(0, 10 - 1 / sfreq))
  c4_single, c4_short   4 channels x 80 s of ev600_short_raw.fif
              (.crop(0, 80 - 1 / sfreq).pick(its first 4 channels))
  epochs      read_epochs(ev600-epo.fif, proj=False) (made once, untimed;
              150 x 307 x 701), then .save(OUTDIR/mne-epo.fif,
              overwrite=True): fmt 'single', its default
  evoked      those epochs' .average(), .save(OUTDIR/mne-ave.fif,
              overwrite=True)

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
CASES = ('raw_single', 'raw_short', 'raw_int', 'raw_double', 'epochs', 'evoked',
         'r10_single', 'r10_short', 'c4_single', 'c4_short')


def source(case, files):
    kind = case.split('_')[0]
    if kind in ('epochs', 'evoked'):
        ep = mne.read_epochs(os.path.join(files, 'ev600-epo.fif'), proj=False)
        return ep if kind == 'epochs' else ep.average()
    if kind == 'c4':
        raw = mne.io.read_raw_fif(os.path.join(files, 'ev600_short_raw.fif'), preload=False)
        raw.crop(0, 80 - 1 / raw.info['sfreq'])
        return raw.pick(raw.ch_names[:4]).load_data()
    raw = mne.io.read_raw_fif(os.path.join(files, 'r60_short_raw.fif'), preload=True)
    if kind == 'r10':
        raw.crop(0, 10 - 1 / raw.info['sfreq'])
    return raw


def writer(case, obj, out):
    """The call that a case times: it writes the file and gives its name."""
    if case in ('epochs', 'evoked'):
        path = os.path.join(out, 'mne-epo.fif' if case == 'epochs' else 'mne-ave.fif')

        def fn():
            obj.save(path, overwrite=True)
            return path
        return fn
    fmt = case.split('_')[1]
    path = os.path.join(out, 'mne_%s_raw.fif' % case)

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
