% The private layers of qel_core, by family.
%
% The name rule: qel_<family>_<what>.  A family is a FIFF object (info,
% proj, comp, raw, evoked, epo, events, annot, baseline) or a layer (src,
% tag, out, json, opt, chan, err; ft, the structures of FieldTrip and
% EEGLAB).  An object's block reader is
% qel_<family>_read and its block writer qel_<family>_write; qel_out_*
% holds only primitives that know no object.  Every file has one line
% here, in its family, and calls no public function (the module qel_core
% aside); tests/octave/test_m_names.m checks all three.
%
% err: the public boundary: errors rethrown and warnings raised in the name of
%  the function the user called
%   qel_err_names            - names as a message lists them: {'a', 'b'}
%   qel_err_rethrow          - an error from any layer, rethrown once in the public function's name
%   qel_err_text             - text from a file as a message quotes it (\xNN for other bytes)
%   qel_err_warn             - a warning in the name of the public function called
%
% opt: options: name-value pairs and their values
%   qel_opt_choice           - a value that is one word of a list
%   qel_opt_flag             - an option that is true or false
%   qel_opt_overwrite        - a writer's inputs: their count, 'overwrite', the file name
%   qel_opt_parse            - name-value pairs
%   qel_opt_seconds          - a time in seconds
%   qel_opt_value_text       - a value given, as an error message names it
%
% src: the byte source: a uint8 array or a file read in windows, the parts of
%  a split set, memory for results
%   qel_src_alloc            - a result of zeros allocated once, or qel_core:outOfMemory
%   qel_src_close            - close a source
%   qel_src_file_bytes       - the whole of a small file (a text file), as bytes
%   qel_src_gzip             - gzip or gunzip a file of our own making (readers and writers)
%   qel_src_headers          - tag headers a fixed stride apart, in one read
%   qel_src_next_part        - the next part of a split set, checked: it exists and was not read already
%   qel_src_oct_read         - a result read by the module qel_oct_read, where it is on the path
%   qel_src_open             - open F: bytes, a file, or a .fif.gz through gzip
%   qel_src_part_open        - open and walk one part of a split set
%   qel_src_path             - a file name made absolute, as MNE-Python's writers make it
%   qel_src_prime_heap       - let malloc reuse the decode's temporaries
%   qel_src_read             - bytes from a position; qel_core:pastEnd outside
%   qel_src_same_set         - a part refused when its measurement id is not the part before's
%   qel_src_samples          - samples from a position, decoded to double (the one sample road)
%   qel_src_set              - every part of a split set (recording or epochs) opened, walked and read, in one loop
%   qel_src_set_close        - close every part of a set
%   qel_src_span             - the bytes of a run of tags, for qel_tag_read
%   qel_src_tags             - check, walk and blocks of a source; the truncated warning
%
% tag: tags: FIFF codes, the walk, the block tree, and each tag's value
%   qel_tag_be_double        - big-endian doubles of bytes (the module has no double command)
%   qel_tag_be_int32         - big-endian int32s of bytes
%   qel_tag_blocks           - the block tree of the walked tags
%   qel_tag_codes            - FIFF codes, sizes and qel_core command codes by name
%   qel_tag_dir              - the tags of one block
%   qel_tag_file_kind        - what a file is when it is not a recording (messages)
%   qel_tag_find_blocks      - blocks of a kind inside a block
%   qel_tag_header           - a tag header, to decode part of a tag's samples in one call
%   qel_tag_latin1           - a FIFF text's Latin-1 bytes as host text (UTF-8 in Octave), as MNE-Python decodes them
%   qel_tag_matrix           - a matrix tag of one, two or three dimensions, dense or sparse, as MNE-Python reads it
%   qel_tag_must             - a tag that must be there, or qel_core:badFile
%   qel_tag_named_matrix     - a named matrix block: the matrix, its row and column counts and names
%   qel_tag_rows             - a dense value of so many rows (vertices, triangles), or qel_core:badFile
%   qel_tag_value            - a number or matrix tag's value as read_tag gives it
%   qel_tag_read             - a tag's value, by its own type, wherever its bytes lie
%   qel_tag_round_even       - round halves to even, as Python does
%   qel_tag_sample_type      - which command and fread precision decode which FIFF sample type
%   qel_tag_split_names      - a colon-separated name list
%   qel_tag_until_nul        - a string up to its first NUL
%   qel_tag_walk             - every tag header in FIFF's order: the stored directory, else the next fields
%
% info: the measurement info: read, checked, picked, written, summarised
%   qel_info_bads            - the bad channels
%   qel_info_ch_frame        - the coordinate frame of a channel kind
%   qel_info_channels        - channel records and channel-information blocks
%   qel_info_check           - an info to be written, checked whole (every writer's one check)
%   qel_info_chs_struct      - channel rows as a struct array
%   qel_info_dev_head_t      - the device-to-head transform
%   qel_info_dig             - the digitized points
%   qel_info_events          - the info's event blocks
%   qel_info_fields          - a struct of the tags of a block that a table names
%   qel_info_general         - the single-tag items, CTF transforms, acquisition parameters
%   qel_info_hpi             - HPI results, measurements and subsystem
%   qel_info_id              - a file or block id
%   qel_info_long_names      - stand-in names to long names
%   qel_info_meas_date       - the measurement date
%   qel_info_new             - the info of qel_create_info
%   qel_info_pick            - an info limited to some channels
%   qel_info_proc_history    - the processing history
%   qel_info_read            - the info of a file's first measurement
%   qel_info_short_names     - the 15-character names of records, as MNE-Python cuts longer ones
%   qel_info_sparse          - a sparse matrix tag
%   qel_info_subject         - subject, device and helium records
%   qel_info_summary         - the text of qel_summary: MNE-Python's repr of an object and its info
%   qel_info_transform       - a transform tag as from, to, trans
%   qel_info_write           - the measurement-info block, written
%   qel_info_write_chs       - channel-information records
%   qel_info_write_head      - the head of a measurement file: file tags, measurement block, info
%
% chan: channels: picks and channel types
%   qel_chan_picks           - picks by index, name, mask or channel type
%   qel_chan_types           - MNE-Python's channel type of every channel
%
% proj: SSP projectors
%   qel_proj_apply           - data times an operator, an epoch at a time
%   qel_proj_check           - projectors to be written, checked (every writer's check of them)
%   qel_proj_mode            - the 'proj' option of qel_epochs
%   qel_proj_operator        - the projectors' operator on a channel list, as make_projector forms it
%   qel_proj_pending         - the operator apply_proj applies, if any
%   qel_proj_raw             - samples of a recording with its projectors applied
%   qel_proj_read            - the SSP projectors of a block (or of a file), their explained variance
%   qel_proj_setup           - the operator of an info, its projectors activated (setup_proj)
%   qel_proj_write           - the SSP projectors' block, written
%
% comp: CTF gradient compensation
%   qel_comp_apply           - samples through a compensation operator, from every channel it needs
%   qel_comp_grade           - the compensation grade of a recording's data (MEG coil types)
%   qel_comp_matrix          - the operator between two grades, as make_compensator forms it
%   qel_comp_plan            - the grades a file can reach; the operator and info for one
%   qel_comp_read            - the CTF compensation matrices, calibrated
%   qel_comp_source          - a recording brought to a compensation grade, in memory
%   qel_comp_write           - the CTF compensation block, written (calibration undone as read)
%
% raw: raw data: the recording over every part, its buffers; the raw writer
%   qel_raw_block            - the block that holds the raw data
%   qel_raw_buffer_runs      - runs of data buffers of one type and size
%   qel_raw_close            - close a recording and its parts
%   qel_raw_data             - calibrated samples [start, stop) of some channels
%   qel_raw_decode_buffers   - the samples of a run of buffers, as stored
%   qel_raw_lacks            - refuse channels a raw struct's info has but its rows lack
%   qel_raw_layout           - the raw data's buffers and skips, sample by sample
%   qel_raw_open             - open a file and its parts: tags, info, raw layout
%   qel_raw_pieces           - samples read, decoded and calibrated in one pass by qel_oct_read
%   qel_raw_source           - a recording to read: a file, or a raw struct in memory
%   qel_raw_write            - a raw-data file: measurement, info, annotations, data buffers
%   qel_raw_write_parts      - where Raw.save cuts a raw file into parts
%   qel_raw_write_plan       - what qel_write_raw writes, checked before a file is made
%
% baseline: baseline correction
%   qel_baseline_apply       - each channel less its mean over a baseline (numpy's pairwise mean)
%   qel_baseline_check       - a baseline checked and resolved, as MNE checks it (the one check)
%   qel_baseline_means       - each channel's mean over a checked baseline
%   qel_baseline_write       - the baseline tags of an epochs or evoked block
%
% events: events: stim channels, event files
%   qel_events_argsort       - numpy's argsort, for MNE-Python's order of ties
%   qel_events_block         - the event list and names of an events block (event and epochs files)
%   qel_events_channel       - the events of one channel
%   qel_events_equalize      - the epochs equalize_event_counts drops, 0-based
%   qel_events_fif           - a FIFF event file
%   qel_events_fixed         - events a fixed time apart, as make_fixed_length_events places them
%   qel_events_mask          - MNE-Python's _mask_trigs: the values masked, non-steps dropped
%   qel_events_mask_value    - a trigger mask: [] or a whole number in int64
%   qel_events_merge         - the events of several channels as one list
%   qel_events_options       - the options of qel_find_events
%   qel_events_steps         - where the stim values change, window by window
%   qel_events_stim          - the stim channels to read
%   qel_events_text          - a text event file
%
% annot: annotations
%   qel_annot_block          - the annotations of one annotation block of a file
%   qel_annot_check          - annotations as qel_read_annotations gives them, or an error
%   qel_annot_crop           - annotations cropped to a span, as set_annotations crops them
%   qel_annot_date_parse     - a UTC time of the text forms of annotations, in microseconds
%   qel_annot_date_text      - UTC times as the text forms of annotations write them
%   qel_annot_float_text     - doubles as Python's repr writes them
%   qel_annot_recording      - the annotations of a recording: cropped, skips added
%   qel_annot_sort           - annotations in MNE-Python's order
%   qel_annot_text           - the bytes of an annotation text file (.txt, .csv), as Annotations.save writes one
%   qel_annot_text_read      - the annotations of a text file (.txt, .csv), as mne.read_annotations reads them
%   qel_annot_us             - microseconds of a time, as timedelta holds it
%   qel_annot_write          - an annotation block, as MNE-Python writes one (in a recording, or an annotation file)
%
% eegref: EEG references
%   qel_eegref_apply         - data and info re-referenced as set_eeg_reference does it
%
% evoked: evoked sets: read and written
%   qel_evoked_combine       - evoked sets added with weights, as combine_evoked adds them
%   qel_evoked_np_sum        - the sum of a vector as numpy's sum adds it (pairwise)
%   qel_evoked_pick          - the sets a condition names
%   qel_evoked_read          - every evoked set of an open file, as stored (no projection, no baseline)
%   qel_evoked_set           - one evoked data set of a processed-data block
%   qel_evoked_stderr        - the standard error of epochs, as Epochs.standard_error forms it
%   qel_evoked_write         - an evoked file: measurement, info, processed-data block
%   qel_evoked_write_plan    - what qel_write_evoked writes, checked before a file is made
%
% space: source spaces: surface, volume and discrete, with their patches
%   qel_space_read           - the source spaces of a file or a block, as read_source_spaces
%
% bem: boundary-element models: surfaces and solutions
%   qel_bem_complete         - a surface's normals, areas and neighbours, as complete_surface_info
%   qel_bem_solution         - a BEM solution, as read_bem_solution
%   qel_bem_surfaces         - the BEM surfaces of a file, as read_bem_surfaces
%
% fwd: forward solutions: read, picked, turned
%   qel_fwd_convert          - a forward solution's orientations, as convert_forward_solution
%   qel_fwd_info             - the light measurement info of a forward or inverse operator
%   qel_fwd_pick             - a forward solution's channels picked, as pick_channels_forward
%   qel_fwd_read             - a forward solution as read_forward_solution reads it
%   qel_fwd_spaces           - an operator's source spaces: ids by hemisphere, in its frame
%
% ica: ICA solutions
%   qel_ica_read             - an ICA solution, as read_ica
%
% inv: inverse operators
%   qel_inv_read             - an inverse operator, as read_inverse_operator
%
% epo: epochs: cut, corrected, rejected, averaged, read and written
%   qel_epo_annot_reject     - epochs that overlap a bad annotation; picks checked against them
%   qel_epo_average          - the mean or median of epochs, as an evoked response
%   qel_epo_baseline         - epochs' baseline means, on the channels MNE takes
%   qel_epo_check            - an argument that must be epochs
%   qel_epo_data_tag         - where a part's epochs lie, checked (a file cut inside them too)
%   qel_epo_decim            - the times decimation keeps, and the new rate
%   qel_epo_detrend          - epochs less their mean or line, on the data channels
%   qel_epo_drop             - epochs less those not kept, the drop log saying why
%   qel_epo_drop_log         - the drop log of epochs the recording cannot give whole
%   qel_epo_event_id         - qel_epochs' event_id as {name, code; ...}
%   qel_epo_events           - the events epochs are cut around; the drop log begun
%   qel_epo_fif_data         - the epochs of every part, calibrated
%   qel_epo_part             - the epochs block of one part of an epochs set
%   qel_epo_proj             - epochs projected as mne.Epochs does it; what rejection sees
%   qel_epo_raw_data         - epochs of a recording: cut, detrended, corrected, decimated, projected
%   qel_epo_raw_fill         - epochs cut from a recording, in place
%   qel_epo_read             - the epochs of an open epochs set: parts read and joined, data, projection
%   qel_epo_reject           - which epochs pass the rejection, and why the others do not
%   qel_epo_reject_plan      - the peak-to-peak rejection asked for, checked
%   qel_epo_repeated         - events at one sample: an error, dropped or merged
%   qel_epo_select           - the epochs of some event names (the '/' rule)
%   qel_epo_times            - the epochs' times before and after decimation
%   qel_epo_write            - one file of an epochs set
%   qel_epo_write_plan       - what qel_write_epochs writes, checked and split before a file is made
%
% filt: filters and resampling of data in memory, as MNE-Python designs and applies them
%   qel_filt_butter          - a Butterworth filter's second-order sections, as SciPy's iirfilter
%   qel_filt_design          - a filter's design (FIR taps, or IIR sections), as create_filter makes it
%   qel_filt_fir_apply       - signals in columns filtered by FIR taps, by FFT overlap-add (epochs, evoked)
%   qel_filt_fir_rows        - rows of a recording filtered by FIR taps span by span, in blocks of times
%   qel_filt_firwin          - the taps of a windowed-sinc FIR filter, as MNE's firwin design
%   qel_filt_freqs           - a frequency argument: [] or finite Hz, as a row
%   qel_filt_iir             - an IIR filter's sections and padding, as construct_iir_filter gives them
%   qel_filt_iir_apply       - signals filtered forward and backward by sections, as sosfiltfilt
%   qel_filt_kind            - whether a struct is raw data, epochs or evoked sets; its default padding
%   qel_filt_options         - the options of qel_filter and qel_notch_filter, checked
%   qel_filt_pad             - signals extended at both ends, as MNE's _smart_pad
%   qel_filt_resample        - signals resampled by FFT, as MNE's resample
%   qel_filt_resample_inst   - raw data, epochs or evoked sets at a new rate; first sample, times, info, events
%   qel_filt_resample_plan   - an FFT resampling's lengths and spectral weights, as _fft_resample
%   qel_filt_ringing         - how long a filter rings, as estimate_ringing_samples counts it
%   qel_filt_stim            - stim channels resampled without interpolation, as _resample_stim_channels
%   qel_filt_run             - raw data, epochs or evoked sets filtered in place; the info updated
%   qel_filt_segments        - the spans of a recording filtered apart (skip_by_annotation)
%   qel_filt_sum             - a vector's sum in NumPy's pairwise order
%   qel_filt_window          - a symmetric cosine window, as SciPy's get_window
%   qel_filt_zpk2sos         - zeros, poles and gain as second-order sections, as zpk2sos pairs them
%
% json: JSON as Python writes and reads it
%   qel_json_decode          - JSON text as json.loads reads it: the one decoder
%   qel_json_decode_names    - a JSON list of name lists (drop logs, channel lists), decoded and checked
%   qel_json_decode_reject   - the rejection parameters an epochs file stores, decoded and checked
%   qel_json_encode          - Python's json.dumps (drop logs, rejection thresholds, annotations' channel lists)
%
% out: writing primitives that know no object: a file under a temporary name
%  beside its target, renamed when whole; tags
%   qel_out_abort            - remove what was begun
%   qel_out_block            - a block start or end tag
%   qel_out_count            - the one full-disk error: qel_core:writeFailed for a short write
%   qel_out_dig              - digitized-point tags
%   qel_out_encode           - samples as a file holds them: scaled per row, cast, big-endian in one pass (qel_encode)
%   qel_out_fiff             - the tags that open and close a FIFF file
%   qel_out_fif_name         - the qel_core:fileName warning for a name without MNE-Python's ending
%   qel_out_float            - a float or double tag; none for []
%   qel_out_id               - a file or block id tag
%   qel_out_int              - an int tag; none for []; whole int32 numbers checked when asked
%   qel_out_latin1           - a text's Latin-1 bytes, as MNE-Python encodes it (refusing what Latin-1 cannot hold)
%   qel_out_matrix           - a matrix tag: 2-D or 3-D, real or complex, whole or streamed slab by slab
%   qel_out_measure          - how many bytes a writer writes, measured on a scratch file
%   qel_out_open             - start: the temporary file, the target checked
%   qel_out_place            - put sealed files in place in one loop, or put back what was there
%   qel_out_ref              - a reference block to the part before or after
%   qel_out_sample_tags      - tags of adjacent sample buffers, made in one call of qel_encode
%   qel_out_scale            - rows times factors, as numpy multiplies (a complex array too)
%   qel_out_seal             - close a file, check that every byte reached the disk, compress a .gz
%   qel_out_set              - write a set of files (split parts, or one file): all or none
%   qel_out_single_check     - a warning of values float32 samples make infinite
%   qel_out_size             - a file's size on disk
%   qel_out_sparse           - a sparse matrix tag, compressed by columns
%   qel_out_split_names      - the names of the parts of a split raw file or epochs set
%   qel_out_split_size       - a split_size in bytes, read as MNE-Python reads it
%   qel_out_string           - a string tag
%   qel_out_tag              - one FIFF tag, big-endian
%   qel_out_trans            - a coordinate transform tag
%
% stc: source estimates and w files (not FIFF)
%   qel_stc_check            - what a source estimate's save writes, checked before a file is made
%   qel_stc_files            - the files of a source estimate, found as read_source_estimate finds them
%   qel_stc_load             - a source estimate from its files, hemispheres joined
%   qel_stc_read             - one .stc or w file
%   qel_stc_write            - one .stc or w file, written
%
% label: labels (not FIFF)
%   qel_label_check          - what Label.save writes, checked before a file is made
%   qel_label_read           - a label file, as read_label reads it
%   qel_label_write          - a label file's bytes, written
%
% trans: coordinate transforms (-trans.fif)
%   qel_trans_check          - a transform to be written, checked: from, to, trans
%   qel_trans_read           - the coordinate transforms of a walked file, as read_trans finds them
%   qel_trans_write          - a -trans.fif file: the file's tags around one transform tag
%
% cov: covariance matrices (-cov.fif, and those of inverse operators)
%   qel_cov_check            - a covariance to be written, checked: as qel_read_cov gives it
%   qel_cov_read             - a covariance of a walked file, as _read_cov reads it
%   qel_cov_write            - a covariance block, as _write_cov writes one
%
% ft: FieldTrip's structures: its header, data and events of a recording
%   qel_ft_chanpos           - each MEG channel's position and orientation, as FieldTrip places them
%   qel_ft_chantype          - FieldTrip's chantype of every channel, by its rules for FIFF
%   qel_ft_chanunit          - FieldTrip's chanunit of every channel, from the FIFF unit
%   qel_ft_check_hdr         - the hdr FieldTrip passes back, checked
%   qel_ft_convert           - our raw data, epochs or evoked set as FieldTrip data
%   qel_ft_data              - samples of channels in any order, repeats too
%   qel_ft_eeglab            - our raw data or epochs as an EEGLAB dataset, on qel_ft_convert
%   qel_ft_event             - FieldTrip's events of a recording: triggers and annotations
%   qel_ft_file              - a file's FieldTrip header, events and layout, kept between calls
%   qel_ft_header            - FieldTrip's header of a recording or of trials
%   qel_ft_kind              - what a file holds for FieldTrip: raw data, epochs or evoked sets
%   qel_ft_range             - FieldTrip's sample range and channels, checked
%   qel_ft_sens              - FieldTrip's grad and elec of an info, as its FIFF path builds them
%   qel_ft_sets              - FieldTrip's header, data and events of epochs or evoked sets
%   qel_ft_trigger           - stim channels' events by FieldTrip's trigger rules
