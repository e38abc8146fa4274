#!/usr/bin/env bash
# GoogleTest for the Windows test executables, from the sources Debian's googletest package installs.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/common.sh"

version=$(dpkg-query -W -f='${Version}' googletest)
is_built googletest "$version" && { say "googletest $version: cached"; exit 0; }
say "building googletest $version for MinGW"
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
mingw_cmake -S /usr/src/googletest -B "$build" -DBUILD_GMOCK=ON -Dgtest_disable_pthreads=OFF
cmake --build "$build" | tail -n 1 >&2
cmake --install "$build" >/dev/null
mark_built googletest "$version"
