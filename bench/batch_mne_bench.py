#!/usr/bin/python3
"""MNE-Python's side of the batch benchmark: the same recordings by a pool
of worker processes (multiprocessing, fork), against one at a time.

    bench/batch_mne_bench.py FOLDER RUNS WORKERS...

Roads, as bench/batch_bench.m names them:
  read         read_raw_fif(preload=True).get_data(), the array sent back
  read_digest  the same, reduced to each channel's sum where it is read
  read_write   read_raw_fif, then Raw.save into a temporary folder
Each parallel result must equal the serial run's (arrays, the files byte
for byte but for the file and block ids, which hold the time: compared
with those tags' bytes left out).  Serial first, then each count of
workers, RUNS rounds after an untimed one; the pool is made (and warmed
by a read of every file) before its timing, as parcellfun keeps its
workers.  Prints BENCH lines like batch_bench.m's, with "tool": "mne".
"""
import json
import multiprocessing as mp
import os
import shutil
import statistics
import struct
import sys
import tempfile
import time
import warnings

import numpy as np
import mne

mne.set_log_level('WARNING')
warnings.simplefilter('ignore')

FILE_ID, BLOCK_ID, PARENT_ID = 100, 103, 106


def read(f):
    return mne.io.read_raw_fif(f, preload=True).get_data()


def read_digest(f):
    d = mne.io.read_raw_fif(f, preload=True).get_data()
    return d.shape, d.sum(axis=1)


def read_write(args):
    f, g = args
    mne.io.read_raw_fif(f, preload=True).save(g)
    return os.path.getsize(g)


def sans_ids(path):
    """The file's bytes with the data of id tags left out."""
    with open(path, 'rb') as fh:
        b = fh.read()
    out, pos = [], 0
    while pos + 16 <= len(b):
        kind, _t, size, _n = struct.unpack('>iiii', b[pos:pos + 16])
        keep = b[pos:pos + 16] if kind in (FILE_ID, BLOCK_ID, PARENT_ID) else b[pos:pos + 16 + size]
        out.append(keep)
        pos += 16 + size
    return b''.join(out)


def same(a, b):
    if isinstance(a, np.ndarray):
        return np.array_equal(a, b)
    if isinstance(a, tuple):
        return all(same(x, y) for x, y in zip(a, b))
    return a == b


def main():
    folder, runs = sys.argv[1], int(sys.argv[2])
    workers = sorted(set(int(w) for w in sys.argv[3:]))
    files = sorted(os.path.join(folder, n) for n in os.listdir(folder)
                   if n.startswith('rec_') and n.endswith('_raw.fif'))
    out = tempfile.mkdtemp()
    try:
        outs = lambda tag: [(f, os.path.join(out, tag, os.path.basename(f))) for f in files]
        roads = [('read', read, lambda tag: files), ('read_digest', read_digest, lambda tag: files),
                 ('read_write', read_write, outs)]
        tags = ['serial'] + ['w%d' % w for w in workers]
        for t in tags:
            os.makedirs(os.path.join(out, t))
        ref = {}
        for name, fn, args in roads:
            ref[name] = [fn(a) for a in args('serial')]
        ref_bytes = [sans_ids(g) for _f, g in outs('serial')]
        times = {(name, w): [] for name, _f, _a in roads for w in [0] + workers}
        ctx = mp.get_context('fork')
        pools = {}
        for w in workers:
            pools[w] = ctx.Pool(w)
            pools[w].map(read_digest, files, chunksize=1)
        for r in range(runs + 1):
            for w in [0] + workers:
                if r == 0 and w == 0:
                    continue
                tag = 'serial' if w == 0 else 'w%d' % w
                for name, fn, args in roads:
                    if name == 'read_write':
                        for f in os.listdir(os.path.join(out, tag)):
                            os.remove(os.path.join(out, tag, f))
                    a = args(tag)
                    t0 = time.perf_counter()
                    res = [fn(x) for x in a] if w == 0 else pools[w].map(fn, a, chunksize=1)
                    s = time.perf_counter() - t0
                    if name == 'read_write':
                        ok = [sans_ids(g) for _f, g in a] == ref_bytes
                    else:
                        ok = all(same(x, y) for x, y in zip(res, ref[name]))
                    if not ok:
                        raise SystemExit('batch_mne_bench: %s with %d workers differs from the serial run'
                                         % (name, w))
                    if r > 0:
                        times[(name, w)].append(s)
                    del res
        for p in pools.values():
            p.close()
            p.join()
        for name, _f, _a in roads:
            for w in [0] + workers:
                x = times[(name, w)]
                sp = [a / b for a, b in zip(times[(name, 0)], x)]
                print('BENCH ' + json.dumps({
                    'tool': 'mne', 'road': name, 'workers': w, 'median': round(statistics.median(x), 4),
                    'min': round(min(x), 4), 'max': round(max(x), 4),
                    'speedup': round(statistics.median(sp), 2), 'speedup_min': round(min(sp), 2),
                    'speedup_max': round(max(sp), 2),
                    'efficiency': round(statistics.median(sp) / max(w, 1), 2)}))
    finally:
        shutil.rmtree(out)


if __name__ == '__main__':
    main()
