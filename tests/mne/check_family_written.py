"""Checks the files that qel_write_stc, qel_write_w, qel_write_label,
qel_write_trans, qel_write_proj, qel_write_annotations and qel_write_cov
wrote against MNE-Python.

Usage: check_family_written.py DIR

DIR/manifest.json lists [{"kind": k, "src": file, "out": name, "fault": f}].
For each, MNE-Python reads src (kind stc or w: read_source_estimate; label:
read_label; trans: read_trans; proj: read_proj; annot: read_annotations;
cov: read_cov), writes it as the function named writes it
into DIR/mne (stc: .save(name); w: .save(name, ftype='w'); label:
.save(name); trans: write_trans; proj: write_proj; annot, cov: .save(name)),
and every file ours wrote must equal MNE's
byte for byte (a FIFF file's machine id, bytes 20-27, aside); then MNE-Python reads ours back
and must give what it read from src.  With fault set, MNE-Python's own file
is not the sound one (the message says how): only the read-back is checked.
Prints one line per case; exits 1 at the first difference.
"""
import json
import os
import sys
import warnings

import numpy as np
import mne


def files_of(kind, stem, obj):
    if kind in ('stc', 'w'):
        ext = kind
        if isinstance(obj, mne.VolSourceEstimate):
            return [stem if stem.endswith(('-vl.' + ext, '-vol.' + ext)) else stem + '-vl.' + ext]
        return [stem + '-lh.' + ext, stem + '-rh.' + ext]
    return [stem]


def read(kind, path):
    with warnings.catch_warnings():
        warnings.simplefilter('ignore')
        if kind in ('stc', 'w'):
            return mne.read_source_estimate(path)
        if kind == 'label':
            return mne.read_label(path)
        if kind == 'trans':
            return mne.read_trans(path)
        if kind == 'proj':
            return mne.read_proj(path, verbose=False)
        if kind == 'annot':
            return mne.read_annotations(path)
        if kind == 'cov':
            return mne.read_cov(path, verbose=False)
    raise ValueError(kind)


def write(kind, obj, path):
    if kind == 'stc':
        obj.save(path, overwrite=True, verbose=False)
    elif kind == 'w':
        obj.save(path, ftype='w', overwrite=True, verbose=False)
    elif kind == 'label':
        obj.save(path)
    elif kind == 'trans':
        mne.write_trans(path, obj, overwrite=True)
    elif kind in ('annot', 'cov'):
        obj.save(path, overwrite=True, verbose=False)
    elif kind == 'proj':
        with warnings.catch_warnings():
            warnings.simplefilter('ignore')
            mne.write_proj(path, obj, overwrite=True, verbose=False)


def same(kind, a, b):
    if kind in ('stc', 'w'):
        return (type(a) is type(b) and np.array_equal(a.data, b.data) and a.tmin == b.tmin
                and a.tstep == b.tstep and len(a.vertices) == len(b.vertices)
                and all(np.array_equal(x, y) for x, y in zip(a.vertices, b.vertices)))
    if kind == 'label':
        return (np.array_equal(a.vertices, b.vertices) and np.allclose(a.pos, b.pos, rtol=0, atol=5e-10, equal_nan=True)
                and np.allclose(a.values, b.values, rtol=0, atol=5e-7, equal_nan=True)
                and a.hemi == b.hemi and a.comment == b.comment)
    if kind == 'trans':
        return a['from'] == b['from'] and a['to'] == b['to'] and np.array_equal(a['trans'], b['trans'])
    if kind == 'annot':
        return (np.array_equal(a.onset, b.onset) and np.array_equal(a.duration, b.duration)
                and list(a.description) == list(b.description) and a.orig_time == b.orig_time
                and [list(x) for x in a.ch_names] == [list(x) for x in b.ch_names])
    if kind == 'cov':
        keys = ('dim', 'names', 'bads', 'nfree', 'diag', 'kind', 'method', 'loglik')
        return (all(a.get(k) == b.get(k) for k in keys) and np.array_equal(a['data'], b['data'])
                and all(np.array_equal(a[k], b[k]) if a[k] is not None else b[k] is None for k in ('eig', 'eigvec'))
                and same('proj', a['projs'], b['projs']))
    if kind == 'proj':
        return len(a) == len(b) and all(same_proj(x, y) for x, y in zip(a, b))
    raise ValueError(kind)


def same_proj(a, b):
    return (a['desc'] == b['desc'] and a['kind'] == b['kind'] and a['active'] == b['active']
            and a['explained_var'] == b['explained_var']
            and a['data']['col_names'] == b['data']['col_names']
            and np.array_equal(a['data']['data'], b['data']['data']))


def main(d):
    with open(os.path.join(d, 'manifest.json')) as fh:
        cases = json.load(fh)
    if isinstance(cases, dict):
        cases = [cases]
    os.makedirs(os.path.join(d, 'mne'), exist_ok=True)
    for c in cases:
        kind = c['kind']
        obj = read(kind, c['src'])
        ours = files_of(kind, os.path.join(d, c['out']), obj)
        theirs = files_of(kind, os.path.join(d, 'mne', c['out']), obj)
        write(kind, obj, os.path.join(d, 'mne', c['out']))
        for a, b in zip(ours, theirs):
            with open(a, 'rb') as fa, open(b, 'rb') as fb:
                x, y = fa.read(), fb.read()
            if a.endswith('.fif'):
                x, y = x[:20] + x[28:], y[:20] + y[28:]     # the machine id
            if x != y and not c.get('fault'):
                sys.exit('%s differs from MNE-Python\'s file (%d and %d bytes)' % (a, len(x), len(y)))
        back = read(kind, ours[0])
        if not same(kind, back, obj):
            sys.exit('%s: MNE-Python reads back something else' % ours[0])
        print('%s: %s' % (c['out'], 'read back (MNE-Python\'s own file: %s)' % c['fault'] if c.get('fault')
                          else 'as MNE-Python writes it, read back'))


if __name__ == '__main__':
    main(sys.argv[1])
