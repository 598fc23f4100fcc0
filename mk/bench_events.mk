# make bench-events: qel_find_events against MNE-Python's find_events on
# recordings with a stim channel (cached in $(BENCH_BUILD)/bench_files,
# 2.4 GB), and its peak memory on a 2 GB file.  A prerequisite of bench.
.PHONY: bench-events
bench: bench-events

bench-events: configure
	$(call bench_mne,events,events_make_files.py)
