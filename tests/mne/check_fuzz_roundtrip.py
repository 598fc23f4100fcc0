"""Reads the files of the writers' round-trip fuzz with MNE-Python.

Usage: check_fuzz_roundtrip.py DIR

DIR/manifest.json lists the files that tests/octave/test_write_fuzz.m
wrote, each with what our readers read of it (float64 little-endian .bin
files, column order, for the samples and the annotations' onsets and
durations).  kind 'raw': read_raw_fif must give, with no warning, the
same samples (class, dtype, shape, value), n_times, first_samp, number of
parts, channel names, bad channels, date, rate, filter edges, line
frequency, channel kinds and cals, projectors, and annotations (onsets and durations
exactly, descriptions, channels, orig_time).  kind 'epochs': read_epochs
the same samples, events, selection and baseline, and mne.Epochs of the
raw file (the events, times and baseline given) the samples and drop log
of qel_epochs; kind 'evoked':
read_evokeds the sets listed, each with the same samples, nave, first,
last and comment (that of qel_average).
An entry with 'known' (the text of a fault not fixed yet) that fails is
said in a line 'known fault still there: ...' and not failed on.  Prints
a line of totals; exits 1 at the first difference, naming the file.
"""
import json
import os
import sys
import warnings

import numpy as np
import mne
from mne.utils.numerics import _dt_to_stamp


class Mismatch(Exception):
    pass


def fail(name, msg):
    raise Mismatch('%s: %s' % (name, msg))


def as_list(x):
    if x is None:
        return []
    return x if isinstance(x, list) else [x]


def names_of(x):
    # A 1 x 1 cell comes as its one name, an empty one as [].
    return [x] if isinstance(x, str) else as_list(x)


def quiet(fn, numpy_too=True):
    with warnings.catch_warnings(record=True) as w:
        warnings.simplefilter('always')
        out = fn()
    return out, [str(x.message) for x in w
                 if numpy_too or not issubclass(x.category, RuntimeWarning)]


def loaded(f, shape):
    x = np.fromfile(f, '<f8')
    return x.reshape(shape, order='F')


def same_array(name, what, got, want):
    if not isinstance(got, np.ndarray) or got.dtype != np.float64 or got.shape != want.shape:
        fail(name, '%s: %s %s %s, wanted float64 %s' % (
            what, type(got).__name__, getattr(got, 'dtype', '-'),
            getattr(got, 'shape', '-'), want.shape))
    if not np.array_equal(got, want, equal_nan=True):
        k = np.flatnonzero(~((got == want) | (np.isnan(got) & np.isnan(want))))[0]
        fail(name, '%s: value %d is %r, ours %r' % (what, k, got.flat[k], want.flat[k]))


def f32(x):
    return None if x is None or x == [] else float(np.float32(x))


def check_raw(c):
    name = os.path.basename(c['file'])
    raw, said = quiet(lambda: mne.io.read_raw_fif(c['file'], preload=True, verbose='warning'))
    if said:
        fail(name, 'read_raw_fif warns %s' % said)
    nchan, n = int(c['nchan']), int(c['n_times'])
    same_array(name, 'data', raw.get_data(), loaded(c['bin'], (nchan, n)))
    if raw.n_times != n or raw.first_samp != int(c['first_samp']):
        fail(name, 'n_times %d first_samp %d, ours %d %d' % (
            raw.n_times, raw.first_samp, n, c['first_samp']))
    if len(raw.filenames) != int(c['nparts']):
        fail(name, '%d parts read, ours %d' % (len(raw.filenames), c['nparts']))
    info = raw.info
    if info['ch_names'] != names_of(c['ch_names']) or sorted(info['bads']) != sorted(names_of(c['bads'])):
        fail(name, 'ch_names %s bads %s, ours %s %s' % (
            info['ch_names'], info['bads'], c['ch_names'], c['bads']))
    date = as_list(c['meas_date'])
    got = None if info['meas_date'] is None else list(_dt_to_stamp(info['meas_date']))
    if got != (date or None):
        fail(name, 'meas_date %s, ours %s' % (got, date))
    for key in ('sfreq', 'highpass', 'lowpass', 'line_freq'):
        if info[key] != f32(c[key]):
            fail(name, 'info[%r] = %r, ours %r' % (key, info[key], c[key]))
    cal = [float(np.float32(v)) for v in as_list(c['cal'])]
    kinds = [int(v) for v in as_list(c['kind_codes'])]
    if [ch['cal'] for ch in info['chs']] != cal or [int(ch['kind']) for ch in info['chs']] != kinds:
        fail(name, 'cals %s kinds %s, ours %s %s' % ([ch['cal'] for ch in info['chs']],
                                                   [ch['kind'] for ch in info['chs']], cal, kinds))
    projs = as_list(c.get('projs'))
    if len(info['projs']) != len(projs):
        fail(name, '%d projectors, ours %d' % (len(info['projs']), len(projs)))
    for g, w in zip(info['projs'], projs):
        data = np.array(w['data'], float).reshape(-1, len(names_of(w['col_names'])))
        if (g['desc'], g['kind'], bool(g['active']), g['data']['col_names']) != \
                (w['desc'], int(w['kind']), bool(w['active']), names_of(w['col_names'])) \
                or not np.array_equal(g['data']['data'].astype(np.float32), data.astype(np.float32)):
            fail(name, 'projector %r, ours %r' % (g, w))
    a = raw.annotations
    desc = names_of(c['description'])
    onset, duration = loaded(c['annot_bin'], (2, len(desc)))
    same_array(name, 'annotation onsets', np.asarray(a.onset, float), onset)
    same_array(name, 'annotation durations', np.asarray(a.duration, float), duration)
    chans = [tuple(names_of(x)) for x in as_list(c['annot_ch_names'])]
    if list(a.description) != desc or [tuple(x) for x in a.ch_names] != chans:
        fail(name, 'annotations %s %s, ours %s %s' % (list(a.description), list(a.ch_names), desc, chans))
    orig = None if a.orig_time is None else list(_dt_to_stamp(a.orig_time))
    if orig != (as_list(c['orig_time']) or None):
        fail(name, 'annotations.orig_time %s, ours %s' % (orig, c['orig_time']))


def check_epochs(c):
    name = os.path.basename(c['file'])
    ep, said = quiet(lambda: mne.read_epochs(c['file'], proj=False, preload=True, verbose='warning'))
    if said:
        fail(name, 'read_epochs warns %s' % said)
    shape = tuple(int(v) for v in c['shape'])
    want = loaded(c['bin'], shape).transpose(2, 0, 1)
    same_array(name, 'data', ep.get_data(), want)
    events = np.array(c['events'], np.int64).reshape(-1, 3)
    if not np.array_equal(ep.events, events):
        fail(name, 'events %s, ours %s' % (ep.events.tolist(), events.tolist()))
    if ep.selection.tolist() != [int(v) for v in as_list(c['selection'])]:
        fail(name, 'selection %s, ours %s' % (ep.selection.tolist(), c['selection']))
    # mne.Epochs of the raw file, as qel_epochs cut them.
    raw = mne.io.read_raw_fif(c['raw'], verbose='error')
    events = np.array(c['all_events'], np.int64).reshape(-1, 3)
    cut, said = quiet(lambda: mne.Epochs(
        raw, events, None, float(c['tmin']), float(c['tmax']),
        baseline=None if c['no_baseline'] else (None, 0), preload=True, verbose='warning'), numpy_too=False)
    # (numpy's Inf - Inf of a baseline is not MNE-Python's warning.)
    if said:
        fail(name, 'mne.Epochs warns %s' % said)
    want = loaded(c['cut_bin'], shape).transpose(2, 0, 1)
    got = cut.get_data()
    top = np.nanmax(np.abs(np.where(np.isfinite(want), want, np.nan))) if want.size else 0
    if c.get('projected') and got.shape == want.shape and not np.array_equal(got, want, equal_nan=True) \
            and np.allclose(got, want, rtol=0, atol=2.0 ** -44 * top, equal_nan=True):
        # Where projectors multiply, the values are MNE's to rounding of
        # the largest channel they mix in, not bit for bit (as the README
        # says): a few ulps of it.
        want = got
    same_array(name, 'mne.Epochs data', got, want)
    log = [tuple(names_of(x)) for x in as_list(c['drop_log'])]
    if len(events) == 1:
        log = [tuple(names_of(c['drop_log']))]
    if list(cut.drop_log) != log:
        fail(name, 'mne.Epochs drop_log %s, qel_epochs %s' % (list(cut.drop_log), log))
    base = as_list(c['baseline'])
    if (ep.baseline is None) != (not base) or base and not np.allclose(ep.baseline, base, rtol=0, atol=1e-12):
        fail(name, 'baseline %s, ours %s' % (ep.baseline, base))


def check_evoked(c):
    name = os.path.basename(c['file'])
    evs, said = quiet(lambda: mne.read_evokeds(c['file'], proj=False, verbose='warning'))
    if said:
        fail(name, 'read_evokeds warns %s' % said)
    sets = as_list(c['sets'])
    if len(evs) != len(sets):
        fail(name, '%d sets, ours %d' % (len(evs), len(sets)))
    for k, (ev, s) in enumerate(zip(evs, sets)):
        shape = tuple(int(v) for v in as_list(s['shape']))
        same_array(name, 'set %d data' % k, ev.data, loaded(s['bin'], shape))
        if (ev.nave, ev.first, ev.last, ev.comment) != (int(s['nave']), int(s['first']), int(s['last']), s['comment']):
            fail(name, 'set %d: nave %d first %d last %d comment %r, ours %s %s %s %r' % (
                k, ev.nave, ev.first, ev.last, ev.comment, s['nave'], s['first'], s['last'], s['comment']))


def main(d):
    with open(os.path.join(d, 'manifest.json')) as fh:
        cases = json.load(fh)
    if isinstance(cases, dict):
        cases = [cases]
    kinds = {'raw': check_raw, 'epochs': check_epochs, 'evoked': check_evoked}
    done = dict.fromkeys(kinds, 0)
    for c in cases:
        try:
            kinds[c['kind']](c)
        except Exception as e:
            if not c.get('known'):
                print('check_fuzz_roundtrip: %s' % e)
                sys.exit(1)
            # A fault known and not fixed yet: said, not failed on.
            print('check_fuzz_roundtrip: known fault still there: %s (%s)' % (c['known'], e))
            continue
        done[c['kind']] += 1
    print('check_fuzz_roundtrip: %d raw, %d epochs and %d evoked files read as our readers read them'
          % (done['raw'], done['epochs'], done['evoked']))


if __name__ == '__main__':
    main(sys.argv[1])
