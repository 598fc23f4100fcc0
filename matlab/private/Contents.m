% The reader's private layers, from the bytes up.  Each layer calls only
% the ones above it; the public functions in matlab/ call the recording,
% events, annotations and epochs layers.
%
% Tables
%   qel_codes            FIFF codes, sizes and qel_core command codes by name
%   qel_sample_type      which command and fread precision decode which FIFF sample type
%
% Big-endian numbers and memory
%   qel_be_int32         big-endian int32s of bytes
%   qel_be_double        big-endian doubles of bytes (the module has no double command)
%   qel_tag_header       a tag header, to decode part of a tag's samples in one call
%   qel_prime_heap       let malloc reuse the decode's temporaries
%   qel_alloc            a result of zeros allocated once, or qel_core:outOfMemory
%
% Byte source (a uint8 array or a file read in windows)
%   qel_src_open         open F: bytes, a file, or a .fif.gz through gzip
%   qel_gzip             gzip or gunzip a file of our own making (readers and writers)
%   qel_src_read         bytes from a position; qel_core:pastEnd outside
%   qel_src_headers      tag headers a fixed stride apart, in one read
%   qel_src_close        close it
%   qel_span             the bytes of a run of tags, for qel_tag
%   qel_src_samples      samples from a position, decoded to double: fread from a
%                        file, the module on bytes; the one sample road
%
% Tag walk and blocks
%   qel_walk             every tag header in FIFF's order (a stored directory, else the
%                        next fields): windows of small tags, runs of large ones
%   qel_blocks           the block tree of the walked tags
%   qel_src_tags         check, walk and blocks of a source; the truncated warning
%   qel_find_blocks      blocks of a kind inside a block
%   qel_dir              the tags of one block
%
% Tag decoding
%   qel_tag              a tag's value, by one rule wherever its bytes lie: numbers by
%                        their own type, text, matrices, transforms, channel records,
%                        digitizer points, samples
%   qel_until_nul        a string up to its first NUL
%   qel_round_even       round halves to even, as Python does
%   qel_split_names      a colon-separated name list
%   qel_json_name_lists  a JSON list of name lists (drop logs, channel lists)
%
% Measurement info
%   qel_info             the info of a file's first measurement
%   qel_channels         channel records and channel-information blocks
%   qel_chs_struct       channel rows as a struct array
%   qel_rename           stand-in names to long names
%   qel_info_meas_date   the measurement date
%   qel_info_dev_head_t  the device-to-head transform
%   qel_info_dig         the digitized points
%   qel_info_bads        the bad channels
%   qel_info_general     the single-tag items, CTF transforms, acquisition parameters
%   qel_info_hpi         HPI results, measurements and subsystem
%   qel_info_subject     subject, device and helium records
%   qel_info_fields      a struct of the tags of a block that a table names
%   qel_info_events      the info's event blocks
%   qel_info_proc_history  the processing history
%   qel_info_id          a file or block id
%   qel_info_transform   a transform tag as from, to, trans
%   qel_info_sparse      a sparse matrix tag
%   qel_info_ch_frame    the coordinate frame of a channel kind
%   qel_projs            the SSP projectors
%   qel_info_comps       the CTF compensation matrices, calibrated
%   qel_proj_operator    their operator on a channel list, as make_projector forms it
%   qel_proj_setup       the operator of an info, its projectors activated (setup_proj)
%   qel_proj_pending     the operator apply_proj applies, if any
%   qel_proj_apply       data times an operator, an epoch at a time
%   qel_proj_raw         samples of a recording with its projectors applied
%   qel_proj_mode        the 'proj' option of qel_epochs
%   qel_info_pick        an info limited to some channels
%   qel_channel_types    MNE-Python's channel type of every channel
%   qel_summary_text     the text of qel_summary: MNE-Python's reprs of an object and its info
%   qel_file_kind        what a file is when it is not a recording (messages)
%
% Recording (raw data over every part of a split set)
%   qel_recording        open a file and its parts: tags, info, raw layout
%   qel_close_recording  close them
%   qel_raw_block        the block that holds the raw data
%   qel_raw_layout       its buffers and skips, sample by sample
%   qel_part_open        open and walk one part of a split set
%   qel_next_part        the next part of a split set, checked: it exists and was not read already
%   qel_src_same_set     a part refused when its measurement id is not the part before's
%   qel_buffer_runs      runs of data buffers of one type and size
%   qel_decode_buffers   the samples of a run of buffers, as stored
%   qel_raw_data         calibrated samples [start, stop) of some channels
%
% Gradient compensation
%   qel_comp_grade       the compensation grade of a recording's data (MEG coil types)
%   qel_comp_plan        the grades a file can reach; the operator and info for one
%   qel_comp_matrix      the operator between two grades, as make_compensator forms it
%   qel_raw_compensate   samples through that operator, from every channel it needs
%
% Evoked sets
%   qel_evoked_set       one evoked data set of a processed-data block
%   qel_evoked_pick      the sets a condition names
%   qel_baseline_check   a baseline checked and resolved, as MNE checks it (the one check)
%   qel_baseline         each channel less its mean over a baseline (numpy's pairwise mean)
%   qel_baseline_means   each channel's mean over a checked baseline
%
% Options and picks
%   qel_options          name-value pairs
%   qel_options_choice   a value that is one word of a list
%   qel_options_seconds  a time in seconds
%   qel_options_flag     an option that is true or false
%   qel_value_text       a value given, as an error message names it
%   qel_picks            picks by index, name, mask or channel type
%
% Events
%   qel_events_options   the options of qel_find_events
%   qel_events_stim      the stim channels to read
%   qel_events_steps     where their values change, window by window
%   qel_events_mask_value, qel_events_mask
%                        trigger masks
%   qel_events_channel   the events of one channel
%   qel_events_merge     the events of several channels as one list
%   qel_events_argsort   numpy's argsort, for MNE-Python's order of ties
%   qel_events_fif       a FIFF event file
%   qel_events_block     the event list and names of an events block (event and epochs files)
%   qel_events_text      a text event file
%
% Annotations and epochs
%   qel_annot_block      the annotations of one annotation block of a file
%   qel_annot_recording  the annotations of a recording: cropped, skips added
%   qel_annot_sort       annotations in MNE-Python's order
%   qel_epo_part         the epochs block of one part of an epochs set
%   qel_epo_data_tag     where its epochs lie, checked (a file cut inside them too)
%   qel_epo_fif_data     the epochs of every part, calibrated
%   qel_epo_raw_fill     epochs cut from a recording, in place
%   qel_epo_event_id     qel_epochs' event_id as {name, code; ...}
%   qel_epo_events       the events epochs are cut around; the drop log begun
%   qel_epo_repeated     events at one sample: an error, dropped or merged
%   qel_epo_times        the epochs' times before and after decimation
%   qel_epo_decim        the times decimation keeps, and the new rate
%   qel_epo_annot_reject epochs that overlap a bad annotation; picks checked against them
%   qel_epo_drop_log     the drop log of epochs the recording cannot give whole
%   qel_epo_raw_data     epochs of a recording: cut, detrended, corrected, decimated, projected
%   qel_epo_detrend      epochs less their mean or line, on the data channels
%   qel_epo_baseline     epochs' baseline means, on the channels MNE takes
%   qel_epo_reject_plan  the peak-to-peak rejection asked for, checked
%   qel_epo_proj         epochs projected as mne.Epochs does it; what rejection sees
%   qel_epo_reject       which epochs pass it, and why the others do not
%   qel_epo_drop         epochs less those not kept, the drop log saying why
%   qel_epo_check        an argument that must be epochs
%   qel_epo_select       the epochs of some event names (the '/' rule)
%   qel_epo_average      their mean or median, as an evoked response
%
% Writing (a file under a temporary name beside it, renamed when whole)
%   qel_out_open         start: the temporary file, the target checked
%   qel_out_tag          one FIFF tag, big-endian
%   qel_out_fiff         the tags that open and close a FIFF file
%   qel_out_id           a file or block id tag
%   qel_out_string       a string tag
%   qel_out_trans        a coordinate transform tag
%   qel_out_ch_info      channel-information records
%   qel_out_short_names  the 15-character names of records, as MNE-Python cuts longer ones
%   qel_out_meas_info    the measurement-info block
%   qel_out_info_check   an info to be written, checked whole (every writer's one check)
%   qel_out_single_check a warning of values float32 samples make infinite
%   qel_info_new         the info of qel_create_info
%   qel_raw_out_plan     what qel_write_raw writes, checked before a file is made
%   qel_raw_out_parts    where Raw.save cuts a raw file into parts
%   qel_raw_out          a raw-data file: measurement, info, annotations, data buffers
%   qel_out_annotations  an annotation block, as MNE-Python writes one
%   qel_out_annotations_check  annotations as qel_read_annotations gives them, or an error
%   qel_out_split_size   a split_size in bytes, read as MNE-Python reads it
%   qel_out_split_names  the names of the parts of a split file
%   qel_out_path         a file name made absolute, as MNE-Python's writers make it
%   qel_out_measure      how many bytes a writer writes, measured on a scratch file
%   qel_out_evoked_plan  what qel_write_evoked writes, checked before a file is made
%   qel_out_evoked       an evoked file: measurement, info, processed-data block
%   qel_out_latin1       a text's Latin-1 bytes, as MNE-Python encodes it (refusing what Latin-1 cannot hold)
%   qel_out_epochs_plan  what qel_write_epochs writes, checked and split before a file is made
%   qel_out_epochs       one file of an epochs set
%   qel_out_epochs_json  Python's json.dumps of a drop log or rejection thresholds
%   qel_out_set          write a set of files (split parts, or one file): all or none
%   qel_out_seal         close a file, check that every byte reached the disk, compress a .gz
%   qel_out_size         a file's size on disk
%   qel_out_place        put sealed files in place in one loop, or put back what was there
%   qel_out_finish       seal and place one file
%   qel_out_abort        remove what was begun
%
% The public boundary (any layer warns through qel_warn)
%   qel_rethrow          an error from any layer, rethrown in the name of the
%                        function the user called (each public function catches)
%   qel_warn             a warning in that name
%   qel_err_text         text from a file as a message quotes it (\xNN for other bytes)
