#!/usr/bin/python3
"""Print the table of bench/small_turns.sh's output.

    bench/small_turns_report.py small.txt

Per file, case and tool: the median of the rounds' medians, the spread of
every run (min-max), each round's median, and the ratio to MNE-Python's
median of the same round (median and min-max over the rounds).
"""
import collections
import json
import statistics
import sys


def main(path):
    rounds = collections.defaultdict(list)
    runs = collections.defaultdict(list)
    for line in open(path):
        if line.startswith('LOAD'):
            print(line.strip())
        if not line.startswith('BENCH '):
            continue
        j = json.loads(line[6:])
        k = (j['file'].split('/')[-1], j['case'], j['tool'])
        rounds[k].append(statistics.median(j['times']))
        runs[k] += j['times']
    for k in sorted(rounds):
        m = rounds[k]
        ref = rounds.get((k[0], k[1], 'mne'))
        ratio = ''
        if ref and len(ref) == len(m):
            q = [a / b for a, b in zip(m, ref)]
            ratio = 'x MNE %.2f (%.2f-%.2f)' % (statistics.median(q), min(q), max(q))
        print('%-17s %-8s %-18s %.4f s (%.4f-%.4f)  rounds %s  %s' % (
            k[0], k[1], k[2], statistics.median(m), min(runs[k]), max(runs[k]),
            ' '.join('%.4f' % x for x in m), ratio))


if __name__ == '__main__':
    main(sys.argv[1])
