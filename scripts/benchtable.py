#!/usr/bin/env python3
"""Writes the performance table from one run of the benchmarks and the goals file.

The goals file (bench/goals.txt) has one line per goal:

    program | what | reference | our benchmark | reference benchmark | goal | measure

fields split on " | ". "+" as the program continues the row above (same program): its goal
joins that row, its texts are added after a " / ". The reference benchmark is "-" when the goal
needs none. The goal is "-" (figures only) or bounds that must all hold, comma-separated:
"<= 1.5x" (ours over the reference), "<= 20 ms" (our time alone), ">= 10M/s" (the measure is
a counter). The measure is "cpu" (default), "real" (wall time, or the time a benchmark
reports itself) or the name of a counter the benchmark reports. "cores <program> <n>" gives a
multi-threaded program more than one core (read by scripts/bench.sh).

The results folder holds <program>.json (Google Benchmark's JSON with aggregates), optionally
<program>.status ("exit=<code> seconds=<wall>", code 124 a time-out) and run.txt ("key=value"
lines: date, host, machine_cores, cores, load, seconds), as scripts/bench.sh writes them.

Usage: benchtable.py <goals file> <results folder> (--doc <markdown file> | --print [programs])
"""

import argparse
import json
import math
import os
import re
import sys

BEGIN = '<!-- bench table begin -->'
END = '<!-- bench table end -->'
NONE = ('-', '—', '')
FAILURES = {'124': 'timed out', 'not-built': 'not built'}
TIME_UNITS = {'ns': 1.0, 'us': 1e3, 'µs': 1e3, 'ms': 1e6, 's': 1e9}
SI = {'': 1.0, 'k': 1e3, 'K': 1e3, 'M': 1e6, 'G': 1e9}
BOUND = re.compile(r'^(<=|>=|<|>)\s*([0-9.]+)\s*(x|ns|us|µs|ms|s|[kKMG]?(?:/s)?)$')
HEADER = ('| what (`bench/<name>.cpp`) | reference | goal | median, ours against the reference '
          '| ratio | result |\n|---|---|---|---|---|---|\n')


class GoalError(Exception):
    pass


class Bound:
    """One bound of a goal: kind is 'ratio', 'time' (ns) or 'value' (counter)."""

    def __init__(self, text, measure):
        match = BOUND.match(text.strip())
        if not match:
            raise GoalError('bad bound "%s"' % text)
        self.text = text.strip()
        self.op, number, unit = match.group(1), float(match.group(2)), match.group(3)
        if unit == 'x':
            self.kind, self.limit = 'ratio', number
        elif unit in TIME_UNITS:
            if measure not in ('cpu', 'real'):
                raise GoalError('a time bound "%s" on the counter %s' % (text, measure))
            self.kind, self.limit = 'time', number * TIME_UNITS[unit]
        else:
            if measure in ('cpu', 'real'):
                raise GoalError('a counter bound "%s" needs a counter as the measure' % text)
            self.kind, self.limit = 'value', number * SI[unit.replace('/s', '')]

    def holds(self, value):
        return {'<=': value <= self.limit, '>=': value >= self.limit,
                '<': value < self.limit, '>': value > self.limit}[self.op]


class Goal:
    def __init__(self, program, what, reference, ours, theirs, goal, measure, line):
        self.program, self.what, self.reference = program, what, reference
        self.ours, self.theirs = ours, None if theirs in NONE else theirs
        self.goal_text = '—' if goal in NONE else goal
        self.measure = measure or 'cpu'
        self.line = line
        self.bounds = [] if goal in NONE else [Bound(b, self.measure) for b in goal.split(',')]
        if any(b.kind == 'ratio' for b in self.bounds) and not self.theirs:
            raise GoalError('a ratio bound without a reference benchmark')


class Row:
    def __init__(self, program):
        self.program = program
        self.goals = []


def parse_goals(path):
    """Rows of goals and the cores of multi-threaded programs."""
    rows, cores = [], {}
    with open(path, encoding='utf-8') as f:
        for number, raw in enumerate(f, 1):
            line = raw.strip()
            if not line or line.startswith('#'):
                continue
            try:
                if line.startswith('cores '):
                    parts = line.split()
                    if len(parts) != 3 or not parts[2].isdigit():
                        raise GoalError('expected "cores <program> <n>"')
                    cores[parts[1]] = int(parts[2])
                    continue
                fields = [x.strip() for x in line.split(' | ')]
                if len(fields) not in (6, 7):
                    raise GoalError('expected 6 or 7 fields, found %d' % len(fields))
                if len(fields) == 6:
                    fields.append('cpu')
                program = fields[0]
                if program == '+':
                    if not rows:
                        raise GoalError('"+" before any row')
                    program = rows[-1].program
                else:
                    rows.append(Row(program))
                rows[-1].goals.append(Goal(program, *fields[1:], line=number))
            except GoalError as e:
                raise GoalError('%s:%d: %s' % (path, number, e))
    return rows, cores


def median_of(results, name):
    """The median entry of a benchmark: its median aggregate, else the middle of its runs."""
    runs = [b for b in results if b.get('run_name', b.get('name')) == name]
    for b in runs:
        if b.get('run_type') == 'aggregate' and b.get('aggregate_name') == 'median':
            return b
    plain = [b for b in runs if b.get('run_type', 'iteration') == 'iteration']
    errors = [b for b in plain if b.get('error_occurred')]
    if errors:
        return errors[0]
    if not plain:
        return None
    plain.sort(key=lambda b: b['real_time'])
    return plain[len(plain) // 2]


def load_results(text):
    """The benchmark entries of a JSON result; a file cut short keeps its complete entries."""
    try:
        return json.loads(text).get('benchmarks', [])
    except ValueError:
        pass
    start = text.find('"benchmarks"')
    if start < 0:
        return []
    end = text.rfind('}')
    while end > start:
        try:
            return json.loads('{' + text[start:end + 1] + ']}')['benchmarks']
        except ValueError:
            end = text.rfind('}', start, end)
    return []


def in_ns(entry, field):
    return entry[field] * TIME_UNITS[entry.get('time_unit', 'ns')]


def scaled(value, scales):
    """The value in the largest of the (suffix, scale) pairs it reaches once rounded."""
    for suffix, scale in scales:
        text = significant(value / scale)
        if abs(float(text)) >= 1:
            return text + suffix
    return significant(value) + scales[-1][0]


def format_time(ns):
    return scaled(ns, ((' s', 1e9), (' ms', 1e6), (' us', 1e3), (' ns', 1)))


def format_value(value, per_second):
    return scaled(value, (('G', 1e9), ('M', 1e6), ('k', 1e3), ('', 1))) + ('/s' if per_second else '')


def significant(x):
    """Three significant figures, without an exponent or trailing zeros."""
    if x == 0:
        return '0'
    digits = max(0, 2 - math.floor(math.log10(abs(x))))
    text = '%.*f' % (digits, x)
    return text.rstrip('0').rstrip('.') if '.' in text else text


def format_ratio(r):
    if math.isinf(r):
        return '∞'
    if r >= 100:
        return '%.0fx' % r
    if r >= 10:
        return '%.1fx' % r
    return '%.2fx' % r


class Outcome:
    """What one goal's figures show: figures, ratio and result texts."""

    def __init__(self, figures, ratio, result):
        self.figures, self.ratio, self.result = figures, ratio, result


def measure_note(measure):
    """What the figures are when they are not CPU times."""
    return {'cpu': '', 'real': ' (real)'}.get(measure, ' (%s)' % measure)


def figures_cell(goals, outcomes):
    """The figures of a row's goals in turn, the measure said once when all share it."""
    notes = [measure_note(g.measure) if o.figures != '—' else '' for g, o in zip(goals, outcomes)]
    shown = [o.figures for o in outcomes]
    if all(t == '—' for t in shown):
        return '—'
    if len(set(n for n in notes if n)) == 1 and all(n or t == '—' for n, t in zip(notes, shown)):
        return ' / '.join(shown) + next(n for n in notes if n)
    return ' / '.join(t + n for t, n in zip(shown, notes))


def evaluate(goal, results, failure):
    """The outcome of a goal against a program's entries (None when the program left none)."""
    if results is None:
        return Outcome('—', '—', 'not run (%s)' % failure)
    names = [goal.ours] + ([goal.theirs] if goal.theirs else [])
    entries = []
    for name in names:
        entry = median_of(results, name)
        if entry is None:
            return Outcome('—', '—', 'not run (%s)' % (failure or 'no result for ' + name))
        if entry.get('error_occurred'):
            return Outcome('—', '—', 'not run (%s: %s)' % (name, entry.get('error_message', '')))
        entries.append(entry)

    def value(entry):
        if goal.measure in ('cpu', 'real'):
            return in_ns(entry, goal.measure + '_time')
        if goal.measure not in entry:
            raise KeyError(goal.measure)
        return float(entry[goal.measure])

    try:
        values = [value(e) for e in entries]
    except KeyError:
        return Outcome('—', '—', 'not run (no counter %s)' % goal.measure)
    if goal.measure in ('cpu', 'real'):
        shown = [format_time(v) for v in values]
    else:
        per_second = any(b.text.endswith('/s') for b in goal.bounds) or 'per_second' in goal.measure
        shown = [format_value(v, per_second) for v in values]
    figures = ' against '.join(shown)
    ratio = None
    if len(values) == 2:
        ratio = values[0] / values[1] if values[1] else math.inf
    held = []
    for bound in goal.bounds:
        if bound.kind == 'ratio':
            held.append(ratio is not None and bound.holds(ratio))
        else:
            held.append(bound.holds(values[0]))
    result = 'no goal' if not held else ('met' if all(held) else 'missed')
    return Outcome(figures, format_ratio(ratio) if ratio is not None else '—', result)


def join(texts):
    """Texts of a row's goals: one when all agree, else each in turn."""
    return texts[0] if all(t == texts[0] for t in texts) else ' / '.join(texts)


def each(texts):
    """Texts of a row's goals in turn; one dash when none has any."""
    return '—' if all(t == '—' for t in texts) else ' / '.join(texts)


def program_results(folder, program):
    """A program's entries (None when there are none) and why it failed ('' when it did not)."""
    status = {}
    status_path = os.path.join(folder, program + '.status')
    if os.path.exists(status_path):
        with open(status_path, encoding='utf-8') as f:
            status = dict(p.split('=', 1) for p in f.read().split() if '=' in p)
    code = status.get('exit', '0')
    failure = '' if code == '0' else FAILURES.get(code, 'exit %s' % code)
    path = os.path.join(folder, program + '.json')
    if not os.path.exists(path):
        return None, failure or 'no result'
    with open(path, encoding='utf-8', errors='replace') as f:
        results = load_results(f.read())
    return (results or None), failure or ('' if results else 'no result')


def cell_text(text):
    """A text that stays inside its table cell (error messages may hold bars and line ends)."""
    return ' '.join(text.split()).replace('|', '\\|')


def table_rows(rows, folder):
    cache = {}
    lines = []
    for row in rows:
        if row.program not in cache:
            cache[row.program] = program_results(folder, row.program)
        results, failure = cache[row.program]
        outcomes = [evaluate(g, results, failure) for g in row.goals]
        what = '`%s`: %s' % (row.program, join([g.what for g in row.goals]))
        cells = [what, join(['—' if g.reference in NONE else g.reference for g in row.goals]),
                 join([g.goal_text for g in row.goals]),
                 figures_cell(row.goals, outcomes), each([o.ratio for o in outcomes]),
                 join([o.result for o in outcomes])]
        lines.append('| ' + ' | '.join(cell_text(c) for c in cells) + ' |\n')
    return lines


def core_ranges(cores):
    """A comma-separated core list with its runs shortened: "0,1,2,3,6" is "0-3,6"."""
    numbers = [int(c) for c in cores.split(',') if c.strip().isdigit()]
    runs = []
    for n in numbers:
        if runs and n == runs[-1][1] + 1:
            runs[-1][1] = n
        else:
            runs.append([n, n])
    return ','.join(str(a) if a == b else '%d-%d' % (a, b) for a, b in runs) or cores


def run_line(folder, rows):
    info = {}
    path = os.path.join(folder, 'run.txt')
    if os.path.exists(path):
        with open(path, encoding='utf-8') as f:
            info = dict(l.strip().split('=', 1) for l in f if '=' in l)
    failed = sorted({r.program for r in rows if program_results(folder, r.program)[1]})
    text = 'Latest run (`scripts/bench.sh`): %s on %s' % (info.get('date', 'unknown date'),
                                                          info.get('host', 'an unknown machine'))
    if 'machine_cores' in info:
        text += ' (%s cores' % info['machine_cores']
        text += ', the run on %s)' % core_ranges(info['cores']) if 'cores' in info else ')'
    if 'load' in info:
        text += ', load %s at the start' % info['load']
    if 'seconds' in info:
        text += ', %d minutes' % round(int(info['seconds']) / 60)
    text += '; programs not run or failed: %s.' % (', '.join('`%s`' % p for p in failed) or 'none')
    return text + '\n'


def rewrite(doc_text, table_text):
    """The document with the text between the table markers replaced."""
    begin, end = doc_text.find(BEGIN), doc_text.find(END)
    if begin < 0 or end < begin:
        raise GoalError('the document lacks "%s" ... "%s"' % (BEGIN, END))
    begin += len(BEGIN)
    return doc_text[:begin] + '\n' + table_text + doc_text[end:]


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('goals')
    parser.add_argument('results', nargs='?')
    parser.add_argument('--doc')
    parser.add_argument('--print', dest='programs', nargs='?', const='')
    parser.add_argument('--list', action='store_true',
                        help='print each program once, in order, with the cores it needs')
    args = parser.parse_args(argv)
    if args.list:
        if args.doc or args.programs is not None:
            parser.error('--list takes no other option')
    elif bool(args.doc) == (args.programs is not None) or not args.results:
        parser.error('give the results and either --doc or --print')
    try:
        rows, cores = parse_goals(args.goals)
        if args.list:
            programs = list(dict.fromkeys(r.program for r in rows))
            sys.stdout.write(''.join('%s %d\n' % (p, cores.get(p, 1)) for p in programs))
            return 0
        if args.programs is not None:
            wanted = set(filter(None, args.programs.split(',')))
            chosen = [r for r in rows if not wanted or r.program in wanted]
            sys.stdout.write(HEADER + ''.join(table_rows(chosen, args.results)))
            return 0
        with open(args.doc, encoding='utf-8') as f:
            doc = f.read()
        table = run_line(args.results, rows) + '\n' + HEADER + ''.join(table_rows(rows, args.results))
        new = rewrite(doc, table)
    except GoalError as e:
        print('benchtable: %s' % e, file=sys.stderr)
        return 1
    with open(args.doc + '.tmp', 'w', encoding='utf-8') as f:
        f.write(new)
    os.replace(args.doc + '.tmp', args.doc)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
