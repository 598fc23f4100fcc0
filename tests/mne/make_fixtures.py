#!/usr/bin/python3
"""Write FIFF fixtures with MNE-Python and record what MNE reads back.

Usage: make_fixtures.py OUTDIR

For every FIFF file (the ones written here and the fsaverage files shipped
with MNE) OUTDIR gets NAME.fif and NAME.mat.  The .mat file holds MNE's tag
directory and, grouped by payload type, the values MNE's own tag reader
decodes.  OUTDIR/manifest.txt lists the .fif files, one per line.

Groups (each GROUP_idx is the 1-based index of the tag in the directory,
GROUP_val a 1 x n cell of the decoded values, one per tag):
  ch    channel records (ch_scanno, ch_logno, ch_kind, ch_range, ch_cal,
        ch_coil, ch_loc 12 x n, ch_unit, ch_unit_mul, ch_name 8 x n uint8)
  dig   digitized points (dig_kind, dig_ident, dig_r 3 x n)
  trans coordinate transformations (trans_from, trans_to, trans_val 4x4)
  mat   dense 2-D int/float matrices, as MNE shapes them
  int uint short float str ids evk
        runs of int32, uint32, int16 (short and dau_pack16), float32,
        string bytes, id structs as [version machid secs usecs] int32, and
        old packed buffers as MNE's float64 (samples * scale + offset)
"""
import glob
import os
import shutil
import struct
import sys

import numpy as np
import scipy.io

import mne
from mne.io.constants import FIFF
from mne.io.open import fiff_open
from mne.io.tag import read_tag
from mne.io import write as fw

RNG = np.random.RandomState(20231222)
MATRIX = 1 << 30


def cell(values):
    c = np.empty((1, len(values)), dtype=object)
    for i, v in enumerate(values):
        c[0, i] = v
    return c


def row(values, dtype):
    return np.asarray(values, dtype=dtype).reshape(1, -1)


# ---------------------------------------------------------------- writers

def make_info():
    """Channels of a VectorView-like layout with varied coil types."""
    names = ['MEG 0113', 'MEG 0112', 'MEG 0111', 'MEG 0122',
             'MEG 0123', 'MEG 0121', 'MEG 0132', 'MEG 0133',
             'MEG 0131', 'MEG 0142', 'REF 001',
             'EEG 001', 'EEG 002', 'EEG 003', 'EEG 004',
             'STI 014', 'STI101', 'A_LONG_NAME12']
    types = ['grad', 'grad', 'mag', 'grad', 'grad', 'mag', 'grad', 'grad',
             'mag', 'grad', 'ref_meg',
             'eeg', 'eeg', 'eeg', 'eeg', 'stim', 'stim', 'misc']
    # Planar gradiometers and magnetometers of several generations, and two
    # coils outside the VectorView families (0 scale for kind 1).
    coils = {0: 3012, 1: 3013, 2: 3022, 3: 3011, 4: 2, 5: 3023, 6: 3014,
             7: 3012, 8: 3021, 9: 3010, 10: 5001}
    info = mne.create_info(names, 250.0, types)
    with info._unlock():
        for i, ch in enumerate(info['chs']):
            if i in coils:
                ch['coil_type'] = coils[i]
            ch['loc'] = RNG.uniform(-0.12, 0.12, 12)
            if ch['kind'] == FIFF.FIFFV_MEG_CH:
                ch['cal'] = float(np.float32(RNG.uniform(1e-13, 5e-12)))
                ch['range'] = float(np.float32(RNG.choice([1.0, 0.5, 2.0])))
            elif ch['kind'] == FIFF.FIFFV_EEG_CH:
                ch['cal'] = float(np.float32(1e-6 * RNG.uniform(0.5, 2)))
                ch['range'] = 1.0
            ch['logno'] = 100 + i
            ch['scanno'] = 1 + i
        info['dev_head_t'] = mne.transforms.Transform(
            'meg', 'head',
            mne.transforms.rotation(0.1, -0.2, 0.3) @
            mne.transforms.translation(0.004, -0.013, 0.041))
    return info


def make_raw():
    info = make_info()
    n = 333  # not a multiple of the buffer length: the last buffer is short
    cals = np.array([ch['cal'] * ch['range'] for ch in info['chs']])
    ints = RNG.randint(-32000, 32000, (len(cals), n)).astype(float)
    ints[:, 0] = [-32768 if i % 2 else 32767 for i in range(len(cals))]
    raw = mne.io.RawArray(ints * cals[:, None], info, verbose=False)
    eeg = [c for c in info['ch_names'] if c.startswith('EEG')]
    montage = mne.channels.make_dig_montage(
        ch_pos={c: RNG.uniform(-0.1, 0.1, 3) for c in eeg},
        nasion=[0.0, 0.102, 0.0], lpa=[-0.081, 0.0, 0.0],
        rpa=[0.079, 0.001, -0.002],
        hsp=RNG.uniform(-0.1, 0.1, (5, 3)), hpi=RNG.uniform(-0.1, 0.1, (3, 3)),
        coord_frame='head')
    raw.set_montage(montage, on_missing='ignore')
    meg = [c for c in info['ch_names'] if c.startswith('MEG')]
    for k in range(2):
        vec = RNG.standard_normal((1, len(meg)))
        proj = mne.Projection(
            data=dict(nrow=1, ncol=len(meg), row_names=None,
                      col_names=meg, data=vec),
            kind=FIFF.FIFFV_PROJ_ITEM_FIELD, desc='field-%d' % k,
            active=False, explained_var=None)
        raw.add_proj(proj, verbose=False)
    return raw


def write_raw_files(outdir):
    raw = make_raw()
    out = []
    for fmt in ('short', 'int', 'single'):
        fname = os.path.join(outdir, 'rec_%s_raw.fif' % fmt)
        raw.save(fname, fmt=fmt, buffer_size_sec=0.2, overwrite=True,
                 verbose=False)
        out.append(fname)
    return out


def tag(fid, kind, type_, payload):
    fid.write(struct.pack('>iiii', kind, type_, len(payload), 0) + payload)


def old_pack(offset, scale, samples):
    return struct.pack('>ff', offset, scale) + np.asarray(
        samples, dtype='>i2').tobytes()


def ch_record(scanno, logno, kind, rng, cal, coil, loc, unit, mul, name):
    return (struct.pack('>iiiffi', scanno, logno, kind, rng, cal, coil) +
            np.asarray(loc, dtype='>f4').tobytes() +
            struct.pack('>ii', unit, mul) + name.ljust(16, b'\0')[:16])


def write_lowlevel(outdir):
    """Typed tags of every kind the module decodes, in one file."""
    fname = os.path.join(outdir, 'typed_tags.fif')
    fid = fw.start_file(fname)
    fw.write_int(fid, FIFF.FIFF_NCHAN, 7)
    fw.write_int(fid, 3000, np.array([1, -1, 0, 2147483647, -2147483648]))
    fw.write_int(fid, 3001, np.array([-5]))
    fw.write_float(fid, FIFF.FIFF_SFREQ, 1000.0)
    fw.write_float(fid, 3002, np.array(
        [0.1, -2.5, 1e-30, 3.4e38, -0.0, np.inf, -np.inf], dtype=np.float32))
    fw.write_float(fid, 3003, np.array([1, 2, 3, 4, 5, 6, 7], np.float32) / 3)
    fw.write_float_matrix(fid, 3004, RNG.standard_normal((3, 5)))
    fw.write_float_matrix(fid, 3005, np.arange(6.0).reshape(1, 6) - 2.5)
    fw.write_int_matrix(fid, 3006, np.array(
        [[1, -2], [3, 2147483647], [-2147483648, 6], [7, 0]], np.int32))
    fw.write_string(fid, FIFF.FIFF_COMMENT, 'Evoked response, left ear')
    fw.write_string(fid, 3007, 'caf\xe9 \xff\x80 x')
    fw.write_dau_pack16(fid, 3008, np.array([-32768, -2, -1, 0, 1, 32767]))
    tag(fid, 3009, FIFF.FIFFT_SHORT,
        np.array([5, -6, 7], '>i2').tobytes())
    tag(fid, 3010, FIFF.FIFFT_UINT,
        np.array([0, 1, 2147483648, 4294967295], '>u4').tobytes())
    # Evoked buffers in the old packed form, three of one size and one of
    # another (read on its own).
    for k in range(3):
        s = RNG.randint(-32768, 32768, 40)
        s[k] = -32768
        s[k + 1] = 32767
        tag(fid, FIFF.FIFF_EPOCH, FIFF.FIFFT_OLD_PACK,
            old_pack(float(RNG.uniform(-1, 1)), float(RNG.uniform(1e-3, 2)), s))
    tag(fid, FIFF.FIFF_EPOCH, FIFF.FIFFT_OLD_PACK,
        old_pack(-0.75, 0.125, [-1, 0, 1, 2, 3]))
    # Waveforms: float runs of one size.
    for k in range(3):
        fw.write_float(fid, 3011, RNG.standard_normal(9).astype(np.float32))
    # A channel whose name has bytes of 128 and above (UTF-8 'e acute').
    tag(fid, FIFF.FIFF_CH_INFO, FIFF.FIFFT_CH_INFO_STRUCT,
        ch_record(-3, 2147483647, 1, 0.5, -1.25e-12, 3022,
                  np.arange(12) / 7.0, 112, -15, 'M\xe9G_LONG'.encode()))
    tag(fid, FIFF.FIFF_CH_INFO, FIFF.FIFFT_CH_INFO_STRUCT,
        ch_record(0, -1, -7, 1.0, 1.0, 0, -np.arange(12) / 3.0, -1, 0, b'X'))
    fw.write_dig_points(fid, [
        dict(kind=FIFF.FIFFV_POINT_CARDINAL, ident=FIFF.FIFFV_POINT_NASION,
             r=np.array([0.0, 0.1, 0.0])),
        dict(kind=FIFF.FIFFV_POINT_EXTRA, ident=-1,
             r=np.array([1.0, -2.0, 3.5])),
        dict(kind=FIFF.FIFFV_POINT_HPI, ident=2147483647,
             r=np.array([np.inf, -0.0, 1e-40]))])
    fw.write_coord_trans(fid, mne.transforms.Transform(
        'mri', 'head', mne.transforms.rotation(-0.4, 0.2, 1.1) @
        mne.transforms.translation(0.1, 0.2, 0.3)))
    fw.end_file(fid)
    return fname


# ---------------------------------------------------------------- readers

def type_group(t, kind):
    if t == FIFF.FIFFT_CH_INFO_STRUCT:
        return 'ch'
    if t == FIFF.FIFFT_DIG_POINT_STRUCT:
        return 'dig'
    if t == FIFF.FIFFT_COORD_TRANS_STRUCT:
        return 'trans'
    if t == FIFF.FIFFT_OLD_PACK:
        return 'evk'
    if t in (MATRIX | FIFF.FIFFT_INT, MATRIX | FIFF.FIFFT_FLOAT):
        return 'mat'
    return {FIFF.FIFFT_INT: 'int', FIFF.FIFFT_UINT: 'uint',
            FIFF.FIFFT_SHORT: 'short', FIFF.FIFFT_DAU_PACK16: 'short',
            FIFF.FIFFT_FLOAT: 'float', FIFF.FIFFT_STRING: 'str',
            FIFF.FIFFT_ID_STRUCT: 'ids'}.get(t)


VAL_DTYPE = {'int': np.int32, 'uint': np.uint32, 'short': np.int16,
             'float': np.float32, 'str': np.uint8, 'ids': np.int32,
             'evk': np.float64, 'mat': None}


def describe(fname):
    """MNE's directory and decoded tags of one file, as .mat variables."""
    fid, tree, directory = fiff_open(fname)
    out = dict(
        dir_kind=row([e.kind for e in directory], np.float64),
        dir_type=row([e.type for e in directory], np.float64),
        dir_size=row([e.size for e in directory], np.float64),
        dir_next=row([e.next for e in directory], np.float64),
        dir_pos=row([e.pos for e in directory], np.float64))
    groups = {}
    with fid:
        for i, e in enumerate(directory):
            g = type_group(e.type, e.kind)
            if g is None or e.size == 0:
                continue
            groups.setdefault(g, []).append((i + 1, read_tag(fid, e.pos).data))

    ch = groups.pop('ch', [])
    out['ch_idx'] = row([i for i, _ in ch], np.float64)
    for key in ('scanno', 'logno', 'kind', 'coil_type', 'unit', 'unit_mul'):
        out['ch_' + key] = row([int(d[key]) for _, d in ch], np.float64)
    out['ch_range'] = row([d['range'] for _, d in ch], np.float32)
    out['ch_cal'] = row([d['cal'] for _, d in ch], np.float32)
    out['ch_loc'] = np.array([d['loc'] for _, d in ch],
                             np.float32).reshape(-1, 12).T
    # The name field holds the name and zeros (16 bytes); the module returns
    # its first 8.
    out['ch_name'] = np.array(
        [list(d['ch_name'].encode().ljust(8, b'\0')[:8]) for _, d in ch],
        np.uint8).reshape(-1, 8).T

    dig = groups.pop('dig', [])
    out['dig_idx'] = row([i for i, _ in dig], np.float64)
    out['dig_kind'] = row([int(d['kind']) for _, d in dig], np.float64)
    out['dig_ident'] = row([int(d['ident']) for _, d in dig], np.float64)
    out['dig_r'] = np.array([d['r'] for _, d in dig],
                            np.float32).reshape(-1, 3).T

    tr = groups.pop('trans', [])
    out['trans_idx'] = row([i for i, _ in tr], np.float64)
    out['trans_from'] = row([int(d['from']) for _, d in tr], np.float64)
    out['trans_to'] = row([int(d['to']) for _, d in tr], np.float64)
    out['trans_val'] = cell([np.asarray(d['trans'], np.float64) for _, d in tr])

    for g, dtype in VAL_DTYPE.items():
        items = groups.pop(g, [])
        vals = []
        for _, d in items:
            if g == 'str':
                v = np.frombuffer(d.encode('latin1'), np.uint8)
            elif g == 'ids':
                v = np.r_[d['version'], d['machid'], d['secs'], d['usecs']]
            elif g == 'mat':
                v = np.asarray(d)
                v = v.astype(np.int32 if v.dtype.kind == 'i' else np.float32)
            else:
                v = np.asarray(d).ravel()
            if g != 'mat':
                v = np.asarray(v, dtype).reshape(1, -1)
            vals.append(v)
        out[g + '_idx'] = row([i for i, _ in items], np.float64)
        out[g + '_val'] = cell(vals)
    assert not groups, groups
    return out


def main():
    outdir = os.path.abspath(sys.argv[1])
    os.makedirs(outdir, exist_ok=True)
    files = write_raw_files(outdir) + [write_lowlevel(outdir)]
    shipped = os.path.join(os.path.dirname(mne.__file__), 'data', 'fsaverage')
    for src in sorted(glob.glob(os.path.join(shipped, '*.fif'))):
        dst = os.path.join(outdir, os.path.basename(src))
        shutil.copyfile(src, dst)
        files.append(dst)
    for f in files:
        scipy.io.savemat(os.path.splitext(f)[0] + '.mat', describe(f),
                         oned_as='row')
    with open(os.path.join(outdir, 'manifest.txt'), 'w') as m:
        m.write(''.join(f + '\n' for f in files))
    print('MNE %s: %d FIFF files in %s' % (mne.__version__, len(files), outdir))


if __name__ == '__main__':
    main()
