function out = qel_fieldtrip (filename, hdr, begsample, endsample, chanindx)
%QEL_FIELDTRIP  FieldTrip's reading functions for a FIFF recording.
%
%   hdr   = qel_fieldtrip (filename)                                      % ft_read_header
%   dat   = qel_fieldtrip (filename, hdr, begsample, endsample, chanindx) % ft_read_data
%   event = qel_fieldtrip (filename, hdr)                                 % ft_read_event
%
%   A FieldTrip data format: give its name as cfg.headerformat,
%   cfg.dataformat and cfg.eventformat (or 'headerformat', 'dataformat'
%   and 'eventformat' of ft_read_header, ft_read_data, ft_read_event) and
%   FieldTrip reads a raw FIFF recording (.fif or .fif.gz; a split set
%   from its first part; MaxShield data too), an epochs file or an evoked
%   file through our readers.  For a raw recording:
%
%     hdr    Fs, nChans, nSamples (every part of a split set), nSamplesPre
%            (-first_samp, so that FieldTrip's time axis is that of
%            MNE-Python's raw.times + first_samp / sfreq), nTrials (1),
%            label (nChans x 1), chantype and chanunit (FieldTrip's words,
%            by its rules for FIFF channels; chanunit from the FIFF unit:
%            'T/m', 'T', 'V', 'Am', else 'unknown'), grad and elec (as
%            FieldTrip's FIFF path builds them, in cm, already in the
%            form ft_datatype_sens gives them, so that ft_read_header
%            changes nothing; CTF coils in m, as that path builds them
%            with coilaccuracy 0, and the compensation matrices as
%            grad.balance montages, current the stored grade's) and orig
%            (our info)
%     dat    numel (chanindx) x (endsample - begsample + 1) doubles: the
%            samples begsample..endsample (1 the recording's first sample)
%            of the channels chanindx (any order, repeats allowed), as
%            stored (no projection, the compensation grade as stored), in
%            SI units: MNE-Python's get_data bit for bit.  Only the buffers
%            the range overlaps are read.
%     event  a struct array (type, value, sample, offset, duration): the
%            stim channels' events by FieldTrip's trigger rules for FIFF
%            (one event per rise, valued by the sample after it; digital
%            channels' negative values read as 16-bit unsigned; analog
%            ones below 5 zeroed and STI001..STI008 combined into
%            'Trigger'; a channel that looks like noise ignored); the
%            file's event list, if it has one (type the code's name, by
%            FieldTrip's rule: 'resp_left' is type 'resp', value 'left';
%            'trigger' for a code without a name); then each annotation
%            (type its description, value [], sample 1-based from the
%            first sample, duration in samples; BAD_ACQ_SKIP for the
%            data skips too)
%
%   An epochs file: nTrials the epochs, nSamples per epoch, nSamplesPre =
%   -round (tmin x Fs), the epochs laid end to end (sample 1 the first
%   epoch's first), as stored (no projection); one 'trial' event per epoch,
%   value its event_id name, and each annotation in each epoch it overlaps.
%   An evoked file: sets of one length are the
%   trials (nSamplesPre = -first), sets of several lengths one trial of
%   all of them in a row (nSamplesPre 0); one 'average' event per set,
%   value its comment, offset its first sample, duration its length.
%   Both are read whole once.
%
%   The walked layout, header and events of the last few files are kept
%   between calls (FieldTrip asks for each trial on its own), checked on
%   every call against the file's name, size, time and first bytes; no
%   file is held open between calls.
%
%   Example:
%     cfg = struct ('dataset', 'run01_raw.fif', 'continuous', 'yes');
%     cfg.headerformat = 'qel_fieldtrip';
%     cfg.dataformat   = 'qel_fieldtrip';
%     cfg.eventformat  = 'qel_fieldtrip';
%     data = ft_preprocessing (cfg);
%
%   See also QEL_READ_RAW, QEL_READ_ANNOTATIONS.

  try
    if nargin ~= 1 && nargin ~= 2 && nargin ~= 5
      error ('qel_core:badArgument', ['qel_fieldtrip: usage: hdr = qel_fieldtrip (filename), ', ...
             'dat = qel_fieldtrip (filename, hdr, begsample, endsample, chanindx) or ', ...
             'event = qel_fieldtrip (filename, hdr) (%d inputs given)'], nargin);
    end
    if ~ischar (filename) || isempty (filename) || size (filename, 1) ~= 1
      error ('qel_core:badArgument', 'qel_fieldtrip: filename must be a file name (a char row), not a %s', class (filename));
    end
    if nargin >= 2
      qel_ft_check_hdr (hdr);
    end
    want = {'header', 'event', '', '', 'data'};
    [E, R] = qel_ft_file (filename, want{nargin}, @read_sets);
    if ~isempty (R)
      closer = onCleanup (@() qel_raw_close (R));
    end
    if nargin == 1
      out = E.hdr;
    elseif nargin == 5
      [picks, start, stop] = qel_ft_range (E, begsample, endsample, chanindx);
      if strcmp (E.kind, 'raw')
        out = qel_ft_data (R, picks, start, stop);
      else
        out = E.flat(picks, start + 1:stop);
      end
    else
      out = E.event;
    end
  catch err
    qel_err_rethrow (err, 'qel_fieldtrip');
  end
end

function X = read_sets (filename, kind)
  if strcmp (kind, 'epochs')
    X = qel_read_epochs (filename, 'proj', false);
  else
    X = qel_read_evoked (filename, 'proj', false);
  end
end
