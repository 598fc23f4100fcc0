#!/usr/bin/python3
"""Run the epochs benchmark in both environments and print one table.

    bench/epochs_report.py run OUTDIR FILESDIR OCTAVE_PATH... [--runs N]
    bench/epochs_report.py report OUTDIR [--markdown]

`run` times MNE-Python (epochs_mne_bench.py) and Octave (epochs_bench.m) on
the files of epochs_make_files.py, in the default environment and with
GLIBC_TUNABLES=glibc.malloc.hugetlb=1 (both tools), alternating the two
tools three times per environment, measures peak memory with
/usr/bin/time -f %M, keeps every output line in OUTDIR/results.txt and
prints the report; `report` prints it again from OUTDIR.  Ratios are qel /
MNE of the medians, both timed in the same environment and round.  The
helpers (environments, tables, load) are bench_common.py's.
"""
import functools
import json
import os
import statistics
import sys

from bench_common import ENVS, env_of, load, peak_kb, table, tagged_lines
import bench_common

CASES = ['epochs', 'defaults', 'average', 'read']
MEM_CASES = ['none', 'epochs', 'defaults', 'read']
ROUNDS = 3
RESULT_BYTES = 150 * 307 * 701 * 8
MIB = 1 << 20


octave_cmd = functools.partial(bench_common.octave_cmd, 'epochs_bench')
mne_cmd = functools.partial(bench_common.mne_cmd, 'epochs_mne_bench.py')


def run(out, files_dir, paths, runs):
    os.makedirs(out, exist_ok=True)
    lines = []
    for env_name, tun in ENVS:
        env = env_of(tun)
        lines.append('LOAD %s start %s' % (env_name, load()))
        for rnd in range(ROUNDS):
            for cmd in (mne_cmd(['--runs', runs, files_dir]), octave_cmd(paths, ['--runs', runs, files_dir])):
                lines += tagged_lines(cmd, 'BENCH', env, env=env_name, round=rnd)
        for tool in ('mne', 'qel'):
            for case in MEM_CASES:
                a = ['--once', case] + ([files_dir] if case != 'none' else [])
                cmd = mne_cmd(a) if tool == 'mne' else octave_cmd(paths, a)
                kb = peak_kb(cmd, env)
                lines.append('MEM ' + json.dumps({'tool': tool, 'case': case, 'env': env_name, 'kb': kb}))
        lines.append('LOAD %s end %s' % (env_name, load()))
    with open(os.path.join(out, 'results.txt'), 'w') as g:
        g.write('\n'.join(lines) + '\n')


def goal_of(case, env):
    """(bound on the ratio qel / MNE, how it reads)."""
    if case == 'epochs':
        return (1.5, '<=1.5x') if env == 'default' else (1.2, '<=1.2x')
    if case == 'defaults':
        return (1.5, '<=1.5x')
    if case == 'average':
        return (1.0, 'no slower')
    return (0.5, '2x faster')


def report(out, md=False):
    bench, mem, loads = {}, {}, []
    with open(os.path.join(out, 'results.txt')) as f:
        for ln in f:
            if ln.startswith('BENCH '):
                r = json.loads(ln[6:])
                bench.setdefault((r['tool'], r['case'], r['env']), []).append(r)
            elif ln.startswith('MEM '):
                r = json.loads(ln[4:])
                mem[(r['tool'], r['case'], r['env'])] = r['kb']
            elif ln.startswith('LOAD '):
                loads.append(ln[5:].strip())
    nrun = len(next(iter(bench.values()))[0]['times'])
    print('Epochs benchmark: seconds, median of %d warm runs per round (min-max over %d rounds);'
          % (nrun, ROUNDS))
    print('x MNE = qel median / MNE-Python median of the same round and environment (median over rounds)')
    print('load average (1, 5, 15 min): ' + '; '.join(loads))
    print()
    rows, notes = [], []
    for case in CASES:
        for tool in ('mne', 'qel'):
            cells = []
            for env, _ in ENVS:
                recs = bench.get((tool, case, env), [])
                mrecs = bench.get(('mne', case, env), [])
                if not recs:
                    cells += ['-', '-', '-']
                    continue
                meds = [statistics.median(r['times']) for r in recs]
                alltimes = [t for r in recs for t in r['times']]
                ratios = [statistics.median(r['times']) / statistics.median(m['times'])
                          for r, m in zip(recs, mrecs)]
                ratio = statistics.median(ratios)
                cells += ['%.3f (%.3f-%.3f)' % (statistics.median(meds), min(meds), max(meds)),
                          '%.2f (%.2f-%.2f)' % (ratio, min(ratios), max(ratios)) if tool == 'qel' else '',
                          '%.3f-%.3f' % (min(alltimes), max(alltimes))]
                if tool == 'qel':
                    g = goal_of(case, env)
                    cells[-2] += ' %s %s' % (g[1], 'ok' if ratio <= g[0] else 'MISSED')
                    if case in ('defaults', 'average') and not recs[0].get('proj', True):
                        notes.append('%s: this qel_epochs does not take \'proj\': run without it, '
                                     'so the projectors were not applied (MNE applies them)' % case)
                    if mrecs and recs[0]['check'] != mrecs[0]['check']:
                        notes.append('%s: values differ from MNE-Python\'s: %s vs %s'
                                     % (case, recs[0]['check'], mrecs[0]['check']))
            rows.append([case, tool] + cells)
    table(['case', 'tool', 'default s', 'x MNE', 'all runs', 'hugetlb=1 s', 'x MNE', 'all runs'], rows, md)
    plains = {'epochs': 'qel_epochs / the plain road (the result allocated once, each epoch\'s stretch of '
                        'each buffer by fread \'int16=>double\' times range x cal)',
              'average': 'qel_average / the plain road (sum (ep.data, 3) / n)'}
    for case, what in plains.items():
        cells = []
        for env, _ in ENVS:
            q = bench.get(('qel', case, env), [])
            p = {r['round']: r for r in bench.get(('plain_road', case, env), [])}
            turns = [a / b for r in q if r['round'] in p for a, b in zip(r['times'], p[r['round']]['times'])]
            if turns:
                pt = [t for r in p.values() for t in r['times']]
                cells.append('%s %.2f (%.2f-%.2f), plain road %.3f s'
                             % (env, statistics.median(turns), min(turns), max(turns), statistics.median(pt)))
                if q and q[0]['check'] != next(iter(p.values()))['check']:
                    notes.append('%s: qel and the plain road give other values: %s vs %s'
                                 % (case, q[0]['check'], next(iter(p.values()))['check']))
        if cells:
            print('%s: %s in turns in one Octave, median (min-max) of turns (goal 1.05): %s'
                  % (case, what, '; '.join(cells)))
    print()
    print('Peak memory (/usr/bin/time -f %M, MB = 2^20 bytes); over base: less the same host with nothing read;')
    print('bound for qel_epochs (epochs, defaults): the result (%.0f MB) plus 64 MB; x result = over base / the result'
          % (RESULT_BYTES / MIB))
    print()
    rows = []
    for tool in ('qel', 'mne'):
        for case in MEM_CASES:
            cells, bound = [], []
            for env, _ in ENVS:
                kb = mem.get((tool, case, env))
                base = mem.get((tool, 'none', env))
                if kb is None:
                    cells += ['-', '-']
                    continue
                over = (kb - base) * 1024
                cells += ['%.0f' % (kb / 1024),
                          '%.0f (%.2fx result)' % (over / MIB, over / RESULT_BYTES) if case != 'none' else '']
                if tool == 'qel' and case in ('epochs', 'defaults'):
                    b = RESULT_BYTES + 64 * MIB
                    bound.append('%s %.0f %s' % (env[0], b / MIB, 'ok' if over <= b else 'MISSED'))
            rows.append(['octave' if tool == 'qel' else 'python', case] + cells + [', '.join(bound)])
    table(['host', 'case', 'default MB', 'over base', 'hugetlb=1 MB', 'over base', 'bound (over base)'],
             rows, md)
    for n in dict.fromkeys(notes):
        print('NOTE: ' + n)


if __name__ == '__main__':
    bench_common.report_main(sys.argv[1:], run, report, __doc__)
