# make bench-family: qel_read_forward against MNE-Python's
# read_forward_solution on a forward solution of 306 channels x 8196
# sources (made once by bench/family_make_files.py, cached in
# $(BENCH_BUILD)/bench_files), in turns; peak memory.  Not a
# prerequisite of bench.
.PHONY: bench-family
bench-family: configure
	$(call bench_mne,family,family_make_files.py)
