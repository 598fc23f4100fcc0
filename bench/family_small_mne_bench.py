#!/usr/bin/python3
"""The per-call cost of MNE-Python's read_cov, read_source_estimate and
read_label on the small files of ../shared/fiff-files (as copied into the
build tree's family_fixtures by tests/mne/make_family_fixtures.py), as
bench/family_small_bench.m times ours.

Usage: family_small_mne_bench.py [--runs N] DIR

One line per reader: BENCH {"tool": "mne", "reader": ..., "ms": [...]}.
"""
import json
import os
import sys
import time

import mne


def main(argv):
    runs = 30
    if argv[0] == '--runs':
        runs, argv = int(argv[1]), argv[2:]
    d = argv[0]
    cases = [('cov', lambda f: mne.read_cov(f, verbose=False), 'shared_test-cov.fif'),
             ('stc', mne.read_source_estimate, 'shared_meg-lh.stc'),
             ('label', mne.read_label, 'shared_Aud-lh.label')]
    for name, read, rel in cases:
        f = os.path.join(d, rel)
        read(f)
        ms = []
        for _ in range(runs):
            t = time.perf_counter()
            read(f)
            ms.append(round(1e3 * (time.perf_counter() - t), 3))
        print('BENCH ' + json.dumps({'tool': 'mne', 'reader': name, 'ms': ms}))


if __name__ == '__main__':
    main(sys.argv[1:])
