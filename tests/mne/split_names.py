"""The names MNE-Python gives the parts of a split raw file or epochs set.

Usage: split_names.py CASES.json: a list of [fname, naming, n, kind]
(kind 'raw' or 'epochs'); prints a line per case, its n names
separated by tabs, as
Raw.save (io/base.py: _write_raw) and Epochs.save (epochs.py:
_save_split) form them.
"""
import json
import os.path as op
import sys

from mne.io.utils import _construct_bids_filename


def names(fname, naming, n, kind):
    base, ext = op.splitext(fname)
    out = [fname]
    for part_idx in range(1, n):
        if naming == 'neuromag':
            out.append('%s-%d%s' % (base, part_idx, ext))
        elif kind == 'raw':
            out.append(_construct_bids_filename(base, ext, part_idx + 1))
        else:
            out.append(_construct_bids_filename(base, ext, part_idx,
                                                validate=False))
    if kind == 'raw' and naming == 'bids' and n > 1:
        # Raw.save moves the first part to the split name it reserved.
        out[0] = _construct_bids_filename(base, ext, 1)
    return out


with open(sys.argv[1]) as fid:
    cases = json.load(fid)
for c in cases:
    print('\t'.join(names(*c)))
