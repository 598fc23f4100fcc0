# make bench-epochs: qel_epochs and qel_read_epochs against MNE-Python's
# Epochs and read_epochs on a 600 s recording (306 MEG + STI 014, 150
# events) and its epochs saved as -epo.fif, by default and with huge pages;
# peak memory.  The files are cached in $(BENCH_BUILD)/bench_files (the
# recording is the events benchmark's).  A prerequisite of bench.
.PHONY: bench-epochs
bench: bench-epochs

bench-epochs: configure
	$(call bench_mne,epochs,epochs_make_files.py)
