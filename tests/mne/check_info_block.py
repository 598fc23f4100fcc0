#!/usr/bin/python3
"""Compares a raw file that qel_write_raw wrote with MNE-Python's save.

Usage: check_info_block.py OURS SOURCE BUFFER_SEC MODE [PICKS]

MNE-Python reads SOURCE (read_raw_fif(SOURCE, allow_maxshield=True), or
for a file without raw data read_info(SOURCE) in a RawArray of zeros of
as many samples as OURS holds) and saves it with buffer_size_sec
BUFFER_SEC (or None for 'source': the source's own buffer length) next
to OURS.  The tags of the two files are compared one by one by kind,
type, size, next and data bytes, the machine of the new file and
measurement block ids masked (MNE-Python puts its network address
there; its ids hold no time); MODE
'whole' compares every tag, 'info' the tags before the first raw-data or
annotation block.  The first difference is printed and the exit code is
1 (a .gz file is compared decompressed).  Then read_raw_fif of OURS must give no warning that read_raw_fif of
MNE-Python's file does not give too, and fail where it fails (it fails
to read some files it writes).  PICKS, when given, is a
comma-separated list of channel names both writes kept.
"""
import gzip
import os
import struct
import sys
import warnings

import numpy as np
import mne

MEAS_START = struct.pack('>i', 100)  # a block start's data: FIFFB_MEAS
STOP_BLOCKS = (102, 112, 119, 3810)  # raw, continuous, IAS raw, annotations


def tags(path):
    """(kind, type, size, next, data) of every tag in file order."""
    with (gzip.open if path.endswith('.gz') else open)(path, 'rb') as fh:
        b = fh.read()
    out, pos = [], 0
    while pos + 16 <= len(b):
        kind, typ, size, nxt = struct.unpack('>iiii', b[pos:pos + 16])
        data = b[pos + 16:pos + 16 + size]
        # Only the new ids are the writer's own: the file's and the
        # measurement block's (ids carried over, in the history, stay).
        new = (kind == 100 and not out) or (
            kind == 103 and out and out[-1][0] == 104 and out[-1][4] == MEAS_START)
        if new and size == 20:
            data = data[:4] + bytes(8) + data[12:]     # the machine masked
        out.append((kind, typ, size, nxt, data, pos))
        pos += 16 + size
        if nxt < 0:
            break
    return out


def info_part(ts):
    for i, t in enumerate(ts):
        if t[0] == 104 and struct.unpack('>i', t[4][:4])[0] in STOP_BLOCKS:
            return ts[:i]
    return ts


def read_warned(fn):
    with warnings.catch_warnings(record=True) as w:
        warnings.simplefilter('always')
        out = fn()
    return out, sorted(set(str(x.message) for x in w))


def read_outcome(path):
    """The warnings of read_raw_fif, and its error (MNE-Python cannot read
    some files it writes: a CTF recording's stim channel alone keeps
    compensation matrices of no rows that name channels not there)."""
    try:
        return read_warned(lambda: mne.io.read_raw_fif(path, allow_maxshield=True))[1], None
    except Exception as e:  # noqa: BLE001 -- compared with MNE's own
        return [], '%s: %s' % (type(e).__name__, e)


def mne_save(source, ours, buffer_sec, picks):
    out = ours + '.mne_raw.fif'
    mne.set_log_level('error')
    try:
        raw = mne.io.read_raw_fif(source, allow_maxshield=True)
    except ValueError:
        info = mne.io.read_info(source)
        n = mne.io.read_raw_fif(ours).n_times
        raw = mne.io.RawArray(np.zeros((info['nchan'], n)), info)
        if info['meas_date'] is None and raw.annotations.orig_time is None:
            pass
    bs = None if buffer_sec == 'source' else float(buffer_sec)
    raw.save(out, buffer_size_sec=bs, overwrite=True, picks=picks)
    return out


def main(ours, source, buffer_sec, mode, picks=None):
    picks = picks.split(',') if picks else None
    theirs = mne_save(source, ours, buffer_sec, picks)
    a, b = tags(ours), tags(theirs)
    if mode == 'info':
        a, b = info_part(a), info_part(b)
    name = os.path.basename(source)
    for i, (x, y) in enumerate(zip(a, b)):
        if x[:5] != y[:5]:
            what = [f for f, u, v in zip(('kind', 'type', 'size', 'next', 'data'), x, y) if u != v]
            print('%s: tag %d (ours at byte %d, MNE at %d) differs in %s: ours kind %d type %d size %d, '
                  'MNE kind %d type %d size %d'
                  % (name, i, x[5], y[5], ', '.join(what), x[0], x[1], x[2], y[0], y[1], y[2]))
            if 'data' in what and x[2] == y[2]:
                at = next(k for k in range(x[2]) if x[4][k] != y[4][k])
                print('  first differing data byte %d: ours %s, MNE %s'
                      % (at, x[4][at:at + 8].hex(), y[4][at:at + 8].hex()))
            return 1
    if len(a) != len(b):
        print('%s: %d tags in ours, %d in MNE\'s' % (name, len(a), len(b)))
        return 1
    said, failed = read_outcome(ours)
    own, own_failed = read_outcome(theirs)
    extra = set(said) - set(own)
    if extra or failed != own_failed:
        print('%s: read_raw_fif of ours warns %s and fails with %r; of MNE\'s, %s and %r'
              % (name, sorted(extra), failed, own, own_failed))
        return 1
    os.remove(theirs)
    print('%s: %d tags equal (%s)' % (name, len(a), mode))
    return 0


if __name__ == '__main__':
    sys.exit(main(*sys.argv[1:]))
