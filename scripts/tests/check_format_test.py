#!/usr/bin/env python3
"""The format check passes a formatted tree, names a drifted file, and --fix mends it."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, '..', 'check_format.py')
STYLE = os.path.join(HERE, '..', '..', '.clang-format')

FORMATTED = 'int twice(int x) {\n    return 2 * x;\n}\n'
DRIFTED = 'int   twice( int x ){return 2*x;}\n'


def run(root, *extra):
    done = subprocess.run([sys.executable, CHECK, *extra, root, 'src'], capture_output=True,
                          text=True)
    return done.returncode, done.stdout


@unittest.skipIf(shutil.which('clang-format') is None, 'clang-format is not installed')
class CheckFormatTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.root)
        shutil.copy(STYLE, self.root)
        os.makedirs(os.path.join(self.root, 'src', 'build'))
        self.write('src/good.cpp', FORMATTED)
        self.write('src/build/generated.cpp', DRIFTED)  # build folders are not sources

    def write(self, path, text):
        with open(os.path.join(self.root, path), 'w', encoding='utf-8') as f:
            f.write(text)

    def test_a_formatted_tree_passes(self):
        code, out = run(self.root)
        self.assertEqual(code, 0, out)

    def test_a_drifted_file_is_named_and_fix_mends_it(self):
        self.write('src/bad.h', DRIFTED)
        code, out = run(self.root)
        self.assertEqual(code, 1, out)
        self.assertIn('src/bad.h: differs from .clang-format', out)
        self.assertNotIn('good.cpp', out)
        self.assertEqual(run(self.root, '--fix')[0], 0)
        code, out = run(self.root)
        self.assertEqual(code, 0, out)
        with open(os.path.join(self.root, 'src', 'bad.h'), encoding='utf-8') as f:
            self.assertEqual(f.read(), FORMATTED)


if __name__ == '__main__':
    unittest.main()
