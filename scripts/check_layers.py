#!/usr/bin/env python3
"""Checks that #include lines only run down the layers of each library and of the deliverables.

The layer file names, for each library, its root, the folders scanned, and its layers from the
bottom up; a file may include headers of its own layer and of the layers below it. Entries on
one layer line share the layer; an entry is a folder or a file pattern (fnmatch), and a pattern
wins over a folder. "allow <file> <header>" admits one known exception; an exception that no
include needs any more is reported too, so the list only shrinks.

Inside one layer, units (a header and its source, named by the path without suffix) must not
include each other in a circle. "cycle <unit> <unit> ..." admits one known circle exactly: a
new circle, a grown one, or a listed one that is gone or smaller is reported, so the list only
shrinks.

"deliverables <folder>" starts the order of the deliverables under that folder, "tier <name>
..." its tiers from the bottom up (a name is a folder below it, e.g. "kiv.gui" or
"common/kivcommon"). The product sources of a deliverable (everything but its tests/ folders)
may include headers of deliverables on lower tiers only; every deliverable has a tier.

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
        self.cycles = {}  # frozenset of units -> line number of the cycle line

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


class Deliverables:
    def __init__(self, root):
        self.root = root
        self.tiers = []  # list of name lists, bottom first


def parse(layer_file):
    libraries = []
    orders = []
    errors = []
    with open(layer_file, encoding='utf-8') as f:
        for line_no, raw in enumerate(f, 1):
            words = raw.split('#', 1)[0].split()
            if not words:
                continue
            keyword, args = words[0], words[1:]
            if keyword == 'library' and len(args) == 1:
                libraries.append(Library(args[0]))
            elif keyword == 'deliverables' and len(args) == 1:
                orders.append(Deliverables(args[0]))
            elif keyword == 'tier' and args and orders:
                orders[-1].tiers.append(args)
            elif not libraries:
                errors.append(f'{layer_file}:{line_no}: "{keyword}" before any library')
            elif keyword == 'scan' and args:
                libraries[-1].scan.extend(args)
            elif keyword == 'layer' and args:
                libraries[-1].layers.append(args)
            elif keyword == 'allow' and len(args) == 2:
                libraries[-1].allowed[(args[0], args[1])] = line_no
            elif keyword == 'cycle' and len(args) >= 2:
                libraries[-1].cycles[frozenset(args)] = line_no
            else:
                errors.append(f'{layer_file}:{line_no}: cannot read "{raw.strip()}"')
    return libraries, orders, errors


def unit_of(path):
    return os.path.splitext(path)[0]


def circles(graph):
    """The strongly connected parts of more than one node (Tarjan, without recursion)."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = 0
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, successors = work[-1]
            advanced = False
            for succ in successors:
                if succ not in index:
                    index[succ] = low[succ] = counter
                    counter += 1
                    stack.append(succ)
                    on_stack.add(succ)
                    work.append((succ, iter(sorted(graph.get(succ, ())))))
                    advanced = True
                    break
                if succ in on_stack:
                    low[node] = min(low[node], index[succ])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                part = set()
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    part.add(member)
                    if member == node:
                        break
                if len(part) > 1:
                    found.append(frozenset(part))
    return found


def check(repo, layer_file, library):
    errors = []
    root = os.path.join(repo, library.root)
    used = set()
    same_layer = {}  # unit -> units of the same layer it includes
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
                        if target == own and unit_of(header) != unit_of(rel):
                            same_layer.setdefault(unit_of(rel), set()).add(unit_of(header))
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
    found = set(circles(same_layer))
    for part in sorted(found - set(library.cycles), key=sorted):
        errors.append(f'{library.root}: units include each other in a circle: '
                      f'{" ".join(sorted(part))}')
    for part, line_no in sorted(library.cycles.items(), key=lambda item: item[1]):
        if part not in found:
            errors.append(f'{layer_file}:{line_no}: circle "{" ".join(sorted(part))}" is gone '
                          f'or smaller; remove or shrink the line')
    return errors


HEADER_SUFFIXES = ('.h', '.hpp')


def check_deliverables(repo, layer_file, order):
    """Product sources include headers of deliverables on lower tiers only."""
    errors = []
    base = os.path.join(repo, order.root)
    tier_of = {}
    for index, names in enumerate(order.tiers):
        for name in names:
            tier_of[name] = index
    present = []
    for entry in sorted(os.listdir(base)):
        if not os.path.isdir(os.path.join(base, entry)):
            continue
        if any(name.startswith(entry + '/') for name in tier_of):
            present.extend(f'{entry}/{sub}' for sub in sorted(os.listdir(os.path.join(base, entry)))
                           if os.path.isdir(os.path.join(base, entry, sub)) and sub != 'tests')
        else:
            present.append(entry)
    for name in present:
        if name not in tier_of:
            errors.append(f'{order.root}/{name}: in no tier of {layer_file}')
    for name in sorted(set(tier_of) - set(present)):
        errors.append(f'{layer_file}: tier names "{name}", which is not under {order.root}')
    # Which deliverables hold a header at the end of a path, searched from each one's top
    # folder (so "kivcommon/x.h" is found under common/).
    owners = {}
    for name in present:
        top = os.path.join(base, name.split('/')[0])
        for folder, dirs, files in os.walk(os.path.join(base, name)):
            dirs[:] = [d for d in dirs if d != 'tests']
            for file in files:
                if file.endswith(HEADER_SUFFIXES):
                    parts = os.path.relpath(os.path.join(folder, file), top).split(os.sep)
                    for i in range(len(parts)):
                        owners.setdefault('/'.join(parts[i:]), set()).add(name)
    for name in present:
        if name not in tier_of:
            continue
        for folder, dirs, files in os.walk(os.path.join(base, name)):
            dirs[:] = sorted(d for d in dirs if d != 'tests')
            for file in sorted(files):
                if not file.endswith(SOURCE_SUFFIXES):
                    continue
                full = os.path.join(folder, file)
                with open(full, encoding='utf-8', errors='replace') as f:
                    for line_no, line in enumerate(f, 1):
                        match = INCLUDE.match(line)
                        if not match or '/' not in match.group(1):
                            continue
                        header = match.group(1)
                        if os.path.exists(os.path.join(folder, header)):
                            continue
                        holders = owners.get(header, set())
                        if not holders or name in holders:
                            continue
                        lowest = min(holders, key=lambda h: tier_of.get(h, len(order.tiers)))
                        if tier_of.get(lowest, len(order.tiers)) < tier_of[name]:
                            continue
                        rel = os.path.relpath(full, repo).replace(os.sep, '/')
                        errors.append(f'{rel}:{line_no}: includes "{header}" of {lowest}, '
                                      f'which is not on a lower tier than {name}')
    return errors


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    repo, layer_file = argv[1], argv[2]
    libraries, orders, errors = parse(layer_file)
    for library in libraries:
        errors.extend(check(repo, layer_file, library))
    for order in orders:
        errors.extend(check_deliverables(repo, layer_file, order))
    for error in errors:
        print(error)
    if errors:
        print(f'{len(errors)} include layer problem(s)')
        return 1
    print(f'includes run down the layers of {len(libraries)} libraries and '
          f'{sum(len(o.tiers) for o in orders)} tiers of deliverables')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
