#!/usr/bin/python3
"""Filtered recordings, epochs and evoked sets as MNE-Python 1.3 filters
them, for qel_filter and qel_notch_filter.

Usage: make_filter_fixtures.py OUTDIR

OUTDIR/filt_raw.fif is the recording of make_proj_fixtures.make_raw (14
channels at 250 Hz, bads MEG 0121 and EEG 003, projectors) with
annotations: a BAD_ span (filtered through), an 'edge' of no length at 4 s
(the data filtered in two parts) and a 'bad_acq_skip' span (left out).
OUTDIR/cases.mat holds:

  design   mne.filter.create_filter(None, sfreq, l, h, **kw): sfreq, l, h
           (NaN for None), opts (name-value pairs for Octave), h (taps)
  raw      raw.filter(l, h, **kw) of the loaded file: l, h, opts, data,
           highpass, lowpass (the info after), design (of the longest part)
  notch    raw.notch_filter(freqs, **kw): freqs, opts, data
  epochs   mne.Epochs(raw.crop(1, 9).filter(1, 30), events, None, -0.1,
           0.3, proj=False, baseline=None): data (channels x times x
           epochs); then .filter(None, 40) of those epochs (data_filt) and
           .average().filter(2, None) (evoked, evoked_highpass)
  refused  calls MNE refuses (l, h, opts), checked here to raise

OUTDIR/filt_mne_raw.fif is raw.filter(1, 40) saved by MNE.
"""
import os
import sys
import warnings

import numpy as np
import scipy.io

import mne

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_proj_fixtures as mpf  # noqa: E402


def cell(values):
    out = np.empty((1, len(values)), dtype=object)
    out[0, :] = list(values)
    return out


def opts_cell(kw):
    items = []
    for k, v in kw.items():
        items.append(k)
        items.append(cell(v) if isinstance(v, list) else v)
    return cell(items)


def none_nan(v):
    return np.nan if v is None else float(v)


def main(outdir):
    mne.set_log_level('ERROR')
    warnings.simplefilter('ignore')
    os.makedirs(outdir, exist_ok=True)
    rng = np.random.default_rng(35)
    raw = mpf.make_raw(rng, 2500, [False, False, False])
    raw.set_annotations(mne.Annotations([1.0, 4.0, 7.0], [0.5, 0.0, 0.5],
                                        ['BAD_blink', 'edge', 'bad_acq_skip']))
    fif = os.path.join(outdir, 'filt_raw.fif')
    raw.save(fif, overwrite=True)
    raw = mne.io.read_raw_fif(fif, preload=True)
    sfreq = raw.info['sfreq']
    out = {}

    designs = [(1000., 1., 40., {}), (1000., None, 40., {}), (1000., 0.1, None, {}),
               (250., 50., 10., {}), (250., 8., 12., {}), (600., None, 299., {}),
               (250., 1., 40., dict(fir_window='hann')), (250., 1., 40., dict(fir_window='blackman')),
               (250., 1., 40., dict(filter_length='8s', l_trans_bandwidth=0.5)),
               (250., 5., None, dict(filter_length=501)), (250., 5., None, dict(filter_length='2000ms')),
               (250., 3., 30., dict(h_trans_bandwidth=0.5, l_trans_bandwidth=3.0)),
               (2048., 0.5, 100., {}), (250., None, None, {}),
               (250., None, 40., dict(method='iir')), (250., 1., None, dict(method='iir')),
               (250., 1., 40., dict(method='iir')), (250., 40., 10., dict(method='iir')),
               (1000., 0.1, 30., dict(method='iir')),
               (250., 5., None, dict(method='iir', iir_params=dict(order=2, ftype='butter'))),
               (250., None, 30., dict(method='iir', iir_params=dict(order=3, ftype='butter', output='sos'))),
               (250., 2., 20., dict(method='iir', iir_params=dict(order=5, ftype='butter', padlen=50)))]
    rows = []
    for s, lo, hi, kw in designs:
        d = mne.filter.create_filter(None, s, lo, hi, **kw)
        iir = isinstance(d, dict)
        rows.append(dict(sfreq=s, l=none_nan(lo), h=none_nan(hi), opts=opts_cell(kw),
                         h_taps=d['sos'] if iir else d, padlen=d['padlen'] if iir else -1.0))
    out['design'] = cell(rows)

    # raw.filter cases: kinds, options, picks with bad channels, skips.
    cases = [(1., 40., {}), (None, 30., {}), (2., None, {}), (40., 10., {}),
             (1., 40., dict(picks=['EEG 001', 'EEG 003', 'MEG 0121'])), (1., 40., dict(picks='eeg')),
             (1., 40., dict(picks=['EEG 001', 'EEG 002', 'EEG 003', 'EEG 004', 'MEG 0111', 'MEG 0121',
                                   'MEG 0131', 'MEG 0141', 'MEG 0112', 'MEG 0113', 'MEG 0122',
                                   'MEG 0123', 'EOG 061', 'STI 014'])),
             (1., 40., dict(skip_by_annotation=[])), (1., 40., dict(skip_by_annotation='BAD_')),
             (1., 40., dict(phase='zero-double')), (1., 40., dict(phase='linear')),
             (1., 40., dict(pad='edge')), (1., 40., dict(pad='constant')),
             (None, 30., dict(filter_length='3s', fir_window='hann')),
             (1., 40., dict(method='iir')), (None, 20., dict(method='iir', picks=['EEG 001', 'MEG 0121'])),
             (2., None, dict(method='iir', iir_params=dict(order=2, ftype='butter', padlen=10000)))]
    rows = []
    for lo, hi, kw in cases:
        r = raw.copy().filter(lo, hi, **kw)
        design = mne.filter.create_filter(None, sfreq, lo, hi, **{k: v for k, v in kw.items()
                                                                   if k in ('phase', 'filter_length',
                                                                            'fir_window', 'method',
                                                                            'iir_params')})
        if isinstance(design, dict):
            design = design['sos']
        rows.append(dict(l=none_nan(lo), h=none_nan(hi), opts=opts_cell(kw), data=r.get_data(),
                         highpass=r.info['highpass'], lowpass=r.info['lowpass'], design=design))
    out['raw'] = cell(rows)

    notches = [([50.], {}), ([50., 100.], {}), ([60.], dict(notch_widths=2.0, trans_bandwidth=2.0)),
               ([30.], dict(picks=['EEG 001', 'MEG 0121'])), ([50.], dict(filter_length='8s')),
               ([50.], dict(method='iir')), ([20., 40.], dict(notch_widths=np.array([1.0, 3.0]), phase='zero-double'))]
    rows = []
    for freqs, kw in notches:
        r = raw.copy().notch_filter(freqs, **kw)
        rows.append(dict(freqs=np.array(freqs), opts=opts_cell(kw), data=r.get_data(),
                         highpass=r.info['highpass'], lowpass=r.info['lowpass']))
    out['notch'] = cell(rows)

    # Epochs of a cropped and filtered raw; their filter; the evoked's.
    events = mne.find_events(raw, stim_channel='STI 014')
    cf = raw.copy().crop(1.0, 9.0).filter(1., 30.)
    ep = mne.Epochs(cf, events, None, -0.1, 0.3, proj=False, baseline=None, preload=True)
    epf = ep.copy().filter(None, 40.)
    evk = ep.average().filter(2., None)
    out['epochs'] = dict(events=events.astype(float), data=ep.get_data().transpose(1, 2, 0),
                         data_filt=epf.get_data().transpose(1, 2, 0), lowpass=epf.info['lowpass'],
                         evoked=evk.data, evoked_highpass=evk.info['highpass'],
                         evoked_names=cell(evk.ch_names))

    refused = [(1., 125., {}), (1., 130., {}), (-1., 40., {}), (None, 40., dict(filter_length='0.01s')),
               (1., 40., dict(l_trans_bandwidth=2.0)), (1., 40., dict(h_trans_bandwidth=-1.0)),
               (None, 40., dict(filter_length='abc')), (5., None, dict(filter_length=301)),
               (1., 125., dict(method='iir')), (-1., None, dict(method='iir'))]
    for lo, hi, kw in refused:
        try:
            raw.copy().filter(lo, hi, **kw)
        except (ValueError, RuntimeError, TypeError):
            continue
        raise AssertionError('MNE filtered %r %r %r' % (lo, hi, kw))
    for freqs, kw in [([124.5], {}), ([50., 51.], {}), ([50.], dict(notch_widths=-1.0)),
                      ([50., 100.], dict(method='iir')), ([50.], dict(notch_widths=np.array([1.0, 2.0])))]:
        try:
            raw.copy().notch_filter(freqs, **kw)
        except (ValueError, RuntimeError, TypeError):
            continue
        raise AssertionError('MNE notched %r %r' % (freqs, kw))
    out['refused'] = cell([dict(l=none_nan(lo), h=none_nan(hi), opts=opts_cell(kw))
                           for lo, hi, kw in refused])

    # raw.resample(sfreq, events=) of the loaded file, of a crop of it and
    # of a dated copy; epochs and evoked resampled.
    dated = raw.copy().set_meas_date((1600000000, 250000))
    dated.set_annotations(mne.Annotations([2.0, 5.5], [1.0, 0.0], ['BAD_x', 'edge'],
                                          orig_time=dated.info['meas_date']))
    dated.save(os.path.join(outdir, 'filt_dated_raw.fif'), overwrite=True)
    dated = mne.io.read_raw_fif(os.path.join(outdir, 'filt_dated_raw.fif'), preload=True)
    rows = []
    for src, crop, sf, kw in [('filt_raw.fif', None, 100., {}), ('filt_raw.fif', None, 500., {}),
                              ('filt_raw.fif', (1.3, 9.0), 125., {}), ('filt_raw.fif', None, 66., dict(npad=0)),
                              ('filt_raw.fif', None, 100., dict(window='hann', pad='edge')),
                              ('filt_raw.fif', None, 100., dict(stim_picks=['STI 014', 'EOG 061'])),
                              ('filt_dated_raw.fif', (0.5, None), 100., {})]:
        r = (raw if src == 'filt_raw.fif' else dated).copy()
        if crop is not None:
            r.crop(*crop)
        ev = mne.find_events(r, stim_channel='STI 014')
        first = r.first_samp
        r, ev2 = r.resample(sf, events=ev, **kw)
        a = r.annotations
        rows.append(dict(file=src, crop=np.array([np.nan, np.nan] if crop is None else
                                                [crop[0], np.nan if crop[1] is None else crop[1]]),
                         sfreq=sf, opts=opts_cell(kw), data=r.get_data(), first_samp=float(r.first_samp),
                         old_first=float(first), lowpass=r.info['lowpass'], events_in=ev.astype(float),
                         events=ev2.astype(float), annot_onset=np.asarray(a.onset, float),
                         annot_duration=np.asarray(a.duration, float)))
    out['resample'] = cell(rows)
    epr = ep.copy().resample(100.)
    evr = ep.average().resample(100.)
    out['epochs_resample'] = dict(data=epr.get_data().transpose(1, 2, 0), times=epr.times,
                                  lowpass=epr.info['lowpass'], evoked=evr.data, evoked_times=evr.times)

    raw.copy().filter(1., 40.).save(os.path.join(outdir, 'filt_mne_raw.fif'), overwrite=True)
    scipy.io.savemat(os.path.join(outdir, 'cases.mat'), out, do_compression=False, oned_as='row')
    with open(os.path.join(outdir, 'manifest.txt'), 'w') as f:
        f.write('filt_raw.fif\nfilt_dated_raw.fif\ncases.mat\nfilt_mne_raw.fif\n')


if __name__ == '__main__':
    main(sys.argv[1])
