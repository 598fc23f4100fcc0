#!/usr/bin/python3
"""Write the FIFF files that the reader benchmark reads, with MNE-Python.

    bench/make_reader_files.py OUTDIR [NAME...]

Files (only the NAMEs given, when some are; a file that already exists with
the size it should have is kept):

  r60_short_raw.fif     306 channels x 60 s at 1 kHz, 16-bit, 1 s buffers
  r60_single_raw.fif    the same in 32-bit floats
  one10_raw.fif         32 channels at 5 kHz, 10 s, one sample per data buffer
  one60_raw.fif         the same, 60 s (300,049 tags)
  r600_short_raw.fif    306 channels x 600 s, 16-bit (367 MB)
  r3200_short_raw.fif   306 channels x 3200 s, 16-bit (1.96 GB, one file)
  small4_raw.fif        4 channels x 80 s at 1 kHz, 16-bit, 1 s buffers
  small306_raw.fif      306 channels x 10 s at 1 kHz, 16-bit, 1 s buffers

The long file is MNE's 100 s file with its data buffers repeated: a 3200 s
RawArray would need 8 GB of float64.  MNE-Python reads it back (checked).
The data are a small random block of whole numbers tiled, times each
channel's calibration, a power of 2 (so that MNE's write, which divides by
it and truncates, and the 32-bit float the file keeps it in are exact).
"""
import os
import struct
import sys
import tempfile

import numpy as np
import mne

mne.set_log_level('WARNING')

NCH = 306
PERIOD = 997          # samples; prime, so that buffers differ


def vectorview_info(sfreq=1000.0):
    names, types = [], []
    for s in range(NCH // 3):
        base = 'MEG %03d' % (s + 1)
        names += [base + '2', base + '3', base + '1']
        types += ['grad', 'grad', 'mag']
    info = mne.create_info(names, sfreq, types)
    with info._unlock():
        for k, ch in enumerate(info['chs']):
            ch['range'] = 1.0
            if types[k] == 'grad':
                ch['cal'] = 2.0 ** -(43 + k % 4)
            else:
                ch['cal'] = 2.0 ** -(46 + k % 4)
    return info


def opm_info(sfreq=5000.0, nch=32):
    info = mne.create_info(['OPM %03d' % (k + 1) for k in range(nch)], sfreq, 'mag')
    with info._unlock():
        for k, ch in enumerate(info['chs']):
            ch['range'] = 1.0
            ch['cal'] = 2.0 ** -(50 + k % 4)
    return info


def pattern(info, n, first=0):
    """Samples first..first+n-1: whole numbers in [-3000, 3000], repeating
    every PERIOD samples, times each channel's cal."""
    rng = np.random.default_rng(7)
    block = rng.integers(-3000, 3001, size=(info['nchan'], PERIOD)).astype(np.float64)
    data = block[:, (np.arange(first, first + n) % PERIOD)]
    cal = np.array([ch['cal'] * ch['range'] for ch in info['chs']])
    data *= cal[:, None]
    return data


def save(info, n, path, fmt, bufsec):
    raw = mne.io.RawArray(pattern(info, n), info, verbose=False)
    raw.save(path, fmt=fmt, buffer_size_sec=bufsec, split_size='2GB', overwrite=True)


def itemsize(fmt):
    return {'short': 2, 'int': 4, 'single': 4, 'double': 8}[fmt]


def expected_size(info, fmt, bufsamp, nbuf):
    """The file's size: a one-buffer file of the same info, plus nbuf - 1 buffers."""
    with tempfile.TemporaryDirectory() as d:
        p = os.path.join(d, 'one_raw.fif')
        save(info, bufsamp, p, fmt, bufsamp / info['sfreq'])
        one = os.path.getsize(p)
    return one + (nbuf - 1) * (16 + info['nchan'] * bufsamp * itemsize(fmt))


def tags(path):
    """(pos, kind, size) of every tag, walked from the headers."""
    out = []
    with open(path, 'rb') as f:
        pos = 0
        while True:
            f.seek(pos)
            h = f.read(16)
            if len(h) < 16:
                break
            kind, _typ, size, _nxt = struct.unpack('>iiii', h)
            out.append((pos, kind, size))
            pos += 16 + size
    return out


def repeat_buffers(src, dst, times):
    """dst: src with its run of data buffers written `times` times over."""
    t = tags(src)
    bufs = [x for x in t if x[1] == 300]
    first = bufs[0][0]
    last = bufs[-1][0] + 16 + bufs[-1][2]
    if any(x[1] != 300 for x in t if first <= x[0] < last):
        raise SystemExit('make_reader_files: %s: the data buffers are not one run' % src)
    tmp = os.path.join(os.path.dirname(dst), 'part_' + os.path.basename(dst))
    with open(src, 'rb') as f, open(tmp, 'wb') as g:
        g.write(f.read(first))
        run = f.read(last - first)
        for _ in range(times):
            g.write(run)
        g.write(f.read())
    os.replace(tmp, dst)


def check_mne(path, info, n_times, source_times):
    """MNE reads the file's shape, and the pattern in its last 2000 samples
    (the repeated file repeats its source every source_times samples)."""
    raw = mne.io.read_raw_fif(path, preload=False)
    if raw.n_times != n_times or len(raw.ch_names) != info['nchan']:
        raise SystemExit('make_reader_files: MNE reads %s as %d channels x %d samples, not %d x %d'
                         % (path, len(raw.ch_names), raw.n_times, info['nchan'], n_times))
    a = raw.get_data(start=n_times - 2000, stop=n_times)
    b = pattern(info, 2000, (n_times - 2000) % source_times)
    if not np.array_equal(a, b):
        raise SystemExit('make_reader_files: MNE reads other data from %s' % path)


def main():
    if len(sys.argv) < 2:
        raise SystemExit('usage: make_reader_files.py OUTDIR [NAME...]')
    out = sys.argv[1]
    only = sys.argv[2:]
    os.makedirs(out, exist_ok=True)
    vv = vectorview_info()
    opm = opm_info()
    four = opm_info(1000.0, 4)
    # name, info, seconds, fmt, samples per buffer, how it is written
    files = [
        ('r60_short_raw.fif', vv, 60, 'short', 1000, 'save'),
        ('r60_single_raw.fif', vv, 60, 'single', 1000, 'save'),
        ('one10_raw.fif', opm, 10, 'short', 1, 'save'),
        ('one60_raw.fif', opm, 60, 'short', 1, 'save'),
        ('r600_short_raw.fif', vv, 600, 'short', 1000, 'save'),
        ('r3200_short_raw.fif', vv, 3200, 'short', 1000, 'repeat100'),
        ('small4_raw.fif', four, 80, 'short', 1000, 'save'),
        ('small306_raw.fif', vv, 10, 'short', 1000, 'save'),
    ]
    unknown = set(only) - set(f[0] for f in files)
    if unknown:
        raise SystemExit('make_reader_files: no file named %s' % ', '.join(sorted(unknown)))
    for name, info, sec, fmt, bufsamp, how in files:
        if only and name not in only:
            continue
        path = os.path.join(out, name)
        n = int(round(sec * info['sfreq']))
        want = expected_size(info, fmt, bufsamp, n // bufsamp)
        if os.path.exists(path) and os.path.getsize(path) == want:
            print('%s: kept (%d bytes)' % (path, want))
            continue
        if how == 'save':
            tmp = os.path.join(out, 'part_' + name)
            save(info, n, tmp, fmt, bufsamp / info['sfreq'])
            os.replace(tmp, path)
        else:
            src = os.path.join(out, 'src100_short_raw.fif')
            save(info, 100 * int(info['sfreq']), src, fmt, 1.0)
            repeat_buffers(src, path, sec // 100)
            os.remove(src)
        got = os.path.getsize(path)
        if got != want:
            raise SystemExit('make_reader_files: %s has %d bytes, %d expected' % (path, got, want))
        check_mne(path, info, n, n if how == 'save' else 100 * int(info['sfreq']))
        print('%s: written (%d bytes)' % (path, got))


if __name__ == '__main__':
    main()
