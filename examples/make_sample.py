#!/usr/bin/python3
"""Writes examples/data/sample_raw.fif, a small synthetic raw FIFF file.

Run with Debian's python3-mne (MNE-Python 1.3):

    /usr/bin/python3 examples/make_sample.py [output.fif]

The file imitates a short VectorView recording: 10 sensor triplets (two
planar gradiometers, coil 3012, and one magnetometer, coil 3022), 10 EEG
electrodes, a stim channel, digitized head points and a device-to-head
transform.  Signals are an alpha-like 10 Hz rhythm plus noise, with an
evoked bump after every stim event.  It is saved with fmt='short', so the
data buffers are 16-bit integers.  Everything is seeded: re-running gives the
same samples (only the file and block ids, which hold the time, change).
"""
import os
import sys

import numpy as np
import mne
from mne.io.constants import FIFF

SFREQ = 250.0
DURATION = 4.0          # seconds
N_TRIPLETS = 10
N_EEG = 10
HELMET_RADIUS = 0.12    # m, sensor distance from the helmet centre
HEAD_RADIUS = 0.09      # m

# Least significant bit of each channel type, chosen so that the largest
# signal stays well inside int16 after the division by range * cal.
CAL = {'grad': 2e-14, 'mag': 1e-15, 'eeg': 2e-8, 'stim': 1.0}


def unit(v):
    return v / np.linalg.norm(v)


def sphere_points(n, radius, top=0.15):
    """n points spread on the upper cap of a sphere (z >= top * radius)."""
    k = np.arange(n) + 0.5
    z = top + (1.0 - top) * (1.0 - k / n)          # from near the top down
    phi = k * np.pi * (3.0 - np.sqrt(5.0))        # golden-angle spiral
    r = np.sqrt(1.0 - z ** 2)
    return radius * np.c_[r * np.cos(phi), r * np.sin(phi), z]


def sensor_loc(pos):
    """VectorView-style loc: position, then the coil's ex, ey, ez axes."""
    ez = unit(pos)
    ex = unit(np.cross([0.0, 0.0, 1.0], ez) if abs(ez[2]) < 0.99 else [1.0, 0.0, 0.0])
    ey = np.cross(ez, ex)
    return ex, ey, ez


def build_info():
    names, types = [], []
    for t in range(N_TRIPLETS):
        base = 111 + 10 * t
        names += ['MEG %04d' % (base + 1), 'MEG %04d' % (base + 2), 'MEG %04d' % (base + 3)]
        types += ['grad', 'grad', 'mag']
    names += ['EEG %03d' % (i + 1) for i in range(N_EEG)]
    types += ['eeg'] * N_EEG
    names.append('STI 014')
    types.append('stim')

    info = mne.create_info(names, SFREQ, types)
    meg_pos = sphere_points(N_TRIPLETS, HELMET_RADIUS)
    with info._unlock():
        for i, ch in enumerate(info['chs']):
            kind = types[i]
            ch['range'] = 1.0
            ch['cal'] = CAL[kind]
            if kind in ('grad', 'mag'):
                t, j = divmod(i, 3)
                ex, ey, ez = sensor_loc(meg_pos[t])
                if j == 1:  # the second gradiometer is turned by 90 degrees
                    ex, ey = ey, -ex
                ch['loc'] = np.r_[meg_pos[t], ex, ey, ez]
                ch['coil_type'] = (FIFF.FIFFV_COIL_VV_PLANAR_T1 if kind == 'grad'
                                   else FIFF.FIFFV_COIL_VV_MAG_T1)
                ch['coord_frame'] = FIFF.FIFFV_COORD_DEVICE
        info['line_freq'] = 50.0
        info['description'] = 'qel_core example: synthetic VectorView-like recording'
        info['meas_date'] = mne.utils._stamp_to_dt((1767225600, 0))  # 2026-01-01 UTC

    # Head points, fiducials, HPI coils and the EEG electrodes, in head coordinates.
    rng = np.random.default_rng(7)
    eeg_pos = sphere_points(N_EEG, HEAD_RADIUS, top=0.1)
    hsp = sphere_points(24, HEAD_RADIUS + 0.005, top=0.0) + rng.normal(0, 0.001, (24, 3))
    hpi = sphere_points(4, HEAD_RADIUS, top=0.4)
    montage = mne.channels.make_dig_montage(
        ch_pos={names[3 * N_TRIPLETS + i]: eeg_pos[i] for i in range(N_EEG)},
        nasion=[0.0, 0.095, 0.0], lpa=[-0.075, 0.0, 0.0], rpa=[0.075, 0.0, 0.0],
        hsp=hsp, hpi=hpi, coord_frame='head')
    info.set_montage(montage)

    # Device to head: the head sits 4 cm below and 1 cm behind the helmet
    # centre, turned 5 degrees about x.
    a = np.deg2rad(5.0)
    trans = np.eye(4)
    trans[1:3, 1:3] = [[np.cos(a), -np.sin(a)], [np.sin(a), np.cos(a)]]
    trans[:3, 3] = [0.0, -0.01, 0.04]
    with info._unlock():
        info['dev_head_t'] = mne.transforms.Transform('meg', 'head', trans)
    return info, types


def build_data(info, types):
    rng = np.random.default_rng(2026)
    n = int(SFREQ * DURATION)
    t = np.arange(n) / SFREQ
    types = np.array(types)
    meg = np.isin(types, ['grad', 'mag'])
    data = np.zeros((len(types), n))

    # Amplitudes in SI units: T/m, T, V.
    amp = np.where(types == 'grad', 4e-11, np.where(types == 'mag', 6e-13, 1.5e-5))
    alpha_phase = rng.uniform(0, 2 * np.pi, len(types))
    alpha_env = 1.0 + 0.5 * np.sin(2 * np.pi * 0.3 * t)  # waxing and waning
    for i in np.flatnonzero(types != 'stim'):
        data[i] = amp[i] * (alpha_env * np.sin(2 * np.pi * 10.0 * t + alpha_phase[i])
                            + 0.3 * rng.standard_normal(n))

    # Stim events, each followed by a bump peaking 100 ms later.
    events = np.arange(int(0.5 * SFREQ), n - int(0.5 * SFREQ), int(0.7 * SFREQ))
    stim = np.flatnonzero(types == 'stim')[0]
    weight = rng.uniform(-1.0, 1.0, len(types))
    bump = np.exp(-0.5 * ((np.arange(int(0.4 * SFREQ)) / SFREQ - 0.1) / 0.02) ** 2)
    for k, e in enumerate(events):
        data[stim, e:e + 5] = 1 + k % 2
        for i in np.flatnonzero(types != 'stim'):
            data[i, e:e + len(bump)] += 4.0 * amp[i] * weight[i] * bump
    assert meg.sum() == 3 * N_TRIPLETS
    return data


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, 'data', 'sample_raw.fif')
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    mne.set_log_level('WARNING')

    info, types = build_info()
    raw = mne.io.RawArray(build_data(info, types), info)
    # One (inactive) projector, so that the file holds a projection block too.
    mags = mne.pick_types(info, meg='mag')
    vec = np.ones((1, len(mags))) / np.sqrt(len(mags))
    proj = mne.Projection(kind=FIFF.FIFFV_PROJ_ITEM_FIELD, active=False,
                          desc='uniform field (example)', explained_var=None,
                          data=dict(nrow=1, ncol=len(mags), row_names=None,
                                    col_names=[info['ch_names'][i] for i in mags], data=vec))
    raw.add_proj(proj)
    raw.save(out, fmt='short', overwrite=True, buffer_size_sec=1.0)

    check = mne.io.read_raw_fif(out, preload=True)
    print('wrote %s: %d bytes, %d channels, %d samples at %g Hz'
          % (out, os.path.getsize(out), check.info['nchan'], check.n_times,
             check.info['sfreq']))


if __name__ == '__main__':
    main()
