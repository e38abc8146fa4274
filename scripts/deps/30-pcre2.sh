#!/usr/bin/env bash
# PCRE2, 8- and 16-bit code units (UTF-16 matches the wide strings of the programs), static.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/common.sh"

source_dir=$(debian_source pcre2)
version=$(basename "$(dirname "$source_dir")" | tr : _)
is_built pcre2 "$version" && { say "$version: cached"; exit 0; }
say "building $version for MinGW"
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
mingw_cmake -S "$source_dir" -B "$build" -DBUILD_SHARED_LIBS=OFF -DPCRE2_BUILD_PCRE2_8=ON \
    -DPCRE2_BUILD_PCRE2_16=ON -DPCRE2_BUILD_TESTS=OFF -DPCRE2_BUILD_PCRE2GREP=OFF -DPCRE2_SUPPORT_UNICODE=ON
cmake --build "$build" | tail -n 1 >&2
cmake --install "$build" >/dev/null
mark_built pcre2 "$version"
