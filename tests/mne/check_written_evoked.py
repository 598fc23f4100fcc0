"""Checks evoked files that qel_write_evoked wrote against MNE-Python's own.

Usage: check_written_evoked.py DIR

DIR/written.json lists the pairs: name, ours (our file), theirs (the file
mne.write_evokeds wrote of the same sets).  read_evokeds(baseline=None,
proj=False, allow_maxshield=True) of ours must give no warning that it
does not give of theirs, and the same sets: Evoked objects with the same
comment, nave, kind, first, last, baseline, times and data (dtype, shape
and every bit) and the same info items of those qel_write_evoked writes.
Info items it does not write yet (a recording's other items) are named,
not failed.  Prints a line per pair; exits 1 at the first difference.
"""
import json
import os
import sys

import numpy as np
import mne
from mne.utils import object_diff

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_written_events import read_warned  # noqa: E402

# The info items qel_write_evoked writes (through qel_info_write).
WRITTEN = ('ch_names', 'nchan', 'bads', 'sfreq', 'highpass', 'lowpass',
           'line_freq', 'meas_date', 'chs', 'projs', 'dig', 'dev_head_t',
           'maxshield')
# New ids in every file: ours hold no machine, and without a parent id the
# measurement id is the file id.
IDS = ('file_id', 'meas_id')


def read(path):
    """The sets, and the warnings with the file's name taken out."""
    evs, said = read_warned(lambda: mne.read_evokeds(
        path, baseline=None, proj=False, allow_maxshield=True, verbose='warning'))
    return evs, [m.replace(os.path.abspath(path), 'F') for m in said]


def same_bits(a, b):
    a, b = np.asarray(a), np.asarray(b)
    return a.dtype == b.dtype and a.shape == b.shape and a.tobytes() == b.tobytes()


def check(name, ours, theirs):
    got, said = read(ours)
    ref, own = read(theirs)
    if set(said) - set(own):
        fail('%s: read_evokeds warns %s, of MNE-Python\'s file %s' % (name, said, own))
    if len(got) != len(ref):
        fail('%s: %d evoked sets, MNE-Python\'s file %d' % (name, len(got), len(ref)))
    for k, (g, r) in enumerate(zip(got, ref)):
        if type(g) is not type(r):
            fail('%s: set %d is a %s' % (name, k, type(g).__name__))
        for key in ('comment', 'nave', 'kind', 'first', 'last', 'baseline'):
            if getattr(g, key) != getattr(r, key) or type(getattr(g, key)) is not type(getattr(r, key)):
                fail('%s: set %d %s = %r, MNE-Python\'s %r'
                     % (name, k, key, getattr(g, key), getattr(r, key)))
        if not same_bits(g.times, r.times):
            fail('%s: set %d times differ' % (name, k))
        if not same_bits(g.data, r.data):
            fail('%s: set %d data %s %s differ from MNE-Python\'s %s %s'
                 % (name, k, g.data.dtype, g.data.shape, r.data.dtype, r.data.shape))
    left = []
    for key in sorted(set(got[0].info) | set(ref[0].info)):
        diff = object_diff(got[0].info.get(key), ref[0].info.get(key))
        if not diff:
            continue
        if key in WRITTEN:
            fail('%s: info[%r] differs from MNE-Python\'s:\n%s' % (name, key, diff))
        if key not in IDS:
            left.append(key)
    note = ' (info items not written yet: %s)' % ', '.join(left) if left else ''
    print('%s: read as MNE-Python reads its own file%s' % (name, note))


def main(d):
    with open(os.path.join(d, 'written.json')) as fh:
        pairs = json.load(fh)
    if isinstance(pairs, dict):
        pairs = [pairs]
    for p in pairs:
        check(p['name'], p['ours'], p['theirs'])


def fail(msg):
    sys.exit(msg)


if __name__ == '__main__':
    main(sys.argv[1])
