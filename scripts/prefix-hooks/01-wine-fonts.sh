#!/usr/bin/env bash
# Wine's own TrueType fonts (Marlett draws the caption buttons, Tahoma is the dialog font) are not
# always found in Debian's data folder; give them to the prefix's Fonts folder, where Windows keeps them.
set -euo pipefail
prefix=$1
fonts=$prefix/drive_c/windows/Fonts
mkdir -p "$fonts"
for font in /usr/share/wine/fonts/*.ttf; do
    [ -e "$font" ] && cp -n "$font" "$fonts/"
done
