#!/usr/bin/env python3
"""Fails when a source file includes a header of a folder that stands higher in the layer order.

The order is CV_FOLDERS in the root CMakeLists.txt, from the bottom up: a folder may include only its
own headers and those of the folders listed before it. A file belongs to the longest folder of the
list its path starts with (uploader/core before uploader); files outside every listed folder (bench/,
tools/) are not checked. The test support (testing/) stands above the toolkit it drives, and every
folder's tests may use it. Includes are resolved as the build resolves them: from the repository root,
then from platform/.

A folder named in CV_ROOMS_ONLY keeps its sources in rooms (its subfolders listed in CV_FOLDERS): a source
at its own root fails the check (its tests/ aside), so that no file escapes the rooms' order.

Usage: check-include-direction.py [repository root]; prints each offending include, exits 1 if any.
"""
import os
import re
import subprocess
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
FOLDER_LIST = re.compile(r'set\(CV_FOLDERS\s+([^)]*)\)')
ROOMS_ONLY_LIST = re.compile(r'set\(CV_ROOMS_ONLY\s+([^)]*)\)')
INCLUDE_ROOTS = ('', 'platform')
TEST_SUPPORT = 'testing'


def cmake_list(root, pattern):
    with open(os.path.join(root, 'CMakeLists.txt'), encoding='utf-8') as cmake:
        found = pattern.search(cmake.read())
    if not found:
        return None
    return [word for line in found.group(1).splitlines() for word in line.split('#')[0].split()]


def layer_order(root):
    folders = cmake_list(root, FOLDER_LIST)
    if folders is None:
        sys.exit('CV_FOLDERS not found in CMakeLists.txt')
    return folders


def folder_of(path, folders):
    owners = [folder for folder in folders if path == folder or path.startswith(folder + '/')]
    return max(owners, key=len) if owners else None


def resolve(root, included):
    for base in INCLUDE_ROOTS:
        candidate = os.path.normpath(os.path.join(base, included)).replace(os.sep, '/')
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def upward_includes(root):
    folders = layer_order(root)
    rooms_only = set(cmake_list(root, ROOMS_ONLY_LIST) or [])
    rank = {folder: index for index, folder in enumerate(folders)}
    tracked = subprocess.run(['git', 'ls-files', '--', '*.h', '*.cpp'], cwd=root, check=True,
                             capture_output=True, text=True).stdout.split()
    for path in tracked:
        own = folder_of(path, folders)
        if own is None:
            continue
        if own in rooms_only and not path.startswith(own + '/tests/'):
            yield f'{path}: lies in {own} outside its rooms; move it into the room of its job'
        with open(os.path.join(root, path), encoding='utf-8', errors='replace') as source:
            text = source.read()
        for match in INCLUDE.finditer(text):
            target = resolve(root, match.group(1))
            other = folder_of(target, folders) if target else None
            if other == TEST_SUPPORT and '/tests/' in path:
                continue
            if other is not None and rank[other] > rank[own]:
                line = text.count('\n', 0, match.start()) + 1
                yield f'{path}:{line}: includes "{match.group(1)}" of {other}, which stands above {own}'


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..'))
    offences = list(upward_includes(root))
    for offence in offences:
        print(offence)
    if offences:
        print(f'{len(offences)} include(s) of a higher folder; see CV_FOLDERS in CMakeLists.txt', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
