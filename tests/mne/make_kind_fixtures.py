#!/usr/bin/python3
"""Write one small FIFF file of each kind MNE-Python writes.

Usage: make_kind_fixtures.py OUTDIR

OUTDIR gets, all written by MNE-Python 1.3: x_raw.fif (a recording),
x-ave.fif (evoked), x-epo.fif (epochs), x-eve.fif (events), x-annot.fif
(annotations), x-cov.fif (noise covariance), x-inv.fif (an inverse
operator), x-fwd.fif (a forward solution), x-src.fif (a source space),
x-bem.fif (BEM surfaces), x-bem-sol.fif (a BEM solution), x-trans.fif (a
coordinate transform), x-proj.fif (projectors) and x-ica.fif (an ICA
solution); and kinds.txt: one line per file, FILE READER PHRASE, READER
the function of ours that reads the file ('-' for none) and PHRASE the
words the readers must use to name what the file is and what reads it.  Files of
../shared/fiff-files ($QEL_FILES_DIR) are listed too, by absolute name,
when that folder is there.
"""
import os
import sys

import numpy as np
import mne

PHRASES = [
    ('x_raw.fif', 'qel_read_raw', 'a raw recording', None),
    ('x-ave.fif', 'qel_read_evoked', 'an evoked file', None),
    ('x-epo.fif', 'qel_read_epochs', 'an epochs file', None),
    ('x-eve.fif', 'qel_read_events', 'an event file', None),
    ('x-annot.fif', 'qel_read_annotations', 'an annotations file', None),
    ('x-cov.fif', '-', 'a noise-covariance file', 'mne.read_cov'),
    ('x-inv.fif', '-', 'an inverse operator', 'mne.minimum_norm.read_inverse_operator'),
    ('x-fwd.fif', '-', 'a forward solution', 'mne.read_forward_solution'),
    ('x-src.fif', '-', 'a source space', 'mne.read_source_spaces'),
    ('x-bem.fif', '-', 'a BEM surface file', 'mne.read_bem_surfaces'),
    ('x-bem-sol.fif', '-', 'a BEM solution', 'mne.read_bem_solution'),
    ('x-trans.fif', '-', 'a coordinate-transform file', 'mne.read_trans'),
    ('x-proj.fif', '-', 'a projector file', 'mne.read_proj'),
    ('x-ica.fif', '-', 'an ICA solution', 'mne.preprocessing.read_ica'),
]

# What MNE's own files in ../shared/fiff-files are (test_raw-annot.fif holds
# an events block, whatever its name says).
SHARED = [
    ('test-cov.fif', '-', 'a noise-covariance file', 'mne.read_cov'),
    ('test-proj.fif', '-', 'a projector file', 'mne.read_proj'),
    ('sample_audvis_trunc-trans.fif', '-', 'a coordinate-transform file', 'mne.read_trans'),
    ('test_raw-annot.fif', 'qel_read_events', 'an event file', None),
    ('sample-320-bem.fif', '-', 'a BEM surface file', 'mne.read_bem_surfaces'),
    ('sample-320-bem-sol.fif', '-', 'a BEM solution', 'mne.read_bem_solution'),
    ('small-src.fif.gz', '-', 'a source space', 'mne.read_source_spaces'),
]


def files_dir():
    here = os.path.dirname(os.path.abspath(__file__))
    return os.path.abspath(os.environ.get('QEL_FILES_DIR') or os.path.join(
        os.path.dirname(os.path.dirname(here)), '..', 'shared', 'fiff-files'))


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    mne.set_log_level('ERROR')
    rng = np.random.RandomState(0)
    path = lambda f: os.path.join(out, f)

    # A recording: EEG on standard positions (for the forward and inverse
    # solutions) and a stim channel (for the events and epochs).
    names = ['Fz', 'Cz', 'Pz', 'Oz', 'C3', 'C4']
    info = mne.create_info(names + ['STI 014'], 200.0, ['eeg'] * len(names) + ['stim'])
    info.set_montage(mne.channels.make_standard_montage('standard_1020'))
    data = rng.randn(len(names) + 1, 2000) * 1e-5
    data[-1] = 0
    data[-1, 100:2000:150] = 1
    raw = mne.io.RawArray(data, info)
    raw.set_annotations(mne.Annotations([0.5, 1.0], [0.1, 0.2], ['a', 'b']))
    raw.save(path('x_raw.fif'), overwrite=True)
    raw.annotations.save(path('x-annot.fif'), overwrite=True)
    events = mne.find_events(raw)
    mne.write_events(path('x-eve.fif'), events, overwrite=True)
    epochs = mne.Epochs(raw, events, tmin=-0.1, tmax=0.2, baseline=None, preload=True)
    epochs.save(path('x-epo.fif'), overwrite=True)
    epochs.average().save(path('x-ave.fif'), overwrite=True)

    raw.set_eeg_reference(projection=True)
    cov = mne.compute_raw_covariance(raw, picks='eeg')
    cov.save(path('x-cov.fif'), overwrite=True)
    mne.write_trans(path('x-trans.fif'), mne.transforms.Transform('head', 'mri', np.eye(4)),
                    overwrite=True)
    mne.write_proj(path('x-proj.fif'), raw.info['projs'], overwrite=True)
    src = mne.setup_volume_source_space(pos=dict(rr=rng.randn(4, 3) * 0.02,
                                                 nn=np.tile([0, 0, 1.0], (4, 1))))
    src.save(path('x-src.fif'), overwrite=True)
    fwd = mne.make_forward_solution(raw.info, None, src, mne.make_sphere_model((0, 0, 0.04), 0.09),
                                    meg=False, eeg=True)
    mne.write_forward_solution(path('x-fwd.fif'), fwd, overwrite=True)
    inv = mne.minimum_norm.make_inverse_operator(raw.info, fwd, cov, loose=1.0, depth=None)
    mne.minimum_norm.write_inverse_operator(path('x-inv.fif'), inv, overwrite=True)

    # A one-layer BEM: an icosahedron scaled to a head, and its solution.
    ico = mne.surface._get_ico_surface(2)
    surf = dict(id=mne.io.constants.FIFF.FIFFV_BEM_SURF_ID_BRAIN, sigma=0.3,
                np=len(ico['rr']), ntri=len(ico['tris']),
                coord_frame=mne.io.constants.FIFF.FIFFV_COORD_MRI,
                rr=ico['rr'] * 0.08, nn=ico['rr'], tris=ico['tris'])
    mne.write_bem_surfaces(path('x-bem.fif'), [surf], overwrite=True)
    mne.write_bem_solution(path('x-bem-sol.fif'), mne.make_bem_solution([surf]), overwrite=True)

    ica = mne.preprocessing.ICA(n_components=2, random_state=0, max_iter=50)
    ica.fit(mne.io.RawArray(data[:-1], mne.create_info(names, 200.0, 'eeg')))
    ica.save(path('x-ica.fif'), overwrite=True)

    shared = files_dir()
    rows = PHRASES + [(os.path.join(shared, f), r, p, m) for f, r, p, m in SHARED
                      if os.path.exists(os.path.join(shared, f))]
    for name, reader, what, theirs in rows:
        if theirs is not None:
            # The reader named reads the file: the phrase is true.
            fn = mne
            for part in theirs.split('.')[1:]:
                fn = getattr(fn, part)
            fn(name if os.path.isabs(name) else path(name))
    with open(path('kinds.txt'), 'w') as f:
        for name, reader, what, theirs in rows:
            said = ('%s (read it with %s)' % (what, reader) if theirs is None else
                    '%s (MNE-Python reads it with %s)' % (what, theirs))
            f.write('%s %s %s\n' % (name, reader, said))


if __name__ == '__main__':
    main()
