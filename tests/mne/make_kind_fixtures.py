#!/usr/bin/python3
"""Write one small FIFF file of each kind that is not a recording.

Usage: make_kind_fixtures.py OUTDIR

OUTDIR gets x-eve.fif (events), x-cov.fif (noise covariance), x-trans.fif
(a coordinate transform), x-proj.fif (projectors), x-src.fif (a source
space) and x-fwd.fif (a forward solution), all written by MNE-Python, and
kinds.txt: one line per file, FILE PHRASE, the phrase the readers must use
to name what the file is.
"""
import os
import sys

import numpy as np
import mne

PHRASES = [('x-eve.fif', 'an event file'), ('x-cov.fif', 'a noise-covariance file'),
           ('x-trans.fif', 'a coordinate-transform file'), ('x-proj.fif', 'a projector file'),
           ('x-src.fif', 'a source space'), ('x-fwd.fif', 'a forward solution')]


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    mne.set_log_level('ERROR')
    rng = np.random.RandomState(0)
    path = lambda f: os.path.join(out, f)
    mne.write_events(path('x-eve.fif'), np.array([[10, 0, 1], [20, 0, 2]]), overwrite=True)
    info = mne.create_info(['MEG 001', 'MEG 002', 'EEG 001'], 1000.0, ['mag', 'mag', 'eeg'])
    mne.make_ad_hoc_cov(info).save(path('x-cov.fif'), overwrite=True)
    mne.write_trans(path('x-trans.fif'), mne.transforms.Transform('head', 'mri', np.eye(4)),
                    overwrite=True)
    proj = mne.Projection(data=dict(nrow=1, ncol=2, row_names=None, col_names=['MEG 001', 'MEG 002'],
                                    data=np.ones((1, 2))),
                          kind=1, desc='p', active=False, explained_var=None)
    mne.write_proj(path('x-proj.fif'), [proj], overwrite=True)
    src = mne.setup_volume_source_space(pos=dict(rr=rng.randn(4, 3) * 0.02,
                                                 nn=np.tile([0, 0, 1.0], (4, 1))))
    src.save(path('x-src.fif'), overwrite=True)
    eeg = mne.create_info(['Fz', 'Cz', 'Pz'], 1000.0, 'eeg')
    eeg.set_montage(mne.channels.make_standard_montage('standard_1020'))
    fwd = mne.make_forward_solution(eeg, None, src, mne.make_sphere_model((0, 0, 0.04), 0.09),
                                    meg=False, eeg=True)
    mne.write_forward_solution(path('x-fwd.fif'), fwd, overwrite=True)
    with open(path('kinds.txt'), 'w') as f:
        f.write(''.join('%s %s\n' % p for p in PHRASES))


if __name__ == '__main__':
    main()
