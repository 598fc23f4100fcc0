# make bench-small-turns BEFORE=/tmp/before/matlab: the small files
# (4 channels x 80 s, 306 x 10 s) read by qel_read_raw and qel_read_info
# and written by qel_write_raw, with an older matlab/ and with this tree's
# in turns, and MNE-Python, three rounds in one run (bench/small_turns.sh);
# not a prerequisite of bench.  An older matlab/: git archive main matlab
# | tar -x -C /tmp/before.
SMALL_RUNS ?= 7
.PHONY: bench-small-turns
bench-small-turns: configure
	$(CMAKE) --build $(BENCH_BUILD) -j $(JOBS) --target octave_module
	/usr/bin/python3 bench/make_reader_files.py $(BENCH_BUILD)/bench_files small4_raw.fif small306_raw.fif
	BEFORE="$(abspath $(BEFORE))" RUNS=$(SMALL_RUNS) BENCH_FILES="$(abspath $(BENCH_BUILD))/bench_files" \
	  OUT="$(abspath $(BENCH_BUILD))/bench_small" sh bench/small_turns.sh > $(BENCH_BUILD)/bench_small.txt
	/usr/bin/python3 bench/small_turns_report.py $(BENCH_BUILD)/bench_small.txt
