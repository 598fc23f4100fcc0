% qel_core: read, analyse and write FIFF files (MEG recordings) as MNE-Python does
%
% Reading
%   qel_read_raw         - Read the raw data of a FIFF recording in SI units.
%   qel_read_info        - The measurement info of a FIFF file.
%   qel_read_evoked      - Read every evoked data set of a FIFF file in SI units.
%   qel_read_epochs      - Read an epochs file (-epo.fif) in SI units.
%   qel_read_events      - Read an event file: FIFF (-eve.fif) or text (.eve, .txt, .lst).
%   qel_read_annotations - Read the annotations of a FIFF file.
%   qel_find_events      - Events of the stim channels of a FIFF recording.
%   qel_tags             - Every tag of a FIFF file, with the blocks they lie in.
%
% Analysis
%   qel_epochs           - Cut epochs around events from a raw FIFF recording.
%   qel_crop             - A raw struct limited to a span of its times.
%   qel_pick             - Raw data, epochs or evoked sets limited to some of their channels.
%   qel_concatenate      - Raw structs joined end to end, as one recording.
%   qel_filter           - Raw data, epochs or evoked sets filtered: low-, high-, band-pass or band-stop.
%   qel_notch_filter     - Raw data with line frequencies (and others) filtered out by narrow band-stops.
%   qel_resample         - Raw data, epochs or evoked sets at another sampling rate, by FFT.
%   qel_average          - The average of epochs: an evoked response, as Epochs.average().
%   qel_select           - The epochs of some conditions, as epochs[keys] in MNE-Python.
%   qel_summary          - Print a one-screen summary of a recording, epochs, evoked sets or an info.
%
% Writing
%   qel_create_info      - A measurement info made up from channel names and types.
%   qel_write_raw        - Write raw data as a FIFF recording (.fif or .fif.gz), in parts if need be.
%   qel_write_epochs     - Write epochs as a FIFF epochs file (-epo.fif), split into parts when large.
%   qel_write_evoked     - Write evoked data sets as a FIFF evoked file (-ave.fif).
%   qel_write_events     - Write an event file: FIFF (-eve.fif, -eve.fif.gz) or text.
%
% FieldTrip and EEGLAB
%   qel_fieldtrip        - FieldTrip's reading functions for a FIFF recording.
%   qel_to_fieldtrip     - A recording, epochs or an evoked set as FieldTrip data.
%   qel_to_eeglab        - A recording or epochs as an EEGLAB dataset.
%
% The module
%   qel_core             - Fast decoding of FIFF files (MEG data) held in a uint8 array.
%   fiff_tag_positions   - Byte positions of the tags listed by qel_core(7, ...).
%   build_qel_core       - Build the qel_core MEX module with MATLAB's mex.
