#!/usr/bin/python3
"""Write raw files with rich measurement infos; save what MNE-Python reads.

Usage: make_info_fixtures.py OUTDIR

OUTDIR/manifest.txt has one line per case, NAME FILE BUFFER MODE: FILE
(absolute) is a raw file MNE-Python wrote here or a recording of the
samples folder ($QEL_SAMPLES_DIR or ../shared/fiff-samples beside the
repository); BUFFER the seconds of its data buffers (Raw.save's default
of the source's own length); MODE 'whole' when all of a save of it can be
compared, 'info' when only its info can (annotations, a MaxShield block,
or an evoked file, whose info goes into a RawArray).  OUTDIR/NAME.mat
holds `info`, MNE's Info of FILE as qel_read_info gives it: None as [],
numbers as double, 1-D arrays as columns, tuples as rows, dicts as
structs, lists of dicts as 1 x n cells, transforms but dev_head_t as
structs from, to, trans; chs as a cell of structs; maxshield as a flag.

OUTDIR/picks.txt names the pick cases, one a line: OUTDIR/pick_NAME.mat
holds file, picks (a cell of channel names) and what mne.pick_info
(info, picks) keeps of the info: comps (rowcals and colcals as rows),
custom_ref_applied and bads.
"""
import os
import sys

import numpy as np
import scipy.io as sio
from scipy import sparse

import mne
from mne.transforms import Transform
from mne.io._digitization import DigPoint
from mne.io.constants import FIFF

mne.set_log_level('error')
HERE = os.path.dirname(os.path.abspath(__file__))


def samples_dir():
    d = os.environ.get('QEL_SAMPLES_DIR') or os.path.join(HERE, '..', '..', '..', 'shared', 'fiff-samples')
    return os.path.abspath(d)


def cell(items):
    a = np.empty((1, len(items)), dtype=object)
    for i, x in enumerate(items):
        a[0, i] = x
    return a


def octave(v, key=None):
    """MNE's value in the form qel_read_info gives it."""
    if v is None:
        return np.zeros((0, 0))
    if isinstance(v, Transform):
        if key == 'dev_head_t':
            return np.asarray(v['trans'], float)
        return {'from': float(v['from']), 'to': float(v['to']), 'trans': np.asarray(v['trans'], float)}
    if isinstance(v, (bool, np.bool_)):
        return bool(v)
    if isinstance(v, (int, float, np.integer, np.floating)):
        return float(v)
    if isinstance(v, str):
        return v
    if sparse.issparse(v):
        return sparse.csc_matrix(v, dtype=float)
    if isinstance(v, np.ndarray):
        a = np.asarray(v, float)
        return a.reshape(-1, 1) if a.ndim == 1 else a
    if isinstance(v, tuple):
        return np.asarray(v, float).reshape(1, -1)
    if isinstance(v, dict):
        return {k: octave(x, k) for k, x in v.items()}
    if isinstance(v, list):
        return cell([octave(x) for x in v])
    raise TypeError('%s: %r' % (key, type(v)))


NEW = ('comps', 'acq_pars', 'acq_stim', 'ctf_head_t', 'custom_ref_applied', 'description', 'dev_ctf_t',
       'device_info', 'events', 'experimenter', 'file_id', 'gantry_angle', 'helium_info',
       'hpi_meas', 'hpi_results', 'hpi_subsystem', 'kit_system_id', 'meas_id',
       'proc_history', 'proj_id', 'proj_name', 'subject_info', 'utc_offset', 'xplotter_layout')


def save_info(path, info):
    out = {k: octave(info.get(k), k) for k in NEW}
    out['comps'] = comps_of(info)
    out['maxshield'] = bool(info.get('maxshield', False))
    out['coord_frame'] = np.array([float(c['coord_frame']) for c in info['chs']]).reshape(1, -1)
    sio.savemat(path, {'info': out}, oned_as='column')


def comps_of(info):
    """info['comps'] as qel_read_info gives them: rowcals, colcals rows."""
    comps = []
    for c in info['comps']:
        d = octave(c)
        d['rowcals'] = np.asarray(c['rowcals'], float).reshape(1, -1)
        d['colcals'] = np.asarray(c['colcals'], float).reshape(1, -1)
        d['save_calibrated'] = bool(c['save_calibrated'])
        d['data']['data'] = np.asarray(c['data']['data'], float).reshape(c['data']['nrow'], c['data']['ncol'])
        comps.append(d)
    return cell(comps)


def pick_case(out, name, f, info, names):
    picked = mne.pick_info(info, [info['ch_names'].index(n) for n in names])
    sio.savemat(os.path.join(out, 'pick_%s.mat' % name), {
        'file': f, 'picks': cell(list(names)), 'comps': comps_of(picked),
        'custom_ref_applied': float(picked['custom_ref_applied']), 'bads': cell(picked['bads'])},
        oned_as='column')
    return name


def rich_info():
    names = ['MEG 0113', 'MEG 0112', 'EEG 001', 'EEG LONG NAME 0002', 'STI 014', 'EOG 061',
             'REFERENCE MAGNETOMETER 1']
    types = ['grad', 'mag', 'eeg', 'eeg', 'stim', 'eog', 'ref_meg']
    info = mne.create_info(names, 600.0, types)
    rng = np.random.RandomState(3)
    for c in info['chs']:
        c['loc'] = rng.randn(12)
    t = np.eye(4)
    t[:3, 3] = [0.001, -0.02, 0.04]
    m = np.array([[0.0, 1, 0], [-1, 0, 0], [0, 0, 1]])
    ctf = np.eye(4)
    ctf[:3, :3] = m
    ctf[:3, 3] = [0.005, 0, -0.0]
    with info._unlock():
        info['bads'] = ['EEG 001']
        info['meas_date'] = mne.io.meas_info._stamp_to_dt((1234567890, 250000))
        info['line_freq'] = 50.0
        info['experimenter'] = 'tester'
        info['description'] = 'an info with every item'
        info['proj_id'] = 42
        info['proj_name'] = 'qel info'
        info['utc_offset'] = '+01:00'
        info['gantry_angle'] = 68.0
        info['xplotter_layout'] = 'Vectorview-all'
        info['kit_system_id'] = 52
        info['custom_ref_applied'] = FIFF.FIFFV_MNE_CUSTOM_REF_ON
        info['meas_id'] = dict(version=65540, machid=np.array([11, 22], np.int32),
                               secs=1234567890, usecs=12)
        info['dev_head_t'] = Transform('meg', 'head', t)
        info['ctf_head_t'] = Transform('ctf_head', 'head', ctf)
        info['dev_ctf_t'] = Transform('ctf_meg', 'ctf_head', np.linalg.inv(ctf) @ t)
        info['acq_pars'] = 'ACQch001 110113\nACQch002 110112'
        info['acq_stim'] = '8 10.000000 488.000000'
        info['subject_info'] = dict(id=7, his_id='S007', last_name='Doe', first_name='Jane',
                                    middle_name='Q', birthday=(1980, 2, 29), sex=2, hand=1,
                                    weight=np.array([61.5], np.float32), height=np.array([1.72], np.float32))
        info['device_info'] = dict(type='TRIUX', model='neo', serial='1234', site='lab')
        info['helium_info'] = dict(he_level_raw=70.5, helium_level=71.25, orig_file_guid='ab-cd',
                                   meas_date=(1234567000, 5))
        info['hpi_subsystem'] = dict(ncoil=2, event_channel='STI 014', hpi_coils=[
            dict(event_bits=np.array([256, 0, 256, 256])), dict(event_bits=np.array([512, 0, 512, 512]))])
        pts = [DigPoint(kind=FIFF.FIFFV_POINT_HPI, ident=k + 1, r=rng.randn(3).astype(np.float32),
                        coord_frame=FIFF.FIFFV_COORD_UNKNOWN) for k in range(2)]
        info['hpi_results'] = [dict(dig_points=pts, order=np.array([2, 1], np.int32),
                                    used=np.array([1, 2], np.int32),
                                    moments=rng.randn(2, 3).astype(np.float32),
                                    goodness=np.array([0.99, 0.98], np.float32),
                                    good_limit=0.98, dist_limit=0.005, accept=1,
                                    coord_trans=Transform('meg', 'head', t))]
        info['hpi_meas'] = [dict(creator='acq', sfreq=1000.0, nchan=7, nave=1, ncoil=2, first_samp=0,
                                 last_samp=99, hpi_coils=[
                                     dict(number=1, epoch=rng.randn(7, 4).astype(np.float32),
                                          slopes=rng.randn(7).astype(np.float32),
                                          corr_coeff=rng.randn(7).astype(np.float32), coil_freq=83.0),
                                     dict(number=2, coil_freq=143.0)])]
        info['events'] = [dict(channels=np.array([5], np.int32),
                               list=np.array([10, 0, 1, 20, 0, 2], np.int32))]
        bid = dict(version=65537, machid=np.array([3, 4], np.int32), secs=1234567000, usecs=9)
        info['proc_history'] = [dict(
            block_id=bid, date=np.array([1234567000, 7], np.int32), experimenter='proc',
            creator='filterer',
            max_info=dict(
                sss_info=dict(job=1, frame=4, origin=np.array([0, 0, 0.04], np.float32), in_order=8,
                              out_order=3, nchan=2, components=np.array([1, 0, 1], np.int32),
                              nfree=75, hpi_g_limit=0.98, hpi_dist_limit=0.005),
                sss_ctc=dict(block_id=bid, date=np.array([1234567000, 8], np.int32), creator='ctc',
                             decoupler=sparse.csc_matrix(np.array([[1.0, 0, 0.5], [0, 2, 0], [0.25, 0, 3]])),
                             proj_items_chs=['MEG 0113', 'MEG 0112', 'EEG 001']),
                sss_cal=dict(cal_chans=np.array([[113, 3012], [112, 3012]], np.int32),
                             cal_corrs=rng.randn(2, 14).astype(np.float32)),
                max_st=dict(job=1, subspcorr=0.98, buflen=10.0)),
            ias=[dict()])]
    # a compensation matrix that names a long-named channel (cut in the file)
    info['chs'][0]['cal'] = 0.5
    info['chs'][6]['cal'] = 4.0
    with info._unlock():
        info['comps'] = [dict(ctfkind=0x47314252, kind=1, save_calibrated=False,
                              rowcals=np.array([0.5, 1.0]), colcals=np.array([0.25]),
                              data=dict(nrow=2, ncol=1, row_names=['MEG 0113', 'MEG 0112'],
                                        col_names=['REFERENCE MAGNETOMETER 1'],
                                        data=np.array([[0.125], [-0.5]])))]
    with info._unlock():
        info['projs'] = [mne.Projection(desc='PCA-v1', kind=1, active=False, explained_var=None, data=dict(
        nrow=1, ncol=2, row_names=None, col_names=['MEG 0113', 'MEG 0112'],
            data=np.array([[0.6, 0.8]])))]
    return info


def one_info():
    info = mne.create_info(['EEG ONLY CHANNEL NAME'], 100.0, 'eeg')
    with info._unlock():
        info['custom_ref_applied'] = FIFF.FIFFV_MNE_CUSTOM_REF_ON
        info['subject_info'] = dict(his_id='one')
        info['hpi_subsystem'] = dict(ncoil=0)
        info['events'] = [dict(list=np.array([3, 0, 1], np.int32))]
        info['hpi_results'] = [dict(dig_points=[])]
    return info


def main(out):
    os.makedirs(out, exist_ok=True)
    lines = []
    rng = np.random.RandomState(5)
    for name, info, n, bs in (('rich', rich_info(), 1500, 1.0), ('one', one_info(), 250, 0.5)):
        f = os.path.join(out, name + '_raw.fif')
        data = 1e-6 * rng.randn(info['nchan'], n)
        mne.io.RawArray(data, info).save(f, buffer_size_sec=bs, overwrite=True)
        raw = mne.io.read_raw_fif(f)
        save_info(os.path.join(out, name + '.mat'), raw.info)
        lines.append('%s %s %r whole' % (name, f, bs))
    d = samples_dir()
    real = (('erm', 'test_move_anon_erm_raw.fif', 'whole'),
            ('nm122', 'neuromag122_test_file-raw.fif', 'whole'),
            ('ctf', 'testdata_ctf_short_discontinuous.ds_raw.fif', 'whole'),
            ('ave', 'test_elekta-ave.fif', 'info'))
    for name, base, mode in real:
        f = os.path.join(d, base)
        if not os.path.exists(f):
            continue
        if base.endswith('-ave.fif'):
            info, bs = mne.io.read_info(f), 1.0
        else:
            raw = mne.io.read_raw_fif(f, allow_maxshield=True)
            info = raw.info
            bs = raw.buffer_size_sec
        save_info(os.path.join(out, name + '.mat'), info)
        lines.append('%s %s %r %s' % (name, f, bs, mode))
    picks = []
    rich = os.path.join(out, 'rich_raw.fif')
    info = mne.io.read_info(rich)
    # custom_ref_applied goes with the last good EEG channel, not a bad one
    picks.append(pick_case(out, 'rich_bad_eeg', rich, info, ['EEG 001', 'STI 014']))
    picks.append(pick_case(out, 'rich_eeg', rich, info, ['EEG LONG NAME 0002']))
    # a long-named reference kept: one row left; gone: no matrix
    picks.append(pick_case(out, 'rich_comp_row', rich, info, ['REFERENCE MAGNETOMETER 1', 'MEG 0113']))
    picks.append(pick_case(out, 'rich_comp_gone', rich, info, ['MEG 0113']))
    f = os.path.join(d, 'testdata_ctf_short_discontinuous.ds_raw.fif')
    if os.path.exists(f):
        info = mne.io.read_info(f)
        meg = [info['ch_names'][k] for k in mne.pick_types(info, meg=True, ref_meg=False)]
        ref = [info['ch_names'][k] for k in mne.pick_types(info, meg=False, ref_meg=True)]
        stim = [info['ch_names'][k] for k in mne.pick_types(info, meg=False, stim=True)]
        # a matrix's reference channel missing: every matrix goes
        picks.append(pick_case(out, 'ctf_no_refs', f, info, meg[:5]))
        # all references there: the rows of the channels kept stay
        picks.append(pick_case(out, 'ctf_refs', f, info, meg[3:7] + ref))
        # no channel a matrix applies to: matrices of no rows
        picks.append(pick_case(out, 'ctf_stim', f, info, stim[:1]))
        picks.append(pick_case(out, 'ctf_one_ref', f, info, ref[:1]))
    with open(os.path.join(out, 'picks.txt'), 'w') as fh:
        fh.write('\n'.join(picks) + '\n')
    with open(os.path.join(out, 'manifest.txt'), 'w') as fh:
        fh.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main(sys.argv[1])
