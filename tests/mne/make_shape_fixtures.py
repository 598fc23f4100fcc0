#!/usr/bin/python3
"""Write FIFF files of many shapes with MNE-Python and save what MNE reads.

Usage: make_shape_fixtures.py OUTDIR

Where make_reader_fixtures.py has one file per feature, these cases cross
the dimensions that interact: channel counts (1, 2, 3, 306, 400 with long
names), buffer lengths (one sample, a few, just under, at and over 64 KB,
over 4 MB), buffer counts (1, 2, many, the last shorter), sample formats
(16-bit, 32-bit, float, double), split sets (1, 2 and 4 parts, small and
large buffers, references by name or by part number only, a data skip at a
part boundary, MaxShield), runs of large buffers that change size or are
followed by a block, and evoked files with one channel, one time point and
many sets.

Each case NAME gets OUTDIR/NAME.fif (split sets also NAME-1.fif, ...; the
compressed set NAME.fif.gz, NAME.fif-1.gz, ...) and OUTDIR/NAME.mat; OUTDIR/manifest.txt has one line per case, NAME KIND FILE
(KIND raw or evoked).  Every .mat holds the variables of
make_reader_fixtures.py's info_vars (fif, sfreq, nchan, ch_*, bads, dig_*,
dev_head_t, proj_*, meas_date, highpass, lowpass, line_freq), and:

  dir_pos dir_kind dir_type dir_size tree_block tree_nent tree_nchild
                 MNE's tag directory and block tree of NAME.fif (as in
                 make_reader_fixtures.py)
  dir_block      1 x ntags: the 1-based pre-order index of the block each
                 tag lies in (0 outside every block), from MNE's tree; a
                 block's start (104) and end (105) tags lie in the block
                 they open and close
  parts          cell of the part files' base names (1 x 1 unless split)
  gz             1 for a compressed set (absent otherwise)
  part_tree      cell, per part, of structs with the dir_* / tree_* /
                 dir_block fields of that part
Raw cases add:
  first_samp last_samp
  data times     get_data() of the whole set and its times
  part_nsamp     1 x nparts: the samples MNE reads from each part
  part_first_samp   1 x nparts: the first sample of each part (what MNE
                 gives as first_samp when it reads from that part on)
  sel_picks      cell of 1-based channel index rows
  sel_start sel_stop   rows; sel_data: cell of
                 get_data(picks=sel_picks{k} - 1, start, stop)
  tsel_picks     cell of picks by type or group ('all', 'data', 'meg',
                 'mag', 'grad', 'eeg', 'stim', 'misc'; those the file has)
  tsel_tmin tsel_tmax  rows of seconds, NaN for none; tsel_data,
                 tsel_times, tsel_names: cells of
                 get_data(picks, tmin=, tmax=, return_times=True) and the
                 names of the channels picked
  cut_pos cut_nsamp    rows: lengths at which the first part is cut (tag
                 boundaries inside the raw block and after it, and inside a
                 buffer or its header) and the samples of the complete
                 buffers before each cut (a skip counts with the buffer
                 after it)
  cut_follow     row, 1 where the cut keeps the reference to the next
                 part: by name the whole set is then read
  cut_last_pos cut_last_nsamp   the same for the last part of a split set,
                 counted over the whole set (0x0 for a single file)
Evoked cases add nsets, ev_comment, ev_kind, ev_nave, ev_first, ev_last,
ev_times, ev_data as make_reader_fixtures.py's evoked_vars.
"""
import os
import re
import sys
import time

import numpy as np

import mne
from mne.io.constants import FIFF
from mne.io import write as fw
from mne.io.meas_info import write_meas_info
from mne.io.open import fiff_open
from mne.io.pick import _picks_to_idx

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_reader_fixtures as rf  # noqa: E402

SEED = 20261223
BIG = 65536          # tags above this size are stepped over by the walk
WMAX = 4194304       # the walk's largest window

# Cases at make_reader_fixtures' rate, which float32 does not hold: spans
# in seconds then fall between samples.  The others run at 1 kHz.
SFREQ_OF = dict(c2_int_few=rf.SFREQ, c306_short_few=rf.SFREQ,
                c1_double_over64k=rf.SFREQ, c400_long_short_b1=rf.SFREQ,
                split4_c2_int_small=rf.SFREQ, split2_c2_short_skip=rf.SFREQ)
TYPE_OF = dict(short=FIFF.FIFFT_DAU_PACK16, int=FIFF.FIFFT_INT,
               single=FIFF.FIFFT_FLOAT, double=FIFF.FIFFT_DOUBLE)
WIDTH = dict(short=2, int=4, single=4, double=8)


# ---------------------------------------------------------------- channels

def channels(n, long_names=False):
    """n channels: MEG triplets (grad, grad, mag); up to 3, an EEG and a
    stim channel among them."""
    few = {1: [('MEG 0111', 'mag', 3022)],
           2: [('MEG 0113', 'grad', 3012), ('EEG 001', 'eeg', None)],
           3: [('MEG 0113', 'grad', 3012), ('MEG 0111', 'mag', 3022),
               ('STI 014', 'stim', None)]}
    if n in few:
        return [(('%s_WITH_A_LONG_NAME' % c[0]) if long_names else c[0],
                 c[1], c[2]) for c in few[n]]
    out = []
    for i in range(n):
        trip, j = divmod(i, 3)
        if long_names:
            # Equal in their first 15 characters: the records get stand-ins.
            name = 'MEG_SENSOR_LONGNAME_%03d%d' % (trip, j + 1)
        else:
            name = 'MEG %03d%d' % (trip + 11, j + 1)
        out.append((name, 'mag', 3022) if j == 2 else (name, 'grad', 3012))
    return out


def sample_values(rng, nchan, n, fmt):
    """make_reader_fixtures' extreme samples; doubles of full precision."""
    if fmt == 'double':
        v = rng.standard_normal((nchan, n)) * 10.0 ** rng.randint(
            -12, 13, (nchan, 1))
        v[:, 0] = [(-0.0, 1e-300, 1.5e300, -1.0 / 3)[i % 4]
                   for i in range(nchan)]
        return v
    return rf.sample_values(rng, nchan, max(n, 2), fmt)[:, :n]


def make_raw(rng, fmt, n, first_samp, chans, sfreq=1000.0, extras=True):
    info = rf.make_info(rng, chans, sfreq)
    if fmt in ('single', 'double'):   # the writer resets range to 1
        with info._unlock():
            for ch in info['chs']:
                ch['range'] = 1.0
    cals = np.array([ch['range'] * ch['cal'] for ch in info['chs']])
    ints = sample_values(rng, len(cals), n, fmt)
    if fmt == 'double':
        data = ints * cals[:, None]
    else:
        data = rf.exact_samples(ints, cals, fmt)
    raw = mne.io.RawArray(data, info, first_samp=first_samp, verbose='error')
    raw.set_meas_date(rf.MEAS_DATE)
    if extras:
        add_extras(raw, rng)
    return raw


def add_extras(inst, rng):
    """Bads (the last channel, and the first when there are more) and one
    projector over every channel, so renaming and sizes of one meet."""
    names = inst.info['ch_names']
    vec = rng.standard_normal((1, len(names)))
    proj = mne.Projection(
        data=dict(nrow=1, ncol=len(names), row_names=None,
                  col_names=list(names), data=vec),
        kind=FIFF.FIFFV_PROJ_ITEM_FIELD, desc='all channels', active=False,
        explained_var=None)
    with inst.info._unlock():
        inst.info['projs'] = [proj]
        inst.info['bads'] = [names[-1]] + ([names[0]] if len(names) > 2
                                           else [])


def save(raw, fname, fmt, bufsamp, split_size='2GB'):
    raw.save(fname, fmt=fmt, overwrite=True, verbose='error',
             buffer_size_sec=bufsamp / raw.info['sfreq'],
             split_size=split_size)


def clean(outdir, name):
    """Remove NAME.fif and its parts NAME-k.fif."""
    part = re.compile(re.escape(name) + r'(-\d+)?\.fif$')
    for f in os.listdir(outdir):
        if part.match(f):
            os.remove(os.path.join(outdir, f))


# ---------------------------------------------------------------- rewrites

def drop_ref_names(fname):
    """Turn the file-name tag of the next-file reference into a NOP, byte
    for byte: the reference then gives the next part by number only."""
    fid, tree, directory = fiff_open(fname)
    fid.close()
    refs = rf.dir_tree_find(tree, FIFF.FIFFB_REF)
    with open(fname, 'r+b') as f:
        done = 0
        for node in refs:
            ents = node['directory']
            roles = [e for e in ents if e.kind == FIFF.FIFF_REF_ROLE]
            f.seek(roles[0].pos + 16)
            role = int(np.frombuffer(f.read(4), '>i4')[0])
            if role != FIFF.FIFFV_ROLE_NEXT_FILE:
                continue
            for e in ents:
                if e.kind == FIFF.FIFF_REF_FILE_NAME:
                    f.seek(e.pos)
                    f.write(np.array(FIFF.FIFF_NOP, '>i4').tobytes())
                    done += 1
    return done


def write_layout_file(rng, fname, fmt, layout, first_samp, chans,
                      sfreq=1000.0):
    """A raw file written tag by tag.  Layout items: a buffer length (of
    samples of fmt), (FMT, length) for a buffer of another format,
    ('skip', n), or ('block',), a reference block of role "previous file"
    (which readers pass over) inside the raw block.  Ranges are kept as
    make_info sets them unless fmt is a float format.  first_samp None
    writes no first-sample tag."""
    raw = make_raw(rng, fmt, 2, 0, chans, sfreq, extras=False)
    info = raw.info
    writers = dict(
        short=lambda f, v: fw.write_dau_pack16(f, FIFF.FIFF_DATA_BUFFER,
                                               v.astype(np.int16)),
        # write_int writes the array as it lies: samples first.
        int=lambda f, v: fw.write_int(f, FIFF.FIFF_DATA_BUFFER,
                                      v.T.astype(np.int32)),
        single=lambda f, v: fw.write_float(f, FIFF.FIFF_DATA_BUFFER, v),
        double=lambda f, v: fw.write_double(f, FIFF.FIFF_DATA_BUFFER, v))
    with fw.start_and_end_file(fname) as fid:
        fw.start_block(fid, FIFF.FIFFB_MEAS)
        fw.write_id(fid, FIFF.FIFF_BLOCK_ID)
        write_meas_info(fid, info, data_type=TYPE_OF[fmt],
                        reset_range=fmt in ('single', 'double'))
        fw.start_block(fid, FIFF.FIFFB_RAW_DATA)
        if first_samp is not None:
            fw.write_int(fid, FIFF.FIFF_FIRST_SAMPLE, first_samp)
        for item in layout:
            if isinstance(item, tuple) and item[0] == 'skip':
                fw.write_int(fid, FIFF.FIFF_DATA_SKIP, item[1])
            elif isinstance(item, tuple) and item[0] == 'block':
                fw.start_block(fid, FIFF.FIFFB_REF)
                fw.write_int(fid, FIFF.FIFF_REF_ROLE,
                             FIFF.FIFFV_ROLE_PREV_FILE)
                fw.write_int(fid, FIFF.FIFF_REF_FILE_NUM, 7)
                fw.end_block(fid, FIFF.FIFFB_REF)
            else:
                f, n = item if isinstance(item, tuple) else (fmt, item)
                v = sample_values(rng, len(chans), n, f)
                v[v == 0] = 1.0     # skipped spans are the only zeros
                writers[f](fid, v)
        fw.end_block(fid, FIFF.FIFFB_RAW_DATA)
        fw.end_block(fid, FIFF.FIFFB_MEAS)


# ---------------------------------------------------------------- readers

def block_of_tags(fname):
    """rf.tree_vars plus dir_block: each tag's block, from MNE's tree for
    the tags MNE files under a block, and for the start and end tags the
    block they open and close."""
    d = rf.tree_vars(fname)
    fid, tree, directory = fiff_open(fname)
    fid.close()
    owner = {}
    count = [0]

    def visit(node, idx):
        for e in node['directory'] or []:
            owner[e.pos] = idx
        for child in node['children']:
            count[0] += 1
            visit(child, count[0])
    visit(tree, 0)
    # Start and end tags: a start opens the next block in file order, an
    # end closes the innermost open one.
    stack, nb, out = [0], 0, []
    for e in directory:
        if e.kind == FIFF.FIFF_BLOCK_START:
            nb += 1
            stack.append(nb)
            out.append(nb)
        elif e.kind == FIFF.FIFF_BLOCK_END:
            out.append(stack.pop() if len(stack) > 1 else 0)
        else:
            assert owner[e.pos] == stack[-1], (fname, e.pos)
            out.append(owner[e.pos])
    assert nb == count[0], fname
    d['dir_block'] = rf.row(out)
    return d


def raw_parts(raw):
    """Per part: base name, samples, and the entries (pos, size; None for a
    skip) with their 0-based sample bounds over the whole set."""
    parts, base = [], 0
    for fname, extra, first, last in zip(raw._filenames, raw._raw_extras,
                                         raw._first_samps, raw._last_samps):
        b = np.asarray(extra['bounds']) - first + base
        ents = [None if e is None else (e.pos, e.size) for e in extra['ent']]
        parts.append(dict(fname=fname, nsamp=int(last - first + 1),
                          bounds=b, ents=ents, next=False))
        base += int(last - first + 1)
    for p in parts[:-1]:
        p['next'] = True
    return parts


def block_ends(fname, kinds):
    """The byte after the end tag of each block of the given kinds."""
    fid, _, directory = fiff_open(fname)
    out = []
    with fid:
        stack = []
        for e in directory:
            if e.kind == FIFF.FIFF_BLOCK_START:
                fid.seek(e.pos + 16)
                stack.append(int(np.frombuffer(fid.read(4), '>i4')[0]))
            elif e.kind == FIFF.FIFF_BLOCK_END:
                if stack.pop() in kinds:
                    out.append(e.pos + 16 + e.size)
    return out


def cut_cases(part, dense=0):
    """Cut lengths of one part file and the samples before each cut.

    Tag boundaries: after the first buffer, after the last one (before the
    tag that follows it: the end of the raw block, or a split's reference
    block), after the raw block's end tag (the measurement block is still
    open); inside a tag: the middle of the last buffer's data, the header
    of the second buffer.  dense = k adds, for every k-th buffer, its end,
    its middle and a byte inside the header of the tag after it."""
    ents, b = part['ents'], part['bounds']
    bufs = [i for i, e in enumerate(ents) if e is not None]
    ends = {i: ents[i][0] + 16 + ents[i][1] for i in bufs}
    raw_end = block_ends(part['fname'], (FIFF.FIFFB_RAW_DATA,
                                         FIFF.FIFFB_IAS_RAW_DATA))
    cuts = [ends[bufs[0]], ends[bufs[-1]], raw_end[0]]
    if ents[bufs[-1]][1] >= 2:
        cuts.append(ents[bufs[-1]][0] + 16 + ents[bufs[-1]][1] // 2)
    if len(bufs) >= 2:
        cuts.append(ents[bufs[1]][0] + 9)
    if dense:
        for i in bufs[::dense]:
            cuts += [ends[i], ends[i] - 1 - ents[i][1] // 2, ends[i] + 9]
    # A split part's reference blocks lie inside its raw block, the one to
    # the next part last.
    refs = block_ends(part['fname'], (FIFF.FIFFB_REF,))
    out_pos, out_n, out_follow = [], [], []
    for c in sorted(set(cuts)):
        j = next((i for i in bufs if ends[i] > c), len(ents))
        if j > 0 and j < len(ents) and ents[j - 1] is None:
            j -= 1               # a skip goes with the buffer after it
        n = int(b[j])
        if n - int(b[0]) > 0:
            out_pos.append(c)
            out_n.append(n)
            out_follow.append(part['next'] and c >= refs[-1])
    return out_pos, out_n, out_follow


def default_sels(raw, parts):
    """Selections: size-one picks and spans (the last sample of the last
    channel, a middle one of the first), one whole buffer from boundary to
    boundary, a span across a buffer boundary with the channels reversed,
    and across every part boundary.  (MNE refuses an empty span.)"""
    nchan, n = raw.info['nchan'], raw.n_times
    b = np.concatenate([p['bounds'][:-1] for p in parts] + [[n]])
    k = (len(b) - 1) // 2
    sels = [([nchan - 1], n - 1, n), ([0], n // 2, n // 2 + 1),
            (sorted({0, nchan // 2, nchan - 1}), int(b[k]), int(b[k + 1])),
            (list(range(nchan))[::-1], max(0, int(b[k]) - 1),
             min(n, int(b[k]) + 1))]
    acc = 0
    for p in parts[:-1]:
        acc += p['nsamp']
        sels.append((list(range(nchan)), acc - 1, acc + 1))
        sels.append(([nchan - 1], acc, acc + 1))
    return sels


def type_sels(raw, parts):
    """Picks by type or group, each with its own span in seconds: up to
    the first buffer boundary, one buffer from boundary to boundary (times
    that sfreq does not hold exactly), the last sample on, five samples from
    a third of the recording.  Picks MNE refuses for a file (no such
    channels) are left out."""
    n, sfreq = raw.n_times, raw.info['sfreq']
    b = np.concatenate([p['bounds'][:-1] for p in parts] + [[n]])
    k = (len(b) - 1) // 2
    spans = [(None, b[1] / sfreq), (b[k] / sfreq, b[k + 1] / sfreq),
             ((n - 1) / sfreq, None), (n / 3 / sfreq, (n / 3 + 5) / sfreq)]
    out = []
    for i, p in enumerate(('all', 'data', 'meg', 'mag', 'grad', 'eeg', 'stim',
                           'misc')):
        tmin, tmax = spans[i % len(spans)]
        try:
            data, times = raw.get_data(picks=p, tmin=tmin, tmax=tmax,
                                       return_times=True)
        except ValueError:
            continue
        idx = _picks_to_idx(raw.info, p, 'all', exclude=())
        out.append((p, tmin, tmax, [raw.ch_names[j] for j in idx], data,
                    times))
    return out


def raw_vars(fname, sels=None, dense=0):
    raw = mne.io.read_raw_fif(fname, allow_maxshield=True, preload=False,
                              verbose='error')
    out = rf.info_vars(raw.info)
    parts = raw_parts(raw)
    out['fif'] = os.path.basename(fname)
    out['first_samp'] = float(raw.first_samp)
    out['last_samp'] = float(raw.last_samp)
    out['times'] = rf.row(raw.times)
    out['data'] = raw.get_data()
    out['part_nsamp'] = rf.row([p['nsamp'] for p in parts])
    out['part_first_samp'] = rf.row(raw._first_samps)
    sels = (sels or []) + default_sels(raw, parts)
    out['sel_picks'] = rf.cell([rf.row(np.asarray(p) + 1) for p, _, _ in sels])
    out['sel_start'] = rf.row([s for _, s, _ in sels])
    out['sel_stop'] = rf.row([e for _, _, e in sels])
    out['sel_data'] = rf.cell([raw.get_data(picks=p, start=s, stop=e)
                               for p, s, e in sels])
    ts = type_sels(raw, parts)
    nan = float('nan')
    out['tsel_picks'] = rf.cell([t[0] for t in ts])
    out['tsel_tmin'] = rf.row([nan if t[1] is None else t[1] for t in ts])
    out['tsel_tmax'] = rf.row([nan if t[2] is None else t[2] for t in ts])
    out['tsel_names'] = rf.cell([rf.cell(t[3]) for t in ts])
    out['tsel_data'] = rf.cell([t[4] for t in ts])
    out['tsel_times'] = rf.cell([rf.row(t[5]) for t in ts])
    for key, part in (('cut', parts[0]), ('cut_last', parts[-1])):
        if key == 'cut_last' and len(parts) == 1:
            out['cut_last_pos'] = np.zeros((0, 0))
            out['cut_last_nsamp'] = np.zeros((0, 0))
            continue
        pos, n, follow = cut_cases(part, dense)
        out[key + '_pos'] = rf.row(pos)
        out[key + '_nsamp'] = rf.row(n)
        if key == 'cut':
            out['cut_follow'] = rf.row(follow)
    out['parts'] = rf.cell([os.path.basename(p['fname']) for p in parts])
    out['part_tree'] = rf.cell([block_of_tags(p['fname']) for p in parts])
    return out, raw, parts


# ---------------------------------------------------------------- cases

def main():
    t0 = time.time()
    mne.set_log_level('ERROR')
    outdir = os.path.abspath(sys.argv[1])
    os.makedirs(outdir, exist_ok=True)
    rng = np.random.RandomState(SEED)
    manifest, timing = [], []

    def path(rel):
        return os.path.join(outdir, rel)

    def done(name, kind, d, fif=None):
        fif = fif or name + '.fif'
        d.update(block_of_tags(path(fif)))
        if 'parts' not in d:
            d['parts'] = rf.cell([fif])
            d['part_tree'] = rf.cell([block_of_tags(path(fif))])
        rf.savemat(path(name + '.mat'), d)
        manifest.append('%s %s %s' % (name, kind, fif))
        timing.append('%s %.1fs' % (name, time.time() - t0))

    def buf_tags(name):
        fid, _, directory = fiff_open(path(name))
        fid.close()
        return [e.size for e in directory if e.kind == FIFF.FIFF_DATA_BUFFER]

    # ---- single files: channels x buffer length x buffer count x format.
    # (name, channels, long names, fmt, samples, buffer, first_samp, extras)
    single = [
        ('c1_short_b1', 1, False, 'short', 9, 1, 0, True),
        ('c1_double_n1', 1, False, 'double', 1, 1, 4, True),
        ('c1_short_b1_many', 1, False, 'short', 25000, 1, 0, False),
        ('c1_long_int_few', 1, True, 'int', 9, 4, 2, True),
        ('c1_single_at64k', 1, False, 'single', 2 * 16384 + 7, 16384, 0,
         False),
        ('c1_double_over64k', 1, False, 'double', 3 * 8193 + 5, 8193, 11,
         True),
        ('c2_short_under64k', 2, False, 'short', 2 * 16383 + 1, 16383, 0,
         False),
        ('c2_int_few', 2, False, 'int', 11, 3, 100, True),
        ('c3_int_over64k_one', 3, False, 'int', 5462, 5462, 7, True),
        ('c3_double_two', 3, False, 'double', 7, 4, 0, True),
        ('c306_short_few', 306, False, 'short', 20, 3, 30, True),
        ('c306_int_over64k', 306, False, 'int', 30 * 54 + 10, 54, 0, False),
        ('c306_double_under64k', 306, False, 'double', 10 * 26 + 25, 26, 1,
         False),
        # Buffers just under 64 KB over more than the walk's largest window.
        ('c306_short_under64k_many', 306, False, 'short', 70 * 107, 107, 0,
         False),
        ('c306_single_over4m', 306, False, 'single', 2 * 3500 + 100, 3500,
         5, False),
        ('c400_long_double_over64k', 400, True, 'double', 6 * 21 + 5, 21, 0,
         True),
        ('c400_long_short_b1', 400, True, 'short', 40, 1, 9, True),
        ('c400_long_single_over4m', 400, True, 'single', 2701, 2700, 0,
         False),
    ]
    for name, nch, long_names, fmt, n, buf, fs, extras in single:
        raw = make_raw(rng, fmt, n, fs, channels(nch, long_names),
                       sfreq=SFREQ_OF.get(name, 1000.0), extras=extras)
        clean(outdir, name)
        save(raw, path(name + '.fif'), fmt, buf)
        sizes = buf_tags(name + '.fif')
        assert sizes[0] == nch * buf * WIDTH[fmt], (name, sizes[0])
        assert len(sizes) == -(-n // buf), (name, len(sizes))
        if long_names:
            rf.check_long_names(path(name + '.fif'), channels(nch, True)[0][:1])
        # Small files are cut at and inside every buffer.
        small = os.path.getsize(path(name + '.fif')) < 50000
        d, back, _ = raw_vars(path(name + '.fif'), dense=int(small))
        assert back.orig_format == fmt, (name, back.orig_format)
        done(name, 'raw', d)
    big = [s for s in single if s[1] * s[5] * WIDTH[s[3]] > BIG]
    assert any(s[1] * s[5] * WIDTH[s[3]] > WMAX for s in big)

    # ---- split sets: (name, channels, fmt, buffer, buffers per part,
    # parts, first_samp, number-only references, maxshield, skip, samples
    # of the last part: None for all but half a buffer)
    splits = [
        ('split1_c2_short', 2, 'short', 50, 40, 1, 1000, False, False, False,
         None),
        ('split2_c1_short_small', 1, 'short', 10, 60, 2, 3, False, False,
         False, None),
        ('split4_c2_int_small', 2, 'int', 7, 30, 4, 0, False, False, False,
         None),
        ('split4_c3_single_small_num', 3, 'single', 7, 25, 4, 12345, True,
         False, False, None),
        ('split3_c2_short_small_last1', 2, 'short', 9, 20, 3, 8, False,
         False, False, 1),
        ('split2_c306_int_big', 306, 'int', 54, 4, 2, 0, False, False,
         False, None),
        ('split4_c1_double_big_num', 1, 'double', 8200, 2, 4, 77, True,
         False, False, None),
        ('split3_c3_int_big_one_last1', 3, 'int', 5462, 1, 3, 0, True,
         False, False, 1),
        ('split2_c2_short_skip', 2, 'short', 20, 30, 2, 500, False, False,
         True, None),
        ('split2_c1_double_big_skip', 1, 'double', 8200, 3, 2, 0, False,
         False, True, None),
        ('split2_ias_c3_single_big', 3, 'single', 5500, 3, 2, 40, False,
         True, False, None),
        ('split3_ias_c1_short_small_num', 1, 'short', 5, 40, 3, 0, True,
         True, False, None),
        # Part numbers of two digits, given by number only.
        ('split11_c1_short_small_num', 1, 'short', 4, 10, 11, 21, True,
         False, False, 3),
    ]
    for (name, nch, fmt, buf, per, nparts, fs, numonly, ias,
         skip, last) in splits:
        raw = make_raw(rng, fmt, buf * per * (nparts + 2), fs, channels(nch),
                       sfreq=SFREQ_OF.get(name, 1000.0), extras=True)
        if ias:
            with raw.info._unlock():
                raw.info['maxshield'] = True
        if skip:
            # As long as the skip's annotation, so the headers keep their size.
            raw.set_annotations(mne.Annotations(
                onset=[raw.first_time], duration=[0.0],
                description=['BAD_xxx_skip'], orig_time=raw.info['meas_date']))
        clean(outdir, name)
        # The header's size, from a file of one part.
        save(raw, path(name + '.fif'), fmt, buf)
        fid, _, directory = fiff_open(path(name + '.fif'))
        fid.close()
        head = next(e.pos for e in directory
                    if e.kind == FIFF.FIFF_DATA_BUFFER)
        bufbytes = 16 + nch * buf * WIDTH[fmt]
        # MNE splits once a buffer ends within 1 MB + one buffer of
        # split_size: about per buffers a part.
        size = fw._NEXT_FILE_BUFFER + head + per * bufbytes + bufbytes // 2
        clean(outdir, name)
        save(raw, path(name + '.fif'), fmt, buf, size)
        dry = mne.io.read_raw_fif(path(name + '.fif'), verbose='error',
                                  allow_maxshield=True)
        counts = [int(b - a + 1) for a, b in zip(dry._first_samps,
                                                 dry._last_samps)]
        assert len(counts) > nparts, (name, counts)
        # nparts parts, the last buffer of the last one shorter.
        if last is None:
            target = sum(counts[:nparts]) - buf // 2
        else:
            target = sum(counts[:nparts - 1]) + last
        raw.crop(tmax=(target - 1) / raw.info['sfreq'])
        assert raw.n_times == target, (name, raw.n_times, target)
        if skip:
            # Skip two buffers where the second part begins: it then opens
            # with a data skip.
            raw.set_annotations(mne.Annotations(
                onset=[raw.first_time + counts[0] / raw.info['sfreq']],
                duration=[2 * buf / raw.info['sfreq']],
                description=['bad_acq_skip'],
                orig_time=raw.info['meas_date']))
        clean(outdir, name)
        save(raw, path(name + '.fif'), fmt, buf, size)
        files = [path(name + ('-%d' % k if k else '') + '.fif')
                 for k in range(nparts)]
        assert all(os.path.exists(f) for f in files), name
        assert not os.path.exists(path('%s-%d.fif' % (name, nparts))), name
        if numonly:
            for f in files[:-1]:
                assert drop_ref_names(f) == 1, f
        if skip:
            fid, tree, _ = fiff_open(files[1])
            fid.close()
            rb = rf.dir_tree_find(tree, FIFF.FIFFB_RAW_DATA)[0]['directory']
            assert [e.kind for e in rb[:2]] == [FIFF.FIFF_FIRST_SAMPLE,
                                                FIFF.FIFF_DATA_SKIP], name
        if ias:
            rf.check_block(files[0], FIFF.FIFFB_IAS_RAW_DATA,
                           FIFF.FIFFB_RAW_DATA)
        d, back, parts = raw_vars(path(name + '.fif'))
        assert len(back._filenames) == nparts, (name, back._filenames)
        if nparts > 1:
            # Read from the second part on, MNE starts at that part.
            mid = mne.io.read_raw_fif(files[1], allow_maxshield=True,
                                      verbose='error')
            assert mid.first_samp == back._first_samps[1], name
            assert np.array_equal(mid.get_data(),
                                  d['data'][:, parts[0]['nsamp']:]), name
        if buf * nch * WIDTH[fmt] > BIG:
            # The reference block starts right after a run of large tags.
            fid, _, directory = fiff_open(files[0])
            fid.close()
            i = max(j for j, e in enumerate(directory)
                    if e.kind == FIFF.FIFF_DATA_BUFFER)
            assert directory[i + 1].kind == FIFF.FIFF_BLOCK_START, name
        done(name, 'raw', d)

    # ---- buffers of every format in one raw block (MNE reads each by its
    # type and scales all by range x cal), a large one among them.
    name = 'mixed_c3_formats'
    layout = [('short', 5), ('single', 7), ('double', 3), ('int', 4),
              ('short', 1), ('double', 9000), ('single', 2), ('int', 1),
              ('skip', 1), ('short', 6)]
    write_layout_file(rng, path(name + '.fif'), 'short', layout, 3,
                      channels(3))
    d, back, _ = raw_vars(path(name + '.fif'), dense=1)
    done(name, 'raw', d)

    # ---- buffers of random lengths on both sides of 64 KB, with skips
    # and blocks among them: tags end anywhere in the walk's windows.
    for name, fmt, nch, lo, hi, nbuf in (
            ('random_c2_double', 'double', 2, 1, 4300, 240),
            ('random_c1_short', 'short', 1, 30000, 36000, 30)):
        lay = rng.randint(lo, hi, nbuf).tolist()
        for at in sorted(rng.choice(np.arange(1, nbuf), 12, replace=False),
                         reverse=True):
            lay.insert(at, ('skip', 1) if at % 2 else ('block',))
        write_layout_file(rng, path(name + '.fif'), fmt, lay, 1, channels(nch))
        d, back, _ = raw_vars(path(name + '.fif'), dense=30)
        sizes = buf_tags(name + '.fif')
        assert min(sizes) < BIG < max(sizes), name
        done(name, 'raw', d)

    # ---- no first-sample tag before an initial skip; two skips in a row
    # (MNE counts the last), one before the last, short buffer.
    name = 'skips_c2_single'
    layout = [('skip', 3), 10, 10, ('skip', 1), ('skip', 2), 10, ('skip', 1),
              5]
    write_layout_file(rng, path(name + '.fif'), 'single', layout, None,
                      channels(2))
    d, back, _ = raw_vars(path(name + '.fif'), dense=1)
    assert back.first_samp == 30 and back.n_times == 10 + 10 + 20 + 10 + 5 + 5
    done(name, 'raw', d)

    # ---- a compressed split set: MNE names the parts NAME.fif-1.gz, ...
    # (the bytes of a .gz file are not FIFF: only the name road is read).
    name = 'split3_c2_short_gz'
    for f in os.listdir(outdir):
        if f.startswith(name + '.fif'):
            os.remove(path(f))
    raw = make_raw(rng, 'short', 1100, 10, channels(2))
    raw.save(path(name + '.fif.gz'), fmt='short', overwrite=True,
             verbose='error', buffer_size_sec=0.01,
             split_size=fw._NEXT_FILE_BUFFER + 4000)
    d, back, _ = raw_vars(path(name + '.fif.gz'))
    assert [os.path.basename(f) for f in back._filenames] == [
        name + '.fif.gz', name + '.fif-1.gz', name + '.fif-2.gz'], name
    d['gz'] = 1.0
    done(name, 'raw', d, name + '.fif.gz')

    # ---- runs of large buffers that change size, with blocks and skips
    # among them (a skip before a block, an initial skip, a final skip that
    # MNE drops), written tag by tag.
    name = 'bigrun_c2_single'
    layout = [9000, 9000, 9000, 8200, 8200, ('block',), 9000, 30, 9000,
              ('skip', 2), 9000, 8200, ('skip', 1), ('block',), 8200, 9000,
              ('skip', 2)]
    write_layout_file(rng, path(name + '.fif'), 'single', layout, 50,
                      channels(2))
    d, back, _ = raw_vars(path(name + '.fif'))
    done(name, 'raw', d)
    name = 'bigrun_c1_double'
    layout = [('skip', 1), 8193, 8193, 8193, 9000, ('block',), 8193, 9000,
              9000, 3]
    write_layout_file(rng, path(name + '.fif'), 'double', layout, 0,
                      channels(1))
    d, back, _ = raw_vars(path(name + '.fif'))
    done(name, 'raw', d)

    # ---- evoked: (name, channels, long names, lengths of the sets)
    evoked = [
        ('ev_c1_t1-ave', 1, False, [1]),
        ('ev_c1_long_t1-ave', 1, True, [1, 1]),
        ('ev_c1_many-ave', 1, False, [1, 2, 5, 1, 40, 3, 1, 7, 2, 9, 1, 4]),
        ('ev_c3_t1_many-ave', 3, False, [1] * 6),
        ('ev_c306_t1-ave', 306, False, [1]),
        ('ev_c400_long-ave', 400, True, [3, 1]),
        # Epochs above 64 KB, each followed by a block's end and start.
        ('ev_c2_big-ave', 2, False, [9000, 9000, 8500]),
    ]
    kinds = ('average', 'standard_error')
    for name, nch, long_names, lengths in evoked:
        info = rf.make_info(rng, channels(nch, long_names), 1000.0)
        evs = []
        for s, n in enumerate(lengths):
            e = mne.EvokedArray(rng.standard_normal((nch, n)) * 1e-12, info,
                                tmin=-0.01 * s, nave=3 + s,
                                kind=kinds[s % 2], comment='set %d' % s,
                                verbose='error')
            if s == 0:
                add_extras(e, rng)
                info = e.info
            evs.append(e)
        mne.write_evokeds(path(name + '.fif'), evs, overwrite=True,
                          on_mismatch='ignore', verbose='error')
        d, back = rf.evoked_vars(path(name + '.fif'))
        assert len(back) == len(lengths), name
        assert [e.data.shape[1] for e in back] == lengths, name
        done(name, 'evoked', d)

    with open(path('manifest.txt'), 'w') as m:
        m.write(''.join(line + '\n' for line in manifest))
    total = sum(os.path.getsize(path(f)) for f in os.listdir(outdir))
    print('MNE %s: %d shape cases in %s (%.1f s, %.0f MB)' % (
        mne.__version__, len(manifest), outdir, time.time() - t0,
        total / 1e6))
    print('  ' + ', '.join(timing))


if __name__ == '__main__':
    main()
