function info = qel_read_info (F, varargin)
%QEL_READ_INFO  The measurement info of a FIFF file.
%
%   info = qel_read_info (F)
%
%   F is a file name (.fif, or .fif.gz) or the bytes of a FIFF file as a
%   uint8 vector.  info describes the file's first measurement, with
%   MNE-Python's names:
%
%     sfreq, nchan   sampling frequency (Hz) and channel count
%     ch_names       1 x nchan cell of channel names (long names included)
%     chs            1 x nchan struct: ch_name, kind (1 MEG, 2 EEG, 3 stim,
%                    ...), coil_type, range, cal, unit, unit_mul, loc
%                    (12 x 1: position, then the three axes), scanno, logno
%     bads           cell of the names of bad channels
%     meas_date      [secs, usecs] since 1970, or [] when not recorded
%     first_samp, last_samp
%                    the raw data's first and last sample numbers over all
%                    parts of a split recording ([] without raw data)
%     highpass, lowpass, line_freq
%                    filter edges in Hz (0 and sfreq/2 when not recorded),
%                    power-line frequency ([] when not recorded)
%     dig            struct array: kind (1 cardinal, 2 HPI, 3 EEG, 4 extra),
%                    ident, r (3 x 1, m), coord_frame
%     dev_head_t     4 x 4 device-to-head transform ([] when not recorded)
%     projs          struct array of SSP projectors: desc, kind, active,
%                    col_names (cell), data (nvec x numel(col_names))
%     comps          CTF compensation matrices (see qel_read_raw)
%
%   and the rest of MNE-Python's Info, as it holds them: None is [],
%   numbers are double, numpy's 1-D arrays columns, tuples rows, dicts
%   structs of the keys they have, lists of dicts 1 x n cells of structs:
%     file_id, meas_id   ids: version, machid (2 x 1), secs, usecs
%     experimenter, description, proj_name, utc_offset, xplotter_layout,
%     acq_pars, acq_stim (char); proj_id (column), gantry_angle,
%     kit_system_id, custom_ref_applied (0 when off)
%     ctf_head_t, dev_ctf_t  transforms as structs from, to, trans (4 x 4)
%     subject_info   id, his_id, last_name, first_name, middle_name,
%                    birthday [year, month, day], sex, hand, weight, height
%     device_info    type, model, serial, site
%     helium_info    he_level_raw, helium_level, orig_file_guid, meas_date
%     hpi_results, hpi_meas, hpi_subsystem, events, proc_history (with
%                    max_info: sss_info, max_st, sss_ctc, sss_cal; a
%                    decoupler is a sparse matrix)
%     maxshield      true when the raw data lie in a MaxShield (IAS) block
%   and chs(k).coord_frame, each channel's frame (1 device, 4 head, 0
%   unknown).  qel_write_raw writes all of it back as MNE-Python does.
%
%   Calibration to SI units is range x cal per channel (qel_read_raw applies
%   it).  A file name is read in windows: only headers and the small tags of
%   the info are read, never the data.
%
%   See also QEL_READ_RAW, QEL_READ_EVOKED, QEL_TAGS.

  try
    if nargin ~= 1
      error ('qel_core:badArgument', 'qel_read_info: usage: info = qel_read_info (F) (%d inputs given)', nargin);
    end
    R = qel_raw_open (F, 'any');
    closer = onCleanup (@() qel_raw_close (R));
    info = R.info;
  catch err
    qel_err_rethrow (err, 'qel_read_info');
  end
end
