#!/usr/bin/python3
"""Write source estimates, w files and labels with MNE-Python; save what
MNE-Python reads from them and from the files of ../shared/fiff-files.

Usage: make_family_fixtures.py OUTDIR

OUTDIR/manifest.txt has one line per case, NAME KIND FILE (FILE relative to
OUTDIR; the files of the shared folder, $QEL_FAMILY_FILES_DIR or
../shared/fiff-files beside the repository, are copied into OUTDIR, for
both hemispheres where MNE-Python reads two files, and left out when the
folder is absent: NAME then starts with shared_).  OUTDIR/NAME.mat holds
MNE's result.  KIND is

  stc     mne.read_source_estimate(FILE): data (double), vertices (cell of
          rows), tmin, tstep, times, kind ('surface' or 'volume').
  w       the same, of w files (qel_read_w).
  label   mne.read_label(FILE): vertices, pos, values, hemi, comment_utf8
          (the comment's UTF-8 bytes), name, filename.
  trans   mne.read_trans(FILE): from, to, trans; with return_all (1) every
          transform: from and to rows, trans 4 x 4 x n.
  proj    mne.read_proj(FILE): per projector desc_utf8 (cell), kind, active
          (rows), col_names (cell of cells), data (cell), explained_var
          (cell; 0 x 0 for None).
  annot   mne.read_annotations(FILE): onset, duration (rows),
          description_utf8 (cell), ch_names (cell of cells), orig_time
          ([secs, usecs]; 0 x 0 for None).
  cov     mne.read_cov(FILE): data, dim, names, bads (cells), nfree, eig,
          eigvec (0 x 0 for None), diag, kind, projs (as for proj),
          method_utf8 and loglik (0 x 0 when not stored).
  error_stc, error_w, error_label, error_trans, error_proj, error_annot,
  error_cov
          the reader raises: err holds MNE-Python's message.
"""
import os
import shutil
import sys
import warnings

import numpy as np
import scipy.io

import mne
from mne.io.constants import FIFF
from mne.source_estimate import _write_stc

here = os.path.dirname(os.path.abspath(__file__))


def shared_dir():
    d = os.environ.get('QEL_FAMILY_FILES_DIR')
    if d:
        return d
    return os.path.abspath(os.path.join(os.path.dirname(os.path.dirname(here)),
                                        '..', 'shared', 'fiff-files'))


def cell(values):
    out = np.empty((1, len(values)), dtype=object)
    for i, v in enumerate(values):
        out[0, i] = v
    return out


def utf8(text):
    # Text beyond ASCII as its bytes: a .mat file's text does not load as UTF-8.
    return np.frombuffer(text.encode(), np.uint8).reshape(1, -1)


def row(v):
    return np.asarray(v, float).reshape(1, -1)


class Cases:
    def __init__(self, outdir):
        self.outdir = outdir
        self.manifest = []

    def path(self, name):
        return os.path.join(self.outdir, name)

    def add(self, name, kind, rel, d):
        d = dict(d)
        d['kind_of_case'] = kind
        scipy.io.savemat(self.path(name + '.mat'), d, do_compression=False, oned_as='row')
        self.manifest.append('%s %s %s' % (name, kind, rel))

    def read(self, name, kind, rel, reader, saver):
        """Read rel with MNE's reader; an error case when it raises."""
        try:
            with warnings.catch_warnings():
                warnings.simplefilter('ignore')
                obj = reader(self.path(rel))
        except Exception as e:  # noqa: BLE001 (MNE raises many kinds)
            self.add(name, 'error_' + kind, rel, dict(err=str(e)))
            return
        self.add(name, kind, rel, saver(obj))


def stc_fields(s):
    kind = 'volume' if isinstance(s, mne.VolSourceEstimate) else 'surface'
    return dict(data=np.asarray(s.data, float), vertices=cell([row(v) for v in s.vertices]),
                vertices_class=cell([str(v.dtype) for v in s.vertices]), data_class=str(s.data.dtype),
                tmin=float(s.tmin), tstep=float(s.tstep), times=row(s.times), kind=kind)


def label_fields(l):
    return dict(vertices=row(l.vertices), pos=np.asarray(l.pos, float).reshape(-1, 3), values=row(l.values),
                hemi=l.hemi, comment_utf8=utf8(l.comment),
                name=l.name, filename=l.filename)


def stc_cases(C, rng):
    read = lambda n, k, rel: C.read(n, k, rel, mne.read_source_estimate, stc_fields)  # noqa: E731
    lh, rh = np.array([3, 10, 11, 400]), np.array([0, 7, 70000])
    data = rng.standard_normal((7, 5)) * 1e-9
    data[0, 0] = 1e-46                       # below float32's least: a zero in the file
    stc = mne.SourceEstimate(data, [lh, rh], tmin=-0.1, tstep=0.004)
    stc.save(C.path('surf'), overwrite=True, verbose=False)
    read('surf_lh', 'stc', 'surf-lh.stc')
    read('surf_rh', 'stc', 'surf-rh.stc')
    read('surf_stem', 'stc', 'surf')
    # Vertices that do not rise: MNE-Python sorts them with their rows.
    _write_stc(C.path('unsorted-lh.stc'), 0.5, 0.001, np.array([9, 2, 5]), rng.standard_normal((3, 2)))
    _write_stc(C.path('unsorted-rh.stc'), 0.5, 0.001, np.array([1]), rng.standard_normal((1, 2)))
    read('unsorted', 'stc', 'unsorted-lh.stc')
    # No right hemisphere: MNE-Python's save writes every row into the rh file.
    mne.SourceEstimate(data[:4], [lh, np.array([], int)], 0.0, 0.01).save(C.path('norh'), overwrite=True,
                                                                        verbose=False)
    read('norh', 'stc', 'norh-lh.stc')
    mne.SourceEstimate(data[4:], [np.array([], int), rh], 0.0, 0.01).save(C.path('nolh'), overwrite=True,
                                                                        verbose=False)
    read('nolh', 'stc', 'nolh-rh.stc')
    vol = mne.VolSourceEstimate(data[:, :3], [np.array([2, 5, 8, 100, 101, 102, 4000])], 0.25, 0.5)
    vol.save(C.path('vol'), overwrite=True, verbose=False)
    read('vol', 'stc', 'vol-vl.stc')
    vol.save(C.path('vol2-vol.stc'), overwrite=True, verbose=False)
    read('vol_vol', 'stc', 'vol2-vol.stc')
    one = mne.SourceEstimate(data[:, :1], [lh, rh], 0.0, 1.0)
    one.save(C.path('surfw'), ftype='w', overwrite=True, verbose=False)
    read('w_lh', 'w', 'surfw-lh.w')
    read('w_stem', 'w', 'surfw')
    big = mne.SourceEstimate(data[:4, :1], [np.array([65535, 65536, 16777215]), np.array([3])], 0.0, 1.0)
    big.save(C.path('bigw'), ftype='w', overwrite=True, verbose=False)
    read('w_big', 'w', 'bigw-rh.w')
    mne.VolSourceEstimate(data[:4, :1], [np.array([1, 2, 3, 9])], 0.0, 1.0).save(
        C.path('volw'), ftype='w', overwrite=True, verbose=False)
    read('w_vol', 'w', 'volw-vl.w')
    # What read_source_estimate refuses.
    _write_stc(C.path('volun-vl.stc'), 0.0, 0.001, np.array([9, 2, 5]), rng.standard_normal((3, 2)))
    read('vol_unsorted', 'stc', 'volun-vl.stc')
    _write_stc(C.path('twice-lh.stc'), 0.0, 0.001, np.array([9, 2, 9]), rng.standard_normal((3, 2)))
    shutil.copy(C.path('unsorted-rh.stc'), C.path('twice-rh.stc'))
    read('vertex_twice', 'stc', 'twice-lh.stc')
    shutil.copy(C.path('surf-lh.stc'), C.path('onlylh-lh.stc'))
    read('no_rh_file', 'stc', 'onlylh-lh.stc')
    shutil.copy(C.path('surf-lh.stc'), C.path('nohemi.stc'))
    read('no_hemi_name', 'stc', 'nohemi.stc')
    read('absent', 'stc', 'absent-lh.stc')
    for part, cut in (('lh', 40), ('rh', 20)):
        src = C.path('surf-%s.stc' % part)
        with open(src, 'rb') as f:
            b = f.read()
        shutil.copy(C.path('surf-%s.stc' % ('rh' if part == 'lh' else 'lh')),
                    C.path('cut%s-%s.stc' % (part, 'rh' if part == 'lh' else 'lh')))
        with open(C.path('cut%s-%s.stc' % (part, part)), 'wb') as f:
            f.write(b[:cut])
        read('cut_' + part, 'stc', 'cut%s-lh.stc' % part)
    with open(C.path('surfw-lh.w'), 'rb') as f:
        b = f.read()
    shutil.copy(C.path('surfw-rh.w'), C.path('cutw-rh.w'))
    with open(C.path('cutw-lh.w'), 'wb') as f:
        f.write(b[:-3])
    read('cut_w', 'w', 'cutw-lh.w')


def label_cases(C, rng):
    read = lambda n, rel: C.read(n, 'label', rel, mne.read_label, label_fields)  # noqa: E731
    pos = rng.standard_normal((4, 3)) * 0.05
    lab = mne.Label(np.array([2, 30, 31, 9999]), pos, rng.standard_normal(4), 'rh', 'any comment \u00e9')
    lab.save(C.path('made-rh.label'))
    read('label_rh', 'made-rh.label')
    lab.save(C.path('lh.named.label'))         # saved as lh.named-rh.label
    read('label_lh_named', 'lh.named-rh.label')
    mne.Label(np.array([], int), hemi='lh', comment='').save(C.path('empty-lh.label'))
    read('label_empty', 'empty-lh.label')
    texts = {
        'unsorted-lh.label': '#c\n3\n9 1 2 3 0.5\n2 -1.5 0 1e3 nan\n5 0.001 2 3 -inf\n',
        'crlf-lh.label': '#c r\r\n2\r\n4 1 2 3 4\r\n1 1 2 3 4\r\n',
        'tabs-rh.label': '#\n1\n\t7\t1.25  2 3   -0\n',
        'more-lh.label': '#c\n1\n1 1 2 3 4\n2 1 2 3 4\n',
        'four-lh.label': '#c\n1\n1 1 2 3\n',
        'twice-lh.label': '#c\n2\n1 1 2 3 4\n1 1 2 3 4\n',
        'word-lh.label': '#c\n1\n1 1 x 3 4\n',
        'hemi.label': '#c\n1\n1 1 2 3 4\n',
        'lh.start.label': '#\n1\n1 1 2 3 4\n',
        'spelled-lh.label': '#\n2\n1 inf -Infinity NAN 1e-3\n2 +.5 5. 1E5 0\n',
        'hex-lh.label': '#\n1\n1 0x10 2 3 4\n',
        'na-lh.label': '#\n1\n1 NA 2 3 4\n',
        'rh.nolabel': '#x\n0\n',
    }
    for name, text in texts.items():
        with open(C.path(name), 'w', newline='') as f:
            f.write(text)
        read('label_' + name.replace('.', '_').replace('-', '_'), name)
    with open(C.path('latin1-lh.label'), 'wb') as f:
        f.write(b'#caf\xe9\n0\n')              # not UTF-8: Python's text read fails
    read('label_latin1', 'latin1-lh.label')


def trans_fields(t):
    return dict(trans=np.asarray(t['trans'], float), to=float(t['to']), **{'from': float(t['from'])})


def trans_all_fields(ts):
    return dict(return_all=1.0, to=row([t['to'] for t in ts]), trans=np.stack([t['trans'] for t in ts], 2),
                **{'from': row([t['from'] for t in ts])})


def trans_cases(C, rng):
    from scipy.spatial.transform import Rotation
    M = np.eye(4)
    M[:3, :3] = Rotation.from_rotvec(rng.standard_normal(3)).as_matrix()
    M[:3, 3] = rng.standard_normal(3) * 0.01
    t = mne.transforms.Transform('head', 'mri', M)
    mne.write_trans(C.path('made-trans.fif'), t, overwrite=True)
    C.read('trans', 'trans', 'made-trans.fif', mne.read_trans, trans_fields)
    mne.write_trans(C.path('made-trans.fif.gz'), t, overwrite=True)
    C.read('trans_gz', 'trans', 'made-trans.fif.gz', mne.read_trans, trans_fields)
    # Transforms inside an MNE block, after other tags (as a forward or
    # inverse solution holds its head-MRI transform).
    from mne.io.write import start_and_end_file, start_block, end_block, write_coord_trans, write_int
    t2 = mne.transforms.Transform('mri', 'head', np.linalg.inv(M))
    with start_and_end_file(C.path('inblock.fif')) as fid:
        start_block(fid, FIFF.FIFFB_MNE)
        write_int(fid, FIFF.FIFF_MNE_COORD_FRAME, FIFF.FIFFV_COORD_MRI)
        write_coord_trans(fid, t2)
        start_block(fid, FIFF.FIFFB_MNE_PARENT_MRI_FILE)
        write_coord_trans(fid, t)
        end_block(fid, FIFF.FIFFB_MNE_PARENT_MRI_FILE)
        end_block(fid, FIFF.FIFFB_MNE)
    C.read('trans_in_block', 'trans', 'inblock.fif', mne.read_trans, trans_fields)
    C.read('trans_all', 'trans', 'inblock.fif', lambda f: mne.read_trans(f, return_all=True), trans_all_fields)
    raw = os.path.join(os.path.dirname(os.path.dirname(here)), 'examples', 'data', 'sample_raw.fif')
    shutil.copy(raw, C.path('sample_raw.fif'))
    C.read('trans_in_raw', 'trans', 'sample_raw.fif', mne.read_trans, trans_fields)
    mne.write_events(C.path('no-eve.fif'), np.array([[1, 0, 1]]), overwrite=True)
    C.read('trans_none', 'trans', 'no-eve.fif', mne.read_trans, trans_fields)


def proj_fields(projs):
    return dict(desc_utf8=cell([utf8(p['desc']) for p in projs]), kind=row([p['kind'] for p in projs]),
                active=row([p['active'] for p in projs]),
                col_names=cell([cell(p['data']['col_names']) for p in projs]),
                data=cell([np.asarray(p['data']['data'], float) for p in projs]),
                explained_var=cell([np.zeros((0, 0)) if p['explained_var'] is None else float(p['explained_var'])
                                    for p in projs]))


def projector(desc, names, vecs, active, kind=1, explained_var=None):
    vecs = np.atleast_2d(np.asarray(vecs, float))
    return mne.Projection(data=dict(nrow=vecs.shape[0], ncol=len(names), row_names=None,
                                    col_names=list(names), data=vecs),
                          desc=desc, kind=kind, active=active, explained_var=explained_var)


def proj_cases(C, rng):
    read = lambda n, rel: C.read(n, 'proj', rel, lambda f: mne.read_proj(f, verbose=False), proj_fields)  # noqa: E731
    names = ['MEG 0111', 'MEG 0121', 'MEG 0131', 'EEG 001']
    projs = [projector('PCA-v1', names[:3], rng.standard_normal((2, 3)), False, explained_var=0.75),
             projector('Average EEG reference', names[3:], [[1.0]], True, kind=3),
             projector('a longer description, with odd bytes \u00e9', names, rng.standard_normal((1, 4)), True)]
    with warnings.catch_warnings():
        warnings.simplefilter('ignore')
        mne.write_proj(C.path('made-proj.fif'), projs, overwrite=True)
        mne.write_proj(C.path('made-proj.fif.gz'), projs[:1], overwrite=True)
        mne.write_proj(C.path('none-proj.fif'), [], overwrite=True)
    read('proj', 'made-proj.fif')
    read('proj_gz', 'made-proj.fif.gz')
    read('proj_none', 'none-proj.fif')
    read('proj_not_fiff', 'made-rh.label')


def annot_fields(a):
    from mne.utils import _dt_to_stamp
    return dict(onset=row(a.onset), duration=row(a.duration),
                description_utf8=cell([utf8(d) for d in a.description]),
                ch_names=cell([cell(list(c)) for c in a.ch_names]),
                orig_time=np.zeros((0, 0)) if a.orig_time is None else row(_dt_to_stamp(a.orig_time)))


def annot_cases(C, rng):
    read = lambda n, rel: C.read(n, 'annot', rel, mne.read_annotations, annot_fields)  # noqa: E731
    onset = np.round(rng.uniform(0, 100, 6), 3)
    a = mne.Annotations(onset, [0.5, 0, 1.25, 0.1, 2.0, 0.0], ['BAD x', 'a:b', 'stim', 'BAD x', 'caf\u00e9', 'e'],
                        orig_time=1e9 + 0.25, ch_names=[['MEG 0111'], [], [], ['EEG 001', 'EEG 002'], [], []])
    with warnings.catch_warnings():
        warnings.simplefilter('ignore')
        a.save(C.path('made-annot.fif'), overwrite=True, verbose=False)
        a.save(C.path('made-annot.fif.gz'), overwrite=True, verbose=False)
        mne.Annotations([3.0, 1.0], [1.0, 0.0], ['b', 'a']).save(C.path('nodate-annot.fif'), overwrite=True,
                                                                  verbose=False)
        mne.Annotations([], [], []).save(C.path('none-annot.fif'), overwrite=True, verbose=False)
    read('annot', 'made-annot.fif')
    read('annot_gz', 'made-annot.fif.gz')
    read('annot_nodate', 'nodate-annot.fif')
    read('annot_none', 'none-annot.fif')
    read('annot_no_block', 'made-trans.fif')
    annot_text_cases(C, read, onset)


def annot_text_cases(C, read, onset):
    # The text forms of Annotations.save (.txt; .csv needs pandas) and
    # files written by hand as other programs write them.
    def hand(name, text):
        with open(C.path(name), 'wb') as f:
            f.write(text)
    a = mne.Annotations(onset, [0.5, 0, 1.25, 0.1, 2.0, 0.0], ['BAD x', 'a:b', 'stim', 'BAD x', 'e f', 'e'],
                        orig_time=1e9 + 0.25, ch_names=[['MEG 0111'], [], [], ['EEG 001', 'EE:G 002'], [], []])
    odd = mne.Annotations([3.0, 1e-5, 1e16, 0.1 + 0.2, -0.0, 1 / 3], [1.0, 0.0, 1e-7, 123456.789, 1e15, 2.5e-5],
                          ['b', 'a', 'c', 'd', 'e', ''])
    with warnings.catch_warnings():
        warnings.simplefilter('ignore')
        a.save(C.path('made-annot.txt'), overwrite=True, verbose=False)
        odd.save(C.path('odd-annot.txt'), overwrite=True, verbose=False)
        mne.Annotations([], [], [], orig_time=1e9 + 0.5).save(C.path('none-annot.txt'), overwrite=True, verbose=False)
        # MNE-Python's own files that its reader gets wrong (tests/octave/test_family_files.m, check_text_forms).
        mne.Annotations([1.0, 2.5], [0, 1], ['a', 'b'], orig_time=1e9).save(C.path('whole-annot.txt'),
                                                                            overwrite=True, verbose=False)
        mne.Annotations([1.0], [0.5], ['a'], ch_names=[['X', 'Y']]).save(C.path('one-annot.txt'), overwrite=True,
                                                                        verbose=False)
        mne.Annotations([2.0], [0.5], ['caf\u00e9']).save(C.path('latin1-annot.txt'), overwrite=True, verbose=False)
    hand('utf8-annot.txt', b'# MNE-Annotations\n# onset, duration, description\n2.0,0.5,caf\xc3\xa9\n')
    hand('hand-annot.txt', b'# MNE-Annotations\r\n# orig_time : 2002-12-03 19:01:56.676071\r\n'
         b'# onset, duration, description\r\n 1.5 , 0.25 ,  BAD seg  \r\n\r\n# a comment\r\n'
         b'2,1E2,cafe # cut here\r\n-1e-3,0,x\r\n+.5,3.,y\r\n')
    hand('fields-annot.txt', b'# MNE-Annotations\n1.0,0.5,a\n2.0,0.5\n')
    hand('number-annot.txt', b'# MNE-Annotations\n1.0,0.5,a\n2.0x,0.5,b\n')
    read('annot_txt', 'made-annot.txt')
    read('annot_txt_odd', 'odd-annot.txt')
    read('annot_txt_none', 'none-annot.txt')
    read('annot_txt_hand', 'hand-annot.txt')
    read('annot_txt_fields', 'fields-annot.txt')
    read('annot_txt_number', 'number-annot.txt')
    try:
        import pandas  # noqa: F401 (MNE-Python's CSV reader and writer need it)
    except ImportError:
        print('make_family_fixtures.py: no .csv annotation cases (pandas is absent)')
        return
    nodate = mne.Annotations([3.0, 1.5, 0.25], [1.0, 0.0, 0.5], ['b', 'a', 'c'])
    quoted = mne.Annotations([0.5, 1.0, 2.0], [0.0, 0.1, 0.2], ['a,b', 'q"x', 'multi\nline'],
                             orig_time=1.5e9 + 0.123456)
    with warnings.catch_warnings():
        warnings.simplefilter('ignore')
        a.save(C.path('made-annot.csv'), overwrite=True, verbose=False)
        mne.Annotations(onset[:2], [0.5, 0], ['caf\u00e9', 'x'], orig_time=1e9 + 0.25).save(
            C.path('utf8-annot.csv'), overwrite=True, verbose=False)
        nodate.save(C.path('nodate-annot.csv'), overwrite=True, verbose=False)
        quoted.save(C.path('quoted-annot.csv'), overwrite=True, verbose=False)
        mne.Annotations([], [], []).save(C.path('empty-annot.csv'), overwrite=True, verbose=False)
        mne.Annotations([1.0, 2.0], [0, 1], ['a', 'b'], orig_time=1e9).save(C.path('whole-annot.csv'),
                                                                          overwrite=True, verbose=False)
        mne.Annotations([0.0, 86400.0], [0, 1], ['a', 'b']).save(C.path('dates-annot.csv'), overwrite=True,
                                                                 verbose=False)
    hand('numbers-annot.csv', b'onset,duration,description\n0.5,1.0,a\n1.5,0.0,b\n')
    hand('nodesc-annot.csv', b'onset,duration\n2001-09-09 01:46:40.250000,1.0\n')
    read('annot_csv', 'made-annot.csv')
    read('annot_csv_utf8', 'utf8-annot.csv')
    read('annot_csv_nodate', 'nodate-annot.csv')
    read('annot_csv_quoted', 'quoted-annot.csv')
    read('annot_csv_nodesc', 'nodesc-annot.csv')


def cov_fields(c):
    none = np.zeros((0, 0))
    return dict(data=np.asarray(c['data'], float), dim=float(c['dim']), names=cell(list(c['names'])),
                bads=cell(list(c['bads'])), nfree=float(c['nfree']), diag=float(c['diag']), kind=float(c['kind']),
                eig=none if c['eig'] is None else row(c['eig']),
                eigvec=none if c['eigvec'] is None else np.asarray(c['eigvec'], float),
                projs=proj_fields(c['projs']),
                method_utf8=utf8(c['method']) if 'method' in c else none,
                loglik=float(c['loglik']) if 'loglik' in c else none)


def cov_cases(C, rng):
    read = lambda n, rel: C.read(n, 'cov', rel, lambda f: mne.read_cov(f, verbose=False), cov_fields)  # noqa: E731
    names = ['MEG 0111', 'MEG 0121', 'MEG 0131', 'EEG 001', 'EEG 002']
    X = rng.standard_normal((5, 40))
    full = X @ X.T / 40
    full[0, 1] = full[1, 0] = 1e-300            # a value float32 cannot hold: written as double
    eig, vec = np.linalg.eigh(full)
    projs = [projector('PCA-v1', names[:3], rng.standard_normal((1, 3)), False, explained_var=0.5),
             projector('Average EEG reference', names[3:], [[0.5, 0.5]], True, kind=3)]
    cov = mne.Covariance(full, names, ['EEG 002'], projs, 39, eig=eig, eigvec=vec.T, method='empirical',
                         loglik=-123.25)
    diag = mne.Covariance(np.diag(full).copy(), names, [], [], 0)
    with warnings.catch_warnings():
        warnings.simplefilter('ignore')
        cov.save(C.path('full-cov.fif'), overwrite=True, verbose=False)
        cov.save(C.path('full-cov.fif.gz'), overwrite=True, verbose=False)
        diag.save(C.path('diag-cov.fif'), overwrite=True, verbose=False)
        mne.Covariance(full[:2, :2], names[:2], [], [], 10).save(C.path('plain-cov.fif'), overwrite=True,
                                                                 verbose=False)
        src = mne.Covariance(np.ones(3), names[:3], [], [], 1)
        src['kind'] = FIFF.FIFFV_MNE_SOURCE_COV
        src.save(C.path('source-cov.fif'), overwrite=True, verbose=False)
    read('cov', 'full-cov.fif')
    read('cov_gz', 'full-cov.fif.gz')
    read('cov_diag', 'diag-cov.fif')
    read('cov_plain', 'plain-cov.fif')
    read('cov_source_only', 'source-cov.fif')
    read('cov_none', 'made-trans.fif')


def shared_cases(C):
    d = shared_dir()
    if not os.path.isdir(d):
        return
    def copy(name, *as_names):
        src = os.path.join(d, name)
        if not os.path.exists(src):
            return False
        for n in as_names:
            shutil.copy(src, C.path(n))
        return True
    if copy('sample_audvis_trunc-meg-lh.stc', 'shared_meg-lh.stc', 'shared_meg-rh.stc'):
        C.read('shared_stc', 'stc', 'shared_meg-lh.stc', mne.read_source_estimate, stc_fields)
    if copy('sample_audvis_trunc-grad-oct-4-fwd-sensmap-lh.w', 'shared_sensmap-lh.w', 'shared_sensmap-rh.w'):
        C.read('shared_w', 'w', 'shared_sensmap-rh.w', mne.read_source_estimate, stc_fields)
    if copy('sample_audvis_trunc-trans.fif', 'shared_sample-trans.fif'):
        C.read('shared_trans', 'trans', 'shared_sample-trans.fif', mne.read_trans, trans_fields)
    if copy('test-proj.fif', 'shared_test-proj.fif'):
        C.read('shared_proj', 'proj', 'shared_test-proj.fif', lambda f: mne.read_proj(f, verbose=False), proj_fields)
    if copy('test-cov.fif', 'shared_test-cov.fif'):
        C.read('shared_cov', 'cov', 'shared_test-cov.fif', lambda f: mne.read_cov(f, verbose=False), cov_fields)
        C.read('shared_proj_of_cov', 'proj', 'shared_test-cov.fif', lambda f: mne.read_proj(f, verbose=False),
               proj_fields)
    if copy('test_raw-annot.fif', 'shared_test_raw-annot.fif'):
        C.read('shared_annot', 'annot', 'shared_test_raw-annot.fif', mne.read_annotations, annot_fields)
    if copy('Aud-lh.label', 'shared_Aud-lh.label'):
        C.read('shared_label', 'label', 'shared_Aud-lh.label', mne.read_label, label_fields)


def main(outdir):
    os.makedirs(outdir, exist_ok=True)
    C = Cases(outdir)
    rng = np.random.default_rng(34)
    stc_cases(C, rng)
    label_cases(C, rng)
    trans_cases(C, rng)
    proj_cases(C, rng)
    annot_cases(C, rng)
    cov_cases(C, rng)
    shared_cases(C)
    with open(C.path('manifest.txt'), 'w') as f:
        f.write('\n'.join(C.manifest) + '\n')
    print('make_family_fixtures.py: %d cases in %s' % (len(C.manifest), outdir))


if __name__ == '__main__':
    main(sys.argv[1])
