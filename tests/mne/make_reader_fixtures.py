#!/usr/bin/python3
"""Write raw and evoked FIFF files with MNE-Python and save what MNE reads.

Usage: make_reader_fixtures.py OUTDIR

Each case NAME gets OUTDIR/NAME.fif (raw_gz: NAME.fif.gz; raw_split: also
NAME-1.fif, NAME-2.fif) and OUTDIR/NAME.mat.  The recordings in the samples
folder ($QEL_SAMPLES_DIR, else ../shared/fiff-samples beside the repository)
get only OUTDIR/real_<stem>.mat; they are read where they are.
OUTDIR/manifest.txt has one line per case: NAME KIND FILE, KIND raw or
evoked, FILE relative to OUTDIR (absolute for the recordings).

Variables of every .mat (double unless said; "cell" is a 1 x n cell):
  fif            char, the FIFF file's base name
  sfreq nchan first_samp last_samp highpass lowpass
  line_freq      0x0 when the file has none
  meas_date      1x2 [secs usecs], 0x0 when MNE finds none
  ch_names       cell of char, full names (long names included)
  ch_kind ch_coil_type ch_range ch_cal ch_unit ch_unit_mul   1 x nchan
  ch_loc         12 x nchan
  bads           cell of char (1x0 when none)
  dig_kind dig_ident dig_coord_frame   1 x ndig;  dig_r 3 x ndig
  dev_head_t     4x4, 0x0 when none
  proj_desc      cell of char;  proj_kind proj_active   1 x nproj
  proj_col_names cell of cells of char;  proj_data cell of nvec x ncol
Raw cases add:
  data           nchan x nsamp, get_data() of the whole recording (absent
                 when that would exceed DATA_LIMIT bytes; then sel_* only)
  times          1 x nsamp
  sel_picks      1-based channel indices, in the order given to get_data
  sel_start sel_stop   samples from the first sample, stop exclusive
  sel_data       get_data(picks=sel_picks - 1, start=sel_start, stop=sel_stop)
Evoked cases add (info variables from the first set):
  nsets; ev_comment ev_kind (cells of char), ev_nave ev_first ev_last
  (1 x nsets), ev_times (cell of 1 x n), ev_data (cell of nchan x n), from
  read_evokeds(f, baseline=None, proj=False).

How MNE 1.3 defines the values (mne/io/meas_info.py read_meas_info,
mne/io/fiff/raw.py Raw._read_raw_file, mne/evoked.py _read_evoked):
- range and cal are the float32 fields of the channel record widened to
  double; a FIFFB_CH_INFO block per channel (written when a name is longer
  than 15 characters) overrides every field, the name from
  FIFF_CH_DACQ_NAME.  The record then holds a 15-character unique stand-in,
  and bads and projector column names in the file use the stand-ins; MNE
  maps them back to the full names.
- raw data: double(sample) * (range * cal), the product formed first in
  double; unit and unit_mul are not applied.  No projector or compensation
  is applied (preload=False, no apply_proj).
- evoked data: double(float32 sample) * cal; range is not used.  Epochs
  stored one FIFF_EPOCH per channel in the old packed form (int16 with a
  float32 offset and scale, as acquisition averages are) are first
  double(s) * scale + offset.  Times are
  first_time + (0:n-1) / sfreq (first_time the float32 FIFF_FIRST_TIME,
  division per element) when FIFF_FIRST_TIME and FIFF_NO_SAMPLES are
  present, else (first:last) / sfreq; ev_first is round(times(1) * sfreq)
  (half to even), ev_last = ev_first + n - 1.
- times of raw: (0:n-1) / sfreq, sfreq the float32 FIFF_SFREQ widened.
- meas_date: FIFF_MEAS_DATE of the measurement info; without it, the
  secs/usecs of the first id found among the info block's parent id, its
  block id, the measurement block's id, its parent id, the file id.
  [0 2^31-1] means none.  highpass defaults to 0, lowpass to sfreq / 2.
- first_samp: FIFF_FIRST_SAMPLE, plus an initial FIFF_DATA_SKIP (the tag
  right after it) times the first buffer's length: an initial skip moves
  the start, it gives no zeros.  A later skip of k gives k times the length
  of the buffer after it as zeros; a skip with no buffer after it is lost,
  and of two skips in a row only the last counts.
- dig: the points of the FIFFB_ISOTRAK block in file order, all in the
  frame of its FIFF_MNE_COORD_FRAME tag, else head (4).
"""
import gzip
import os
import struct
import sys
import time

import numpy as np
import scipy.io

import mne
from mne.io.constants import FIFF
from mne.io import write as fw
from mne.io.meas_info import write_meas_info
from mne.io.open import fiff_open
from mne.io.tag import read_tag
from mne.io.tree import dir_tree_find
from mne.utils import _dt_to_stamp

FIFF_DIR = 102  # a stored tag directory (MNE-Python names no constant for it)

SEED = 20240113
DATA_LIMIT = 50e6  # bytes of double data above which only a segment is kept
MEAS_DATE = (1364213579, 271828)
# A VectorView-like rate that float32 does not hold exactly.
SFREQ = 600.615

CHANNELS = [
    ('MEG 0113', 'grad', 3012), ('MEG 0112', 'grad', 3012),
    ('MEG 0111', 'mag', 3022), ('MEG 0122', 'grad', 3012),
    ('MEG 0123', 'grad', 3012), ('MEG 0121', 'mag', 3024),
    ('MEG 0132', 'grad', 3012), ('MEG 0133', 'grad', 3012),
    ('MEG 0131', 'mag', 3024),
    ('EEG 001', 'eeg', None), ('EEG 002', 'eeg', None),
    ('EEG 003', 'eeg', None), ('EEG 004', 'eeg', None),
    ('EOG 061', 'eog', None), ('EOG 062', 'eog', None),
    ('STI 014', 'stim', None), ('MISC 001', 'misc', None),
    # Longer than 15 characters and equal in their first 15.
    ('MISC_AUX_CHANNEL_LEFT', 'misc', None),
    ('MISC_AUX_CHANNEL_RIGHT', 'misc', None),
]
LONG = 'MISC_AUX_CHANNEL_LEFT'
BADS = ['MEG 0122', 'MISC_AUX_CHANNEL_RIGHT']


def cell(values):
    c = np.empty((1, len(values)), dtype=object)
    for i, v in enumerate(values):
        c[0, i] = v
    return c


def row(values):
    return np.asarray(values, dtype=np.float64).reshape(1, -1)


def f32(x):
    return float(np.float32(x))


# ---------------------------------------------------------------- writers

def make_info(rng, channels=CHANNELS, sfreq=SFREQ):
    names = [c[0] for c in channels]
    info = mne.create_info(names, sfreq, [c[1] for c in channels])
    with info._unlock():
        for i, (ch, (_, kind, coil)) in enumerate(zip(info['chs'], channels)):
            if coil is not None:
                ch['coil_type'] = coil
            ch['loc'] = rng.uniform(-0.12, 0.12, 12)
            if kind == 'grad':
                ch['cal'] = f32(rng.uniform(1e-13, 5e-12))
            elif kind == 'mag':
                ch['cal'] = f32(rng.uniform(1e-15, 5e-14))
            elif kind in ('eeg', 'eog'):
                ch['cal'] = f32(rng.uniform(0.5e-6, 2e-6))
            elif kind == 'misc':
                ch['cal'] = f32(rng.uniform(1e-4, 1e-3))
            # Not all powers of two: (s * range) * cal then differs from
            # s * (range * cal).
            ch['range'] = f32((1.0, 0.1, 2.0, 0.3)[i % 4])
        # MNE ignores unit_mul when it scales data.
        if 'MISC 001' in names:
            info['chs'][names.index('MISC 001')]['unit_mul'] = -3
        info['highpass'] = 0.1
        info['lowpass'] = 172.176
        info['line_freq'] = 50.0
        info['dev_head_t'] = mne.transforms.Transform(
            'meg', 'head',
            mne.transforms.rotation(0.1, -0.2, 0.3) @
            mne.transforms.translation(0.004, -0.013, 0.041))
    return info


def add_extras(inst, rng):
    """Dig points of four kinds, bads, two projectors (one active)."""
    names = inst.info['ch_names']
    eeg = [c for c in names if c.startswith('EEG')]
    montage = mne.channels.make_dig_montage(
        ch_pos={c: rng.uniform(-0.1, 0.1, 3) for c in eeg},
        nasion=[0.0, 0.102, 0.0], lpa=[-0.081, 0.0, 0.0],
        rpa=[0.079, 0.001, -0.002],
        hsp=rng.uniform(-0.1, 0.1, (4, 3)), hpi=rng.uniform(-0.1, 0.1, (3, 3)),
        coord_frame='head')
    inst.set_montage(montage, on_missing='ignore', verbose='error')
    meg = [c for c in names if c.startswith('MEG')]
    other = eeg + [c for c in names if c.startswith('MISC_')]
    projs = []
    for k, (cols, nvec, active) in enumerate(((meg, 2, True),
                                              (other, 1, False))):
        vec = rng.standard_normal((nvec, len(cols)))
        projs.append(mne.Projection(
            data=dict(nrow=nvec, ncol=len(cols), row_names=None,
                      col_names=cols, data=vec),
            kind=FIFF.FIFFV_PROJ_ITEM_FIELD,
            desc='ssp-%d %s' % (k, 'on' if active else 'off'),
            active=active, explained_var=None))
    with inst.info._unlock():
        inst.info['projs'] = projs
        inst.info['bads'] = [b for b in BADS if b in names]
    inst.set_meas_date(MEAS_DATE)


def exact_samples(ints, cals, fmt):
    """Physical values that MNE's writer turns back into exactly ``ints``.

    The writer stores int32(value / (range * cal)), truncating; nudge a value
    by an ulp where the quotient falls just short of its integer.
    """
    cals = cals[:, None]
    data = ints * cals
    if fmt == 'single':
        return data
    for _ in range(8):
        q = data / cals
        up = (ints >= 0) & (q < ints)
        down = (ints < 0) & (q > ints)
        if not (up.any() or down.any()):
            return data
        data[up] = np.nextafter(data[up], np.inf)
        data[down] = np.nextafter(data[down], -np.inf)
    raise RuntimeError('could not place samples exactly')


def sample_values(rng, nchan, n, fmt):
    if fmt == 'short':
        lo, hi = -32768, 32767
    elif fmt == 'int':
        lo, hi = -2147483648, 2147483647
    else:
        v = (rng.standard_normal((nchan, n)) *
             10.0 ** rng.randint(-6, 7, (nchan, 1))).astype(np.float32)
        v[:, 0] = [(-0.0, 1e-40, 3.0e38, -1.5)[i % 4] for i in range(nchan)]
        return v.astype(np.float64)
    v = rng.randint(lo, hi, (nchan, n), dtype=np.int64).astype(np.float64)
    v[:, 0] = [hi if i % 2 else lo for i in range(nchan)]
    v[:, 1] = [(0, -1, 1)[i % 3] for i in range(nchan)]
    return v


def make_raw(rng, fmt, n, first_samp, channels=CHANNELS, sfreq=SFREQ,
             extras=True):
    info = make_info(rng, channels, sfreq)
    if fmt == 'single':  # the writer resets range to 1 for float buffers
        with info._unlock():
            for ch in info['chs']:
                ch['range'] = 1.0
    cals = np.array([ch['range'] * ch['cal'] for ch in info['chs']])
    ints = sample_values(rng, len(cals), n, fmt)
    raw = mne.io.RawArray(exact_samples(ints, cals, fmt), info,
                          first_samp=first_samp, verbose='error')
    if extras:
        add_extras(raw, rng)
    else:
        raw.set_meas_date(MEAS_DATE)
    return raw


def save(raw, fname, fmt, **kw):
    raw.save(fname, fmt=fmt, overwrite=True, verbose='error', **kw)


def start_meas(fid, info, data_type):
    """Open the measurement block of a file written tag by tag: its id and
    the measurement info, the ranges kept as they are."""
    fw.start_block(fid, FIFF.FIFFB_MEAS)
    fw.write_id(fid, FIFF.FIFF_BLOCK_ID)
    write_meas_info(fid, info, data_type=data_type, reset_range=False)


def write_raw_block(fid, data_type, first_samp, layout, rng, nchan):
    """A raw-data block tag by tag: layout items are buffer lengths or
    ('skip', n); buffers hold random 16-bit (DAU_PACK16) or 32-bit (INT)
    whole numbers, none 0, so that skipped spans are the only zeros."""
    lo, hi, write = {
        FIFF.FIFFT_DAU_PACK16: (-32768, 32768, fw.write_dau_pack16),
        FIFF.FIFFT_INT: (-2 ** 31, 2 ** 31 - 1, fw.write_int)}[data_type]
    fw.start_block(fid, FIFF.FIFFB_RAW_DATA)
    fw.write_int(fid, FIFF.FIFF_FIRST_SAMPLE, first_samp)
    for item in layout:
        if isinstance(item, tuple):
            fw.write_int(fid, FIFF.FIFF_DATA_SKIP, item[1])
        else:
            ints = rng.randint(lo, hi, (nchan, item))
            ints[ints == 0] = 1
            write(fid, FIFF.FIFF_DATA_BUFFER, ints)
    fw.end_block(fid, FIFF.FIFFB_RAW_DATA)


def read_tags(b):
    """The tags of FIFF bytes by their sizes: [pos, kind, type, size, next]."""
    tags, pos = [], 0
    while pos + 16 <= len(b):
        kind, type_, size, nxt = struct.unpack('>iiii', b[pos:pos + 16])
        tags.append([pos, kind, type_, size, nxt])
        pos += 16 + size
    assert pos == len(b), (pos, len(b))
    return tags


def jump_file(src, fname, stored_dir=False, tail=b''):
    """src rewritten with its projector block moved past the file's last tag
    (next -1): the tag before the block points there by its next field, and
    the block's end points back to the tag that followed the block, as in
    recordings whose blocks were added after they were written.  With
    stored_dir a FIFF_DIR tag of every tag in that order ends the file and
    the directory pointer gives it; tail is appended, unreachable."""
    with open(src, 'rb') as f:
        b = f.read()
    tags = read_tags(b)
    starts = [i for i, t in enumerate(tags) if t[1] == FIFF.FIFF_BLOCK_START
              and struct.unpack('>i', b[t[0] + 16:t[0] + 20])[0] == FIFF.FIFFB_PROJ]
    assert len(starts) == 1, starts
    s = starts[0]
    e = next(i for i in range(s, len(tags)) if tags[i][1] == FIFF.FIFF_BLOCK_END)
    assert tags[-1][4] == -1 and all(t[4] == 0 for t in tags[:-1])
    order = list(range(s)) + list(range(e + 1, len(tags))) + list(range(s, e + 1))
    chain = list(range(s)) + list(range(s, e + 1)) + list(range(e + 1, len(tags)))
    pos, at = 0, {}
    for i in order:
        at[i] = pos
        pos += 16 + tags[i][3]
    out = bytearray()
    for i in order:
        p, kind, type_, size, nxt = tags[i]
        if i == s - 1:
            nxt = at[s]
        elif i == e:
            nxt = at[e + 1]
        data = bytearray(b[p + 16:p + 16 + size])
        if kind == FIFF.FIFF_DIR_POINTER and stored_dir:
            data = struct.pack('>i', pos)
        out += struct.pack('>iiii', kind, type_, size, nxt) + data
    if stored_dir:
        entries = b''.join(struct.pack('>iiii', tags[i][1], tags[i][2], tags[i][3], at[i])
                           for i in chain) + struct.pack('>iiii', -1, -1, -1, -1)
        out += struct.pack('>iiii', FIFF_DIR, FIFF.FIFFT_DIR_ENTRY_STRUCT,
                           len(entries), -1) + entries
    with open(fname, 'wb') as f:
        f.write(bytes(out) + tail)


def write_skip_file(rng, fname):
    """Short buffers with data-skip tags, written tag by tag.

    Raw block: first sample, an initial skip of 2, buffers of 120, a skip
    of 1, buffers, a skip of 3 before a buffer of 50 (MNE counts 3 x 50),
    buffers, and a skip at the end that MNE drops.
    """
    info = make_raw(rng, 'short', 10, 777, extras=False,
                    channels=CHANNELS[:9] + CHANNELS[15:18]).info
    layout = [('skip', 2), 120, 120, ('skip', 1), 120, 37,
              ('skip', 3), 50, 120, 120, ('skip', 2)]
    with fw.start_and_end_file(fname) as fid:
        start_meas(fid, info, FIFF.FIFFT_DAU_PACK16)
        write_raw_block(fid, FIFF.FIFFT_DAU_PACK16, 777, layout, rng, info['nchan'])
        fw.end_block(fid, FIFF.FIFFB_MEAS)
    return layout


def write_double_epochs(rng, fname, nchan, n):
    """An evoked set stored one FIFF_EPOCH per channel, the epochs doubles:
    MNE stacks the channels' epochs whatever their number type."""
    info = make_info(rng, channels=CHANNELS[:nchan])
    with fw.start_and_end_file(fname) as fid:
        start_meas(fid, info, FIFF.FIFFT_FLOAT)
        fw.start_block(fid, FIFF.FIFFB_PROCESSED_DATA)
        fw.start_block(fid, FIFF.FIFFB_EVOKED)
        fw.write_string(fid, FIFF.FIFF_COMMENT, 'double epochs')
        fw.write_int(fid, FIFF.FIFF_FIRST_SAMPLE, -2)
        fw.write_int(fid, FIFF.FIFF_LAST_SAMPLE, n - 3)
        fw.start_block(fid, FIFF.FIFFB_ASPECT)
        fw.write_int(fid, FIFF.FIFF_ASPECT_KIND, FIFF.FIFFV_ASPECT_AVERAGE)
        fw.write_int(fid, FIFF.FIFF_NAVE, 5)
        for ch in rng.standard_normal((nchan, n)) * 1e-12:
            fw.write_double(fid, FIFF.FIFF_EPOCH, ch)
        fw.end_block(fid, FIFF.FIFFB_ASPECT)
        fw.end_block(fid, FIFF.FIFFB_EVOKED)
        fw.end_block(fid, FIFF.FIFFB_PROCESSED_DATA)
        fw.end_block(fid, FIFF.FIFFB_MEAS)


# ---------------------------------------------------------------- checks

def check_long_names(fname, long_names):
    fid, tree, _ = fiff_open(fname)
    with fid:
        blocks = dir_tree_find(tree, FIFF.FIFFB_CH_INFO)
        names = []
        for b in blocks:
            for e in b['directory']:
                if e.kind == FIFF.FIFF_CH_DACQ_NAME:
                    names.append(read_tag(fid, e.pos).data)
        info = dir_tree_find(tree, FIFF.FIFFB_MEAS_INFO)[0]
        recs = [read_tag(fid, e.pos).data['ch_name']
                for e in info['directory'] if e.kind == FIFF.FIFF_CH_INFO]
    for n in long_names:
        assert n in names, (fname, n)
        assert n not in recs, (fname, n)


def check_block(fname, present, absent):
    fid, tree, _ = fiff_open(fname)
    fid.close()
    assert dir_tree_find(tree, present), (fname, present)
    assert not dir_tree_find(tree, absent), (fname, absent)


# ---------------------------------------------------------------- readers

def info_vars(info):
    chs = info['chs']
    out = dict(
        sfreq=float(info['sfreq']), nchan=float(info['nchan']),
        ch_names=cell(list(info['ch_names'])),
        # Scan and logical numbers, 1 x nchan like the ch_* rows below.
        ch_scanno=row([int(c['scanno']) for c in chs]),
        ch_logno=row([int(c['logno']) for c in chs]),
        ch_kind=row([int(c['kind']) for c in chs]),
        ch_coil_type=row([int(c['coil_type']) for c in chs]),
        ch_range=row([c['range'] for c in chs]),
        ch_cal=row([c['cal'] for c in chs]),
        ch_unit=row([int(c['unit']) for c in chs]),
        ch_unit_mul=row([int(c['unit_mul']) for c in chs]),
        ch_loc=np.array([np.asarray(c['loc'], np.float64) for c in chs]
                        ).reshape(-1, 12).T,
        bads=cell(list(info['bads'])),
        highpass=float(info['highpass']), lowpass=float(info['lowpass']),
        line_freq=(np.zeros((0, 0)) if info['line_freq'] is None
                   else float(info['line_freq'])))
    md = info['meas_date']
    out['meas_date'] = (np.zeros((0, 0)) if md is None
                        else row(_dt_to_stamp(md)))
    dig = info['dig'] or []
    out['dig_kind'] = row([int(d['kind']) for d in dig])
    out['dig_ident'] = row([int(d['ident']) for d in dig])
    out['dig_coord_frame'] = row([int(d['coord_frame']) for d in dig])
    out['dig_r'] = np.array([np.asarray(d['r'], np.float64) for d in dig]
                            ).reshape(-1, 3).T
    t = info['dev_head_t']
    out['dev_head_t'] = (np.zeros((0, 0)) if t is None
                         else np.asarray(t['trans'], np.float64))
    projs = info['projs']
    out['proj_desc'] = cell([p['desc'] for p in projs])
    out['proj_kind'] = row([int(p['kind']) for p in projs])
    out['proj_active'] = row([bool(p['active']) for p in projs])
    out['proj_col_names'] = cell([cell(list(p['data']['col_names']))
                                  for p in projs])
    out['proj_data'] = cell([np.atleast_2d(np.asarray(p['data']['data'],
                                                      np.float64))
                             for p in projs])
    return out


def buffer_bounds(raw):
    """Start of every stored buffer and skip, from the first sample."""
    out, base = [], 0
    for extra, first, last in zip(raw._raw_extras, raw._first_samps,
                                  raw._last_samps):
        out.extend(int(b) - first + base for b in extra['bounds'][:-1])
        base += int(last - first + 1)
    return np.array(out + [base])


def default_sel(raw):
    """A few scattered channels, unsorted, and a span cut inside buffers."""
    names = raw.info['ch_names']
    n = len(names)
    picks = [names.index(LONG)] if LONG in names else []
    picks += [i for i in (n - 2, 1, n // 2) if i not in picks]
    b = buffer_bounds(raw)
    nbuf = len(b) - 1
    k1, k2 = (1, nbuf - 2) if nbuf >= 4 else (0, nbuf - 1)
    start = b[k1] + (b[k1 + 1] - b[k1]) // 3
    stop = b[k2] + max(1, 2 * (b[k2 + 1] - b[k2]) // 3)
    return picks, int(start), int(stop)


def raw_vars(fname, sel=None):
    raw = mne.io.read_raw_fif(fname, allow_maxshield=True, preload=False,
                              verbose='error')
    out = info_vars(raw.info)
    out['fif'] = os.path.basename(fname)
    out['first_samp'] = float(raw.first_samp)
    out['last_samp'] = float(raw.last_samp)
    out['times'] = row(raw.times)
    if raw.info['nchan'] * raw.n_times * 8 <= DATA_LIMIT:
        out['data'] = raw.get_data()
    picks, start, stop = sel or default_sel(raw)
    out['sel_picks'] = row(np.asarray(picks) + 1)
    out['sel_start'] = float(start)
    out['sel_stop'] = float(stop)
    out['sel_data'] = raw.get_data(picks=picks, start=start, stop=stop)
    return out, raw


def evoked_vars(fname):
    evs = mne.read_evokeds(fname, baseline=None, proj=False, verbose='error')
    out = info_vars(evs[0].info)
    out['fif'] = os.path.basename(fname)
    out['nsets'] = float(len(evs))
    out['ev_comment'] = cell([e.comment for e in evs])
    out['ev_nave'] = row([e.nave for e in evs])
    out['ev_kind'] = cell([e.kind for e in evs])
    out['ev_first'] = row([e.first for e in evs])
    out['ev_last'] = row([e.last for e in evs])
    out['ev_times'] = cell([row(e.times) for e in evs])
    out['ev_data'] = cell([np.asarray(e.data, np.float64) for e in evs])
    # Each set asked for by its comment and kind: the one set MNE gives, or
    # an error when the comment and kind name none or several.
    ok, data = [], []
    for e in evs:
        try:
            one = mne.read_evokeds(fname, condition=e.comment, kind=e.kind,
                                   baseline=None, proj=False, verbose='error')
            ok.append(1.0)
            data.append(np.asarray(one.data, np.float64))
        except ValueError:
            ok.append(0.0)
            data.append(np.zeros((0, 0)))
    out['cond_ok'] = row(ok)
    out['cond_data'] = cell(data)
    # Baselines: from the start to 0 (or to the end when the times start
    # at 0), the whole set, and one of a few samples off the time grid.
    t = evs[0].times
    bases = [(None, 0) if t[0] < 0 else (None, None), (None, None)]
    if len(t) >= 10:
        bases.append((float(t[1]) + 0.3 / evs[0].info['sfreq'], float(t[9])))
    out['bl_args'] = np.array([[np.nan if v is None else v for v in b] for b in bases])
    bl = []
    for b in bases:
        try:
            got = mne.read_evokeds(fname, baseline=b, proj=False, verbose='error')
            bl.append(cell([np.asarray(e.data, np.float64) for e in got]))
        except ValueError:                  # a baseline outside a set's times
            bl.append(np.zeros((0, 0)))
    out['bl_data'] = cell(bl)
    return out, evs


def tree_vars(fname):
    """MNE's tag directory and its block tree (pre-order, without the root)."""
    fid, tree, directory = fiff_open(fname)
    fid.close()
    blocks = []

    def visit(node):
        for child in node['children']:
            blocks.append((child['block'], child['nent'], child['nchild']))
            visit(child)
    visit(tree)
    # A stored directory's entries hold no next field (MNE puts the
    # position there): the headers' own, read where the entries point.
    opener = gzip.open if fname.endswith('.gz') else open
    with opener(fname, 'rb') as f:
        b = f.read()
    d = dict(dir_pos=row([e.pos for e in directory]),
             dir_kind=row([e.kind for e in directory]),
             dir_type=row([e.type for e in directory]),
             dir_size=row([e.size for e in directory]),
             dir_next=row([struct.unpack('>i', b[e.pos + 12:e.pos + 16])[0]
                           for e in directory]))
    for i, key in enumerate(('tree_block', 'tree_nent', 'tree_nchild')):
        d[key] = row([b[i] for b in blocks])
    return d


def samples_dir():
    """The folder of real recordings: $QEL_SAMPLES_DIR, else
    ../shared/fiff-samples beside the repository."""
    here = os.path.dirname(os.path.abspath(__file__))
    return os.path.abspath(os.environ.get('QEL_SAMPLES_DIR') or os.path.join(
        os.path.dirname(os.path.dirname(here)), '..', 'shared', 'fiff-samples'))


def savemat(path, d):
    scipy.io.savemat(path, d, do_compression=False, oned_as='row')


# ---------------------------------------------------------------- cases

def main():
    t0 = time.time()
    mne.set_log_level('ERROR')
    outdir = os.path.abspath(sys.argv[1])
    os.makedirs(outdir, exist_ok=True)
    rng = np.random.RandomState(SEED)
    manifest = []
    timing = []

    def done(name, kind, rel, d):
        fif = rel if os.path.isabs(rel) else os.path.join(outdir, rel)
        d.update(tree_vars(fif))
        savemat(os.path.join(outdir, name + '.mat'), d)
        manifest.append('%s %s %s' % (name, kind, rel))
        timing.append('%s %.2fs' % (name, time.time() - t0))

    def path(rel):
        return os.path.join(outdir, rel)

    # Three sample formats, 1802 samples in buffers of 301 (the last 297).
    for fmt in ('short', 'int', 'single'):
        name = 'raw_' + fmt
        raw = make_raw(rng, fmt, 1802, 12345)
        save(raw, path(name + '.fif'), fmt, buffer_size_sec=0.5)
        check_long_names(path(name + '.fif'), [LONG, BADS[1]])
        d, back = raw_vars(path(name + '.fif'))
        assert back.orig_format == fmt, (name, back.orig_format)
        assert [p['active'] for p in back.info['projs']] == [True, False]
        done(name, 'raw', name + '.fif', d)
        if fmt == 'short':
            short_file, short_data = path(name + '.fif'), d['data']

    # Gzip copy of the 16-bit file (fixed header, no name, no time).
    name = 'raw_gz'
    with open(short_file, 'rb') as src, \
            gzip.GzipFile(path(name + '.fif.gz'), 'wb', mtime=0) as dst:
        dst.write(src.read())
    d, _ = raw_vars(path(name + '.fif.gz'))
    assert np.array_equal(d['data'], short_data)
    done(name, 'raw', name + '.fif.gz', d)

    # Tag chains that jump: the projector block of the 16-bit file moved past
    # its last tag and reached by next fields (MNE takes it into the
    # measurement info), with and without a stored directory; and a chain
    # whose last tag (next -1) is followed by bytes it never reaches: a
    # whole projector block and a part of a tag header.
    stray = open(short_file, 'rb').read()
    ptags = read_tags(stray)
    p0 = next(t[0] for t in ptags if t[1] == FIFF.FIFF_BLOCK_START and struct.unpack(
        '>i', stray[t[0] + 16:t[0] + 20])[0] == FIFF.FIFFB_PROJ)
    p1 = next(t[0] + 36 for t in ptags if t[0] > p0 and t[1] == FIFF.FIFF_BLOCK_END)
    for name, kw in (('raw_jump', {}), ('raw_jump_dir', dict(stored_dir=True)),
                     ('raw_chain_end', dict(tail=stray[p0:p1] + b'\0\0\0\x68\0\0'))):
        if name == 'raw_chain_end':
            with open(short_file, 'rb') as f:
                b = f.read()
            with open(path(name + '.fif'), 'wb') as f:
                f.write(b + kw['tail'])
        else:
            jump_file(short_file, path(name + '.fif'), **kw)
        d, back = raw_vars(path(name + '.fif'))
        assert np.array_equal(d['data'], short_data)
        assert [p['active'] for p in back.info['projs']] == [True, False], name
        done(name, 'raw', name + '.fif', d)

    # NULs inside name lists, which MNE-Python keeps as part of the names:
    # one in the first bad channel (which then names no channel, and the
    # second is still bad) and in the first column name of the first
    # projector.  Not a manifest case (a .mat file cannot hold a NUL):
    # test_reader checks these two lists.
    name = 'raw_nul_names'
    b = bytearray(open(short_file, 'rb').read())
    hit = set()
    for pos, kind, _, size, _ in read_tags(bytes(b)):
        if kind in (FIFF.FIFF_MNE_CH_NAME_LIST, FIFF.FIFF_PROJ_ITEM_CH_NAME_LIST) and kind not in hit:
            hit.add(kind)
            b[pos + 16 + 3] = 0
    assert len(hit) == 2, hit
    with open(path(name + '.fif'), 'wb') as f:
        f.write(bytes(b))
    back = mne.io.read_raw_fif(path(name + '.fif'))
    assert back.info['bads'] == BADS[1:], back.info['bads']
    assert back.info['projs'][0]['data']['col_names'][0] == 'MEG\x000113', back.info['projs'][0]
    assert CHANNELS[0][0] == 'MEG 0113'

    # A set split over three files: 32 channels x 20 s, 32-bit, 1 kHz.  The
    # selection starts in the first part and ends in the last.
    name = 'raw_split'
    ch32 = [('MEG %04d' % (111 + i), 'grad' if i % 3 else 'mag',
             3012 if i % 3 else 3024) for i in range(30)]
    ch32 += [('EEG 001', 'eeg', None), ('STI 014', 'stim', None)]
    raw = make_raw(rng, 'int', 20000, 5000, channels=ch32, sfreq=1000.0,
                   extras=False)
    for old in ('-1', '-2', '-3'):
        if os.path.exists(path(name + old + '.fif')):
            os.remove(path(name + old + '.fif'))
    save(raw, path(name + '.fif'), 'int', buffer_size_sec=0.25,
         split_size='2MB')
    parts = [p for p in ('', '-1', '-2', '-3')
             if os.path.exists(path(name + p + '.fif'))]
    assert parts == ['', '-1', '-2'], parts
    d, back = raw_vars(path(name + '.fif'), ([31, 3, 0, 17], 1234, 18765))
    assert len(back._filenames) == 3
    done(name, 'raw', name + '.fif', d)

    # Data-skip tags inside the raw block.
    name = 'raw_skip'
    layout = write_skip_file(rng, path(name + '.fif'))
    d, back = raw_vars(path(name + '.fif'))
    assert back.first_samp == 777 + 2 * 120, back.first_samp
    zero = ~np.any(d['data'] != 0, axis=0)
    want = np.zeros(d['data'].shape[1], bool)
    want[240:360] = True             # skip of 1 x the next buffer (120)
    want[517:667] = True             # skip of 3 x the next buffer (50)
    assert np.array_equal(zero, want), np.nonzero(zero != want)
    assert d['data'].shape[1] == sum(x for x in layout if not isinstance(
        x, tuple)) + 120 + 150
    done(name, 'raw', name + '.fif', d)

    # MaxShield-style: MNE writes FIFFB_IAS_RAW_DATA when info['maxshield'].
    name = 'raw_ias'
    raw = make_raw(rng, 'short', 900, 2400)
    with raw.info._unlock():
        raw.info['maxshield'] = True
    save(raw, path(name + '.fif'), 'short', buffer_size_sec=0.4)
    check_block(path(name + '.fif'), FIFF.FIFFB_IAS_RAW_DATA,
                FIFF.FIFFB_RAW_DATA)
    d, back = raw_vars(path(name + '.fif'))
    assert back.info['maxshield']
    done(name, 'raw', name + '.fif', d)

    # One sample per data tag: 32 channels at 5 kHz, 3 s.
    name = 'raw_onesamp'
    raw = make_raw(rng, 'single', 15000, 0, channels=ch32, sfreq=5000.0,
                   extras=False)
    save(raw, path(name + '.fif'), 'single', buffer_size_sec=1 / 5000.0)
    fid, _, directory = fiff_open(path(name + '.fif'))
    fid.close()
    assert sum(e.kind == FIFF.FIFF_DATA_BUFFER for e in directory) == 15000
    d, _ = raw_vars(path(name + '.fif'), ([0, 31, 7], 4321, 12345))
    done(name, 'raw', name + '.fif', d)

    # Data buffers above 64 KB, the size from which the reader steps over
    # tags by their headers: 80 channels x 1000 float samples (320 KB), the
    # last buffer shorter.
    name = 'raw_big'
    ch80 = [('MEG %04d' % (211 + i), 'grad' if i % 3 else 'mag',
             3012 if i % 3 else 3024) for i in range(80)]
    raw = make_raw(rng, 'single', 3500, 100, channels=ch80, sfreq=1000.0,
                   extras=False)
    save(raw, path(name + '.fif'), 'single', buffer_size_sec=1.0)
    d, _ = raw_vars(path(name + '.fif'), ([79, 0, 41], 999, 3001))
    done(name, 'raw', name + '.fif', d)

    # Two evoked sets of different length, kind and nave.
    name = 'evoked-ave'
    info = make_info(rng)
    n1, n2 = 301, 180
    e1 = mne.EvokedArray(rng.standard_normal((len(CHANNELS), n1)) * 1e-12,
                         info, tmin=-0.1, nave=37, kind='average',
                         comment='tone left', verbose='error')
    add_extras(e1, rng)
    e2 = mne.EvokedArray(rng.standard_normal((len(CHANNELS), n2)) * 1e-13,
                         e1.info, tmin=0.0533, nave=12,
                         kind='standard_error', comment='tone right',
                         verbose='error')
    mne.write_evokeds(path(name + '.fif'), [e1, e2], overwrite=True,
                      on_mismatch='ignore', verbose='error')
    d, evs = evoked_vars(path(name + '.fif'))
    assert [e.kind for e in evs] == ['average', 'standard_error']
    done(name, 'evoked', name + '.fif', d)

    # Per-channel epochs as doubles, and one sample long.  (With one channel
    # the one epoch tag is read as a matrix, by MNE too.)
    for name, nchan, n in (('evoked_double-ave', 5, 9), ('evoked_double1-ave', 2, 1)):
        write_double_epochs(rng, path(name + '.fif'), nchan, n)
        d, evs = evoked_vars(path(name + '.fif'))
        assert evs[0].data.shape == (nchan, n), evs[0].data.shape
        done(name, 'evoked', name + '.fif', d)

    # Recordings from the samples folder: only the .mat is written here.
    samples = samples_dir()
    if os.path.isdir(samples):
        for f in sorted(os.listdir(samples)):
            if not f.endswith('.fif'):
                continue
            src = os.path.join(samples, f)
            name = 'real_' + f[:-4]
            if f.endswith('-ave.fif'):
                d, _ = evoked_vars(src)
                done(name, 'evoked', src, d)
            else:
                d, _ = raw_vars(src)
                done(name, 'raw', src, d)
    else:
        print('no samples folder at %s: recordings skipped' % samples)

    with open(path('manifest.txt'), 'w') as m:
        m.write(''.join(line + '\n' for line in manifest))
    print('MNE %s: %d cases in %s (%.1f s)' % (
        mne.__version__, len(manifest), outdir, time.time() - t0))
    print('  ' + ', '.join(timing))


if __name__ == '__main__':
    main()
