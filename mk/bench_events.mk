# make bench-events: qel_find_events against MNE-Python's find_events on
# recordings with a stim channel (cached in $(BENCH_BUILD)/bench_files,
# 2.4 GB), and its peak memory on a 2 GB file.  A prerequisite of bench.
.PHONY: bench-events
bench: bench-events

bench-events: configure
	$(CMAKE) --build $(BENCH_BUILD) -j $(JOBS) --target octave_module
	/usr/bin/python3 bench/events_make_files.py $(BENCH_BUILD)/bench_files
	/usr/bin/python3 bench/events_report.py run $(BENCH_BUILD)/bench_events $(BENCH_BUILD)/bench_files \
	  $(BENCH_BUILD)/octave matlab bench --runs $(BENCH_RUNS)
