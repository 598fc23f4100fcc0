#!/usr/bin/python3
"""Write the small FIFF files of the reader's damage sweep with MNE-Python.

Usage: hostile_reader_fixtures.py OUTDIR

Files of a few dozen tags, so that the sweep can cut every one of them at
every tag boundary within its time, and sizes of one where the readers
branch on them:
  tiny_raw.fif  2 channels (a magnetometer, an EEG channel), written tag by
                tag: an initial data skip of 2 (it moves the first sample),
                16-bit buffers of 3, a skip of 1, 3 and 1 samples, and a
                skip at the end (MNE drops it)
  one_raw.fif   1 channel, float buffers of 1, 1 and 2 samples
  big_raw.fif   2 channels, 32-bit buffers just above 64 KB (the size from
                which the reader steps over tags by their headers): 8193
                samples, a skip of 1 (100 zeros), 100 samples, 8194 samples, and the
                raw block's end right after the last
  many_raw.fif  1 channel, 10050 16-bit buffers of 1 sample: more tags than
                the module's tag list holds, over several of the walk's
                windows
  tiny_split_raw.fif, -1, -2
                a split set of three parts of about 1 KB, 2 channels of 30
                samples in 16-bit buffers of 5 (kind "split" in the
                manifest)
  tiny-ave.fif  2 channels, an average of 4 time points and a standard
                error of 1
  one-ave.fif   1 channel, an average of 3 time points and one of 1
OUTDIR/NAME.mat holds what MNE-Python reads (make_reader_fixtures.py's
variables: raw_vars or evoked_vars); OUTDIR/manifest.txt has one line per
file, NAME KIND FILE.
"""
import os
import shutil
import sys
import tempfile

import numpy as np

import mne
import mne.io.base
from mne.io.constants import FIFF
from mne.io import write as fw
from mne.utils import _stamp_to_dt

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import make_reader_fixtures as mrf  # noqa: E402

SEED = 20261223
MEAS_DATE = (1364213579, 271828)


def small_info(names, kinds, sfreq):
    info = mne.create_info(names, sfreq, kinds)
    with info._unlock():
        for i, ch in enumerate(info['chs']):
            ch['cal'] = mrf.f32((3.1e-15, 1.7e-6)[i % 2])
            ch['range'] = mrf.f32((0.3, 2.0)[i % 2])
            ch['loc'] = np.linspace(-0.05, 0.05, 12) * (i + 1)
        info['meas_date'] = _stamp_to_dt(MEAS_DATE)
    return info


def write_tiny_raw(rng, fname):
    """Two channels, skips around 16-bit buffers of 3, 3 and 1 samples."""
    info = small_info(['MEG 0111', 'EEG 001'], ['mag', 'eeg'], 100.0)
    with fw.start_and_end_file(fname) as fid:
        mrf.start_meas(fid, info, FIFF.FIFFT_DAU_PACK16)
        mrf.write_raw_block(fid, FIFF.FIFFT_DAU_PACK16, 5,
                            (('skip', 2), 3, ('skip', 1), 3, 1, ('skip', 2)), rng, 2)
        fw.end_block(fid, FIFF.FIFFB_MEAS)


def write_one_raw(rng, fname):
    """One channel, float buffers of 1, 1 and 2 samples."""
    info = small_info(['EEG 001'], ['eeg'], 250.0)
    with fw.start_and_end_file(fname) as fid:
        mrf.start_meas(fid, info, FIFF.FIFFT_FLOAT)
        fw.start_block(fid, FIFF.FIFFB_RAW_DATA)
        fw.write_int(fid, FIFF.FIFF_FIRST_SAMPLE, 0)
        for n in (1, 1, 2):
            v = (rng.standard_normal((1, n)) + 3).astype(np.float32)
            fw.write_float(fid, FIFF.FIFF_DATA_BUFFER, v)
        fw.end_block(fid, FIFF.FIFFB_RAW_DATA)
        fw.end_block(fid, FIFF.FIFFB_MEAS)


def write_big_raw(rng, fname):
    """Two channels, 32-bit buffers of 8193, a skip, 100 and 8194 samples."""
    info = small_info(['MEG 0111', 'EEG 001'], ['mag', 'eeg'], 1000.0)
    with fw.start_and_end_file(fname) as fid:
        mrf.start_meas(fid, info, FIFF.FIFFT_INT)
        mrf.write_raw_block(fid, FIFF.FIFFT_INT, 1000, (8193, ('skip', 1), 100, 8194), rng, 2)
        fw.end_block(fid, FIFF.FIFFB_MEAS)


def write_many_raw(rng, fname, nbuf=10050):
    """One channel, nbuf 16-bit buffers of one sample each."""
    info = small_info(['STI 014'], ['stim'], 2000.0)
    with fw.start_and_end_file(fname) as fid:
        mrf.start_meas(fid, info, FIFF.FIFFT_DAU_PACK16)
        fw.start_block(fid, FIFF.FIFFB_RAW_DATA)
        fw.write_int(fid, FIFF.FIFF_FIRST_SAMPLE, 0)
        for v in rng.randint(-32768, 32768, nbuf):
            fw.write_dau_pack16(fid, FIFF.FIFF_DATA_BUFFER, [[v]])
        fw.end_block(fid, FIFF.FIFFB_RAW_DATA)
        fw.end_block(fid, FIFF.FIFFB_MEAS)


def write_tiny_split(rng, fname):
    """Three parts of about 1 KB.

    MNE keeps 1 MB free in each part for the tags after the data, so that
    room is set to nothing while it writes.  Later parts name the one
    before them by its full path, so the parts are written in a temporary
    folder of a fixed name length and moved, which keeps their sizes
    whatever the folder they end up in.
    """
    info = small_info(['MEG 0111', 'EEG 001'], ['mag', 'eeg'], 100.0)
    raw = mne.io.RawArray(rng.standard_normal((2, 30)) * 1e-12, info,
                          first_samp=7, verbose='error')
    folder = os.path.dirname(fname)
    stem = os.path.basename(fname)[:-4]

    def parts(where):
        return sorted(f for f in os.listdir(where)
                      if f.startswith(stem) and f.endswith('.fif'))

    for f in parts(folder):
        os.remove(os.path.join(folder, f))
    work = tempfile.mkdtemp(prefix='qelsplit')
    room = mne.io.base._NEXT_FILE_BUFFER
    mne.io.base._NEXT_FILE_BUFFER = 0
    try:
        # The smallest split size that holds the info and two buffers.
        for size in range(800, 1200, 8):
            for f in parts(work):
                os.remove(os.path.join(work, f))
            try:
                raw.save(os.path.join(work, stem + '.fif'), fmt='short',
                         buffer_size_sec=0.05, split_size=size,
                         overwrite=True, verbose='error')
                break
            except ValueError:
                continue
        p = parts(work)
        assert p == [stem + '-1.fif', stem + '-2.fif', stem + '.fif'], p
        for f in p:
            shutil.move(os.path.join(work, f), os.path.join(folder, f))
    finally:
        mne.io.base._NEXT_FILE_BUFFER = room
        shutil.rmtree(work)


def write_evoked(rng, fname, names, kinds, lengths):
    info = small_info(names, kinds, 200.0)
    evs = []
    for k, n in enumerate(lengths):
        evs.append(mne.EvokedArray(
            rng.standard_normal((len(names), n)) * 1e-12, info,
            tmin=-0.01 * (k + 1), nave=3 + k,
            kind=('average', 'standard_error')[k % 2],
            comment='set %d' % (k + 1), verbose='error'))
    mne.write_evokeds(fname, evs, overwrite=True, on_mismatch='ignore',
                      verbose='error')


def main():
    mne.set_log_level('ERROR')
    outdir = os.path.abspath(sys.argv[1])
    os.makedirs(outdir, exist_ok=True)
    rng = np.random.RandomState(SEED)
    manifest = []

    def path(rel):
        return os.path.join(outdir, rel)

    def done(name, kind, d):
        mrf.savemat(path(name + '.mat'), d)
        manifest.append('%s %s %s.fif' % (name, kind, name))

    write_tiny_raw(rng, path('tiny_raw.fif'))
    d, raw = mrf.raw_vars(path('tiny_raw.fif'), ([1, 0], 2, 8))
    assert raw.first_samp == 5 + 2 * 3 and raw.n_times == 10, raw
    assert not np.any(d['data'][:, 3:6] != 0) and np.all(d['data'][:, :3])
    done('tiny_raw', 'raw', d)

    write_one_raw(rng, path('one_raw.fif'))
    d, raw = mrf.raw_vars(path('one_raw.fif'), ([0], 1, 3))
    assert raw.n_times == 4 and raw.info['nchan'] == 1, raw
    done('one_raw', 'raw', d)

    write_big_raw(rng, path('big_raw.fif'))
    d, raw = mrf.raw_vars(path('big_raw.fif'), ([1, 0], 8000, 16500))
    assert raw.n_times == 8193 + 2 * 100 + 8194, raw  # the skip: 1 x 100
    done('big_raw', 'raw', d)

    write_many_raw(rng, path('many_raw.fif'))
    d, raw = mrf.raw_vars(path('many_raw.fif'), ([0], 9990, 10020))
    assert raw.n_times == 10050, raw
    done('many_raw', 'raw', d)

    write_tiny_split(rng, path('tiny_split_raw.fif'))
    d, raw = mrf.raw_vars(path('tiny_split_raw.fif'), ([1, 0], 3, 27))
    assert len(raw._filenames) == 3 and raw.n_times == 30, raw
    mrf.savemat(path('tiny_split_raw.mat'), d)
    manifest.append('tiny_split_raw split tiny_split_raw.fif')

    for name, names, kinds, lengths in (
            ('tiny-ave', ['MEG 0111', 'EEG 001'], ['mag', 'eeg'], (4, 1)),
            ('one-ave', ['EEG 001'], ['eeg'], (3, 1))):
        write_evoked(rng, path(name + '.fif'), names, kinds, lengths)
        d, evs = mrf.evoked_vars(path(name + '.fif'))
        assert [e.data.shape[1] for e in evs] == list(lengths), evs
        done(name, 'evoked', d)

    with open(path('manifest.txt'), 'w') as m:
        m.write(''.join(line + '\n' for line in manifest))
    print('MNE %s: %d small files in %s' % (mne.__version__, len(manifest),
                                             outdir))


if __name__ == '__main__':
    main()
