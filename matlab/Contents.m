% qel_core: read, analyse and write FIFF files (MEG recordings) as MNE-Python does
%
% Reading
%   qel_read_raw         - Read the raw data of a FIFF recording in SI units.
%   qel_read_info        - The measurement info of a FIFF file.
%   qel_read_evoked      - Read every evoked data set of a FIFF file in SI units.
%   qel_read_epochs      - Read an epochs file (-epo.fif) in SI units.
%   qel_read_events      - Read an event file: FIFF (-eve.fif) or text (.eve, .txt, .lst).
%   qel_read_annotations - Read the annotations of a FIFF file.
%   qel_read_stc         - Read a source estimate: .stc files (surface or volume) and w files.
%   qel_read_w           - Read a w file pair (one time point per vertex) as a source estimate.
%   qel_read_label       - Read a label file (.label), as mne.read_label reads it.
%   qel_read_trans       - Read a coordinate transform (-trans.fif), as mne.read_trans reads it.
%   qel_read_proj        - Read SSP projectors (-proj.fif), as mne.read_proj reads them.
%   qel_read_cov         - Read a noise covariance (-cov.fif), as mne.read_cov reads it.
%   qel_find_events      - Events of the stim channels of a FIFF recording.
%   qel_tags             - Every tag of a FIFF file, with the blocks they lie in.
%   qel_read_source_spaces - Read the source spaces of a FIFF file.
%   qel_read_bem_surfaces  - Read the BEM surfaces of a FIFF file.
%   qel_read_bem_solution  - Read a BEM solution (-bem-sol.fif).
%   qel_read_forward       - Read a forward solution (-fwd.fif).
%   qel_read_ica           - Read an ICA solution (-ica.fif).
%   qel_read_inverse       - Read an inverse operator (-inv.fif).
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
%   qel_set_eeg_reference - EEG data re-referenced: to the average or to named channels.
%   qel_make_fixed_length_events - Events a fixed time apart over a recording.
%   qel_equalize_event_counts - Epochs with as many of each condition as the smallest has.
%   qel_combine_evoked   - Evoked sets added with weights: a mean, a difference, ...
%   qel_standard_error   - The standard error of epochs: an evoked set of kind 'standard_error'.
%   qel_summary          - Print a one-screen summary of a recording, epochs, evoked sets or an info.
%
% Writing
%   qel_create_info      - A measurement info made up from channel names and types.
%   qel_write_raw        - Write raw data as a FIFF recording (.fif or .fif.gz), in parts if need be.
%   qel_write_epochs     - Write epochs as a FIFF epochs file (-epo.fif), split into parts when large.
%   qel_write_evoked     - Write evoked data sets as a FIFF evoked file (-ave.fif).
%   qel_write_events     - Write an event file: FIFF (-eve.fif, -eve.fif.gz) or text.
%   qel_write_stc        - Write a source estimate as .stc files, as SourceEstimate.save does.
%   qel_write_w          - Write a one-time-point source estimate as w files.
%   qel_write_label      - Write a label file, as Label.save (write_label) writes it.
%   qel_write_trans      - Write a coordinate transform as a -trans.fif file, as mne.write_trans does.
%   qel_write_proj       - Write SSP projectors as a -proj.fif file, as mne.write_proj does.
%   qel_write_annotations - Write annotations as an annotation file (-annot.fif), as Annotations.save does.
%   qel_write_cov        - Write a covariance as a -cov.fif file, as Covariance.save does.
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
