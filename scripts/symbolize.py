#!/usr/bin/env python3
"""Names the functions at addresses of a Windows build's program, as the memory checker prints them.

    scripts/symbolize.py build/windows/web/browser/web_browser_tests.exe 0x14009fa0d 0x140179c7d

Or pipe a test's output through it with the program alone: every "<program>.exe 0x..." line gets its
function. The programs carry their symbol table, not line tables: the nearest function below each
address is what it names.
"""
import bisect
import re
import subprocess
import sys


def symbols(program):
    listing = subprocess.run(['x86_64-w64-mingw32-nm', '-C', '--defined-only', program],
                             capture_output=True, text=True, check=True).stdout
    table = []
    for line in listing.splitlines():
        parts = line.split(' ', 2)
        if len(parts) == 3 and parts[1] in 'tT':
            table.append((int(parts[0], 16), parts[2]))
    table.sort()
    return table


def name(table, address):
    index = bisect.bisect_right(table, (address, '\uffff')) - 1
    if index < 0:
        return '?'
    start, function = table[index]
    return f'{function}+0x{address - start:x}'


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    table = symbols(sys.argv[1])
    if len(sys.argv) > 2:
        for text in sys.argv[2:]:
            print(text, name(table, int(text, 16)))
        return 0
    module = sys.argv[1].replace('\\', '/').rsplit('/', 1)[-1]
    for line in sys.stdin:
        found = re.search(re.escape(module) + r' (0x[0-9a-f]+)', line)
        print(line.rstrip('\n') + (f'  {name(table, int(found.group(1), 16))}' if found else ''))
    return 0


if __name__ == '__main__':
    sys.exit(main())
