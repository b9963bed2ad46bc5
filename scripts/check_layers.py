#!/usr/bin/env python3
"""Checks that a library's #include lines only run down its layers.

The layer file names, for each library, its root, the folders scanned, and its layers from the
bottom up; a file may include headers of its own layer and of the layers below it. Entries on
one layer line share the layer; an entry is a folder or a file pattern (fnmatch), and a pattern
wins over a folder. "allow <file> <header>" admits one known exception; an exception that no
include needs any more is reported too, so the list only shrinks.

Usage: check_layers.py <repository root> <layer file>
"""

import fnmatch
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.cc')


class Library:
    def __init__(self, root):
        self.root = root
        self.scan = []
        self.layers = []  # list of entry lists, bottom first
        self.allowed = {}  # (file, header) -> line number of the allow line

    def layer_of(self, path):
        """The layer index of a path relative to the root, or None."""
        best = None
        best_len = -1
        for index, entries in enumerate(self.layers):
            for entry in entries:
                if any(c in entry for c in '*?[') or entry.endswith(SOURCE_SUFFIXES):
                    if fnmatch.fnmatchcase(path, entry):
                        return index
                elif path.startswith(entry.rstrip('/') + '/') and len(entry) > best_len:
                    best, best_len = index, len(entry)
        return best


def parse(layer_file):
    libraries = []
    errors = []
    with open(layer_file, encoding='utf-8') as f:
        for line_no, raw in enumerate(f, 1):
            words = raw.split('#', 1)[0].split()
            if not words:
                continue
            keyword, args = words[0], words[1:]
            if keyword == 'library' and len(args) == 1:
                libraries.append(Library(args[0]))
            elif not libraries:
                errors.append(f'{layer_file}:{line_no}: "{keyword}" before any library')
            elif keyword == 'scan' and args:
                libraries[-1].scan.extend(args)
            elif keyword == 'layer' and args:
                libraries[-1].layers.append(args)
            elif keyword == 'allow' and len(args) == 2:
                libraries[-1].allowed[(args[0], args[1])] = line_no
            else:
                errors.append(f'{layer_file}:{line_no}: cannot read "{raw.strip()}"')
    return libraries, errors


def check(repo, layer_file, library):
    errors = []
    root = os.path.join(repo, library.root)
    used = set()
    for scan in library.scan:
        for folder, _, files in os.walk(os.path.join(root, scan)):
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                full = os.path.join(folder, name)
                rel = os.path.relpath(full, root).replace(os.sep, '/')
                own = library.layer_of(rel)
                if own is None:
                    errors.append(f'{library.root}/{rel}: in no layer of {layer_file}')
                    continue
                with open(full, encoding='utf-8', errors='replace') as f:
                    for line_no, line in enumerate(f, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        header = match.group(1)
                        if not os.path.exists(os.path.join(root, header)):
                            local = os.path.join(os.path.dirname(rel), header)
                            if not os.path.exists(os.path.join(root, local)):
                                continue  # another library's header
                            header = os.path.normpath(local).replace(os.sep, '/')
                        target = library.layer_of(header)
                        if target is None or target <= own:
                            continue
                        if (rel, header) in library.allowed:
                            used.add((rel, header))
                            continue
                        errors.append(f'{library.root}/{rel}:{line_no}: includes "{header}" '
                                      f'from a layer above ({" ".join(library.layers[target])})')
    for (rel, header), line_no in sorted(library.allowed.items()):
        if (rel, header) not in used:
            errors.append(f'{layer_file}:{line_no}: exception "{rel} {header}" is not needed '
                          f'any more; remove it')
    return errors


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    repo, layer_file = argv[1], argv[2]
    libraries, errors = parse(layer_file)
    for library in libraries:
        errors.extend(check(repo, layer_file, library))
    for error in errors:
        print(error)
    if errors:
        print(f'{len(errors)} include layer problem(s)')
        return 1
    print(f'includes run down the layers of {len(libraries)} libraries')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
