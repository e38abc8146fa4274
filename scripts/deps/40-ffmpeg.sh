#!/usr/bin/env bash
# FFmpeg for the encoder component: a minimal LGPL build (no GPL or nonfree parts) of the shared libraries
# avcodec, avformat, avutil, swscale and swresample, holding only the encoders and muxers of our output
# formats. Shared, so that the DLLs ship beside the program as the LGPL asks; the MinGW runtime parts
# (libgcc, winpthread) are linked in, so the five DLLs need no others.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/common.sh"

source_dir=$(debian_source ffmpeg)
version=$(basename "$(dirname "$source_dir")" | tr : _)
is_built ffmpeg "$version" && { say "$version: cached"; exit 0; }
say "building $version for MinGW (a few minutes)"
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
log=$build/build.log
# Debian's source folder carries the epoch ("7:...") in its name, and make cannot take a colon in a path.
ln -s "$source_dir" "$build/source"
# Everything is switched off and then only what the encoder component uses is switched on; with autodetection
# off no optional outside library is looked for, so the source package's build dependencies are not needed.
if ! (cd "$build" && ./source/configure \
        --prefix="$CV_DEPS_PREFIX" --enable-cross-compile --cross-prefix="$CV_MINGW_HOST-" \
        --target-os=mingw32 --arch=x86_64 --x86asmexe=nasm \
        --enable-shared --disable-static --disable-debug --disable-doc --disable-programs \
        --disable-network --disable-autodetect --enable-w32threads --disable-everything \
        --disable-avdevice --disable-avfilter --disable-postproc \
        --enable-avcodec --enable-avformat --enable-avutil --enable-swscale --enable-swresample \
        --enable-encoder=mpeg1video,mpeg2video,mpeg4,flv,aac,mp2,pcm_s16le \
        --enable-muxer=mpeg1system,mpeg2vob,mp4,tgp,avi,flv \
        --extra-ldflags=-static-libgcc --extra-libs="-Wl,-Bstatic -lwinpthread -Wl,-Bdynamic" >"$log" 2>&1 &&
      make -C "$build" -j"$(nproc)" >>"$log" 2>&1 && make -C "$build" install >>"$log" 2>&1); then
    tail -n 30 "$log" >&2
    die "FFmpeg build failed"
fi
mark_built ffmpeg "$version"
