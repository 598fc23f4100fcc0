#!/usr/bin/python3
"""Write the files of source modelling with MNE-Python; save what it reads.

Usage: make_source_fixtures.py OUTDIR

OUTDIR/manifest.txt has one line per case, NAME KIND FILE (FILE relative
to OUTDIR, or absolute for a file of ../shared/fiff-files, left out when
absent), and OUTDIR/NAME.mat what MNE-Python 1.3 reads of it, in the
result forms of the Octave readers (see to_form):

  matrices   matrix tags (kind MAT_KIND + k, k from 0, in file order):
             dense int32, float, double, complex float and double of one,
             two and three dimensions; sparse float by columns and by rows;
             a named matrix block.  NAME.mat: tag_K (MNE's value),
             named_* (the named matrix as _read_named_matrix gives it).
  matrices_raw  hand-made tags MNE-Python's writers do not make: sparse
             double (MNE 1.3 reads every sparse matrix as float: its
             values are given as written), pointers in the byte order of
             old MNE-C files, and damaged ones (NAME.mat: bad, the kinds of
             those that must fail).
  src_*      source spaces (KIND space; NAME.mat: src, read_source_spaces
             as a list): the small surface space of ../shared/fiff-files
             (patch information), the same with distances added, a volume
             space made from a sphere and given an MRI's transforms, an
             interpolator and a segment name, a discrete space, and a
             surface and a volume space mixed.
"""
import os
import struct
import sys

import numpy as np
import scipy.io
import scipy.sparse as sp

import mne
from mne.io.constants import FIFF
from mne.io import write as w
from mne.io.tag import read_tag
from mne.io.open import fiff_open
from mne.io.matrix import _read_named_matrix

MAT_KIND = 6000
SEED = 20270104


def savemat(path, d):
    scipy.io.savemat(path, d, do_compression=False, oned_as='row')


def to_form(x):
    """MNE's value in the readers' result forms (savemat keeps the rest)."""
    if x is None:
        return np.zeros((0, 0))
    if sp.issparse(x):
        return sp.csc_matrix(x, dtype=np.float64)
    if isinstance(x, dict):
        return {k: to_form(v) for k, v in x.items() if not k.startswith('_')}
    if isinstance(x, (list, tuple)) and len(x) and all(
            isinstance(v, (int, float, np.integer, np.floating)) and not isinstance(v, (bool, np.bool_)) for v in x):
        return np.array(x, dtype=np.float64)
    if isinstance(x, (list, tuple)):
        c = np.empty((1, len(x)), dtype=object)
        for k, v in enumerate(x):
            c[0, k] = to_form(v)
        return c
    if isinstance(x, (bool, np.bool_)):
        return bool(x)
    if isinstance(x, str):
        return x
    a = np.asarray(x)
    if a.dtype == bool:
        return a
    if np.iscomplexobj(a):
        return a.astype(np.complex128)
    return a.astype(np.float64)


def int_matrix(fid, kind, a):
    # write_int_matrix takes two dimensions only; this is its layout
    dims = list(a.shape[::-1]) + [a.ndim]
    payload = a.astype('>i4').tobytes() + np.array(dims, '>i4').tobytes()
    fid.write(struct.pack('>iiii', kind, FIFF.FIFFT_INT | (16384 << 16), len(payload), 0) + payload)


def odd_values(rng, shape, dtype):
    """Random values of dtype with -0, +-inf, NaN and subnormals among them."""
    x = rng.randn(*shape).astype(dtype)
    flat = x.reshape(-1)
    tiny = np.finfo(dtype).tiny
    flat[:6] = [-0.0, np.inf, -np.inf, np.nan, tiny / 8, -tiny / 1024]
    return x


def mat_file(fname):
    rng = np.random.RandomState(SEED)
    tags = [
        ('int2', lambda f, k: w.write_int_matrix(f, k, rng.randint(-2**31, 2**31 - 1, (3, 4)).astype('>i4'))),
        ('float1', lambda f, k: w.write_float_matrix(f, k, rng.randn(7).astype('>f4'))),
        ('float2', lambda f, k: w.write_float_matrix(f, k, rng.randn(5, 3).astype('>f4'))),
        ('float3', lambda f, k: w.write_float_matrix(f, k, rng.randn(2, 3, 4).astype('>f4'))),
        ('double1', lambda f, k: w.write_double_matrix(f, k, rng.randn(6))),
        ('double2', lambda f, k: w.write_double_matrix(f, k, rng.randn(4, 2))),
        ('double3', lambda f, k: w.write_double_matrix(f, k, rng.randn(3, 1, 2))),
        ('int1', lambda f, k: int_matrix(f, k, np.arange(-3, 5))),
        ('int3', lambda f, k: int_matrix(f, k, np.arange(24).reshape(2, 4, 3) - 7)),
        ('cfloat2', lambda f, k: w.write_complex_float_matrix(f, k, (rng.randn(3, 2) + 1j * rng.randn(3, 2)).astype(np.complex64))),
        ('cdouble2', lambda f, k: w.write_complex_double_matrix(f, k, rng.randn(2, 3) + 1j * rng.randn(2, 3))),
        ('cdouble1', lambda f, k: w.write_complex_double_matrix(f, k, rng.randn(4) + 1j * rng.randn(4))),
        ('empty2', lambda f, k: w.write_float_matrix(f, k, np.zeros((0, 3), '>f4'))),
        ('ccs', lambda f, k: w.write_float_sparse_ccs(f, k, sp.csc_matrix(sp.random(5, 5, 0.4, random_state=rng)))),
        ('rcs', lambda f, k: w.write_float_sparse_rcs(f, k, sp.csr_matrix(sp.random(4, 9, 0.3, random_state=rng)))),
        ('rcs_empty', lambda f, k: w.write_float_sparse_rcs(f, k, sp.csr_matrix((3, 2), dtype=np.float32))),
        # large enough for the readers' one-pass road, with the values a
        # widening must keep: signed zeros, infinities, NaN, subnormals
        ('float2_large', lambda f, k: w.write_float_matrix(f, k, odd_values(rng, (257, 301), '>f4'))),
        ('float1_large', lambda f, k: w.write_float_matrix(f, k, odd_values(rng, (70001,), '>f4'))),
        ('double3_large', lambda f, k: w.write_double_matrix(f, k, odd_values(rng, (3, 151, 160), '>f8'))),
        ('int2_large', lambda f, k: w.write_int_matrix(f, k, rng.randint(-2**31, 2**31 - 1, (301, 257)).astype('>i4'))),
    ]
    with w.start_and_end_file(fname) as fid:
        for k, (_, fn) in enumerate(tags):
            fn(fid, MAT_KIND + k)
        mat = dict(nrow=2, ncol=3, row_names=['r1', 'r2'], col_names=['a', 'b', 'c'],
                   data=rng.randn(2, 3))
        w.start_block(fid, FIFF.FIFFB_MNE_NAMED_MATRIX)
        w.write_int(fid, FIFF.FIFF_MNE_NROW, 2)
        w.write_int(fid, FIFF.FIFF_MNE_NCOL, 3)
        w.write_name_list(fid, FIFF.FIFF_MNE_ROW_NAMES, mat['row_names'])
        w.write_name_list(fid, FIFF.FIFF_MNE_COL_NAMES, mat['col_names'])
        w.write_double_matrix(fid, MAT_KIND + 99, mat['data'])
        w.end_block(fid, FIFF.FIFFB_MNE_NAMED_MATRIX)
    d = {}
    fid, tree, _ = fiff_open(fname)
    with fid:
        for ent in tree['directory']:
            if MAT_KIND <= ent.kind < MAT_KIND + len(tags):
                name = tags[ent.kind - MAT_KIND][0]
                d['tag_' + name] = to_form(read_tag(fid, ent.pos).data)
        named = _read_named_matrix(fid, tree, MAT_KIND + 99)
        named_t = _read_named_matrix(fid, tree, MAT_KIND + 99, transpose=True)
    d['names'] = to_form([t[0] for t in tags])
    d['named'] = to_form(named)
    d['named_t'] = to_form(named_t)
    return d


def raw_tag(kind, type_, payload):
    return struct.pack('>iiii', kind, type_, len(payload), 0) + payload


def be(fmt, values):
    return np.asarray(values, dtype=fmt).tobytes()


def raw_matrices(fname):
    """Tags MNE's writers never make, as byte strings after a file id."""
    ccs = 16400 << 16
    rcs = 16416 << 16
    dense = 16384 << 16
    # a 3 x 4 matrix, by columns: (0,1)=1.5 (2,1)=-2 (1,3)=0.25
    vals = [1.5, -2.0, 0.25]
    rows = [0, 2, 1]
    cptr = [0, 0, 2, 2, 3]
    good = [
        ('ccs_double', ccs | FIFF.FIFFT_DOUBLE,
         be('>f8', vals) + be('>i4', rows) + be('>i4', cptr) + be('>i4', [3, 3, 4, 2])),
        # old MNE-C: the pointers little-endian
        ('ccs_swapped', ccs | FIFF.FIFFT_FLOAT,
         be('>f4', vals) + be('>i4', rows) + be('<i4', cptr) + be('>i4', [3, 3, 4, 2])),
        ('rcs_double', rcs | FIFF.FIFFT_DOUBLE,
         be('>f8', [4.0, 5.0]) + be('>i4', [2, 0]) + be('>i4', [0, 1, 1, 2]) + be('>i4', [2, 3, 3, 2])),
    ]
    bad = [
        # dims that ask for more elements than the tag holds, or fewer
        ('dense_big', dense | FIFF.FIFFT_FLOAT, be('>f4', np.zeros(6)) + be('>i4', [3, 3, 2])),
        ('dense_small', dense | FIFF.FIFFT_FLOAT, be('>f4', np.zeros(6)) + be('>i4', [2, 2, 2])),
        ('dense_rank0', dense | FIFF.FIFFT_FLOAT, be('>f4', np.zeros(2)) + be('>i4', [0])),
        ('dense_rank4', dense | FIFF.FIFFT_FLOAT, be('>f4', np.zeros(1)) + be('>i4', [1, 1, 1, 1, 4])),
        ('dense_rank_huge', dense | FIFF.FIFFT_FLOAT, be('>f4', np.zeros(4)) + be('>i4', [2**30])),
        ('dense_negative', dense | FIFF.FIFFT_INT, be('>i4', np.zeros(4)) + be('>i4', [-2, -2, 2])),
        ('dense_short', dense | FIFF.FIFFT_FLOAT, b'\x00\x00'),
        ('dense_type', dense | FIFF.FIFFT_STRING, b'abcd' + be('>i4', [4, 1])),
        ('ccs_rank3', ccs | FIFF.FIFFT_FLOAT, be('>f4', [1]) + be('>i4', [0]) + be('>i4', [0, 1]) + be('>i4', [1, 1, 1, 1, 3])),
        ('ccs_nnz', ccs | FIFF.FIFFT_FLOAT,
         be('>f4', vals) + be('>i4', rows) + be('>i4', cptr) + be('>i4', [4, 3, 4, 2])),
        ('ccs_index', ccs | FIFF.FIFFT_FLOAT,
         be('>f4', vals) + be('>i4', [0, 3, 1]) + be('>i4', cptr) + be('>i4', [3, 3, 4, 2])),
        ('ccs_ptr', ccs | FIFF.FIFFT_FLOAT,
         be('>f4', vals) + be('>i4', rows) + be('>i4', [0, 2, 1, 2, 3]) + be('>i4', [3, 3, 4, 2])),
        ('sparse_int', ccs | FIFF.FIFFT_INT,
         be('>i4', [1]) + be('>i4', [0]) + be('>i4', [0, 1]) + be('>i4', [1, 1, 1, 2])),
    ]
    body = b''
    for k, (_, t, payload) in enumerate(good + bad):
        body += raw_tag(MAT_KIND + k, t, payload)
    with w.start_and_end_file(fname) as fid:
        fid.write(body)
    d = {'names': to_form([g[0] for g in good + bad]),
         'bad': to_form([b[0] for b in bad])}
    s = sp.csc_matrix((vals, rows, cptr), shape=(3, 4))
    d['tag_ccs_double'] = to_form(s)
    d['tag_ccs_swapped'] = to_form(s)
    d['tag_rcs_double'] = to_form(sp.csr_matrix(([4.0, 5.0], [2, 0], [0, 1, 1, 2]), shape=(3, 3)))
    # MNE-Python itself on the float one with swapped pointers
    fid, tree, _ = fiff_open(fname)
    with fid:
        for ent in tree['directory']:
            if ent.kind == MAT_KIND + 1:
                got = read_tag(fid, ent.pos).data
                assert (got != s).nnz == 0, 'MNE reads the swapped pointers otherwise'
    return d


SHARED = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'shared', 'fiff-files')


def shared(name):
    path = os.path.abspath(os.path.join(SHARED, name))
    return path if os.path.exists(path) else None


def volume_space(rng):
    """A volume space as an MRI-based one is, without FreeSurfer's files."""
    vol = mne.setup_volume_source_space(None, pos=30., sphere=(0., 0., 0., 0.09), verbose=False)
    s = vol[0]
    s['type'] = 'vol'
    s['mri_width'], s['mri_height'], s['mri_depth'] = 4, 5, 3
    s['vox_mri_t'] = mne.transforms.Transform('mri_voxel', 'mri', np.array(
        [[-0.001, 0, 0, 0.128], [0, 0, 0.001, -0.128], [0, -0.001, 0, 0.128], [0, 0, 0, 1]]))
    s['mri_ras_t'] = mne.transforms.Transform('mri', 'ras', np.array(
        [[1, 0, 0, 0.0055], [0, 1, 0, -0.0183], [0, 0, 1, 0.0049], [0, 0, 0, 1.]]))
    s['interpolator'] = sp.csr_matrix(sp.random(60, s['np'], 0.01, random_state=rng, format='csr'))
    s['mri_file'] = '/subjects/x/mri/T1.mgz'
    s['mri_volume_name'] = 'T1.mgz'
    s['seg_name'] = 'Left-Cerebellum-Cortex'
    return vol


def source_cases(outdir, done):
    rng = np.random.RandomState(SEED + 1)
    small = shared('small-src.fif.gz')
    cases = []
    if small is not None:
        cases.append(('src_small', small, None))
        src = mne.read_source_spaces(small, verbose=False)
        mne.add_source_space_distances(src, dist_limit=0.00002, verbose=False)
        cases.append(('src_dist', 'src_dist-src.fif', src))
    vol = volume_space(rng)
    cases.append(('src_vol', 'src_vol-src.fif', vol))
    disc = mne.setup_volume_source_space(None, pos=dict(rr=rng.randn(5, 3) * 0.01, nn=np.tile([0, 0, 1.], (5, 1))),
                                         verbose=False)
    cases.append(('src_discrete', 'src_discrete-src.fif', disc))
    if small is not None:
        surf = mne.read_source_spaces(small, verbose=False)
        cases.append(('src_mixed', 'src_mixed-src.fif', surf + vol))
    for name, rel, src in cases:
        if src is not None:
            mne.write_source_spaces(os.path.join(outdir, rel), src, overwrite=True, verbose=False)
        fname = rel if os.path.isabs(rel) else os.path.join(outdir, rel)
        got = mne.read_source_spaces(fname, verbose=False)
        done(name, 'space', rel, {'src': to_form(list(got))})


def bem_cases(outdir, done):
    one = shared('sample-320-bem.fif')
    sol = shared('sample-320-bem-sol.fif')
    if one is None or sol is None:
        return
    done('bem_one', 'bem', one, {'surfs': to_form(mne.read_bem_surfaces(one, verbose=False))})
    done('bemsol_one', 'bemsol', sol, {'bem': to_form(dict(mne.read_bem_solution(sol, verbose=False)))})
    brain = mne.read_bem_surfaces(one, verbose=False)[0]
    surfs = [brain]
    for sid, scale, sigma in ((FIFF.FIFFV_BEM_SURF_ID_SKULL, 1.1, 0.006), (FIFF.FIFFV_BEM_SURF_ID_HEAD, 1.2, 0.3)):
        s = {k: (v.copy() if hasattr(v, 'copy') else v) for k, v in brain.items()}
        s['rr'] = brain['rr'] * scale
        s['id'] = sid
        s['sigma'] = sigma
        surfs.append(s)
    three = mne.make_bem_solution(surfs, verbose=False)
    # stored as made (head first); the surfaces file brain first
    mne.write_bem_solution(os.path.join(outdir, 'bem_three-sol.fif'), three, overwrite=True, verbose=False)
    for s in surfs:
        s['nn'] = None
    mne.write_bem_surfaces(os.path.join(outdir, 'bem_three_nonn-bem.fif'), surfs, overwrite=True, verbose=False)
    done('bem_three_nonn', 'bem', 'bem_three_nonn-bem.fif',
         {'surfs': to_form(mne.read_bem_surfaces(os.path.join(outdir, 'bem_three_nonn-bem.fif'), verbose=False))})
    f = os.path.join(outdir, 'bem_three-sol.fif')
    done('bemsol_three', 'bemsol', 'bem_three-sol.fif', {'bem': to_form(dict(mne.read_bem_solution(f, verbose=False)))})
    # the one-layer model marked as OpenMEEG's (its packed upper triangle)
    om = mne.read_bem_solution(sol, verbose=False)
    om['solver'] = 'openmeeg'
    om['solution'] = om['solution'][np.triu_indices(om['nsol'])]
    f = os.path.join(outdir, 'bem_openmeeg-sol.fif')
    mne.write_bem_solution(f, om, overwrite=True, verbose=False)
    done('bemsol_openmeeg', 'bemsol', 'bem_openmeeg-sol.fif', {'bem': to_form(dict(mne.read_bem_solution(f, verbose=False)))})
    # a vertex left with two triangles: the others of vertex 0 dropped
    bad = mne.read_bem_surfaces(one, verbose=False)
    tris = bad[0]['tris']
    drop = np.where((tris == 0).any(axis=1))[0][2:]
    bad[0]['tris'] = np.delete(tris, drop, axis=0)
    bad[0]['ntri'] = len(bad[0]['tris'])
    bs = mne.read_bem_solution(sol, verbose=False)
    bs['surfs'] = bad
    f = os.path.join(outdir, 'bem_defect-sol.fif')
    mne.write_bem_solution(f, bs, overwrite=True, verbose=False)
    try:
        mne.read_bem_solution(f, verbose=False)
        raise AssertionError('MNE reads the surface with a defect')
    except ValueError as err:
        done('bemsol_defect', 'bemsol_bad', 'bem_defect-sol.fif', {'err': str(err)})


REPO = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')


def info_form(info):
    """An Info in qel_read_info's forms: loc and machid columns, floats."""
    d = {}
    for k, v in info.items():
        if k == 'chs':
            chs = []
            for ch in v:
                c = dict(ch)
                c['loc'] = np.asarray(c['loc'], np.float64).reshape(12, 1)
                chs.append(c)
            d[k] = to_form(chs)
        elif k in ('meas_id', 'mri_id', 'file_id') and v is not None:
            c = dict(v)
            c['machid'] = np.asarray(c['machid'], np.float64).reshape(2, 1)
            d[k] = to_form(c)
        elif k == 'custom_ref_applied':
            d[k] = float(v)
        elif k == 'bads':
            d[k] = to_form(list(v)) if len(v) else np.empty((1, 0), dtype=object)
        else:
            d[k] = to_form(v)
    return d


def fwd_form(fwd):
    d = to_form({k: v for k, v in fwd.items() if k not in ('info', 'src')})
    d['info'] = info_form(fwd['info'])
    d['src'] = to_form(list(fwd['src']))
    return d


def fwd_cases(outdir, done):
    trans = shared('sample_audvis_trunc-trans.fif')
    small = shared('small-src.fif.gz')
    bem = shared('sample-320-bem-sol.fif')
    if trans is None or small is None or bem is None:
        return
    raw = mne.io.read_raw_fif(os.path.join(REPO, 'examples', 'data', 'sample_raw.fif'), verbose=False)
    info = raw.info.copy()
    info['bads'] = [info['ch_names'][1]]
    files = []
    fwd = mne.make_forward_solution(info, trans, small, bem, eeg=False, verbose=False)
    mne.write_forward_solution(os.path.join(outdir, 'fwd_meg-fwd.fif'), fwd, overwrite=True, verbose=False)
    files.append(('fwd_meg', 'fwd_meg-fwd.fif'))
    sphere = mne.make_sphere_model('auto', 'auto', info, verbose=False)
    fwd = mne.make_forward_solution(info, trans, small, sphere, verbose=False)
    mne.write_forward_solution(os.path.join(outdir, 'fwd_megeeg-fwd.fif'), fwd, overwrite=True, verbose=False)
    files.append(('fwd_megeeg', 'fwd_megeeg-fwd.fif'))
    fixed = mne.read_forward_solution(os.path.join(outdir, 'fwd_meg-fwd.fif'), verbose=False)
    fixed = mne.convert_forward_solution(fixed, force_fixed=True, verbose=False)
    # stored as fixed: the turned solution is what is written
    fixed['_orig_sol'] = fixed['sol']['data']
    fixed['_orig_source_ori'] = FIFF.FIFFV_MNE_FIXED_ORI
    fixed['surf_ori'] = False
    mne.write_forward_solution(os.path.join(outdir, 'fwd_fixed-fwd.fif'), fixed, overwrite=True, verbose=False)
    files.append(('fwd_fixed', 'fwd_fixed-fwd.fif'))
    # A gradient (MNE-Python computes none: one of random values, stored
    # and turned as MNE-Python stores and turns one).
    grad = mne.read_forward_solution(os.path.join(outdir, 'fwd_megeeg-fwd.fif'), verbose=False)
    rng = np.random.RandomState(34)
    g = rng.standard_normal((grad['nchan'], 9 * grad['nsource'])).astype(np.float32) * 1e-6
    grad['sol_grad'] = dict(data=g, nrow=grad['nchan'], ncol=g.shape[1], row_names=list(grad['sol']['row_names']),
                            col_names=[])
    grad['_orig_sol_grad'] = g
    mne.write_forward_solution(os.path.join(outdir, 'fwd_grad-fwd.fif'), grad, overwrite=True, verbose=False)
    files.append(('fwd_grad', 'fwd_grad-fwd.fif'))
    # A volume space: surface orientations leave it Cartesian, fixed ones are refused.
    fwd = mne.make_forward_solution(info, trans, volume_space(rng), sphere, verbose=False)
    mne.write_forward_solution(os.path.join(outdir, 'fwd_vol-fwd.fif'), fwd, overwrite=True, verbose=False)
    files.append(('fwd_vol', 'fwd_vol-fwd.fif'))
    names = info['ch_names']
    opts = [
        ('plain', {}),
        ('surf', dict(surf_ori=True)),
        ('fixed', dict(force_fixed=True)),
        ('pick', dict(include=[names[4], names[0], names[2], names[35]], exclude=[names[2]])),
        ('bads', dict(exclude='bads', surf_ori=True)),
    ]
    for base, rel in files:
        for oname, o in opts:
            o = dict(o)
            name = '%s_%s' % (base, oname)
            fname = os.path.join(outdir, rel)
            f = mne.read_forward_solution(fname, include=o.get('include', []), exclude=o.get('exclude', []),
                                          verbose=False)
            try:
                f = mne.convert_forward_solution(f, surf_ori=o.get('surf_ori', False),
                                                 force_fixed=o.get('force_fixed', False), verbose=False)
            except ValueError as e:
                err = str(e)
                f = None
            opt = {'include': to_form(o.get('include', [])), 'exclude': o.get('exclude', np.empty((1, 0), dtype=object)),
                   'surf_ori': bool(o.get('surf_ori', False)), 'force_fixed': bool(o.get('force_fixed', False)),
                   # MNE turns a free solution by an eigen decomposition
                   'exact': base in ('fwd_fixed', 'fwd_vol') or not (o.get('surf_ori') or o.get('force_fixed'))}
            if isinstance(opt['exclude'], list):
                opt['exclude'] = to_form(opt['exclude'])
            if f is None:
                done(name, 'fwd_refused', rel, {'opt': opt, 'err': err})
            else:
                done(name, 'fwd', rel, {'fwd': fwd_form(f), 'opt': opt})


def ica_form(ica):
    d = {k: v for k, v in vars(ica).items() if not k.startswith('_') and k != 'info'}
    d = to_form(d)
    d['exclude'] = np.array(ica.exclude, np.float64).reshape(1, -1)
    d['has_info'] = ica.info is not None
    return d


def ica_cases(outdir, done):
    import warnings
    raw = mne.io.read_raw_fif(os.path.join(REPO, 'examples', 'data', 'sample_raw.fif'), preload=True, verbose=False)
    raw.filter(1, None, verbose=False)
    with warnings.catch_warnings():
        warnings.simplefilter('ignore')
        ica = mne.preprocessing.ICA(n_components=5, random_state=0, max_iter=200, verbose=False)
        ica.fit(raw, picks='meg', verbose=False)
        ica.exclude = [1, 3]
        ica.save(os.path.join(outdir, 'ica_raw-ica.fif'), overwrite=True, verbose=False)
        events = mne.make_fixed_length_events(raw, duration=0.5)
        epochs = mne.Epochs(raw, events, tmin=0, tmax=0.4, baseline=None, preload=True, verbose=False)
        ica2 = mne.preprocessing.ICA(n_components=0.95, method='infomax', random_state=1, max_iter=100,
                                     verbose=False)
        ica2.fit(epochs, picks=['meg', 'eeg'], reject=dict(mag=1e-11, grad=1e-9), verbose=False)
        ica2.save(os.path.join(outdir, 'ica_epochs-ica.fif'), overwrite=True, verbose=False)
    for name in ('ica_raw', 'ica_epochs'):
        rel = name + '-ica.fif'
        back = mne.preprocessing.read_ica(os.path.join(outdir, rel), verbose=False)
        done(name, 'ica', rel, {'ica': ica_form(back)})


def proj_form(projs):
    out = []
    for p in projs:
        out.append(dict(desc=p['desc'], kind=float(p['kind']), active=bool(p['active']),
                        col_names=list(p['data']['col_names']),
                        data=np.asarray(p['data']['data'], np.float64)))
    return to_form(out) if out else np.empty((1, 0), dtype=object)


def cov_form(cov):
    if cov is None:
        return np.zeros((0, 0))
    d = {k: v for k, v in dict(cov).items() if k not in ('projs', 'bads', 'names')}
    d = to_form(d)
    d['projs'] = proj_form(cov['projs'])
    d['bads'] = to_form(list(cov['bads'])) if len(cov['bads']) else np.empty((1, 0), dtype=object)
    d['names'] = to_form(list(cov['names'])) if len(cov['names']) else np.empty((1, 0), dtype=object)
    return d


def inv_form(inv):
    skip = ('info', 'src', 'projs') + tuple(k for k in inv if k.endswith('cov') or k.endswith('prior'))
    d = to_form({k: v for k, v in inv.items() if k not in skip})
    d['info'] = info_form(inv['info'])
    d['src'] = to_form(list(inv['src']))
    d['projs'] = proj_form(inv['projs'])
    for k in inv:
        if k.endswith('cov') or k.endswith('prior'):
            d[k] = cov_form(inv[k])
    return d


def inv_cases(outdir, done):
    from mne.minimum_norm import make_inverse_operator, write_inverse_operator, read_inverse_operator
    if not os.path.exists(os.path.join(outdir, 'fwd_meg-fwd.fif')):
        return
    raw = mne.io.read_raw_fif(os.path.join(REPO, 'examples', 'data', 'sample_raw.fif'), preload=True, verbose=False)
    raw.info['bads'] = [raw.info['ch_names'][1]]
    raw.add_proj(mne.compute_proj_raw(raw, n_grad=1, n_mag=0, n_eeg=0, verbose=False))
    cov = mne.compute_raw_covariance(raw, verbose=False)
    cases = [('inv_meg', 'fwd_meg-fwd.fif', cov, dict(loose=0.2, depth=0.8)),
             ('inv_fixed', 'fwd_megeeg-fwd.fif', cov.as_diag(), dict(loose=0., depth=None, fixed=True))]
    for name, frel, c, kw in cases:
        fwd = mne.read_forward_solution(os.path.join(outdir, frel), verbose=False)
        inv = make_inverse_operator(raw.info, fwd, c, verbose=False, **kw)
        rel = name + '-inv.fif'
        write_inverse_operator(os.path.join(outdir, rel), inv, overwrite=True, verbose=False)
        back = read_inverse_operator(os.path.join(outdir, rel), verbose=False)
        done(name, 'inv', rel, {'inv': inv_form(back)})


def main():
    outdir = sys.argv[1]
    os.makedirs(outdir, exist_ok=True)
    lines = []

    def done(name, kind, rel, d):
        savemat(os.path.join(outdir, name + '.mat'), d)
        lines.append('%s %s %s' % (name, kind, rel))

    done('matrices', 'tags', 'matrices.fif', mat_file(os.path.join(outdir, 'matrices.fif')))
    done('matrices_raw', 'tags', 'matrices_raw.fif', raw_matrices(os.path.join(outdir, 'matrices_raw.fif')))
    source_cases(outdir, done)
    bem_cases(outdir, done)
    fwd_cases(outdir, done)
    ica_cases(outdir, done)
    inv_cases(outdir, done)
    with open(os.path.join(outdir, 'manifest.txt'), 'w') as f:
        f.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
