#!/usr/bin/python3
"""Run the events benchmark against MNE-Python and print one table.

    bench/events_report.py run OUTDIR FILESDIR OCTAVE_PATH... [--runs N]
    bench/events_report.py report OUTDIR

`run` times MNE-Python (events_mne_bench.py) and Octave (events_bench.m)
on the files of events_make_files.py in the same run, splits one Octave
call into its steps, measures peak memory with /usr/bin/time -f %M in fresh
processes, keeps every output line in OUTDIR/lines.txt and prints the
report; `report` prints it again.  Speed-ups are MNE's median / ours; the
spread is min..max of the timed runs.
"""
import functools
import json
import os
import statistics
import sys

from bench_common import peak_kb, pop_runs, tagged_lines
import bench_common

FILES = ['ev600_short_raw.fif', 'evone60_raw.fif']
MEM_FILE = 'ev3200_short_raw.fif'
GOALS = {'ev600_short_raw.fif': 2.0, 'evone60_raw.fif': 30.0}
MIB = 1 << 20
MEM_SLACK = 64 * MIB


octave_cmd = functools.partial(bench_common.octave_cmd, 'events_bench')
mne_cmd = functools.partial(bench_common.mne_cmd, 'events_mne_bench.py')


def run(out, files_dir, paths, runs):
    os.makedirs(out, exist_ok=True)
    files = [os.path.join(files_dir, f) for f in FILES]
    lines = []
    for cmd in (mne_cmd(['--runs', runs] + files), octave_cmd(paths, ['--runs', runs] + files)):
        lines += tagged_lines(cmd, 'BENCH')
    for f in files:
        lines += tagged_lines(octave_cmd(paths, ['--steps', f]), 'STEPS')
    big = os.path.join(files_dir, MEM_FILE)
    lines.append('MEM %s' % json.dumps({
        'qel_none': peak_kb(octave_cmd(paths, ['--once', 'none'])),
        'qel': peak_kb(octave_cmd(paths, ['--once', big])),
        'mne_none': peak_kb(mne_cmd(['--once', 'none'])),
        'mne': peak_kb(mne_cmd(['--once', big])),
        'size': os.path.getsize(big)}))
    with open(os.path.join(out, 'lines.txt'), 'w') as fh:
        fh.write('\n'.join(lines) + '\n')
    report(out)


def report(out):
    with open(os.path.join(out, 'lines.txt')) as fh:
        lines = fh.read().splitlines()
    bench = {}
    for l in lines:
        if l.startswith('BENCH '):
            b = json.loads(l[6:])
            bench[(b['tool'], b['file'])] = b
    print('find_events (open included): median of the timed runs, spread min..max')
    print('%-22s %22s %22s %9s %6s %s' % ('file', 'MNE-Python (s)', 'qel (s)', 'speed-up', 'goal', 'events'))
    for f in FILES:
        m, q = bench.get(('mne', f)), bench.get(('qel', f))
        if not m or not q:
            continue
        mm, qm = statistics.median(m['times']), statistics.median(q['times'])
        same = 'same' if m['events'] == q['events'] else 'DIFFER %s %s' % (m['events'], q['events'])
        print('%-22s %8.3f (%.3f..%.3f) %8.3f (%.3f..%.3f) %8.1fx %5.0fx %s' % (
            f, mm, min(m['times']), max(m['times']), qm, min(q['times']), max(q['times']),
            mm / qm, GOALS[f], same))
    for l in lines:
        if l.startswith('STEPS '):
            s = json.loads(l[6:])
            print('  %s: whole call %.3f s; profiled %.3f s: open %.3f (tag walk %.3f), '
                  'stim read by qel_raw_data %.3f (fread %.3f, qel_core decode %.3f)'
                  % (s['file'], s['all'], s['profiled'], s['open'], s['walk'], s['read'],
                     s['fread'], s['decode']))
    for l in lines:
        if l.startswith('MEM '):
            m = json.loads(l[4:])
            q = (m['qel'] - m['qel_none']) * 1024
            p = (m['mne'] - m['mne_none']) * 1024
            print('peak memory on %s (%.2f GB), above the process that only loads:' % (MEM_FILE, m['size'] / 1e9))
            print('  qel_find_events %.1f MB (goal: the result plus 64 MB), MNE-Python %.1f MB'
                  % (q / MIB, p / MIB))


def main():
    a = sys.argv[1:]
    if a[:1] == ['run'] and len(a) >= 4:
        runs, a = pop_runs(a)
        run(a[1], a[2], a[3:], runs)
    elif a[:1] == ['report'] and len(a) == 2:
        report(a[1])
    else:
        raise SystemExit(__doc__)


if __name__ == '__main__':
    main()
