"""Checks event files that qel_write_events wrote against MNE-Python.

Usage: check_written_events.py DIR

DIR/manifest.json lists [{"file": name, "events": rows}, ...].  For each,
MNE-Python's write_events writes the same events into DIR/mne; the two files
must be equal byte for byte (but for the machine identifier inside the
FIFF file id, bytes 20-27), and mne.read_events must give the events back, with no warning that
MNE-Python's own file does not give too.
Prints one line per file; exits 1 at the first difference.
"""
import json
import os
import sys
import warnings

import numpy as np
import mne


def main(d):
    with open(os.path.join(d, 'manifest.json')) as fh:
        cases = json.load(fh)
    if isinstance(cases, dict):
        cases = [cases]
    for c in cases:
        ours = os.path.join(d, c['file'])
        ev = np.array(c['events'], dtype=np.int64).reshape(-1, 3)
        os.makedirs(os.path.join(d, 'mne'), exist_ok=True)
        theirs = os.path.join(d, 'mne', c['file'])
        mne.write_events(theirs, ev, overwrite=True)
        a, b = read(ours), read(theirs)
        if c['file'].endswith(('.fif', '.fif.gz')):
            a, b = a[:20] + a[28:], b[:20] + b[28:]
        if a != b:
            sys.exit('%s differs from MNE-Python\'s file (%d and %d bytes)'
                     % (c['file'], len(a), len(b)))
        if len(ev) == 0:
            # MNE-Python 1.3 cannot read its own empty event files back.
            print('%s: as MNE-Python writes it' % c['file'])
            continue
        back, said = read_warned(lambda: mne.read_events(ours))
        _, own = read_warned(lambda: mne.read_events(theirs))
        if not np.array_equal(back, ev):
            sys.exit('%s: mne.read_events gives %s' % (c['file'], back.tolist()))
        if set(said) - set(own):
            sys.exit('%s: mne.read_events warns %s, of its own file %s' % (c['file'], said, own))
        print('%s: as MNE-Python writes it, read back' % c['file'])


def read_warned(fn):
    """fn()'s result and the messages of the warnings it gave."""
    with warnings.catch_warnings(record=True) as w:
        warnings.simplefilter('always')
        out = fn()
    return out, sorted(str(x.message) for x in w)


def read(path):
    if path.endswith('.gz'):
        import gzip
        with gzip.open(path, 'rb') as fh:
            return fh.read()
    with open(path, 'rb') as fh:
        return fh.read()


if __name__ == '__main__':
    main(sys.argv[1])
