#!/usr/bin/python3
"""Run the reader benchmark in both environments and print one table.

    bench/reader_report.py run OUTDIR FILESDIR OCTAVE_PATH... [--runs N]
    bench/reader_report.py report OUTDIR [--markdown]

`run` times MNE-Python (mne_reader_bench.py) and Octave (reader_bench.m) on
the files of make_reader_files.py, first in the default environment and then
with GLIBC_TUNABLES=glibc.malloc.hugetlb=1, measures peak memory with
/usr/bin/time -f %M, keeps every output line in OUTDIR and prints the report;
`report` prints it again from OUTDIR.  Ratios are qel / MNE, medians, both
timed in the same environment; a second table gives each road against the
plain road (fread of each buffer straight to double, .* cal), timed in
turns with it in one Octave: the ratio of each turn's pair, median and
spread.
"""
import functools
import json
import os
import statistics
import sys

from bench_common import ENVS, env_of, fmt_t, load, peak_kb, table, tagged_lines
import bench_common

FILES = ['r60_short_raw.fif', 'r60_single_raw.fif', 'one10_raw.fif', 'one60_raw.fif',
         'r600_short_raw.fif', 'r3200_short_raw.fif', 'small4_raw.fif', 'small306_raw.fif']
# (tool, case, file): what /usr/bin/time measures; 'none' only loads.
MEM = [('none', None), ('segment', 'r600_short_raw.fif'), ('segment', 'r3200_short_raw.fif'),
       ('whole', 'r60_short_raw.fif')]
RESULT_BYTES = {'segment': 306 * 60000 * 8, 'whole': 306 * 60000 * 8}
MIB = 1 << 20


octave_cmd = functools.partial(bench_common.octave_cmd, 'reader_bench')
mne_cmd = functools.partial(bench_common.mne_cmd, 'mne_reader_bench.py')


def run(out, files_dir, paths, runs):
    os.makedirs(out, exist_ok=True)
    files = [os.path.join(files_dir, f) for f in FILES]
    lines = ['SIZE %s %d' % (f, os.path.getsize(os.path.join(files_dir, f))) for f in FILES]
    for env_name, tun in ENVS:
        env = env_of(tun)
        lines.append('LOAD %s start %s' % (env_name, load()))
        # File by file, MNE-Python then Octave, so that a change of load
        # falls on both alike.
        for cmd in [c for f in files for c in (mne_cmd(['--runs', runs, f]),
                                               octave_cmd(paths, ['--runs', runs, f]))]:
            lines += tagged_lines(cmd, 'BENCH', env, env=env_name)
        for tool in ['mne', 'qel']:
            for case, f in MEM:
                a = ['--once', case] + ([os.path.join(files_dir, f)] if f else [])
                cmd = mne_cmd(a) if tool == 'mne' else octave_cmd(paths, a)
                kb = peak_kb(cmd, env)
                lines.append('MEM ' + json.dumps({'tool': tool, 'case': case, 'file': f or '',
                                                  'env': env_name, 'kb': kb}))
        lines.append('LOAD %s end %s' % (env_name, load()))
    with open(os.path.join(out, 'results.txt'), 'w') as g:
        g.write('\n'.join(lines) + '\n')


def goal_of(tool, case, f, env):
    """(bound on the ratio to MNE, how it reads) for the reader's rows."""
    if tool != 'qel':
        return None
    if case in ('whole', 'segment', 'small', 'info'):
        return (1.0, '<=1.0x')
    if f.startswith('one60'):
        return (1 / 30, '30x faster')
    return None


def plain_goal(tool, case):
    """The bound on the ratio to the plain road, for the reader's rows."""
    return 1.05 if tool == 'qel' and case in ('whole', 'segment') else None


# A small file's read: at most this many seconds over the plain road.
SMALL_OVER = 0.005


def plain_table(bench, md):
    """Each road / the plain road of the same turn: median (min-max) of the
    turns' ratios, per environment."""
    print('Against the plain road (fread per buffer to double, .* cal), timed in turns in one Octave:')
    print('ratio of each turn = road / plain road of that turn; median (min-max) over the turns')
    print()
    rows = []
    for tool, case, f in sorted({(k[0], k[1], k[2]) for k in bench if k[0] not in ('mne', 'plain_road')},
                                key=lambda k: (FILES.index(k[2]) if k[2] in FILES else 99, k[0])):
        cells, goal = [], []
        for env, _ in ENVS:
            r = bench.get((tool, case, f, env))
            p = bench.get(('plain_road', case, f, env))
            if r is None or p is None:
                cells += ['-']
                continue
            q = [a / b for a, b in zip(r['times'], p['times'])]
            m = statistics.median(q)
            cells.append('%.2f (%.2f-%.2f)' % (m, min(q), max(q)))
            if case == 'small':
                # The plain road of a small file is a few ms: the fixed cost
                # per call shows as the difference, each turn's pair.
                d = statistics.median([a - b for a, b in zip(r['times'], p['times'])])
                cells[-1] += ', %+.1f ms' % (1000 * d)
                goal.append('%s +%.0f ms %s' % (env[0], 1000 * SMALL_OVER, 'ok' if d <= SMALL_OVER else 'MISSED'))
            if [float(x) for x in r['check']] != [float(x) for x in p['check']]:
                cells[-1] += ' DIFFERS'
            g = plain_goal(tool, case)
            if g:
                goal.append('%s <=%.2fx %s' % (env[0], g, 'ok' if m <= g else 'MISSED'))
        if any(c != '-' for c in cells):
            rows.append([f, case, tool] + cells + [', '.join(goal)])
    table(['file', 'case', 'reader', 'default x plain', 'hugetlb=1 x plain', 'goal'], rows, md)


def report(out, md=False):
    bench, mem, loads, size = {}, {}, [], {}
    with open(os.path.join(out, 'results.txt')) as f:
        for ln in f:
            if ln.startswith('BENCH '):
                r = json.loads(ln[6:])
                bench[(r['tool'], r['case'], r['file'], r['env'])] = r
            elif ln.startswith('MEM '):
                r = json.loads(ln[4:])
                mem[(r['tool'], r['case'], r['file'], r['env'])] = r['kb']
            elif ln.startswith('SIZE '):
                size[ln.split()[1]] = int(ln.split()[2])
            elif ln.startswith('LOAD '):
                loads.append(ln[5:].strip())
    print('Reader benchmark: seconds, median of %d (min-max); x MNE = median / MNE-Python median, same environment'
          % len(next(iter(bench.values()))['times']))
    print('load average (1, 5, 15 min): ' + '; '.join(loads))
    print()
    notes, rows = [], []
    order = ['mne', 'qel', 'qel_tags', 'demo_road', 'plain_road']
    keys = sorted({(k[0], k[1], k[2]) for k in bench},
                  key=lambda k: (FILES.index(k[2]) if k[2] in FILES else 99, order.index(k[0])))
    for tool, case, f in keys:
        cells, ratios, meds = [], {}, {}
        for env, _ in ENVS:
            r = bench.get((tool, case, f, env))
            m = bench.get(('mne', case, f, env))
            if r is None:
                cells += ['-', '-']
                continue
            meds[env] = statistics.median(r['times'])
            ratio = meds[env] / statistics.median(m['times']) if m else float('nan')
            ratios[env] = ratio
            cells += [fmt_t(r['times']), '%.2f' % ratio]
            if m and tool != 'qel_tags' and [float(x) for x in r['check']] != [float(x) for x in m['check']]:
                notes.append('%s %s %s (%s): samples differ from MNE-Python\'s' % (tool, case, f, env))
        hd = '%.2f' % (meds['hugetlb'] / meds['default']) if len(meds) == 2 else '-'
        goal = []
        for env, _ in ENVS:
            g = goal_of(tool, case, f, env)
            if g and env in ratios:
                got = ' (%.1fx)' % (1 / ratios[env]) if g[0] < 1 else ''
                goal.append('%s %s%s %s' % (env[0], g[1], got, 'ok' if ratios[env] <= g[0] else 'MISSED'))
        rows.append([f, case, tool] + cells + [hd, ', '.join(goal)])
    table(['file', 'case', 'reader', 'default s', 'x MNE', 'hugetlb=1 s', 'x MNE', 'h/d', 'goal'], rows, md)
    print()
    plain_table(bench, md)
    print()
    print('Peak memory (/usr/bin/time -f %M, MB = 2^20 bytes); over base: less the same host with nothing read')
    print()
    rows = []
    for tool in ['qel', 'mne']:
        for case, f in MEM:
            cells, bound_txt = [], []
            for env, _ in ENVS:
                kb = mem.get((tool, case, f or '', env))
                base = mem.get((tool, 'none', '', env))
                if kb is None:
                    cells += ['-', '-']
                    continue
                over = (kb - base) * 1024
                cells += ['%.0f' % (kb / 1024), '%.0f' % (over / MIB) if case != 'none' else '']
                if case == 'segment':
                    bound = RESULT_BYTES[case] + 64 * MIB
                elif case == 'whole':
                    bound = 1.2 * (size[f] + RESULT_BYTES[case])
                else:
                    continue
                if tool == 'qel':
                    bound_txt.append('%s %.0f %s' % (env[0], bound / MIB, 'ok' if over <= bound else 'MISSED'))
            rows.append(['octave' if tool == 'qel' else 'python', case, f or '(loads only)']
                        + cells + [', '.join(bound_txt)])
    table(['host', 'case', 'file', 'default MB', 'over base', 'hugetlb=1 MB', 'over base', 'bound (over base)'],
          rows, md)
    for n in notes:
        print('NOTE: ' + n)


if __name__ == '__main__':
    bench_common.report_main(sys.argv[1:], run, report, __doc__)
