#!/usr/bin/env python3
"""The performance table maker: medians, ratios, bounds, joined rows, missing results, rewrite."""

import contextlib
import io
import json
import os
import re
import sys
import tempfile
import textwrap
import unittest

SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
sys.path.insert(0, SCRIPTS)
import benchtable  # noqa: E402

ROOT = os.path.join(SCRIPTS, '..')


def entry(name, cpu, real=None, unit='ns', aggregate=None, **counters):
    e = {'name': name if not aggregate else name + '_' + aggregate, 'run_name': name,
         'run_type': 'aggregate' if aggregate else 'iteration', 'cpu_time': cpu,
         'real_time': cpu if real is None else real, 'time_unit': unit}
    if aggregate:
        e['aggregate_name'] = aggregate
    e.update(counters)
    return e


def aggregates(name, median, mean, unit='ns', **counters):
    """The aggregates Google Benchmark writes for three repetitions."""
    return [entry(name, mean, unit=unit, aggregate='mean', **counters),
            entry(name, median, unit=unit, aggregate='median', **counters),
            entry(name, 0.1, unit=unit, aggregate='stddev')]


class Fixture(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.results = os.path.join(self.dir.name, 'results')
        os.mkdir(self.results)

    def tearDown(self):
        self.dir.cleanup()

    def goals(self, text):
        path = os.path.join(self.dir.name, 'goals.txt')
        with open(path, 'w', encoding='utf-8') as f:
            f.write(textwrap.dedent(text))
        return path

    def result(self, program, benchmarks, status=None, raw=None):
        with open(os.path.join(self.results, program + '.json'), 'w', encoding='utf-8') as f:
            f.write(raw if raw is not None else json.dumps({'context': {}, 'benchmarks': benchmarks}))
        if status is not None:
            with open(os.path.join(self.results, program + '.status'), 'w') as f:
                f.write(status)

    def rows(self, goals_text):
        rows, _ = benchtable.parse_goals(self.goals(goals_text))
        return [line.strip('|\n ').split(' | ') for line in benchtable.table_rows(rows, self.results)]


class MedianTest(unittest.TestCase):
    def test_the_median_aggregate_not_the_mean(self):
        results = aggregates('BM_A', 5.0, 9.0) + aggregates('BM_A/10', 1.0, 1.0)
        self.assertEqual(benchtable.median_of(results, 'BM_A')['cpu_time'], 5.0)

    def test_the_middle_run_without_aggregates(self):
        results = [entry('BM_A', c, real=c) for c in (7.0, 3.0, 5.0)]
        self.assertEqual(benchtable.median_of(results, 'BM_A')['cpu_time'], 5.0)

    def test_an_error_run_is_returned_as_such(self):
        results = [dict(entry('BM_A', 0.0), error_occurred=True, error_message='no file')]
        self.assertTrue(benchtable.median_of(results, 'BM_A')['error_occurred'])

    def test_a_missing_benchmark(self):
        self.assertIsNone(benchtable.median_of(aggregates('BM_A', 1, 1), 'BM_B'))

    def test_a_result_cut_short_keeps_its_complete_entries(self):
        whole = json.dumps({'context': {}, 'benchmarks': aggregates('BM_A', 5.0, 9.0) +
                            aggregates('BM_B', 2.0, 2.0)}, indent=2)
        cut = whole[:whole.rfind('"BM_B_median"')]
        names = [b['name'] for b in benchtable.load_results(cut)]
        self.assertIn('BM_A_median', names)
        self.assertNotIn('BM_B_median', names)
        self.assertEqual(benchtable.load_results('Segmentation fault'), [])


class FormatTest(unittest.TestCase):
    def test_times_take_the_unit_they_reach_once_rounded(self):
        for ns, text in ((12.34, '12.3 ns'), (999.6, '1 us'), (999.4e3, '999 us'),
                         (1.5e6, '1.5 ms'), (4.2e9, '4.2 s'), (0.5, '0.5 ns')):
            with self.subTest(ns=ns):
                self.assertEqual(benchtable.format_time(ns), text)

    def test_core_lists_are_shortened_to_runs(self):
        self.assertEqual(benchtable.core_ranges('0,1,2,3,6,8,9'), '0-3,6,8-9')
        self.assertEqual(benchtable.core_ranges('5'), '5')

    def test_counters_and_ratios(self):
        self.assertEqual(benchtable.format_value(10.84e6, True), '10.8M/s')
        self.assertEqual(benchtable.format_value(0.00403, False), '0.00403')
        self.assertEqual(benchtable.format_ratio(0.391), '0.39x')
        self.assertEqual(benchtable.format_ratio(11689.4), '11689x')


class GoalTest(Fixture):
    CASES = [
        # goal, measure, ours (cpu ns), reference, expected ratio, expected result
        ('<= 1.5x', 'cpu', 140.0, 100.0, '1.40x', 'met'),
        ('<= 1.5x', 'cpu', 160.0, 100.0, '1.60x', 'missed'),
        ('<= 1.5x', 'cpu', 150.0, 100.0, '1.50x', 'met'),
        ('< 1.5x', 'cpu', 150.0, 100.0, '1.50x', 'missed'),
        ('>= 2x', 'cpu', 300.0, 100.0, '3.00x', 'met'),
        ('-', 'cpu', 300.0, 100.0, '3.00x', 'no goal'),
        ('<= 0.5x, <= 20 ms', 'cpu', 25e6, 100e6, '0.25x', 'missed'),
        ('<= 0.5x, <= 20 ms', 'cpu', 15e6, 100e6, '0.15x', 'met'),
    ]

    def test_ratio_and_time_bounds(self):
        for goal, measure, ours, theirs, ratio, result in self.CASES:
            with self.subTest(goal=goal, ours=ours):
                self.result('x_bench', aggregates('BM_Ours', ours, 1.0) +
                            aggregates('BM_Ref', theirs, 1.0))
                row = self.rows('x_bench | w | r | BM_Ours | BM_Ref | %s | %s\n' % (goal, measure))[0]
                self.assertEqual(row[4:], [ratio, result])

    def test_a_time_bound_in_the_unit_the_benchmark_reports(self):
        # 900 us is under 1 ms, 1,100 us over it
        for ours, shown, result in ((900.0, '900 us', 'met'), (1100.0, '1.1 ms', 'missed')):
            self.result('x_bench', aggregates('BM_Ours', ours, ours, unit='us'))
            row = self.rows('x_bench | w | — | BM_Ours | - | <= 1 ms\n')[0]
            self.assertEqual(row[3:], [shown, '—', result])

    def test_real_time_is_compared_when_asked(self):
        self.result('x_bench', [entry('BM_Ours', 1.0, real=300.0, aggregate='median'),
                                entry('BM_Ref', 1.0, real=100.0, aggregate='median')])
        cpu = self.rows('x_bench | w | r | BM_Ours | BM_Ref | <= 2x\n')[0]
        real = self.rows('x_bench | w | r | BM_Ours | BM_Ref | <= 2x | real\n')[0]
        self.assertEqual(cpu[4:], ['1.00x', 'met'])
        self.assertEqual(real[3:], ['300 ns against 100 ns (real)', '3.00x', 'missed'])

    def test_a_counter_bound(self):
        for rate, result in ((12.5e6, 'met'), (9.9e6, 'missed')):
            self.result('x_bench', aggregates('BM_Ours', 1.0, 1.0, items_per_second=rate))
            row = self.rows('x_bench | w | — | BM_Ours | - | >= 10M/s | items_per_second\n')[0]
            self.assertEqual(row[5], result)
            self.assertIn('%sM/s' % benchtable.significant(rate / 1e6), row[3])

    def test_a_reference_of_zero_misses_a_ratio_bound(self):
        self.result('x_bench', aggregates('BM_Ours', 1.0, 1.0, rss_kb=16356.0) +
                    aggregates('BM_Ref', 1.0, 1.0, rss_kb=0.0))
        row = self.rows('x_bench | w | r | BM_Ours | BM_Ref | <= 1.5x | rss_kb\n')[0]
        self.assertEqual(row[3:], ['16.4k against 0 (rss_kb)', '∞', 'missed'])

    def test_a_counter_the_benchmark_does_not_report(self):
        self.result('x_bench', aggregates('BM_Ours', 1.0, 1.0))
        row = self.rows('x_bench | w | — | BM_Ours | - | <= 5 | core_percent\n')[0]
        self.assertEqual(row[5], 'not run (no counter core_percent)')

    def test_bad_goal_lines_name_their_line(self):
        bad = ['x_bench | w | r | BM_A | BM_B | <= fast\n',
               'x_bench | w | r | BM_A | - | <= 1.5x\n',
               'x_bench | w | r | BM_A | - | <= 20 ms | p99_us\n',
               'x_bench | w | r | BM_A | - | >= 10M/s\n',
               '+ | w | r | BM_A | BM_B | -\n',
               'x_bench | w | r | BM_A\n',
               'cores x_bench many\n']
        for text in bad:
            with self.subTest(line=text):
                with self.assertRaisesRegex(benchtable.GoalError, r'goals.txt:2: '):
                    benchtable.parse_goals(self.goals('# comment\n' + text))


class RowTest(Fixture):
    GOALS = '''\
        cores x_bench 4
        x_bench | write | `QDataStream` | BM_W | BM_QW | <= 0.5x
        + | read | `QDataStream` | BM_R | BM_QR | <= 0.5x
        y_bench | parse | JSON | BM_P | BM_J | <= 1.0x
        '''

    def test_goals_of_a_row_are_joined(self):
        self.result('x_bench', aggregates('BM_W', 40.0, 1) + aggregates('BM_QW', 100.0, 1) +
                    aggregates('BM_R', 2.0, 1, unit='us') + aggregates('BM_QR', 1.0, 1, unit='us'))
        rows, cores = benchtable.parse_goals(self.goals(self.GOALS))
        self.assertEqual(cores, {'x_bench': 4})
        self.assertEqual([len(r.goals) for r in rows], [2, 1])
        row = self.rows(self.GOALS)[0]
        self.assertEqual(row, ['`x_bench`: write / read', '`QDataStream`', '<= 0.5x',
                               '40 ns against 100 ns / 2 us against 1 us', '0.40x / 2.00x',
                               'met / missed'])

    def test_the_program_list_names_each_program_once_with_its_cores(self):
        goals = self.goals(self.GOALS + '        x_bench | again | — | BM_X | - | -\n')
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            self.assertEqual(benchtable.main([goals, '--list']), 0)
        self.assertEqual(out.getvalue(), 'x_bench 4\ny_bench 1\n')

    def test_the_measure_is_said_once_when_the_goals_share_it(self):
        self.result('x_bench', aggregates('BM_A', 2.0, 1, items_per_second=2e6) +
                    aggregates('BM_B', 1.0, 1, items_per_second=3e6))
        shared = self.rows('x_bench | a | — | BM_A | - | - | real\n'
                           '+ | b | — | BM_B | - | - | real\n')[0]
        mixed = self.rows('x_bench | a | — | BM_A | - | - | items_per_second\n'
                          '+ | b | — | BM_B | - | -\n')[0]
        self.assertEqual(shared[3], '2 ns / 1 ns (real)')
        self.assertEqual(mixed[3], '2M/s (items_per_second) / 1 ns')

    def test_programs_without_results(self):
        # x_bench crashed before writing, y_bench wrote nothing for BM_J
        with open(os.path.join(self.results, 'x_bench.status'), 'w') as f:
            f.write('exit=139 seconds=3 cores=0')
        self.result('y_bench', aggregates('BM_P', 1.0, 1.0))
        x, y = self.rows(self.GOALS)
        self.assertEqual(x[3:], ['—', '—', 'not run (exit 139)'])
        self.assertEqual(y[3:], ['—', '—', 'not run (no result for BM_J)'])

    def test_a_program_that_failed_late_shows_what_it_measured(self):
        self.result('y_bench', aggregates('BM_P', 1.0, 1.0) + aggregates('BM_J', 2.0, 2.0),
                    status='exit=134 seconds=9')
        rows, _ = benchtable.parse_goals(self.goals(self.GOALS))
        y = self.rows(self.GOALS)[1]
        self.assertEqual(y[4:], ['0.50x', 'met'])
        self.assertIn('`y_bench`', benchtable.run_line(self.results, rows))

    def test_an_error_message_stays_in_its_cell(self):
        self.result('x_bench', [dict(entry('BM_A', 0.0), error_occurred=True,
                                     error_message='bad | input\nline')])
        rows, _ = benchtable.parse_goals(self.goals('x_bench | w | r | BM_A | - | -\n'))
        self.assertEqual(benchtable.table_rows(rows, self.results),
                         ['| `x_bench`: w | r | — | — | — | not run (BM_A: bad \\| input line) |\n'])

    def test_a_time_out_and_a_missing_program(self):
        self.result('x_bench', [], status='exit=124 seconds=3600')
        with open(os.path.join(self.results, 'y_bench.status'), 'w') as f:
            f.write('exit=not-built seconds=0')
        x, y = self.rows(self.GOALS)
        self.assertEqual(x[5], 'not run (timed out)')
        self.assertEqual(y[5], 'not run (not built)')


class RewriteTest(Fixture):
    DOC = textwrap.dedent('''\
        # Performance

        How to read the table.

        <!-- bench table begin -->
        | old | table |
        <!-- bench table end -->

        Hand-kept: the soak.
        ''')

    def test_only_the_text_between_the_markers_changes(self):
        new = benchtable.rewrite(self.DOC, 'NEW\n')
        self.assertEqual(new, self.DOC.replace('| old | table |\n', 'NEW\n'))

    def test_a_document_without_markers_is_refused(self):
        with self.assertRaises(benchtable.GoalError):
            benchtable.rewrite('# Performance\n', 'NEW\n')
        with self.assertRaises(benchtable.GoalError):
            benchtable.rewrite(benchtable.END + '\n' + benchtable.BEGIN + '\n', 'NEW\n')

    def test_main_rewrites_the_doc_and_a_second_run_changes_nothing(self):
        goals = self.goals(RowTest.GOALS)
        self.result('y_bench', aggregates('BM_P', 1.0, 1.0) + aggregates('BM_J', 2.0, 2.0))
        with open(os.path.join(self.results, 'run.txt'), 'w') as f:
            f.write('date=2026-12-30 23:40 UTC\nhost=vm\nmachine_cores=15\ncores=0,1,2\n'
                    'load=7.5\nseconds=2460\n')
        doc = os.path.join(self.dir.name, 'performance.md')
        with open(doc, 'w', encoding='utf-8') as f:
            f.write(self.DOC)
        self.assertEqual(benchtable.main([goals, self.results, '--doc', doc]), 0)
        with open(doc, encoding='utf-8') as f:
            once = f.read()
        self.assertTrue(once.startswith('# Performance\n\nHow to read the table.\n\n'))
        self.assertTrue(once.endswith(benchtable.END + '\n\nHand-kept: the soak.\n'))
        self.assertNotIn('| old | table |', once)
        self.assertIn('2026-12-30 23:40 UTC on vm (15 cores, the run on 0-2), load 7.5 at the '
                      'start, 41 minutes; programs not run or failed: `x_bench`.', once)
        self.assertIn('| `y_bench`: parse | JSON | <= 1.0x | 1 ns against 2 ns | 0.50x | met |', once)
        self.assertEqual(benchtable.main([goals, self.results, '--doc', doc]), 0)
        with open(doc, encoding='utf-8') as f:
            self.assertEqual(f.read(), once)

    def test_a_bad_goals_file_leaves_the_doc_alone(self):
        goals = self.goals('x_bench | w | r | BM_A | - | <= 1.5x\n')
        doc = os.path.join(self.dir.name, 'performance.md')
        with open(doc, 'w', encoding='utf-8') as f:
            f.write(self.DOC)
        self.assertEqual(benchtable.main([goals, self.results, '--doc', doc]), 1)
        with open(doc, encoding='utf-8') as f:
            self.assertEqual(f.read(), self.DOC)


class ProjectGoalsTest(unittest.TestCase):
    def test_the_goals_name_programs_the_build_makes(self):
        rows, cores = benchtable.parse_goals(os.path.join(ROOT, 'bench', 'goals.txt'))
        with open(os.path.join(ROOT, 'bench', 'CMakeLists.txt'), encoding='utf-8') as f:
            built = set(re.findall(r'kiv_add_bench\((\w+)', f.read()))
        named = {r.program for r in rows} | set(cores)
        self.assertFalse(named - built, 'not benchmark programs')


if __name__ == '__main__':
    unittest.main()
