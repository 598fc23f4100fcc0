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
    R = qel_recording (F, 'any');
    closer = onCleanup (@() qel_close_recording (R));
    info = R.info;
  catch err
    qel_rethrow (err, 'qel_read_info');
  end
end
