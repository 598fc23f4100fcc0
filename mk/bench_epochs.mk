# make bench-epochs: qel_epochs and qel_read_epochs against MNE-Python's
# Epochs and read_epochs on a 600 s recording (306 MEG + STI 014, 150
# events) and its epochs saved as -epo.fif, by default and with huge pages;
# peak memory.  The files are cached in $(BENCH_BUILD)/bench_files (the
# recording is the events benchmark's).  A prerequisite of bench.
.PHONY: bench-epochs
bench: bench-epochs

bench-epochs: configure
	$(CMAKE) --build $(BENCH_BUILD) -j $(JOBS) --target octave_module
	/usr/bin/python3 bench/epochs_make_files.py $(BENCH_BUILD)/bench_files
	/usr/bin/python3 bench/epochs_report.py run $(BENCH_BUILD)/bench_epochs $(BENCH_BUILD)/bench_files \
	  $(BENCH_BUILD)/octave matlab bench --runs $(BENCH_RUNS)
