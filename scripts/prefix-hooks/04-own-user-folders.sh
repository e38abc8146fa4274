#!/usr/bin/env bash
# A fresh prefix links the user's Desktop, Documents, Videos, ... to the host's home folder, so the shell's
# Desktop would list whatever that home holds (and differ from one machine to the next in the pictures),
# and a program saving to its Documents would write into the host's home. Each such link becomes an empty
# folder of the prefix's own. Wine keeps real folders when it updates the prefix. Safe to run again, and
# from two runs at once (wine-run.sh runs it on the developer prefix each time).
set -euo pipefail
prefix=$1
for link in "$prefix"/drive_c/users/*/*; do
    [ -L "$link" ] || continue
    rm -f "$link" 2>/dev/null || true
    mkdir -p "$link"
done
