#!/usr/bin/env python3
# bench/write-performance over a made-up run: every kind of figure and peer, the kept "why"
# paragraphs and hand-written text around the tables, the rows a run did not measure, and the
# ratios --compare reports as moved.
import copy
import json
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(ROOT, 'bench', 'write-performance')


def google_benchmark(name, mean, stddev, **counters):
    """The two aggregates Google Benchmark writes for a benchmark run with repetitions."""
    return [dict({'name': f'{name}_{kind}', 'run_name': name, 'aggregate_name': kind,
                  'real_time': value, 'time_unit': 'ms'},
                 **{c: v[i] for c, v in counters.items()})
            for i, (kind, value) in enumerate((('mean', mean), ('stddev', stddev)))]


RUN = {
    'prog.json': {'benchmarks':
                  google_benchmark('BM_Ours', 2.0, 0.1, per_term=(3e-7, 0.0)) +
                  google_benchmark('BM_Peer', 4.0, 0.4) +
                  google_benchmark('BM_Memory/real_time', 90.0, 0.0,
                                   peak_bytes_per_digit=(6.0, 0.0)) +
                  [{'name': 'BM_Plain', 'run_name': 'BM_Plain', 'real_time': t, 'time_unit': 'us'}
                   for t in (1.0, 3.0)]},
    'side.json': {'results': [{'command': 'ours', 'mean': 0.010, 'stddev': 0.001,
                               'memory': 3 * 2**20},
                              {'command': 'peer', 'mean': 0.040, 'stddev': 0.002,
                               'memory': 2 * 2**20}]},
    'accuracy.json': {'ours': 15.0, 'peer': 9.5, 'zero': 0.0, 'unmeasured': None},
    'sizes.json': {'ours': 48128, 'peer': 59392},
}
FIGURES = '\n'.join('\t'.join(row) for row in [
    ('# a comment line', ),
    ('Speed', 'ours against the peer', 'gb:prog/BM_Ours', 'gb:prog/BM_Peer', 'the peer'),
    ('Speed', 'ours against a goal', 'gb:prog/BM_Ours', 'goal:5ms', 'goal'),
    ('Speed', 'a counter against a goal', 'gb:prog/BM_Ours#per_term', 'goal:1us', 'goal'),
    ('Speed', 'repetitions without aggregates', 'gb:prog/BM_Plain', '-', '—'),
    ('Speed', 'a whole process', 'hf:side/ours', 'hf:side/peer', 'the peer process'),
    ('Speed', 'a benchmark that did not run', 'gb:prog/BM_Missing', 'goal:1ms', 'goal'),
    ('Sizes', 'peak memory', 'mem:side/ours', 'mem:side/peer', 'the peer process'),
    ('Sizes', 'a file', 'size:sizes/ours', 'size:sizes/peer', 'the peer file'),
    ('Sizes', 'bytes per digit', 'gb:prog/BM_Memory/real_time#peak_bytes_per_digit',
     'goal:10B/digit', 'goal'),
    ('Accuracy', 'correct digits', 'digits:accuracy/ours', 'digits:accuracy/peer', 'the peer'),
    ('Accuracy', 'against a peer with none', 'digits:accuracy/ours', 'digits:accuracy/zero',
     'a peer with none'),
    ('Accuracy', 'a peer not installed', 'digits:accuracy/ours', 'digits:accuracy/unmeasured',
     'an absent peer'),
]) + '\n'
DOCUMENT = '''# Performance

Text before the tables.

<!-- bench:begin -->
an old table, replaced

### Accuracy

| old | rows |

<!-- why -->
Why the digits are what they are.
<!-- /why -->

### Gone

<!-- why -->
A section no row names any more keeps its paragraph.
<!-- /why -->
<!-- bench:end -->

## History

Text after the tables.
'''


class WritePerformance(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.dir = self.folder.name
        self.results = os.path.join(self.dir, 'results')
        os.mkdir(self.results)
        self.put(RUN)
        self.figures = os.path.join(self.dir, 'figures.tsv')
        with open(self.figures, 'w', encoding='utf-8') as out:
            out.write(FIGURES)
        self.document = os.path.join(self.dir, 'performance.md')
        with open(self.document, 'w', encoding='utf-8') as out:
            out.write(DOCUMENT)

    def put(self, run):
        for name, content in run.items():
            with open(os.path.join(self.results, name), 'w', encoding='utf-8') as out:
                json.dump(content, out)

    def tearDown(self):
        self.folder.cleanup()

    def write(self, *extra):
        done = subprocess.run([sys.executable, SCRIPT, self.results, self.document,
                               '--figures', self.figures, *extra],
                              capture_output=True, text=True, check=True)
        with open(self.document, encoding='utf-8') as written:
            return done.stdout, written.read()

    def row(self, text, what):
        found = [line for line in text.splitlines() if line.startswith(f'| {what} |')]
        self.assertEqual(len(found), 1, what)
        return [cell.strip() for cell in found[0].strip('|').split('|')]

    def test_each_kind_is_shown_with_its_peer_ratio_and_spread(self):
        out, text = self.write()
        self.assertIn('10 figures, 2 not measured', out)
        cases = [
            ('ours against the peer', ['2 ms', 'the peer: 4 ms', '0.50', '±10 %']),
            ('ours against a goal', ['2 ms', 'goal 5 ms', '0.40', '±5 %']),
            ('a counter against a goal', ['300 ns', 'goal 1 µs', '0.30', '±0 %']),
            ('repetitions without aggregates', ['2 µs', '—', '—', '±50 %']),
            ('a whole process', ['10 ms', 'the peer process: 40 ms', '0.25', '±10 %']),
            ('peak memory', ['3.0 MiB', 'the peer process: 2.0 MiB', '1.50', '±0 %']),
            ('a file', ['47.0 KiB', 'the peer file: 58.0 KiB', '0.81', '±0 %']),
            ('bytes per digit', ['6.0 bytes per digit', 'goal 10.0 bytes per digit', '0.60',
                                 '±0 %']),
            ('correct digits', ['15 digits', 'the peer: 9.5 digits', '1.58', '±0 %']),
            ('against a peer with none', ['15 digits', 'a peer with none: 0 digits', '∞',
                                          '±0 %']),
        ]
        for what, cells in cases:
            with self.subTest(what=what):
                self.assertEqual(self.row(text, what)[1:], cells)
        self.assertIn('Not measured in this run (a peer not installed, or a benchmark not '
                      'built): a benchmark that did not run.', text)
        self.assertIn('built): a peer not installed.', text)

    def test_the_hand_written_text_is_kept(self):
        _, text = self.write()
        self.assertTrue(text.startswith('# Performance\n\nText before the tables.\n\n'))
        self.assertTrue(text.endswith('<!-- bench:end -->\n\n## History\n\nText after the tables.\n'))
        self.assertNotIn('an old table', text)
        self.assertNotIn('| old | rows |', text)
        accuracy = text[text.index('### Accuracy'):]
        self.assertLess(accuracy.index('| correct digits |'),
                        accuracy.index('<!-- why -->\nWhy the digits are what they are.\n'
                                       '<!-- /why -->'))
        self.assertIn('### Gone\n\n\n<!-- why -->\nA section no row names any more keeps its '
                      'paragraph.\n<!-- /why -->', text)
        # A second run over its own output changes nothing but what it measures.
        _, again = self.write()
        self.assertEqual(again, text)

    def test_compare_reports_the_ratios_that_moved(self):
        _, first = self.write()
        base = os.path.join(self.dir, 'base.md')
        with open(base, 'w', encoding='utf-8') as out:
            out.write(first)
        run = copy.deepcopy(RUN)
        run['side.json']['results'][0]['mean'] = 0.020  # twice the time: beyond the spreads
        run['prog.json']['benchmarks'][0]['real_time'] = 2.1  # +5 %: within the spread
        run['accuracy.json']['ours'] = 13.0  # fewer digits
        self.put(run)
        out, _ = self.write('--compare', base)
        lines = out.splitlines()
        self.assertIn('slower (worse) +100 %: Speed: a whole process / the peer process: '
                      '0.25 → 0.50', lines)
        self.assertIn('fewer digits (worse) -13 %: Accuracy: correct digits / the peer: '
                      '1.58 → 1.37', lines)
        self.assertFalse(any('ours against the peer' in line for line in lines))
        self.assertEqual(lines[-1], f'2 ratio(s) moved against {base}')

    def test_compare_with_nothing_moved(self):
        _, first = self.write()
        base = os.path.join(self.dir, 'base.md')
        with open(base, 'w', encoding='utf-8') as out:
            out.write(first)
        out, _ = self.write('--compare', base)
        self.assertEqual(out.splitlines()[-1], f'no ratio moved against {base}')

    def test_compare_against_a_base_without_figures_fails(self):
        base = os.path.join(self.dir, 'base.md')
        with open(base, 'w', encoding='utf-8') as out:
            out.write('# Performance\n')
        done = subprocess.run([sys.executable, SCRIPT, self.results, self.document,
                               '--figures', self.figures, '--compare', base],
                              capture_output=True, text=True)
        self.assertNotEqual(done.returncode, 0)
        self.assertIn('no figures to compare against', done.stderr)

    def test_a_faulty_table_is_refused_with_its_line(self):
        rows = {
            'a second row with the same key': 'Speed\tours against the peer\tgb:prog/BM_Plain\t'
                                              'gb:prog/BM_Peer\tthe peer',
            'a kind of figure that does not exist': 'Speed\tnew\tgbx:prog/BM_Ours\t-\t—',
            'a cell too few': 'Speed\tnew\tgb:prog/BM_Ours\t-',
        }
        for name, row in rows.items():
            with self.subTest(name=name):
                with open(self.figures, 'w', encoding='utf-8') as out:
                    out.write(FIGURES + row + '\n')
                done = subprocess.run([sys.executable, SCRIPT, self.results, self.document,
                                       '--figures', self.figures], capture_output=True, text=True)
                self.assertNotEqual(done.returncode, 0)
                self.assertIn(f"{self.figures}:{FIGURES.count(chr(10)) + 1}:", done.stderr)
                with open(self.document, encoding='utf-8') as kept:
                    self.assertEqual(kept.read(), DOCUMENT)


if __name__ == '__main__':
    unittest.main()
