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
helpers (environments, tables, load) are reader_report.py's.
"""
import json
import os
import statistics
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import reader_report as rr  # noqa: E402

CASES = ['epochs', 'read']
ROUNDS = 3
RESULT_BYTES = 150 * 307 * 701 * 8
MIB = 1 << 20


def octave_cmd(paths, args):
    ev = 'epochs_bench (%s)' % ', '.join("'%s'" % a if isinstance(a, str) else str(a) for a in args)
    cmd = ['octave-cli', '--no-gui', '--norc', '--quiet', '--no-window-system']
    for p in paths:
        cmd += ['--path', p]
    return cmd + ['--eval', ev]


def mne_cmd(args):
    return ['/usr/bin/python3', os.path.join(HERE, 'epochs_mne_bench.py')] + [str(a) for a in args]


def run(out, files_dir, paths, runs):
    os.makedirs(out, exist_ok=True)
    lines = []
    for env_name, tun in rr.ENVS:
        env = rr.env_of(tun)
        lines.append('LOAD %s start %s' % (env_name, rr.load()))
        for rnd in range(ROUNDS):
            for cmd in (mne_cmd(['--runs', runs, files_dir]), octave_cmd(paths, ['--runs', runs, files_dir])):
                p = subprocess.run(cmd, env=env, stdout=subprocess.PIPE, universal_newlines=True, check=True)
                for ln in p.stdout.splitlines():
                    if ln.startswith('BENCH '):
                        rec = json.loads(ln[6:])
                        rec['env'] = env_name
                        rec['round'] = rnd
                        lines.append('BENCH ' + json.dumps(rec))
        for tool in ('mne', 'qel'):
            for case in ['none'] + CASES:
                a = ['--once', case] + ([files_dir] if case != 'none' else [])
                cmd = mne_cmd(a) if tool == 'mne' else octave_cmd(paths, a)
                p = subprocess.run(['/usr/bin/time', '-f', 'MAXRSS %M'] + cmd, env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                   universal_newlines=True, check=True)
                kb = [int(x.split()[1]) for x in p.stderr.splitlines() if x.startswith('MAXRSS ')][-1]
                lines.append('MEM ' + json.dumps({'tool': tool, 'case': case, 'env': env_name, 'kb': kb}))
        lines.append('LOAD %s end %s' % (env_name, rr.load()))
    with open(os.path.join(out, 'results.txt'), 'w') as g:
        g.write('\n'.join(lines) + '\n')


def goal_of(case, env):
    """(bound on the ratio qel / MNE, how it reads)."""
    if case == 'epochs':
        return (1.5, '<=1.5x') if env == 'default' else (1.2, '<=1.2x')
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
            for env, _ in rr.ENVS:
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
                    if mrecs and recs[0]['check'] != mrecs[0]['check']:
                        notes.append('%s %s: values differ from MNE-Python\'s: %s vs %s'
                                     % (case, env, recs[0]['check'], mrecs[0]['check']))
            rows.append([case, tool] + cells)
    rr.table(['case', 'tool', 'default s', 'x MNE', 'all runs', 'hugetlb=1 s', 'x MNE', 'all runs'], rows, md)
    print()
    print('Peak memory (/usr/bin/time -f %M, MB = 2^20 bytes); over base: less the same host with nothing read;')
    print('bound for qel_epochs: the result (%.0f MB) plus 64 MB' % (RESULT_BYTES / MIB))
    print()
    rows = []
    for tool in ('qel', 'mne'):
        for case in ['none'] + CASES:
            cells, bound = [], []
            for env, _ in rr.ENVS:
                kb = mem.get((tool, case, env))
                base = mem.get((tool, 'none', env))
                if kb is None:
                    cells += ['-', '-']
                    continue
                over = (kb - base) * 1024
                cells += ['%.0f' % (kb / 1024), '%.0f' % (over / MIB) if case != 'none' else '']
                if tool == 'qel' and case == 'epochs':
                    b = RESULT_BYTES + 64 * MIB
                    bound.append('%s %.0f %s' % (env[0], b / MIB, 'ok' if over <= b else 'MISSED'))
            rows.append(['octave' if tool == 'qel' else 'python', case] + cells + [', '.join(bound)])
    rr.table(['host', 'case', 'default MB', 'over base', 'hugetlb=1 MB', 'over base', 'bound (over base)'],
             rows, md)
    for n in notes:
        print('NOTE: ' + n)


def main():
    a = sys.argv[1:]
    if len(a) >= 2 and a[0] == 'report':
        report(a[1], '--markdown' in a)
        return
    if len(a) >= 3 and a[0] == 'run':
        runs = 5
        if '--runs' in a:
            i = a.index('--runs')
            runs = int(a[i + 1])
            a = a[:i] + a[i + 2:]
        run(a[1], a[2], a[3:], runs)
        report(a[1], False)
        return
    raise SystemExit(__doc__)


if __name__ == '__main__':
    main()
