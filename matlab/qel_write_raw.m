function qel_write_raw (F, raw, varargin)
%QEL_WRITE_RAW  Write raw data as a FIFF recording (.fif or .fif.gz), in parts if need be.
%
%   qel_write_raw (F, raw)
%   qel_write_raw (F, raw, 'fmt', 'short', 'buffer_size_sec', 2, 'overwrite', true)
%   qel_write_raw (F, raw, 'picks', {'EEG 001', 'STI 014'}, 'tmin', 1, 'tmax', 5)
%   qel_write_raw (F, raw, 'split_size', '500MB', 'split_naming', 'bids')
%
%   raw is a struct as qel_read_raw gives it: data (channels x samples,
%   SI units), info (from qel_create_info or qel_read_info), first_samp
%   (the first sample's number; default 0) and, when there, annotations
%   (as qel_read_annotations gives them), buffer_size_sec and filenames.
%   The files are what MNE-Python's Raw.save (F, ...) writes of a raw
%   object holding the same: byte for byte, but for the machine
%   identifier of the file and block ids, for an info of qel_create_info,
%   and for one read from a file but for what qel_read_info does not keep
%   (such as the measurement id, which Raw.save writes as parent-block
%   and reference ids).  F must end with .fif or .fif.gz (as Raw.save
%   asks); a name ending in .gz is compressed.
%
%   Options (name-value pairs), as Raw.save takes them:
%     'fmt'              'single' (default), 'double', 'int' or 'short':
%                        each sample divided by its channel's range x cal
%                        (range is set to 1 for 'single' and 'double'),
%                        and for 'int' and 'short' truncated toward zero
%     'buffer_size_sec'  seconds of data per buffer (default
%                        raw.buffer_size_sec, the source's, else 1; the
%                        last buffer holds what is left)
%     'drop_small_buffer' leave out a last buffer shorter than the others
%                        (default false)
%     'picks'            the channels to write (as qel_read_raw's picks;
%                        default all)
%     'tmin', 'tmax'     the first and last time to write, in seconds from
%                        the first sample (default 0 and the end): samples
%                        floor (tmin x sfreq) to round (tmax x sfreq)
%     'split_size'       the largest part, in bytes or as a string such as
%                        '500MB' or '2GB' (the default, and the most):
%                        parts are cut where Raw.save cuts them, after the
%                        buffer that leaves less than its own size and
%                        1 MB of room; a size that leaves no room for the
%                        measurement info, a buffer and 1 MB is an error
%     'split_naming'     'neuromag' (default: run_raw.fif, run_raw-1.fif,
%                        run_raw-2.fif, ...) or 'bids' (run_raw.fif when
%                        it is one part, else run_split-01_raw.fif,
%                        run_split-02_raw.fif, ...; F's name must have a
%                        '_' before its modality)
%     'overwrite'        replace existing files (default false: they are
%                        kept, qel_core:fileExists)
%
%   Each part holds the measurement info and all the annotations (as
%   Raw.save writes them, whatever tmin and tmax), then its samples and
%   references to the parts before and after.  The files are written
%   under temporary names in F's folder and renamed at the end: on any
%   error F is as it was.  As in any FIFF file, sfreq, filter edges, line
%   frequency, range, cal, positions, projectors and annotation times are
%   stored as single.
%
%   How the files are put in place (as in every qel_write_* function):
%   each is written under a temporary name in its folder, closed and
%   checked on disk (a file short of the bytes written, as a full disk
%   leaves it, is qel_core:writeFailed), and only when all are written are
%   they renamed into place, in one loop; if one cannot be, those already
%   placed are taken back and what was there is put back.  Without
%   'overwrite', a name another writer takes meanwhile is not replaced
%   (qel_core:fileExists): in Octave a name is taken by a hard link, which
%   fails when it exists; MATLAB, which cannot make links, and file systems
%   without hard links check the name and rename, which a second writer
%   can race.  A symbolic link as a name is written through, as MNE-Python
%   writes (Octave: the link stays and the file it names gets the new
%   bytes; MATLAB replaces the link).  An overwritten file keeps its
%   permission bits where the host allows.
%
%   Where this differs from Raw.save, so that a file read and written
%   again reads back the same:
%   - BAD_ACQ_SKIP annotations on buffer edges: Raw.save writes their
%     buffers as skips and keeps the annotations, which read back twice.
%     Here a run of such buffers is a skip only when it lies between two
%     buffers written in the same part and one 'BAD_ACQ_SKIP' annotation
%     of all channels spans it exactly; that annotation is then left out
%     (the reader makes it again from the skip).  Other runs are written
%     as data, their annotations kept (qel_core:skipsAsZeros warns, as
%     Raw.save does, when the skips do not fit the buffers).
%   - Annotations of channels not picked are pruned (one left without
%     channels is not written): Raw.save keeps them, and its file is
%     then refused by read_raw_fif.
%   - For 'int' and 'short' a value that is not finite or does not fit
%     after its calibration is qel_core:badValue (naming its channel and
%     sample), not wrapped; a channel written as zeros only (every value
%     within one step) is a qel_core:precisionLost warning.
%   - Writing onto a file the data were read from (raw.filenames) is
%     qel_core:sameFile, and a part after the first that exists is
%     qel_core:fileExists without 'overwrite' (Raw.save replaces it).
%   Written are the info's channels (names over 15 characters cut in the
%   records and given whole beside them, as Raw.save does), date, filter
%   edges, line frequency, bad channels, projectors, dev_head_t and
%   digitized points (as head coordinates, as Raw.save writes them): what
%   qel_read_info reads, which is not all of a recording's info.
%
%   Example:
%     info = qel_create_info ({'EEG 001', 'STI 014'}, 250, {'eeg', 'stim'});
%     raw = struct ('data', [1e-6 * randn(1, 1000); zeros(1, 1000)], 'info', info);
%     qel_write_raw ('made_raw.fif', raw);
%
%   See also QEL_CREATE_INFO, QEL_READ_RAW, QEL_READ_INFO, QEL_READ_ANNOTATIONS.

  try
    usage = ['usage: qel_write_raw (F, raw, ''fmt'', ''single'', ''buffer_size_sec'', [], ', ...
             '''drop_small_buffer'', false, ''picks'', [], ''tmin'', 0, ''tmax'', [], ', ...
             '''split_size'', ''2GB'', ''split_naming'', ''neuromag'', ''overwrite'', false)'];
    if nargin < 2
      error ('qel_core:badArgument', 'qel_write_raw: %s (%d inputs given)', usage, nargin);
    end
    opt = struct ('fmt', 'single', 'buffer_size_sec', [], 'drop_small_buffer', false, 'picks', [], ...
                  'tmin', 0, 'tmax', [], 'split_size', '2GB', 'split_naming', 'neuromag', 'overwrite', false);
    opt = qel_opt_parse (opt, varargin, usage);
    opt.overwrite = qel_opt_flag (opt.overwrite, 'overwrite');
    opt.drop_small_buffer = qel_opt_flag (opt.drop_small_buffer, 'drop_small_buffer');
    opt.fmt = qel_opt_choice (opt.fmt, 'fmt', {'single', 'double', 'int', 'short'});
    opt.split_naming = qel_opt_choice (opt.split_naming, 'split_naming', {'neuromag', 'bids'});
    opt.split_size = qel_out_split_size (opt.split_size);
    if ~ischar (F) || isempty (F) || size (F, 1) ~= 1
      error ('qel_core:badArgument', 'F must be a file name');
    end
    if isempty (regexp (F, '\.fif(\.gz)?$', 'once')) && ~exist (F, 'dir')   % a folder: qel_out_open says so
      error ('qel_core:badArgument', 'F (%s) must end with .fif or .fif.gz, as Raw.save asks', F);
    end
    if ~isstruct (raw) || ~isscalar (raw)
      error ('qel_core:badArgument', 'raw must be a struct with fields data and info (first_samp optional)');
    end
    b = opt.buffer_size_sec;
    if isempty (b)
      b = 1;
      if isfield (raw, 'buffer_size_sec') && ~isempty (raw.buffer_size_sec)
        b = raw.buffer_size_sec;
      end
    end
    if ~isnumeric (b) || ~isreal (b) || ~isscalar (b) || ~isfinite (b) || b <= 0
      error ('qel_core:badArgument', 'buffer_size_sec must be a positive finite number of seconds');
    end
    opt.buffer_size_sec = double (b);
    opt.tmin = qel_opt_seconds (opt.tmin, 'tmin', false);
    opt.tmax = qel_opt_seconds (opt.tmax, 'tmax', true);
    opt.annotations = struct ('onset', zeros (1, 0), 'duration', zeros (1, 0), 'description', {cell(1, 0)}, ...
                              'ch_names', {cell(1, 0)}, 'orig_time', []);
    if isfield (raw, 'annotations') && ~isempty (raw.annotations)
      opt.annotations = raw.annotations;
    end

    P = qel_raw_write_plan (raw, opt);
    P.sources = cell (1, 0);
    if isfield (raw, 'filenames') && iscellstr (raw.filenames)
      P.sources = cellfun (@qel_src_path, raw.filenames, 'UniformOutput', false);
    end
    qel_raw_write (F, P, opt);
  catch err
    qel_err_rethrow (err, 'qel_write_raw');
  end
end
