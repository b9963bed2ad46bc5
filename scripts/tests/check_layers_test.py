#!/usr/bin/env python3
"""The include-layer check fails on each kind of planted violation in a small tree."""

import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'check_layers.py')

LAYERS = textwrap.dedent('''\
    library lib
    scan low high
    layer low
    layer high
    cycle high/a high/b

    deliverables bundles
    tier base
    tier app
    ''')

# A tree that passes: high includes low, a and b include each other (listed), app includes base.
GOOD = {
    'lib/low/x.h': '',
    'lib/high/a.h': '#include "low/x.h"\n',
    'lib/high/a.cpp': '#include "high/b.h"\n',
    'lib/high/b.h': '',
    'lib/high/b.cpp': '#include "high/a.h"\n',
    'bundles/base/base/api.h': '',
    'bundles/app/app/main.cpp': '#include "base/api.h"\n',
    'bundles/base/tests/base_test.cpp': '#include "app/main.h"\n',
    'bundles/app/app/main.h': '',
}


def run(files, layers=LAYERS):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, 'w', encoding='utf-8') as f:
                f.write(text)
        layer_file = os.path.join(root, 'layers.txt')
        with open(layer_file, 'w', encoding='utf-8') as f:
            f.write(layers)
        done = subprocess.run([sys.executable, CHECK, root, layer_file], capture_output=True,
                              text=True)
        return done.returncode, done.stdout


class CheckLayersTest(unittest.TestCase):
    def test_a_clean_tree_passes_and_tests_may_include_upwards(self):
        code, out = run(GOOD)
        self.assertEqual(code, 0, out)

    def test_each_planted_violation_fails_with_its_message(self):
        cases = [
            ('upward include', {'lib/low/y.cpp': '#include "high/a.h"\n'}, None,
             'includes "high/a.h" from a layer above'),
            ('new circle', {'lib/low/p.cpp': '#include "low/q.h"\n', 'lib/low/p.h': '',
                            'lib/low/q.h': '', 'lib/low/q.cpp': '#include "low/p.h"\n'}, None,
             'units include each other in a circle: low/p low/q'),
            ('grown circle', {'lib/high/c.h': '', 'lib/high/c.cpp': '#include "high/a.h"\n',
                              'lib/high/a.cpp': '#include "high/b.h"\n#include "high/c.h"\n'},
             None, 'circle: high/a high/b high/c'),
            ('listed circle gone', {'lib/high/b.cpp': ''}, None,
             'circle "high/a high/b" is gone or smaller'),
            ('deliverable includes a higher tier',
             {'bundles/base/base/impl.cpp': '#include "app/main.h"\n'}, None,
             'includes "app/main.h" of app, which is not on a lower tier than base'),
            ('deliverable without tier', {'bundles/extra/extra/e.h': ''}, None,
             'bundles/extra: in no tier'),
            ('tier names nothing', {}, LAYERS + 'tier gone\n', 'tier names "gone"'),
            ('stale exception', {}, LAYERS.replace('layer high\n',
                                                   'layer high\nallow high/a.h low/x.h\n'),
             'is not needed any more'),
        ]
        for name, change, layers, message in cases:
            with self.subTest(name):
                code, out = run({**GOOD, **change}, layers or LAYERS)
                self.assertEqual(code, 1, out)
                self.assertIn(message, out)


if __name__ == '__main__':
    unittest.main()
