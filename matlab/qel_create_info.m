function info = qel_create_info (ch_names, sfreq, ch_types)
%QEL_CREATE_INFO  A measurement info made up from channel names and types.
%
%   info = qel_create_info (ch_names, sfreq)
%   info = qel_create_info (ch_names, sfreq, ch_types)
%
%   As MNE-Python's mne.create_info (ch_names, sfreq, ch_types).  ch_names
%   is a cell of channel names, or a count n (names '0' to 'n-1'); sfreq
%   the sampling frequency in Hz, positive and finite; ch_types one type
%   for every channel (char) or a cell of one per channel: 'mag', 'grad',
%   'ref_meg', 'eeg', 'eog', 'ecg', 'emg', 'stim', 'misc' (the default),
%   'resp', 'bio', 'seeg', 'ecog', 'dbs'.  Each channel gets the kind,
%   coil type and unit MNE-Python gives that type, range and cal 1, and
%   an unknown position (loc all NaN).
%
%   info has the fields and shapes qel_read_info gives (see there), with
%   highpass 0, lowpass sfreq / 2, an identity dev_head_t and no date,
%   digitized points, projectors or bad channels; first_samp and last_samp
%   are [] (qel_read_info of a file gives them from its data); the other
%   items are empty as in mne.create_info (no ids, no subject, ...; no
%   HPI records, events or history: empty cells; custom_ref_applied 0,
%   maxshield false), each channel's coord_frame by its type.  Edit it
%   (bads, meas_date, line_freq, chs(k).cal, ...) before qel_write_raw.
%
%   Unlike mne.create_info, a name given twice is an error rather than
%   renamed.
%
%   Example:
%     info = qel_create_info ({'EEG 001', 'EEG 002', 'STI 014'}, 250, ...
%                             {'eeg', 'eeg', 'stim'});
%     qel_write_raw ('made_raw.fif', struct ('data', X, 'info', info));
%
%   See also QEL_WRITE_RAW, QEL_READ_INFO.

  try
    usage = 'usage: info = qel_create_info (ch_names, sfreq, ch_types)';
    if nargin < 2 || nargin > 3
      error ('qel_core:badArgument', 'qel_create_info: %s (%d inputs given)', usage, nargin);
    end
    if nargin < 3
      ch_types = 'misc';
    end
    info = qel_info_new (ch_names, sfreq, ch_types);
  catch err
    qel_err_rethrow (err, 'qel_create_info');
  end
end
