#!/bin/sh
# Before and after a change in one run: BEFORE=dir/of/an/older/matlab
# RUNS=3 sh bench/write_turns.sh > turns.txt times write_bench and
# epochs_bench with that matlab/ (tool "before"), then with this tree's
# (with its plain roads), then MNE-Python's write_mne_bench.py and
# epochs_mne_bench.py, three rounds, on the files of make bench-write and
# make bench-epochs ($(BUILD)/bench_files, or BENCH_FILES).  One BENCH
# line per case (epochs_bench's as ep_CASE), tool and round; python3 bench/write_turns_report.py
# turns.txt prints the table.  An older matlab/: git archive main matlab
# | tar -x -C /tmp/before, then BEFORE=/tmp/before/matlab.

: "${BEFORE:?BEFORE must name the older matlab/ folder}"
: "${RUNS:=3}"
W=$(cd "$(dirname "$0")/.." && pwd)
B=${BENCH_FILES:-$W/build/bench_files}
OUT=${OUT:-$W/build/bench_turns}
mkdir -p $OUT/files
oct() { octave-cli --no-gui --norc --no-history --quiet --no-window-system --path $W/build/octave --path $1 --path $W/bench --eval "$2"; }
echo "LOAD start $(cut -d' ' -f1-3 /proc/loadavg)"
for r in 1 2 3; do
  oct $BEFORE "write_bench('--runs', $RUNS, '$B', '$OUT/files')" | sed "s/^BENCH {\"tool\": \"qel\"/BENCH {\"round\": $r, \"tool\": \"before\"/; s/^BENCH {\"tool\"/BENCH {\"round\": $r, \"tool\"/" | grep -v plain_road
  oct $W/matlab "write_bench('--runs', $RUNS, '$B', '$OUT/files')" | sed "s/^BENCH {\"tool\"/BENCH {\"round\": $r, \"tool\"/"
  (cd $W/bench && /usr/bin/python3 write_mne_bench.py --runs $RUNS $B $OUT/files) | sed "s/^BENCH {\"tool\"/BENCH {\"round\": $r, \"tool\"/"
  oct $BEFORE "epochs_bench('--runs', $RUNS, '$B')" | sed "s/^BENCH {\"tool\": \"qel\"/BENCH {\"round\": $r, \"tool\": \"before\"/; s/^BENCH {\"tool\"/BENCH {\"round\": $r, \"tool\"/" | grep -v plain_road | sed "s/\"case\": \"/\"case\": \"ep_/"
  oct $W/matlab "epochs_bench('--runs', $RUNS, '$B')" | sed "s/^BENCH {\"tool\"/BENCH {\"round\": $r, \"tool\"/" | sed "s/\"case\": \"/\"case\": \"ep_/"
  (cd $W/bench && /usr/bin/python3 epochs_mne_bench.py --runs $RUNS $B) | sed "s/^BENCH {\"tool\"/BENCH {\"round\": $r, \"tool\"/" | sed "s/\"case\": \"/\"case\": \"ep_/"
done
echo "LOAD end $(cut -d' ' -f1-3 /proc/loadavg)"
