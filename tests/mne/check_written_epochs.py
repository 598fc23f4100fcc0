"""Checks epochs files that qel_write_epochs wrote against MNE-Python's own.

Usage: check_written_epochs.py DIR

DIR/pairs.json lists [name, ours, theirs, real]: a file qel_write_epochs
wrote and the one Epochs.save wrote of the same epochs (first parts; the
others are found through them).  read_epochs of ours must warn nothing
that it does not warn of theirs, and give the same data (class, shape and
value), times, events, event_id, selection, drop_log, baseline, rejection
thresholds, annotations and channels; and, but for a real recording's,
the same info.  Prints a line per pair; exits 1 at the first difference.
"""
import json
import os
import sys

import numpy as np
import mne

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_written_events import read_warned  # noqa: E402


def fail(msg):
    print('check_written_epochs: ' + msg)
    sys.exit(1)


def read(f):
    ep, said = read_warned(lambda: mne.read_epochs(f, proj=False, preload=True, verbose='warning'))
    # A warning naming the file names ours or theirs: compare without it.
    folder = os.path.dirname(os.path.abspath(f))
    return ep, set(s.replace(folder, 'DIR').replace(os.path.basename(f), 'F') for s in said)


def same(a, b):
    if isinstance(a, np.ndarray) or isinstance(b, np.ndarray):
        a, b = np.asarray(a), np.asarray(b)
        nan = a.dtype.kind in 'fc' and b.dtype.kind in 'fc'
        return a.dtype == b.dtype and a.shape == b.shape and np.array_equal(a, b, equal_nan=nan)
    return type(a) is type(b) and a == b


def check(name, ours, theirs, real):
    got, said = read(ours)
    ref, own = read(theirs)
    if said - own:
        fail('%s: read_epochs warns %s of ours, not of MNE-Python\'s' % (name, sorted(said - own)))
    y, x = got.get_data(), ref.get_data()
    if not same(y, x):
        fail('%s: data %s %s, MNE-Python\'s %s %s (differ by %s)' % (
            name, y.dtype, y.shape, x.dtype, x.shape,
            np.max(np.abs(y - x)) if y.shape == x.shape else '-'))
    for key in ('times', 'events', 'selection'):
        if not same(getattr(got, key), getattr(ref, key)):
            fail('%s: %s differ' % (name, key))
    for key in ('event_id', 'drop_log', 'baseline', 'reject', 'flat', 'reject_tmin',
                'reject_tmax', 'tmin', 'tmax', 'ch_names', '_raw_sfreq'):
        a, b = getattr(got, key), getattr(ref, key)
        if a != b or type(a) is not type(b) or (isinstance(a, dict) and list(a) != list(b)):
            fail('%s: %s = %r, MNE-Python\'s %r' % (name, key, a, b))
    ga, ra = got.annotations, ref.annotations
    if (ga is None) != (ra is None):
        fail('%s: annotations %r, MNE-Python\'s %r' % (name, ga, ra))
    if ga is not None:
        if len(ga) != len(ra) or ga.orig_time != ra.orig_time or not all(
                same(getattr(ga, k), getattr(ra, k)) for k in ('onset', 'duration', 'description')):
            fail('%s: annotations %r, MNE-Python\'s %r' % (name, ga, ra))
    if not real:
        gi, ri = got.info, ref.info
        for key in ('ch_names', 'nchan', 'bads', 'meas_date', 'sfreq', 'highpass', 'lowpass',
                    'line_freq', 'projs', 'dig'):
            if gi[key] != ri[key]:
                fail('%s: info[%r] = %r, MNE-Python\'s %r' % (name, key, gi[key], ri[key]))
        for k, (g, r) in enumerate(zip(gi['chs'], ri['chs'])):
            for key in r:
                if not same(g[key], r[key]):
                    fail('%s: chs[%d][%r] = %r, MNE-Python\'s %r' % (name, k, key, g[key], r[key]))
    print('check_written_epochs: %-24s %d epochs of %d x %d read as MNE-Python\'s' % (
        name, x.shape[0], x.shape[1], x.shape[2]))


def main(d):
    with open(os.path.join(d, 'pairs.json')) as fh:
        pairs = json.load(fh)
    for name, ours, theirs, real in pairs:
        check(name, ours, theirs, real)


if __name__ == '__main__':
    main(sys.argv[1])
