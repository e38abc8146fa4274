#!/usr/bin/env bash
# libjpeg-turbo (static, with its SIMD code through nasm) for TJPEGImage.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/common.sh"

source_dir=$(debian_source libjpeg-turbo)
version=$(basename "$(dirname "$source_dir")" | tr : _)
is_built libjpeg-turbo "$version" && { say "$version: cached"; exit 0; }
say "building $version for MinGW"
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
mingw_cmake -S "$source_dir" -B "$build" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF \
    -DWITH_JPEG8=ON -DCMAKE_ASM_NASM_COMPILER=nasm -DCMAKE_SYSTEM_PROCESSOR=AMD64
cmake --build "$build" | tail -n 1 >&2
cmake --install "$build" >/dev/null
mark_built libjpeg-turbo "$version"
