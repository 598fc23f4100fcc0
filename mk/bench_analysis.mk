# make bench-analysis: qel_filter (1-40 Hz) and qel_resample (250 Hz) of a
# loaded 600 s recording (306 MEG + STI 014 at 1 kHz, MNE's file) against
# MNE-Python's raw.filter(1, 40) and raw.resample(250) in the same run, in
# turns; peak memory.  The file is cached in $(BENCH_BUILD)/bench_files
# (the events benchmark's recording).  A prerequisite of bench.
.PHONY: bench-analysis
bench: bench-analysis

bench-analysis: configure
	$(call bench_mne,analysis,analysis_make_files.py)
