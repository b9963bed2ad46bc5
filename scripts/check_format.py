#!/usr/bin/env python3
"""Checks that the C++ sources follow .clang-format: lists every file that clang-format would change.

The sources are the .h, .hpp, .cpp and .cc files below the given folders of the root (build
folders left out). With --fix the files are formatted in place instead.

Usage: check_format.py [--fix] <root> <folder> [<folder> ...]
"""

import concurrent.futures
import os
import shutil
import subprocess
import sys

SUFFIXES = ('.h', '.hpp', '.cpp', '.cc')
BATCH = 40


def sources(root, folders):
    found = []
    for folder in folders:
        for path, dirs, files in os.walk(os.path.join(root, folder)):
            dirs[:] = sorted(d for d in dirs if d != 'build' and not d.startswith(('build-', '.')))
            found.extend(os.path.join(path, f) for f in sorted(files) if f.endswith(SUFFIXES))
    return found


def run(tool, batch, fix):
    args = [tool, '-i'] if fix else [tool, '--dry-run', '-Werror']
    done = subprocess.run(args + batch, capture_output=True, text=True)
    if fix:
        return set()
    return {line.split(':', 1)[0] for line in done.stderr.splitlines()
            if 'clang-format-violations' in line}


def main(argv):
    fix = '--fix' in argv
    args = [a for a in argv[1:] if a != '--fix']
    if len(args) < 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    tool = shutil.which('clang-format')
    if tool is None:
        print('clang-format is not installed')
        return 1
    root, folders = args[0], args[1:]
    files = sources(root, folders)
    batches = [files[i:i + BATCH] for i in range(0, len(files), BATCH)]
    drifted = set()
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        for found in pool.map(lambda b: run(tool, b, fix), batches):
            drifted |= found
    for path in sorted(drifted):
        print(f'{os.path.relpath(path, root)}: differs from .clang-format')
    if drifted:
        print(f'{len(drifted)} of {len(files)} files differ; scripts/check_format.py --fix formats '
              f'them')
        return 1
    print(f'{len(files)} files follow .clang-format')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
