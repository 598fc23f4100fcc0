# make bench-write: qel_write_raw (306 channels x 60 s, 'single' and
# 'short') and qel_write_epochs (when there is one) against MNE-Python's
# Raw.save and Epochs.save and against the plain road (one fwrite of the
# data in the file's type), by default and with huge pages; peak memory.
# The data are the reader and epochs benchmarks' files, cached in
# $(BENCH_BUILD)/bench_files.  A prerequisite of bench.
.PHONY: bench-write
bench: bench-write

bench-write: configure
	$(CMAKE) --build $(BENCH_BUILD) -j $(JOBS) --target octave_module
	/usr/bin/python3 bench/make_reader_files.py $(BENCH_BUILD)/bench_files r60_short_raw.fif
	/usr/bin/python3 bench/epochs_make_files.py $(BENCH_BUILD)/bench_files
	/usr/bin/python3 bench/write_report.py run $(BENCH_BUILD)/bench_write $(BENCH_BUILD)/bench_files \
	  $(BENCH_BUILD)/octave matlab bench --runs $(BENCH_RUNS)

# make bench-write-turns BEFORE=/tmp/before/matlab: the write and epochs
# benchmarks with an older matlab/ and with this tree's in turns, then
# MNE-Python, three rounds in one run (bench/write_turns.sh); not a
# prerequisite of bench.  An older matlab/: git archive main matlab | tar
# -x -C /tmp/before.
.PHONY: bench-write-turns
bench-write-turns: configure
	$(CMAKE) --build $(BENCH_BUILD) -j $(JOBS) --target octave_module
	/usr/bin/python3 bench/make_reader_files.py $(BENCH_BUILD)/bench_files r60_short_raw.fif
	/usr/bin/python3 bench/epochs_make_files.py $(BENCH_BUILD)/bench_files
	BEFORE="$(abspath $(BEFORE))" RUNS=$(BENCH_RUNS) BENCH_FILES="$(abspath $(BENCH_BUILD))/bench_files" \
	  OUT="$(abspath $(BENCH_BUILD))/bench_turns" sh bench/write_turns.sh > $(BENCH_BUILD)/bench_turns.txt
	/usr/bin/python3 bench/write_turns_report.py $(BENCH_BUILD)/bench_turns.txt
