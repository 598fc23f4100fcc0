#!/bin/sh
# Small files before and after a change, in one run: BEFORE=dir/of/an/older/matlab
# RUNS=7 sh bench/small_turns.sh > small.txt runs, three rounds, for each
# of small4_raw.fif and small306_raw.fif (make_reader_files.py, in
# $(BUILD)/bench_files or BENCH_FILES): mne_reader_bench.py, reader_bench
# with the older matlab/ (tool "before_...") and with this tree's; then
# small_write_mne_bench.py and small_write_bench with each matlab/.
# python3 bench/small_turns_report.py small.txt prints the table.  An
# older matlab/: git archive main matlab | tar -x -C /tmp/before.

: "${BEFORE:?BEFORE must name the older matlab/ folder}"
: "${RUNS:=7}"
W=$(cd "$(dirname "$0")/.." && pwd)
B=${BENCH_FILES:-$W/build/bench_files}
OUT=${OUT:-$W/build/bench_small}
mkdir -p $OUT
oct() { octave-cli --no-gui --norc --no-history --quiet --no-window-system --path $W/build/octave --path $1 --path $W/bench --eval "$2"; }
tag() { sed "s/^BENCH {/BENCH {\"round\": $1, /"; }
echo "LOAD start $(cut -d' ' -f1-3 /proc/loadavg)"
for r in 1 2 3; do
  for f in small4_raw.fif small306_raw.fif; do
    (cd $W/bench && /usr/bin/python3 mne_reader_bench.py --runs $RUNS $B/$f) | tag $r
    oct $BEFORE "reader_bench('--runs', $RUNS, '$B/$f')" | sed "s/^BENCH {\"tool\": \"/BENCH {\"tool\": \"before_/" | tag $r
    oct $W/matlab "reader_bench('--runs', $RUNS, '$B/$f')" | tag $r
  done
  (cd $W/bench && /usr/bin/python3 small_write_mne_bench.py --runs $RUNS $B $OUT) | tag $r
  oct $BEFORE "small_write_bench('--runs', $RUNS, '$B', '$OUT', 'before')" | tag $r
  oct $W/matlab "small_write_bench('--runs', $RUNS, '$B', '$OUT')" | tag $r
done
echo "LOAD end $(cut -d' ' -f1-3 /proc/loadavg)"
