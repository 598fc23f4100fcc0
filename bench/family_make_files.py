#!/usr/bin/python3
"""Write the family benchmark's forward solution: 306 channels x 8196 sources.

    bench/family_make_files.py FILESDIR

FILESDIR/family_306x8196-fwd.fif (kept when there): MNE-Python makes the
solution of 8196 sources of one discrete source space (points and normals
drawn with a fixed seed inside a sphere) for the 30 MEG channels of
examples/data/sample_raw.fif in a sphere model, and the file is made of
306 channels from it: the 30 channels' records repeated (renamed), their
rows repeated with a small drawn change, then written by
write_forward_solution.  Needs ../shared/fiff-files for the trans.
"""
import os
import sys

import numpy as np

import mne

HERE = os.path.dirname(os.path.abspath(__file__))
NAME = 'family_306x8196-fwd.fif'
NSRC = 8196
NCHAN = 306


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    fname = os.path.join(out, NAME)
    if os.path.exists(fname):
        return
    rng = np.random.RandomState(20270104)
    raw = mne.io.read_raw_fif(os.path.join(HERE, '..', 'examples', 'data', 'sample_raw.fif'), verbose=False)
    raw.pick_types(meg=True, eeg=False, stim=False)
    info = raw.info
    rr = rng.randn(NSRC, 3)
    rr *= (0.06 * rng.rand(NSRC, 1) ** (1 / 3.)) / np.linalg.norm(rr, axis=1, keepdims=True)
    nn = rng.randn(NSRC, 3)
    nn /= np.linalg.norm(nn, axis=1, keepdims=True)
    src = mne.setup_volume_source_space(None, pos=dict(rr=rr, nn=nn), verbose=False)
    sphere = mne.make_sphere_model((0., 0., 0.04), 0.09, info, verbose=False)
    fwd = mne.make_forward_solution(info, None, src, sphere, eeg=False, verbose=False)
    n0 = fwd['nchan']
    reps = -(-NCHAN // n0)
    rows = np.tile(np.arange(n0), reps)[:NCHAN]
    chs = []
    for k, r in enumerate(rows):
        ch = dict(fwd['info']['chs'][r])
        ch['ch_name'] = 'MEG %04d' % (k + 1)
        chs.append(ch)
    data = fwd['_orig_sol'][rows] * (1 + 1e-3 * rng.randn(NCHAN, 1))
    with fwd['info']._unlock():
        fwd['info']['chs'] = chs
        fwd['info']['bads'] = []
    fwd['info']._update_redundant()
    fwd['sol']['data'] = data
    fwd['_orig_sol'] = data
    fwd['sol']['nrow'] = NCHAN
    fwd['sol']['row_names'] = [c['ch_name'] for c in chs]
    fwd['nchan'] = NCHAN
    mne.write_forward_solution(fname, fwd, overwrite=True, verbose=False)
    back = mne.read_forward_solution(fname, verbose=False)
    assert back['sol']['data'].shape == (NCHAN, 3 * NSRC), back['sol']['data'].shape


if __name__ == '__main__':
    main()
