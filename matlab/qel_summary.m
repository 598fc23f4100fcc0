function s = qel_summary (X)
%QEL_SUMMARY  Print a one-screen summary of a recording, epochs, evoked sets or an info.
%
%   qel_summary (X)
%   s = qel_summary (X)
%
%   X is a FIFF file (a name or its bytes as a uint8 vector) or what the
%   readers give: raw data (qel_read_raw), epochs (qel_epochs,
%   qel_read_epochs), evoked sets (qel_read_evoked, qel_average) or an info
%   (qel_read_info).  The summary is what MNE-Python's print shows of the
%   same object and of its info, never the data: the file, channel counts
%   by type, sampling rate, duration and first sample, times, filters, bad
%   channels, projectors (on or off), digitized points, the measurement
%   date and the events per condition.  With an output the text is
%   returned (lines ended by newlines) and not printed.
%
%   Example:
%     qel_summary ('run01_raw.fif')
%
%   See also QEL_READ_INFO, QEL_READ_RAW, QEL_READ_EPOCHS, QEL_READ_EVOKED.

  try
    if nargin ~= 1
      error ('qel_core:badArgument', 'qel_summary: usage: qel_summary (X) (%d inputs given)', nargin);
    end
    text = qel_info_summary (X);
    if nargout > 0
      s = text;
    else
      fprintf ('%s', text);
    end
  catch err
    qel_err_rethrow (err, 'qel_summary');
  end
end
