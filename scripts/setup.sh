#!/usr/bin/env bash
# Makes a fresh Debian 12 machine able to build and test the project; quick when it already is.
#   - installs the Debian packages the build and the tests use;
#   - builds the MinGW dependencies from Debian's source packages into a versioned cache outside the
#     work tree (so that every clone shares it), and prints its prefix as the last line: CV_DEPS_PREFIX=...
# Every step says what it does on stderr; stdout carries only that last line.
#   scripts/setup.sh [packages|dependencies]   (both unless one is named, so that each can be timed)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib/common.sh"
part=${1:-all}
case $part in all|packages|dependencies) ;; *) die "unknown part $part: packages or dependencies" ;; esac

packages=(
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-tools
    libz-mingw-w64-dev wine wine64 fonts-wine xvfb x11-utils xdotool imagemagick pulseaudio pulseaudio-utils
    cmake ninja-build ccache nasm pkg-config dpkg-dev
    googletest libgtest-dev libgmock-dev zlib1g-dev libjpeg62-turbo-dev
    clang libclang-rt-14-dev
    python3 python3-pil ffmpeg pngcheck netpbm)

missing=()
if [ "$part" != dependencies ]; then
    for package in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    if ((${#missing[@]})); then
        say "installing Debian packages: ${missing[*]}"
        as_root apt-get update -q >&2
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" >&2
    else
        say "Debian packages: all present"
    fi
fi

"$here/lib/enable-source-lists.sh"

if [ "$part" != packages ]; then
    mkdir -p "$CV_DEPS_PREFIX"
    for recipe in "$here"/deps/*.sh; do
        "$recipe"
    done
fi

echo "CV_DEPS_PREFIX=$CV_DEPS_PREFIX"
