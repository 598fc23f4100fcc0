#!/usr/bin/python3
"""Run the analysis benchmark in both environments and print one table.

    bench/analysis_report.py run OUTDIR FILESDIR OCTAVE_PATH... [--runs N]
    bench/analysis_report.py report OUTDIR [--markdown]

`run` times MNE-Python (analysis_mne_bench.py) and Octave (analysis_bench.m)
on ev600_short_raw.fif (306 MEG + STI 014, 600 s at 1 kHz), alternating
the two tools three times, measures peak memory with /usr/bin/time -f %M,
keeps every output line in OUTDIR/results.txt and prints the report;
`report` prints it again from OUTDIR.  With $BENCH_BEFORE naming an older
tree's matlab folder, each round also times that tree's .m files (on the
same modules: the older files call none of the newer commands), as the
rows "(before)".  Ratios are qel / MNE of the
medians of the same round: qel_filter against raw.filter(1, 40) (in place)
and raw.copy().filter(1, 40) (a new result, as qel_filter's),
qel_resample against raw.copy().resample(250).  Memory: the peak less
that of the recording loaded alone, against the result plus 64 MB.
"""
import functools
import json
import os
import statistics
import sys

from bench_common import env_of, load, peak_kb, table, tagged_lines
import bench_common

ROUNDS = 3
MIB = 1 << 20
RESULT = {'filter': 307 * 600000 * 8, 'resample': 307 * 150000 * 8}
PAIRS = [('filter', 'filter'), ('filter', 'copy_filter'), ('resample', 'resample')]

octave_cmd = functools.partial(bench_common.octave_cmd, 'analysis_bench')
mne_cmd = functools.partial(bench_common.mne_cmd, 'analysis_mne_bench.py')


def run(out, files_dir, paths, runs):
    os.makedirs(out, exist_ok=True)
    env = env_of('')
    lines = ['LOAD start %s' % load()]
    before = os.environ.get('BENCH_BEFORE', '')
    old = [before if os.path.basename(os.path.normpath(p)) == 'matlab' else p for p in paths]
    for rnd in range(ROUNDS):
        for cmd in (mne_cmd(['--runs', runs, files_dir]), octave_cmd(paths, ['--runs', runs, files_dir])):
            lines += tagged_lines(cmd, 'BENCH', env, round=rnd)
        if before:
            lines += tagged_lines(octave_cmd(old, ['--runs', runs, files_dir]), 'BENCH', env, round=rnd,
                                  tool='before')
        lines.append('LOAD round %d %s' % (rnd, load()))
    for tool in ('mne', 'qel'):
        for case in ('load', 'filter', 'resample'):
            a = ['--once', case, files_dir]
            kb = peak_kb(mne_cmd(a) if tool == 'mne' else octave_cmd(paths, a), env)
            lines.append('MEM ' + json.dumps({'tool': tool, 'case': case, 'kb': kb}))
    lines.append('LOAD end %s' % load())
    with open(os.path.join(out, 'results.txt'), 'w') as g:
        g.write('\n'.join(lines) + '\n')


def report(out, md=False):
    bench, mem, loads = {}, {}, []
    with open(os.path.join(out, 'results.txt')) as f:
        for ln in f:
            if ln.startswith('BENCH '):
                r = json.loads(ln[6:])
                bench.setdefault((r['tool'], r['case']), {})[r['round']] = r
            elif ln.startswith('MEM '):
                r = json.loads(ln[4:])
                mem[(r['tool'], r['case'])] = r['kb']
            elif ln.startswith('LOAD '):
                loads.append(ln[5:].strip())
    print('Analysis benchmark (306 MEG + STI 014, 600 s at 1 kHz): seconds, median of the warm runs of each')
    print('round, median (min-max) over %d rounds; x MNE = qel / MNE-Python medians of the same round' % ROUNDS)
    print('load average (1, 5, 15 min): ' + '; '.join(loads))
    print()
    rows = []
    for tool, ours, theirs in [(t, o, m) for t in ('qel', 'before') for o, m in PAIRS]:
        q, m = bench.get((tool, ours), {}), bench.get(('mne', theirs), {})
        qm = [statistics.median(r['times']) for r in q.values()]
        mm = [statistics.median(r['times']) for r in m.values()]
        ratios = [statistics.median(q[k]['times']) / statistics.median(m[k]['times']) for k in q if k in m]
        if not qm or not mm:
            continue
        ratio = statistics.median(ratios)
        rows.append(['qel_%s%s / %s' % (ours, ' (before)' if tool == 'before' else '', theirs), '%.2f (%.2f-%.2f)' % (statistics.median(qm), min(qm), max(qm)),
                     '%.2f (%.2f-%.2f)' % (statistics.median(mm), min(mm), max(mm)),
                     '%.2f (%.2f-%.2f) %s' % (ratio, min(ratios), max(ratios),
                                               'ok' if ratio <= 1.0 else 'slower')])
    table(['case', 'qel s', 'MNE s', 'x MNE (goal <= 1)'], rows, md)
    print()
    rows = []
    for tool in ('qel', 'mne'):
        base = mem.get((tool, 'load'))
        for case in ('load', 'filter', 'resample'):
            kb = mem.get((tool, case))
            if kb is None or base is None:
                continue
            over = (kb - base) * 1024
            cell = ''
            if case != 'load':
                cell = '%.0f MB over the load; result %.0f MB' % (over / MIB, RESULT[case] / MIB)
                if tool == 'qel':
                    cell += ', %s' % ('ok' if over <= RESULT[case] + 64 * MIB else 'over the result + 64 MB')
            rows.append(['octave' if tool == 'qel' else 'python', case, '%.0f' % (kb / 1024), cell])
    table(['host', 'case', 'peak MB', 'over the recording loaded'], rows, md)


if __name__ == '__main__':
    bench_common.report_main(sys.argv[1:], run, report, __doc__)
