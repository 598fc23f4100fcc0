function nchan = qel_out_info_check (info, what)
%QEL_OUT_INFO_CHECK  An info to be written, checked: as qel_read_info gives it.
%
%   nchan = qel_out_info_check (info, what): info must have the fields of
%   qel_create_info and qel_read_info, a positive finite sfreq, nchan,
%   ch_names and chs that agree, and the others in the shapes those give,
%   so that each is written whole; else qel_core:badArgument naming what
%   (say 'raw.info') and the field.  nchan: the channel count.
  need = {'sfreq', 'nchan', 'ch_names', 'chs', 'bads', 'meas_date', 'highpass', 'lowpass', ...
          'line_freq', 'dig', 'dev_head_t', 'projs'};
  if ~isstruct (info) || ~isscalar (info) || ~all (isfield (info, need))
    error ('qel_core:badArgument', '%s must be an info as qel_create_info or qel_read_info gives it', what);
  end
  sfreq = info.sfreq;
  if ~isnumeric (sfreq) || ~isreal (sfreq) || ~isscalar (sfreq) || ~isfinite (sfreq) || sfreq <= 0
    error ('qel_core:badArgument', '%s.sfreq must be a positive finite number of Hz', what);
  end
  nchan = numel (info.chs);
  if ~iscell (info.ch_names) || numel (info.ch_names) ~= nchan || ~isequal (info.nchan, nchan) ...
     || ~isequal (reshape (info.ch_names, 1, []), {info.chs.ch_name})
    error ('qel_core:badArgument', '%s: nchan, ch_names and chs disagree', what);
  end
  shapes = {'bads', iscellstr(info.bads)
            'meas_date', isempty(info.meas_date) || isnumeric(info.meas_date) && numel(info.meas_date) == 2
            'highpass', isnumeric(info.highpass) && isscalar(info.highpass)
            'lowpass', isnumeric(info.lowpass) && isscalar(info.lowpass)
            'line_freq', isempty(info.line_freq) || isnumeric(info.line_freq) && isscalar(info.line_freq)
            'dev_head_t', isempty(info.dev_head_t) || isnumeric(info.dev_head_t) && isequal(size(info.dev_head_t), [4, 4])
            'dig', isstruct(info.dig) && all(isfield(info.dig, {'kind', 'ident', 'r'})) ...
                   && all(arrayfun(@(p) numel(p.r) == 3, info.dig))
            'projs', isstruct(info.projs) && all(isfield(info.projs, {'desc', 'kind', 'active', 'col_names', 'data'}))};
  bad = find (~[shapes{:, 2}], 1);
  if ~isempty (bad)
    error ('qel_core:badArgument', '%s.%s is not as qel_read_info gives it', what, shapes{bad, 1});
  end
end
