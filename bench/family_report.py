#!/usr/bin/python3
"""Run the family benchmark against MNE-Python and print one table.

    bench/family_report.py run OUTDIR FILESDIR OCTAVE_PATH... [--runs N]
    bench/family_report.py report OUTDIR [--markdown]

`run` times qel_read_forward (family_bench.m) and MNE-Python's
read_forward_solution (family_mne_bench.py) on the forward solution of
family_make_files.py (306 channels x 8196 sources), in turns: three
rounds, each tool RUNS calls a round; peak memory by /usr/bin/time -f %M
of one call in fresh processes, beside a process that reads nothing.
Lines go to OUTDIR/lines.txt.  The goal: ours no slower than MNE's
(median over median), our memory the result plus 64 MB.
"""
import functools
import json
import os
import statistics
import sys

import bench_common
from bench_common import fmt_t, load, peak_kb, tagged_lines, table

FILE = 'family_306x8196-fwd.fif'
ROUNDS = 3
MIB = 1 << 20

octave_cmd = functools.partial(bench_common.octave_cmd, 'family_bench')
mne_cmd = functools.partial(bench_common.mne_cmd, 'family_mne_bench.py')


def run(out, files_dir, paths, runs):
    os.makedirs(out, exist_ok=True)
    f = os.path.join(files_dir, FILE)
    lines = ['LOAD %s' % json.dumps({'before': load()})]
    for _ in range(ROUNDS):
        lines += tagged_lines(mne_cmd(['--runs', runs, f]), 'BENCH')
        lines += tagged_lines(octave_cmd(paths, ['--runs', runs, f]), 'BENCH')
    lines.append('MEM %s' % json.dumps({
        'qel_none': peak_kb(octave_cmd(paths, ['--once', 'none'])),
        'qel': peak_kb(octave_cmd(paths, ['--once', f])),
        'mne_none': peak_kb(mne_cmd(['--once', 'none'])),
        'mne': peak_kb(mne_cmd(['--once', f]))}))
    lines.append('LOAD %s' % json.dumps({'after': load()}))
    with open(os.path.join(out, 'lines.txt'), 'w') as fh:
        fh.write('\n'.join(lines) + '\n')


def report(out, md):
    with open(os.path.join(out, 'lines.txt')) as fh:
        lines = fh.read().splitlines()
    times = {'qel': [], 'mne': []}
    checks = {}
    loads = {}
    mem = None
    for l in lines:
        tag, rec = l.split(' ', 1)
        rec = json.loads(rec)
        if tag == 'BENCH':
            times[rec['tool']] += rec['times']
            checks[rec['tool']] = rec['check']
        elif tag == 'MEM':
            mem = rec
        elif tag == 'LOAD':
            loads.update(rec)
    q, m = checks['qel'], checks['mne']
    same = q[:2] == m[:2] and abs(q[2] - m[2]) <= 1e-9 * max(1e-300, abs(m[2]))
    speed = statistics.median(times['mne']) / statistics.median(times['qel'])
    result = q[0] * q[1] * 8
    qel_mem = (mem['qel'] - mem['qel_none']) * 1024
    mne_mem = (mem['mne'] - mem['mne_none']) * 1024
    rows = [['qel_read_forward', fmt_t(times['qel']), '%.2f' % speed, '%.0f' % (qel_mem / MIB),
             '%.0f' % ((qel_mem - result) / MIB)],
            ['read_forward_solution', fmt_t(times['mne']), '1', '%.0f' % (mne_mem / MIB), '']]
    print('%s, %d x %d (result %.0f MiB); load %s before, %s after; results agree: %s'
          % (FILE, q[0], q[1], result / MIB, loads.get('before'), loads.get('after'), same))
    table(['reader', 's median (min-max)', 'speed-up', 'MiB over idle', 'MiB over result'], rows, md)
    goal = speed >= 1 and qel_mem - result <= 64 * MIB
    print('goal (no slower than MNE, memory the result + 64 MB): %s' % ('met' if goal else 'NOT met'))


if __name__ == '__main__':
    bench_common.report_main(sys.argv[1:], run, report, __doc__)
