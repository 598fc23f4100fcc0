"""Checks raw files that qel_write_raw wrote against MNE-Python.

Usage: check_written_raw.py DIR

DIR/manifest.json lists the cases: file, ch_names (a list, or a count),
ch_types, sfreq, first_samp, save (Raw.save's options), edits (bads,
meas_date, line_freq, highpass, lowpass, cal: info changes before the
write) and expect ('exact', 'single' or 'whole': how the data come back).
The data are DIR/<file>.bin, float64 little-endian, channels x samples in
column order.  For each case MNE-Python writes the same raw data into
DIR/mne with RawArray (...).save (...); the two files must be equal byte
for byte but for the machine identifier of the file and block ids (read
decompressed for .gz).  Then read_raw_fif of ours must give the info and
the data expected, by class and shape as well as value, with no warning
that MNE-Python's own file does not give too.  DIR/again.json, when
there, lists recordings (file, original) that qel_read_raw read and
qel_write_raw wrote again: read_raw_fif must read of them what it reads of
the originals, and a file of one part must hold Raw.save's raw-data and
annotation blocks byte for byte (its measurement info holds what
qel_read_info keeps, not yet all of it).  DIR/resave.json, when there, lists recordings that
qel_read_raw read and qel_write_raw wrote again with Raw.save's options
(source, file, save, parts: our files, expect): MNE-Python saves the
source with the same options to the same names (so that the references
between parts name the same files), our parts being moved aside; expect
'bytes' wants every part equal but for the machine ids, 'sans_annot' the
same with the annotation blocks left out of both, 'data' only what is
read back.  Ours must then read back in MNE-Python with the source's
data and annotations.  Prints a line per file; exits 1 at the first
difference.
"""
import gzip
import json
import os
import shutil
import struct
import sys

import numpy as np
import mne
from mne.io.meas_info import _stamp_to_dt
from mne.io._digitization import DigPoint

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_written_events import read_warned  # noqa: E402

ID_KINDS = (100, 103)  # FIFF_FILE_ID, FIFF_BLOCK_ID


def main(d):
    with open(os.path.join(d, 'manifest.json')) as fh:
        cases = json.load(fh)
    if isinstance(cases, dict):
        cases = [cases]
    os.makedirs(os.path.join(d, 'mne'), exist_ok=True)
    for c in cases:
        check(d, c)
    again = os.path.join(d, 'again.json')
    if os.path.exists(again):
        with open(again) as fh:
            pairs = json.load(fh)
        for p in as_list(pairs):
            check_again(p['file'], p['original'])
    resave = os.path.join(d, 'resave.json')
    if os.path.exists(resave):
        with open(resave) as fh:
            cases = json.load(fh)
        for c in as_list(cases):
            check_resave(c)


def check_resave(c):
    """Our parts against Raw.save's of the same source at the same names."""
    ours = as_list(c['parts'])
    folder = os.path.dirname(ours[0])
    aside = os.path.join(folder, 'ours')
    os.makedirs(aside, exist_ok=True)
    for f in ours:
        shutil.move(f, os.path.join(aside, os.path.basename(f)))
    before = set(os.listdir(folder))
    src = mne.io.read_raw_fif(c['source'], allow_maxshield=True,
                              preload=True, verbose='error')
    if not has_kind(read(os.path.join(aside, os.path.basename(ours[0]))), 110):
        # Our info holds no measurement id (so no parent-block id and no
        # id in the references): MNE-Python writes the same without one.
        with src.info._unlock():
            src.info['meas_id'] = None
    save = dict(c['save'])
    if 'picks' in save:
        save['picks'] = as_list(save['picks'])
    src.save(c['file'], overwrite=True, verbose='error', **save)
    made = sorted(set(os.listdir(folder)) - before)
    theirs = os.path.join(folder, 'mne')
    os.makedirs(theirs, exist_ok=True)
    for f in made:
        shutil.move(os.path.join(folder, f), os.path.join(theirs, f))
    for f in ours:
        shutil.move(os.path.join(aside, os.path.basename(f)), f)
    name = os.path.basename(c['file'])
    mine = sorted(os.path.basename(f) for f in ours)
    if mine != made and c['expect'] != 'data':
        fail('%s: parts %s, MNE-Python writes %s' % (name, mine, made))
    for f in made if c['expect'] != 'data' else []:
        a, b = read(os.path.join(folder, f)), read(os.path.join(theirs, f))
        if c['expect'] == 'sans_annot':
            a, b = sans_block(a, 3810), sans_block(b, 3810)
        if c['expect'] != 'data' and masked(a) != masked(b):
            a, b = masked(a), masked(b)
            at = next((i for i in range(min(len(a), len(b))) if a[i] != b[i]),
                      min(len(a), len(b)))
            fail('%s differs from MNE-Python\'s file at byte %d (%d and %d bytes)'
                 % (f, at, len(a), len(b)))

    # The first part: the file named, or the first split name ('bids').
    first = os.path.basename(c['file'])
    if first not in mine:
        first = mine[0]
    got, said = read_warned(lambda: mne.io.read_raw_fif(
        os.path.join(folder, first), allow_maxshield=True, preload=True))
    try:
        _, own = read_warned(lambda: mne.io.read_raw_fif(
            os.path.join(theirs, first), allow_maxshield=True))
    except ValueError:  # a channel-specific annotation of a channel not picked
        own = []
    own = [w.replace(theirs, folder) for w in own]
    if set(said) - set(own):
        fail('%s: read_raw_fif warns %s, of MNE-Python\'s file %s'
             % (name, said, own))
    picks = mne.io.pick._picks_to_idx(src.info, save.get('picks'), 'all', ())
    start, stop = src._tmin_tmax_to_start_stop(save.get('tmin', 0),
                                               save.get('tmax'))
    x = src.get_data(picks, start, stop)
    y = got.get_data()
    if type(y) is not type(x) or y.dtype != x.dtype or y.shape != x.shape:
        fail('%s: data %s %s %s, wanted %s %s %s' % (
            name, type(y).__name__, y.dtype, y.shape,
            type(x).__name__, x.dtype, x.shape))
    if not np.array_equal(y, x):
        fail('%s: read back differently (largest difference %g)'
             % (name, np.max(np.abs(y - x))))
    if got.first_samp != src.first_samp + start:
        fail('%s: first_samp %d, wanted %d' % (name, got.first_samp,
                                               src.first_samp + start))
    if c['expect'] == 'bytes':
        # (MNE-Python's file may not read back otherwise: see below.)
        want = mne.io.read_raw_fif(os.path.join(theirs, first),
                                   allow_maxshield=True,
                                   verbose='error').annotations
    else:
        # The source's, less the channels not written (our writer drops
        # them, as set_annotations would: Raw.save keeps them, and its
        # file is then refused by read_raw_fif).
        want = src.annotations.copy()._prune_ch_names(got.info, 'ignore')
    ga = got.annotations
    # A skip that our writer writes as data comes back from the
    # annotations, its onset and end stored as single.
    tol = 0 if c['expect'] != 'data' else 1e-5
    same = (len(ga) == len(want) and ga.orig_time == want.orig_time
            and np.allclose(ga.onset, want.onset, rtol=2.0 ** -23, atol=0)
            and (tol or np.array_equal(ga.onset, want.onset))
            and np.allclose(ga.duration, want.duration, rtol=0, atol=tol)
            and list(ga.description) == list(want.description)
            and list(ga.ch_names) == list(want.ch_names))
    if not same:
        fail('%s: annotations %r %r %r, wanted %r %r %r' % (
            name, ga.onset, ga.duration, list(ga.description),
            want.onset, want.duration, list(want.description)))
    print('%s: %d part(s), against MNE-Python\'s: %s; read back with '
          'the data and annotations of the source' % (name, len(mine),
                                                      c['expect']))


def block_tags(b, block, inside):
    """The tags inside the blocks of one kind (inside), or all the others
    without those blocks, in order (tags are sequential)."""
    out = bytearray()
    p, depth = 0, 0
    while p + 16 <= len(b):
        kind, _, size, nxt = struct.unpack('>iiii', b[p:p + 16])
        tag = b[p:p + 16 + size]
        if kind in (104, 105) and struct.unpack('>i', tag[16:20])[0] == block:
            depth += 1 if kind == 104 else -1
        elif (depth > 0) == inside:
            out += tag
        if nxt == -1 or size < 0:
            break
        p += 16 + size
    return bytes(out)


def only_block(b, block):
    return block_tags(b, block, True)


def sans_block(b, block):
    return block_tags(b, block, False)


def has_kind_block(b, block):
    return bool(only_block(b, block))


def has_kind(b, kind):
    p = 0
    while p + 16 <= len(b):
        k, _, size, nxt = struct.unpack('>iiii', b[p:p + 16])
        if k == kind:
            return True
        if nxt == -1 or size < 0:
            return False
        p += 16 + size
    return False


def check_again(ours, original):
    """A recording read and written again as single: what MNE-Python reads
    of it must be what it reads of the original, to single precision."""
    name = os.path.basename(original)
    # A MaxShield original is written as MaxShield data again, as Raw.save
    # writes it: both are read as MNE reads such files.
    got, said = read_warned(lambda: mne.io.read_raw_fif(ours, preload=True,
                                                        allow_maxshield=True))
    ref, own = read_warned(lambda: mne.io.read_raw_fif(original, preload=True,
                                                       allow_maxshield=True))
    if set(said) - set(own):
        fail('%s again: read_raw_fif warns %s, of the original %s' % (name, said, own))
    y, x = got.get_data(), ref.get_data()
    if y.dtype != x.dtype or y.shape != x.shape:
        fail('%s again: data %s %s, wanted %s %s' % (name, y.dtype, y.shape, x.dtype, x.shape))
    if not np.allclose(y, x, rtol=2.0 ** -24, atol=0):
        fail('%s again: samples differ by %g' % (name, np.max(np.abs(y - x))))
    if got.first_samp != ref.first_samp:
        fail('%s again: first_samp %d, wanted %d' % (name, got.first_samp, ref.first_samp))
    gi, ri = got.info, ref.info
    for key in ('ch_names', 'nchan', 'bads', 'meas_date', 'sfreq', 'highpass',
                'lowpass', 'line_freq'):
        if gi[key] != ri[key]:
            fail('%s again: info[%r] = %r, wanted %r' % (name, key, gi[key], ri[key]))
    for k, (g, r) in enumerate(zip(gi['chs'], ri['chs'])):
        for key in ('kind', 'coil_type', 'unit', 'unit_mul', 'logno', 'cal',
                    'ch_name', 'coord_frame'):
            if g[key] != r[key]:
                fail('%s again: chs[%d][%r] = %r, wanted %r' % (name, k, key, g[key], r[key]))
        if not np.array_equal(g['loc'], r['loc'], equal_nan=True):
            fail('%s again: chs[%d] loc' % (name, k))
    if len(gi['projs']) != len(ri['projs']) or any(
            g['desc'] != r['desc'] or g['kind'] != r['kind']
            or g['active'] != r['active']
            or g['data']['col_names'] != r['data']['col_names']
            or not np.array_equal(g['data']['data'], r['data']['data'])
            for g, r in zip(gi['projs'], ri['projs'])):
        fail('%s again: projectors differ' % name)
    gd, rd = gi['dig'] or [], ri['dig'] or []
    if len(gd) != len(rd) or any(
            g['kind'] != r['kind'] or g['ident'] != r['ident']
            or not np.array_equal(g['r'], r['r']) for g, r in zip(gd, rd)):
        fail('%s again: digitized points differ' % name)
    gt, rt = gi['dev_head_t'], ri['dev_head_t']
    if (gt is None) != (rt is None) or gt is not None and \
            not np.allclose(gt['trans'], rt['trans'], rtol=0, atol=1e-7):
        fail('%s again: dev_head_t differs' % name)
    if len(got.filenames) == 1:
        # What our info does not hold yet differs in the measurement info
        # (and its parent-block id): the raw data and annotation blocks
        # must be Raw.save's, byte for byte.
        import tempfile
        with tempfile.TemporaryDirectory() as t:
            theirs = os.path.join(t, os.path.basename(ours))
            ref.save(theirs, verbose='error')
            x, y = read(ours), read(theirs)
            # (A MaxShield recording's data block says so: our info does
            # not know it yet.)
            raw_x = 119 if has_kind_block(x, 119) else 102
            raw_y = 119 if has_kind_block(y, 119) else 102
            for bx, by in ((3810, 3810), (raw_x, raw_y)):
                if only_block(x, bx) != only_block(y, by):
                    fail('%s again: block %d differs from Raw.save\'s' % (name, by))
    print('%s: read, written again and read back as before' % name)


def make_info(c):
    names = c['ch_names']
    if not isinstance(names, int):
        names = list(names) if isinstance(names, list) else [names]
    types = c['ch_types']
    info = mne.create_info(names, float(c['sfreq']), types)
    e = c.get('edits') or {}
    with info._unlock():
        for key in ('line_freq', 'highpass', 'lowpass'):
            if e.get(key) is not None:
                info[key] = float(e[key])
        if e.get('bads'):
            info['bads'] = as_list(e['bads'])
        if e.get('cal') is not None:
            for ch, cal in zip(info['chs'], as_list(e['cal'])):
                ch['cal'] = float(cal)
        if e.get('projs'):
            info['projs'] = [projection(p) for p in as_list(e['projs'])]
        if e.get('dig'):
            info['dig'] = [DigPoint(kind=int(p['kind']), ident=int(p['ident']),
                                    r=np.array(p['r'], float).ravel(),
                                    coord_frame=int(p['coord_frame']))
                           for p in as_list(e['dig'])]
        if e.get('meas_date') is not None:
            info['meas_date'] = _stamp_to_dt(tuple(int(v) for v in e['meas_date']))
    return info


def projection(p):
    names = as_list(p['col_names'])
    data = np.array(p['data'], float).reshape(-1, len(names))
    return mne.Projection(data=dict(nrow=data.shape[0], ncol=data.shape[1],
                                    row_names=None, col_names=names,
                                    data=data),
                          kind=int(p['kind']), desc=p['desc'],
                          active=bool(p['active']), explained_var=None)


def as_list(x):
    return x if isinstance(x, list) else [x]


def check(d, c):
    name = c['file']
    info = make_info(c)
    nchan = info['nchan']
    data = np.fromfile(os.path.join(d, name + '.bin'), '<f8')
    data = data.reshape(nchan, -1, order='F')
    save = dict(c['save'])
    if 'picks' in save:
        save['picks'] = as_list(save['picks'])
    theirs = os.path.join(d, 'mne', name)
    raw = mne.io.RawArray(data, info, first_samp=int(c['first_samp']),
                          verbose='error')
    raw.save(theirs, overwrite=True, verbose='error', **save)

    ours = os.path.join(d, name)
    a, b = masked(read(ours)), masked(read(theirs))
    if a != b:
        at = next((i for i in range(min(len(a), len(b))) if a[i] != b[i]),
                  min(len(a), len(b)))
        fail('%s differs from MNE-Python\'s file at byte %d (%d and %d bytes)'
             % (name, at, len(a), len(b)))

    # A MaxShield original is written as MaxShield data again, as Raw.save
    # writes it: both are read as MNE reads such files.
    got, said = read_warned(lambda: mne.io.read_raw_fif(ours, preload=True,
                                                        allow_maxshield=True))
    ref, own = read_warned(lambda: mne.io.read_raw_fif(theirs, preload=True))
    if set(said) - set(own):
        fail('%s: read_raw_fif warns %s, of MNE-Python\'s file %s' % (name, said, own))
    picks = mne.io.pick._picks_to_idx(info, save.get('picks'), 'all', ())
    start, stop = raw._tmin_tmax_to_start_stop(save.get('tmin', 0),
                                               save.get('tmax'))
    buffer = int(np.ceil(float(save.get('buffer_size_sec', 1.)) * info['sfreq']))
    if save.get('drop_small_buffer') and stop - start > buffer:
        stop = start + buffer * ((stop - start) // buffer)
    x = data[picks, start:stop]
    y = got.get_data()
    if not (isinstance(y, np.ndarray) and y.dtype == np.float64
            and y.shape == x.shape):
        fail('%s: data %s %s, wanted float64 %s'
             % (name, type(y).__name__, y.shape, x.shape))
    cal = np.array([ch['cal'] for ch in got.info['chs']])[:, None]
    want = {'exact': x,
            'single': x.astype(np.float32).astype(np.float64),
            'whole': np.trunc(x / np.array([info['chs'][k]['cal']
                                            for k in picks])[:, None]) * cal}
    w = want[c['expect']]
    if c['expect'] == 'whole':
        same = np.allclose(y, w, rtol=1e-12, atol=0)
    else:
        same = np.array_equal(y, w, equal_nan=True)
    if not same:
        fail('%s: read back differently (largest difference %g)'
             % (name, np.nanmax(np.abs(y - w))))
    if not np.array_equal(y, ref.get_data(), equal_nan=True):
        fail('%s: reads differently from MNE-Python\'s file' % name)
    if got.first_samp != int(c['first_samp']) + start:
        fail('%s: first_samp %d' % (name, got.first_samp))

    gi = got.info
    wanted = mne.pick_info(info, picks)
    for key in ('ch_names', 'nchan', 'bads', 'meas_date'):
        if gi[key] != wanted[key]:
            fail('%s: info[%r] = %r, wanted %r' % (name, key, gi[key], wanted[key]))
    for key in ('sfreq', 'highpass', 'lowpass', 'line_freq'):
        v = wanted[key]
        v = None if v is None else float(np.float32(v))
        if gi[key] != v:
            fail('%s: info[%r] = %r, wanted %r' % (name, key, gi[key], v))
    for k, (g, w) in enumerate(zip(gi['chs'], wanted['chs'])):
        for key in ('kind', 'coil_type', 'unit', 'unit_mul', 'logno', 'ch_name'):
            if g[key] != w[key]:
                fail('%s: chs[%d][%r] = %r, wanted %r' % (name, k, key, g[key], w[key]))
        if g['scanno'] != k + 1 or g['cal'] != float(np.float32(w['cal'])):
            fail('%s: chs[%d] scanno %r cal %r' % (name, k, g['scanno'], g['cal']))
        if not np.array_equal(g['loc'], w['loc'], equal_nan=True):
            fail('%s: chs[%d] loc %r' % (name, k, g['loc']))
    for g, w in zip(gi['projs'] + [None], wanted['projs'] + [None]):
        if (g is None) != (w is None) or g is not None and not (
                g['desc'] == w['desc'] and g['kind'] == w['kind']
                and g['active'] == w['active']
                and g['data']['col_names'] == w['data']['col_names']
                and np.array_equal(g['data']['data'],
                                   w['data']['data'].astype(np.float32))):
            fail('%s: projectors %r, wanted %r' % (name, gi['projs'], wanted['projs']))
    if len(gi['dig'] or []) != len(wanted['dig'] or []):
        fail('%s: %d digitized points' % (name, len(gi['dig'] or [])))
    if not np.array_equal(gi['dev_head_t']['trans'], np.eye(4)):
        fail('%s: dev_head_t %r' % (name, gi['dev_head_t']))
    print('%s: as MNE-Python writes it, read back' % name)


def masked(b):
    """The bytes with the machine identifier of each id tag set to zero."""
    b = bytearray(b)
    p = 0
    while p + 16 <= len(b):
        kind, _, size, nxt = struct.unpack('>iiii', b[p:p + 16])
        if kind in ID_KINDS and size >= 12:
            b[p + 20:p + 28] = bytes(8)
        if nxt == -1 or size < 0:
            break
        p += 16 + size
    return bytes(b)


def read(path):
    opener = gzip.open if path.endswith('.gz') else open
    with opener(path, 'rb') as fh:
        return fh.read()


def fail(msg):
    sys.exit(msg)


if __name__ == '__main__':
    main(sys.argv[1])
