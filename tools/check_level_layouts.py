#!/usr/bin/env python3
"""Checks that the committed level layouts are what the generators make.

Usage: check_level_layouts.py [LAYOUT_DIR]   (default: <repo>/assets/layout)

Runs make_level_layouts.py into a temporary folder and compares levels.json and every file in
levels/ with LAYOUT_DIR's, byte for byte. Prints each file that differs, is missing or is left
over, and exits 1 if there is any, 0 otherwise.
"""
import filecmp
import os
import subprocess
import sys
import tempfile

TOOLS = os.path.dirname(os.path.abspath(__file__))


def files(layout):
    names = ['levels.json']
    levels = os.path.join(layout, 'levels')
    if os.path.isdir(levels):
        names += ['levels/' + n for n in sorted(os.listdir(levels))]
    return names


def main():
    layout = sys.argv[1] if len(sys.argv) > 1 else os.path.join(TOOLS, '..', 'assets', 'layout')
    with tempfile.TemporaryDirectory() as made:
        os.mkdir(os.path.join(made, 'levels'))
        run = subprocess.run([sys.executable, '-B', os.path.join(TOOLS, 'make_level_layouts.py'), made])
        if run.returncode != 0:
            print('make_level_layouts.py failed')
            return 1
        committed, generated = set(files(layout)), set(files(made))
        faults = ['%s: the generators do not make it' % n for n in sorted(committed - generated)]
        faults += ['%s: made by the generators but not committed' % n for n in sorted(generated - committed)]
        faults += ['%s: differs from what the generators make' % n for n in sorted(committed & generated)
                   if not filecmp.cmp(os.path.join(layout, n), os.path.join(made, n), shallow=False)]
    for f in faults:
        print(f)
    if faults:
        print('run tools/make_level_layouts.py and commit what it writes')
        return 1
    print('ok: %d layout files are what the generators make' % len(committed))
    return 0


if __name__ == '__main__':
    sys.exit(main())
