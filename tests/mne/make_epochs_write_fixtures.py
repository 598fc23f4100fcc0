"""Epochs files that MNE-Python writes, for qel_write_epochs to match.

Usage: make_epochs_write_fixtures.py DIR

Each case cuts epochs with mne.Epochs from a RawArray (float64 data made
here) and saves them with Epochs.save: DIR/<name>-epo.fif (and its parts).
The raw is saved too, as double, with its annotations, as
DIR/<name>_raw.fif, so that qel_epochs cuts the same epochs from the same
samples.  A complex set is made with EpochsArray (no raw).  When the real
recordings are there (../shared/fiff-samples beside the repository, or
$QEL_SAMPLES_DIR), epochs of one are saved too.  DIR/manifest.json lists
the cases: name, raw (or null), epo (the first part), parts (every part's
file), events, event_id (a list of [name, code]), tmin, tmax, baseline
(null for none; null ends as NaN), reject, flat (lists of [type, value]
in order), reject_tmin, reject_tmax, picks, decim, reject_by_annotation,
save (Epochs.save's options), real (whether the info is a recording's),
and what MNE-Python kept with the epochs: kept (of mne.Epochs; absent
without a raw) and kept_read (of read_epochs(epo, proj=False)), each with
reject and flat (null, or lists of [type, value, Python type name]),
reject_tmin and reject_tmax (null or a number), their Python type names
(tmin_type, tmax_type), raw_sfreq, and annotations (null, or onset,
duration, description, ch_names (each joined by '|'), orig_time (null or
[secs, usecs])).
"""
import glob
import json
import os
import sys
import warnings

import numpy as np
import mne
from mne.utils import _dt_to_stamp

mne.set_log_level('error')
OUT = sys.argv[1]
os.makedirs(OUT, exist_ok=True)
HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLES = os.environ.get('QEL_SAMPLES_DIR') or os.path.join(HERE, '..', '..', '..', 'shared', 'fiff-samples')
rng = np.random.default_rng(20261225)
cases = []
sources = {}  # id of a RawArray: the file it was saved as


def path(f):
    return os.path.join(OUT, f)


def clear(epo):
    # Parts of an earlier run would be read as parts of this one.
    base, ext = os.path.splitext(path(epo))
    for f in glob.glob(base + '-*' + ext) + glob.glob(path('*_split-*_' + epo.split('_')[-1])):
        os.remove(f)


def source(name, names, types, sfreq, n, first_samp=0, annot=None, meas_date=None, scale=1e-5):
    info = mne.create_info(names, sfreq, types)
    data = rng.standard_normal((len(names), n)) * scale
    raw = mne.io.RawArray(data, info, first_samp=first_samp)
    if meas_date is not None:
        raw.set_meas_date(meas_date)
    if annot is not None:
        raw.set_annotations(mne.Annotations(*annot, orig_time=raw.info['meas_date']))
    raw.save(path(name + '_raw.fif'), fmt='double', overwrite=True)
    # Epochs of the file as read, as ours are: its info has the file's ids.
    raw = mne.io.read_raw_fif(path(name + '_raw.fif'), preload=True)
    sources[id(raw)] = name + '_raw.fif'
    return raw


def resave(epo, fmt):
    # Saved again as read, as ours are written from what qel_read_epochs
    # reads: the info read from a file has the file's measurement id.
    with warnings.catch_warnings():
        warnings.simplefilter('ignore')
        back = mne.read_epochs(path(epo), proj=False, preload=True)
        back.save(path(epo), fmt=fmt, overwrite=True)


def kept_of(ep):
    # What the epochs carry besides their data, as Epochs.save writes it.
    def thresholds(d):
        return None if d is None else [[k, v, type(v).__name__] for k, v in d.items()]
    a = ep.annotations
    annot = None
    if a is not None:
        annot = dict(onset=[float(x) for x in a.onset], duration=[float(x) for x in a.duration],
                     description=[str(x) for x in a.description],
                     ch_names=['|'.join(c) for c in a.ch_names],
                     orig_time=None if a.orig_time is None else [int(x) for x in _dt_to_stamp(a.orig_time)])
    return dict(reject=thresholds(ep.reject), flat=thresholds(ep.flat),
                reject_tmin=ep.reject_tmin, reject_tmax=ep.reject_tmax,
                tmin_type=type(ep.reject_tmin).__name__, tmax_type=type(ep.reject_tmax).__name__,
                raw_sfreq=float(np.asarray(ep._raw_sfreq).ravel()[0]), annotations=annot)


def kept_read(epo):
    with warnings.catch_warnings():
        warnings.simplefilter('ignore')
        return kept_of(mne.read_epochs(path(epo), proj=False, preload=True))


def case(name, raw, events, event_id, tmin, tmax, save=None, real=False, raw_file=None, **kw):
    save = save or {}
    epo = save.pop('file', name + '-epo.fif')
    with warnings.catch_warnings():
        warnings.simplefilter('ignore')          # aliasing by decim
        ep = mne.Epochs(raw, events, event_id, tmin, tmax, proj=False, preload=True,
                        baseline=kw.get('baseline'), reject=kw.get('reject'), flat=kw.get('flat'),
                        reject_tmin=kw.get('reject_tmin'), reject_tmax=kw.get('reject_tmax'),
                        picks=kw.get('picks'), reject_by_annotation=kw.get('rba', True),
                        decim=kw.get('decim', 1))
    clear(epo)
    ep.save(path(epo), overwrite=True, **save)
    parts = sorted(f for f in os.listdir(OUT) if f == epo or part_of(f, epo))
    bl = ep.baseline
    cases.append(dict(
        name=name, raw=raw_file or sources[id(raw)], epo=epo, parts=parts,
        events=np.asarray(events).tolist(), event_id=[[k, int(v)] for k, v in event_id.items()],
        tmin=tmin, tmax=tmax,
        baseline=None if kw.get('baseline') is None else [np.nan if b is None else b for b in kw['baseline']],
        saved_baseline=None if bl is None else [float(b) for b in bl],
        reject=[[k, v] for k, v in (kw.get('reject') or {}).items()],
        flat=[[k, v] for k, v in (kw.get('flat') or {}).items()],
        reject_tmin=kw.get('reject_tmin'), reject_tmax=kw.get('reject_tmax'),
        picks=kw.get('picks'), decim=kw.get('decim', 1), reject_by_annotation=kw.get('rba', True),
        save=save, real=real, n_epochs=len(ep), dropped=int(sum(len(d) > 0 for d in ep.drop_log)),
        kept=kept_of(ep), kept_read=kept_read(epo)))
    return ep


def part_of(f, epo):
    base, ext = os.path.splitext(epo)
    if f.startswith(base + '-') and f.endswith(ext):
        return f[len(base) + 1:-len(ext) or None].isdigit()
    head, suffix = epo.rsplit('_', 1) if '_' in epo else ('', epo)
    return f.startswith(head + '_split-') and f.endswith('_' + suffix)


def spread(raw, n, margin=50):
    first = raw.first_samp + margin
    last = raw.first_samp + raw.n_times - margin
    return np.linspace(first, last, n).astype(int)


def events_of(samples, codes):
    return np.column_stack([samples, np.zeros(len(samples), int), codes]).astype(int)


# Several conditions; drops by rejection, by a bad annotation and at both
# ends; a baseline; a first sample and a date.
four = ['EEG 001', 'EEG 002', 'EOG 061', 'STI 014']
types4 = ['eeg', 'eeg', 'eog', 'stim']
raw = source('conditions', four, types4, 200.0, 4000, first_samp=321,
             annot=([4.0, 11.0, 15.0], [0.6, 0.3, 1.0], ['BAD_blink', 'note', 'bad_move']),
             meas_date=(1234567890, 250000))
s = raw.first_samp
samples = np.r_[s + 10, np.arange(s + 100, s + 3900, 150), s + 3995]
codes = np.resize([1, 2, 3, 4], len(samples))
ev = events_of(samples, codes)
ev[::7, 1] = 5
case('conditions', raw, ev, {'auditory/left': 1, 'auditory/right': 2, 'visual': 3},
     -0.1, 0.4, baseline=(None, 0), reject={'eeg': 6.2e-5, 'eog': 1.0})
case('conditions_double', raw, ev, {'auditory/left': 1, 'visual': 3}, -0.1, 0.4,
     baseline=(-0.05, 0.0), flat={'eeg': 1e-9}, reject_tmin=-0.05, reject_tmax=0.2,
     save={'fmt': 'double', 'file': 'conditions_double-epo.fif'})
case('conditions_gz', raw, ev, {'auditory/left': 1, 'auditory/right': 2}, -0.1, 0.4,
     save={'file': 'conditions_gz-epo.fif.gz'})
case('no_annot_rejection', raw, ev, {'visual': 3, 'auditory/left': 1}, -0.2, 0.2, rba=False,
     baseline=(None, None))
# decim: the raw's rate kept beside the epochs'; a window end close to the
# epoch's taken as it; an int threshold stays an int; a tmin off the grid
# kept, so that read_epochs sees an epoch that starts later.
case('decim', raw, ev, {'auditory/left': 1, 'visual': 3}, -0.1, 0.4, decim=2,
     baseline=(None, 0), reject={'eog': 1.0, 'eeg': 1e-3}, flat={'eeg': 0},
     reject_tmin=-0.1000001, reject_tmax=0.3)
case('decim_odd', raw, ev, {'visual': 3}, -0.105, 0.4, decim=2, reject_tmax=0.4)

# Annotations limited to channels: kept with epochs that pick those
# channels; mne.Epochs refuses picks that leave one out.
raw = source('annot_channels', four, types4, 200.0, 3000, first_samp=40, meas_date=(1300000000, 999999))
raw.set_annotations(mne.Annotations([2.0, 6.0, 9.5], [0.5, 0.0, 1.25], ['BAD_ch', 'note:colon', 'edge'],
                                    orig_time=raw.info['meas_date'],
                                    ch_names=[['EEG 002'], [], ['EEG 001', 'EOG 061']]))
raw.save(path('annot_channels_raw.fif'), fmt='double', overwrite=True)
raw = mne.io.read_raw_fif(path('annot_channels_raw.fif'), preload=True)
sources[id(raw)] = 'annot_channels_raw.fif'
samples = np.arange(raw.first_samp + 100, raw.first_samp + 2900, 250)
ev = events_of(samples, np.ones(len(samples), int))
case('annot_channels', raw, ev, {'a': 1}, -0.2, 0.3, picks=['EEG 001', 'EEG 002', 'EOG 061'])
try:
    mne.Epochs(raw, ev, {'a': 1}, -0.2, 0.3, picks=['EEG 001', 'EOG 061'], preload=True)
    raise SystemExit('mne.Epochs took picks that leave out an annotation\'s channel')
except ValueError:
    pass

# Sizes of one: a channel, an epoch, a time point.
raw = source('one_channel', ['EEG 001'], ['eeg'], 250.0, 1000)
case('one_channel', raw, events_of([100, 400, 990], [1, 1, 2]), {'a': 1, 'b': 2}, -0.1, 0.1,
     baseline=(None, 0))
case('one_epoch', raw, events_of([500], [7]), {'seven': 7}, -0.2, 0.3)
case('one_time', raw, events_of([3, 250, 251, 999], [1, 1, 2, 1]), {'1': 1, '2': 2}, 0.0, 0.0)

# Long channel names: cut to 15 characters in the records.
long = ['EEG_LONG_NAME_0001', 'EEG_LONG_NAME_0002', 'EEG_LONG_NAME-0', 'MISC CHANNEL NUMBER 1']
raw = source('long_names', long, ['eeg', 'eeg', 'eeg', 'misc'], 100.0, 800)
case('long_names', raw, events_of([100, 300, 500], [1, 2, 1]), {'x': 1, 'y': 2}, -0.3, 0.5,
     baseline=(None, 0), reject={'eeg': 5.6e-5})

# Split sets: several parts by a small split_size; one channel over parts
# with BIDS names; drops among them.
names = ['EEG %03d' % k for k in range(1, 21)]
raw = source('split', names, 'eeg', 1000.0, 60000, first_samp=1000,
             annot=([20.0], [0.4], ['BAD_seg']))
ev = events_of(spread(raw, 57, margin=400), np.resize([1, 2], 57))
case('split', raw, ev, {'one': 1, 'two': 2}, -0.2, 0.8, baseline=(None, 0),
     save={'split_size': '2MB'})
case('split_gz', raw, ev, {'two': 2}, -0.1, 0.5, save={'split_size': '1.2MB', 'fmt': 'double',
                                                       'file': 'split_gz-epo.fif.gz'})
# A part per epoch, the second of four epochs dropped by the bad segment.
s = raw.first_samp
case('split_each', raw, events_of([s + 9000, s + 20500, s + 29000, s + 45000], [1, 1, 2, 1]),
     {'one': 1, 'two': 2}, -1.5, 6.0, save={'split_size': '1.7MB'})
# BIDS names for a name with no '_': Epochs.save puts the split entity first.
case('split_bids_plain', raw, events_of([s + 9000, s + 29000, s + 45000], [1, 2, 1]),
     {'one': 1, 'two': 2}, -1.5, 6.0, save={'split_size': '1.7MB', 'split_naming': 'bids',
                                           'file': 'plain-epo.fif'})
raw = source('split_one', ['EEG 001'], ['eeg'], 1000.0, 620000)
ev = events_of(spread(raw, 310, margin=1000), np.ones(310, int))
case('split_one', raw, ev, {'e': 1}, -0.5, 1.5, save={'split_size': '1.5MB', 'split_naming': 'bids',
                                                        'file': 'split_one_epo.fif'})

if os.path.isdir(SAMPLES) and os.path.exists(os.path.join(SAMPLES, 'test_move_anon_erm_raw.fif')):
    f = os.path.join(SAMPLES, 'test_move_anon_erm_raw.fif')
    real = mne.io.read_raw_fif(f, allow_maxshield=True)
    ev = events_of(spread(real, 12, margin=200), np.resize([1, 2, 3], 12))
    case('real_erm', real, ev, {'1': 1, '2': 2, '3': 3}, -0.1, 0.3, baseline=(None, 0),
         real=True, raw_file=f, picks='meg')
    # Four of its channels with its HPI, acquisition and history items, and
    # longer: Epochs.save counts those items in each part's overhead.
    real.del_proj()
    real.pick(real.ch_names[:4])
    with real.info._unlock():
        real.info['maxshield'] = False
    four_real = mne.io.RawArray(rng.standard_normal((4, 60000)) * 1e-12, real.info)
    four_real.save(path('split_items_raw.fif'), fmt='double', overwrite=True)
    four_real = mne.io.read_raw_fif(path('split_items_raw.fif'), preload=True)
    sources[id(four_real)] = 'split_items_raw.fif'
    s = np.arange(four_real.first_samp + 200, four_real.first_samp + 59000, 380)
    case('split_items', four_real, events_of(s, np.ones(len(s), int)), {'a': 1}, -0.1, 0.5,
         save={'split_size': '1.2MB'})

# Complex samples: EpochsArray, no raw.
info = mne.create_info(['EEG 001', 'MEG 0111', 'STI 014'], 500.0, ['eeg', 'mag', 'stim'])
z = (rng.standard_normal((5, 3, 40)) + 1j * rng.standard_normal((5, 3, 40))) * 1e-6
z[1, 0, 3] = complex(2e-6, -0.0)
ev = events_of([10, 60, 110, 160, 210], [1, 2, 1, 2, 1])
for fmt in ('single', 'double'):
    name = 'complex_' + fmt
    ep = mne.EpochsArray(z, info, ev, tmin=-0.02, event_id={'c1': 1, 'c2': 2}, baseline=None)
    ep.drop([2], reason='USER')
    ep.save(path(name + '-epo.fif'), fmt=fmt, overwrite=True)
    resave(name + '-epo.fif', fmt)
    cases.append(dict(name=name, raw=None, epo=name + '-epo.fif', parts=[name + '-epo.fif'],
                      save={'fmt': fmt}, real=False, reject=[], flat=[],
                      reject_tmin=None, reject_tmax=None, kept_read=kept_read(name + '-epo.fif')))

# Epochs picked out of order: selection and events keep that order.
ep = mne.EpochsArray(z.real.copy(), info, ev, tmin=-0.02, event_id={'c1': 1, 'c2': 2}, baseline=None)
with warnings.catch_warnings():
    warnings.simplefilter('ignore')
    ep[[3, 1, 4]].save(path('unordered-epo.fif'), overwrite=True)
    resave('unordered-epo.fif', 'single')
cases.append(dict(name='unordered', raw=None, epo='unordered-epo.fif', parts=['unordered-epo.fif'],
                  save={}, real=False, reject=[], flat=[], reject_tmin=None, reject_tmax=None,
                  kept_read=kept_read('unordered-epo.fif')))

with open(path('manifest.json'), 'w') as fh:
    json.dump(cases, fh, indent=1)
print('make_epochs_write_fixtures: %d cases in %s' % (len(cases), OUT))
