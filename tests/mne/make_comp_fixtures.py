#!/usr/bin/python3
"""Write CTF-like recordings with compensation matrices; save what MNE reads.

Usage: make_comp_fixtures.py OUTDIR
       make_comp_fixtures.py --cases CASES.json OUTDIR

The first form writes the recordings into OUTDIR and OUTDIR/manifest.txt,
one line per recording, NAME FILE (FILE relative to OUTDIR, absolute for
the recording of the samples folder, $QEL_SAMPLES_DIR or
../shared/fiff-samples beside the repository, left out when absent).
OUTDIR/NAME.mat holds what read_raw_fif(FILE, allow_maxshield=True) reads
of info['comps'] (comp_ctfkind comp_kind comp_save_calibrated 1 x n;
comp_rowcals comp_colcals comp_row_names comp_col_names comp_data cells
of n), ch_coil_type (1 x nchan) and grade (0x0 for None).

  synth      9 channels at 1 kHz, 70 s: 4 MEG and 3 reference channels
             (one of each with a name longer than 15 characters, so
             stored short and renamed), EEG and stim; ranges and cals
             that differ per channel; 32-bit buffers of 0.25 s split over
             parts of 2 MB; matrices of grades 1, 2, 3 stored uncalibrated
             (grade 3 leaves an MEG channel out of its rows and has a
             reference channel among them: undoing it takes more than
             adding it back).
  synth_g3   its first 2 s brought to grade 3 by MNE and saved as float.
  synth_g3_lost  the same at grade 3, with only the matrix of grade 1.
  synth_cal  its first 2 s at grade 0, the matrices saved calibrated.
  vv         Vectorview-like magnetometer, gradiometer and EEG: no matrix.
  eeg_only   EEG and stim channels only (MNE's grade None).
  ctf        the real CTF recording (grade 0, 5 matrices).
  ctf_crop   its first 0.5 s saved by MNE in 0.1 s buffers.
  ctf_g3     the same brought to grade 3 by MNE.

OUTDIR/refused.txt lists, NAME FILE, recordings whose matrices MNE
refuses to read: a column channel the file lacks, one of cal 0.

The second form reads CASES.json, a list of {file, grade, picks, start,
stop} (picks [] for all, a type name, a list of names or of 1-based indices),
and writes OUTDIR/case_K.mat (K from 1) with what
read_raw_fif(file, allow_maxshield=True).apply_gradient_compensation(grade)
.get_data(picks, start, stop) gives: data (channels x samples), ch_types
(cell), ch_coil_type and grade of the compensated info, and error ('' or
MNE's exception, class: message).
"""
import json
import os
import sys

import numpy as np
import scipy.io

import mne
from mne.io.constants import FIFF

SEED = 20261225
G1BR, G2BR, G3BR = 0x47314252, 0x47324252, 0x47334252
CTF_FILE = 'testdata_ctf_short_discontinuous.ds_raw.fif'


def cell(values):
    c = np.empty((1, len(values)), dtype=object)
    for i, v in enumerate(values):
        c[0, i] = v
    return c


def row(values):
    return np.asarray(values, dtype=np.float64).reshape(1, -1)


def savemat(path, d):
    scipy.io.savemat(path, d, do_compression=False, oned_as='row')


def samples_dir():
    here = os.path.dirname(os.path.abspath(__file__))
    return os.path.abspath(os.environ.get('QEL_SAMPLES_DIR') or os.path.join(
        os.path.dirname(os.path.dirname(here)), '..', 'shared', 'fiff-samples'))


def read(fname):
    return mne.io.read_raw_fif(fname, allow_maxshield=True, verbose='error')


def comps_vars(raw):
    comps = raw.info['comps']
    return dict(
        comp_ctfkind=row([int(np.asarray(c['ctfkind']).ravel()[0]) for c in comps]),
        comp_kind=row([int(c['kind']) for c in comps]),
        comp_save_calibrated=row([bool(c['save_calibrated']) for c in comps]),
        comp_rowcals=cell([row(c['rowcals']) for c in comps]),
        comp_colcals=cell([row(c['colcals']) for c in comps]),
        comp_row_names=cell([cell(c['data']['row_names']) for c in comps]),
        comp_col_names=cell([cell(c['data']['col_names']) for c in comps]),
        comp_nrow=row([c['data']['nrow'] for c in comps]),
        comp_ncol=row([c['data']['ncol'] for c in comps]),
        comp_data=cell([np.asarray(c['data']['data'], np.float64)
                        for c in comps]),
        ch_coil_type=row([int(c['coil_type']) for c in raw.info['chs']]),
        grade=(np.zeros((0, 0)) if raw.compensation_grade is None
               else float(raw.compensation_grade)))


def synth(rng):
    names = ['MLC11-4304', 'MLC12-4304', 'MRC11-LONG-NAME-4304', 'MRF22-4304',
             'BG1-4304', 'G11-LONG-REFERENCE', 'P11-4304', 'EEG001', 'UPPT001']
    types = ['mag'] * 4 + ['ref_meg'] * 3 + ['eeg', 'stim']
    info = mne.create_info(names, 1000.0, types)
    coils = [5001] * 4 + [5002, 5003, 5004]
    with info._unlock():
        for k, ch in enumerate(info['chs']):
            if k < 7:
                ch['coil_type'] = coils[k]
                ch['range'] = [1.0, 2.0, 0.5, 1.0, 4.0, 1.0, 0.25][k]
                ch['cal'] = float(np.float32(rng.uniform(0.5, 2.0) *
                                             (1e-14 if k < 4 else 1e-12)))
            elif k == 7:
                ch['cal'] = float(np.float32(3.1e-7))
        comps = []
        meg, ref = names[:4], names[4:7]
        for kind, rows, cols in ((G1BR, meg + ref[:1], ref),
                                 (G2BR, meg, ref[1:]),
                                 (G3BR, [meg[0], meg[1], meg[3], ref[0]], ref)):
            data = rng.uniform(-0.05, 0.05, (len(rows), len(cols)))
            data = data.astype(np.float32).astype(np.float64)
            comps.append(dict(
                ctfkind=np.array([kind], np.int32), kind=0,
                save_calibrated=False, rowcals=np.ones(len(rows)),
                colcals=np.ones(len(cols)),
                data=dict(nrow=len(rows), ncol=len(cols), row_names=rows,
                          col_names=cols, data=data)))
        info['comps'] = comps
    n = 70000
    cals = np.array([ch['range'] * ch['cal'] for ch in info['chs']])
    counts = rng.integers(-2 ** 20, 2 ** 20, (9, n)).astype(np.float64)
    counts[4:7] *= 8
    counts[8] = (np.arange(n) // 1000) % 4
    return mne.io.RawArray(counts * cals[:, None], info, verbose='error')


def main(outdir):
    os.makedirs(outdir, exist_ok=True)
    rng = np.random.default_rng(SEED)
    manifest = []

    def done(name, rel):
        fname = rel if os.path.isabs(rel) else os.path.join(outdir, rel)
        savemat(os.path.join(outdir, name + '.mat'), comps_vars(read(fname)))
        manifest.append('%s %s' % (name, rel))

    def save(raw, rel, **kw):
        raw.save(os.path.join(outdir, rel), overwrite=True, verbose='error', **kw)

    for old in ('synth_raw.fif', 'synth_raw-1.fif', 'synth_raw-2.fif'):
        if os.path.exists(os.path.join(outdir, old)):
            os.remove(os.path.join(outdir, old))
    base = synth(rng)
    save(base, 'synth_raw.fif', fmt='int', buffer_size_sec=0.25,
         split_size='2MB')
    back = read(os.path.join(outdir, 'synth_raw.fif'))
    assert len(back._filenames) >= 2, back._filenames
    assert [c['kind'] for c in back.info['comps']] == [1, 2, 3]
    assert back.ch_names[2] == 'MRC11-LONG-NAME-4304'
    done('synth', 'synth_raw.fif')

    short = back.copy().crop(0, 1.999).load_data()
    g3 = short.copy().apply_gradient_compensation(3)
    save(g3, 'synth_g3_raw.fif', buffer_size_sec=0.25)
    done('synth_g3', 'synth_g3_raw.fif')

    lost = g3.copy()
    with lost.info._unlock():
        lost.info['comps'] = lost.info['comps'][:1]
    save(lost, 'synth_g3_lost_raw.fif', buffer_size_sec=0.25)
    done('synth_g3_lost', 'synth_g3_lost_raw.fif')

    cal = short.copy()
    for c in cal.info['comps']:
        c['save_calibrated'] = True
    save(cal, 'synth_cal_raw.fif', fmt='int', buffer_size_sec=0.3)
    assert read(os.path.join(outdir, 'synth_cal_raw.fif')).info['comps'][0]['save_calibrated']
    done('synth_cal', 'synth_cal_raw.fif')

    info = mne.create_info(['MEG 0111', 'MEG 0112', 'EEG 001'], 1000.0,
                           ['mag', 'grad', 'eeg'])
    vv = mne.io.RawArray(rng.standard_normal((3, 300)) * 1e-12, info,
                         verbose='error')
    save(vv, 'vv_raw.fif')
    done('vv', 'vv_raw.fif')

    info = mne.create_info(['EEG 001', 'STI 014'], 500.0, ['eeg', 'stim'])
    eeg = mne.io.RawArray(np.vstack([rng.standard_normal(200) * 1e-5,
                                     np.zeros(200)]), info, verbose='error')
    save(eeg, 'eeg_only_raw.fif')
    done('eeg_only', 'eeg_only_raw.fif')

    ctf = os.path.join(samples_dir(), CTF_FILE)
    if os.path.exists(ctf):
        done('ctf', ctf)
        crop = read(ctf).crop(0, 0.5).load_data()
        save(crop, 'ctf_crop_raw.fif', buffer_size_sec=0.1)
        done('ctf_crop', 'ctf_crop_raw.fif')
        save(crop.apply_gradient_compensation(3), 'ctf_g3_raw.fif',
             buffer_size_sec=0.1)
        done('ctf_g3', 'ctf_g3_raw.fif')
        # A projector over some gradiometers, not active: the projection
        # follows the compensation.
        proj = read(os.path.join(outdir, 'ctf_crop_raw.fif')).load_data()
        picks = mne.pick_types(proj.info, meg=True, ref_meg=False)[:40]
        vec = rng.standard_normal((1, len(picks)))
        proj.add_proj([mne.Projection(
            data=dict(nrow=1, ncol=len(picks), row_names=None,
                      col_names=[proj.ch_names[i] for i in picks], data=vec),
            kind=FIFF.FIFFV_PROJ_ITEM_FIELD, desc='made', active=False)])
        save(proj, 'ctf_proj_raw.fif', buffer_size_sec=0.1)
        done('ctf_proj', 'ctf_proj_raw.fif')

    # Matrices MNE cannot read: a column channel the file lacks (a byte of
    # the first matrix's column names changed: MNE's save leaves out
    # matrices whose channels are not all there), one of cal 0.
    refused = []
    rel = 'refused_lacks_raw.fif'
    save(short, rel, buffer_size_sec=1)
    fname = os.path.join(outdir, rel)
    fid, tree, _ = mne.io.fiff_open(fname)
    fid.close()
    node = mne.io.tree.dir_tree_find(tree, FIFF.FIFFB_MNE_CTF_COMP_DATA)[0]
    ent = [e for e in node['children'][0]['directory']
           if e.kind == FIFF.FIFF_MNE_COL_NAMES][0]
    with open(fname, 'r+b') as fh:
        fh.seek(ent.pos + 16)
        fh.write(b'X')
    refused.append(('lacks', rel))
    raw = short.copy()
    with raw.info._unlock():
        raw.info['chs'][6]['cal'] = 0.0
    raw._cals[6] = 0.0
    rel = 'refused_zero_cal_raw.fif'
    with np.errstate(divide='ignore', invalid='ignore'):   # its samples
        save(raw, rel, buffer_size_sec=1)
    refused.append(('zero_cal', rel))
    for name, rel in refused:
        try:
            read(os.path.join(outdir, rel))
        except Exception:
            pass
        else:
            raise AssertionError('MNE reads %s' % rel)
    with open(os.path.join(outdir, 'refused.txt'), 'w') as fh:
        fh.write('\n'.join('%s %s' % r for r in refused) + '\n')

    with open(os.path.join(outdir, 'manifest.txt'), 'w') as fh:
        fh.write('\n'.join(manifest) + '\n')


def run_cases(cases_file, outdir):
    with open(cases_file) as fh:
        cases = json.load(fh)
    for k, c in enumerate(cases, 1):
        out = dict(data=np.zeros((0, 0)), ch_types=cell([]),
                   ch_coil_type=np.zeros((0, 0)), grade=np.zeros((0, 0)),
                   error='')
        picks = c.get('picks') or None       # [] (all) from the JSON
        stop = c.get('stop') if c.get('stop') != [] else None
        if isinstance(picks, list) and picks and not isinstance(picks[0], str):
            picks = [int(p) - 1 for p in picks]
        try:
            raw = read(c['file'])
            raw.apply_gradient_compensation(c['grade'], verbose='error')
            if c.get('proj'):
                raw.apply_proj(verbose='error')
            out['data'] = raw.get_data(picks=picks, start=c['start'],
                                       stop=stop)
            use = mne.io.pick._picks_to_idx(raw.info, picks, 'all',
                                            exclude=())
            out['ch_types'] = cell(raw.get_channel_types(picks=use))
            out['ch_coil_type'] = row([int(ch['coil_type'])
                                       for ch in raw.info['chs']])
            g = raw.compensation_grade
            out['grade'] = np.zeros((0, 0)) if g is None else float(g)
        except Exception as err:  # what MNE refuses, the reader must too
            out['error'] = '%s: %s' % (type(err).__name__, err)
        savemat(os.path.join(outdir, 'case_%d.mat' % k), out)


if __name__ == '__main__':
    if len(sys.argv) == 4 and sys.argv[1] == '--cases':
        run_cases(sys.argv[2], sys.argv[3])
    elif len(sys.argv) == 2:
        main(sys.argv[1])
    else:
        sys.exit(__doc__)
