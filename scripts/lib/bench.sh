# Sourced by the benches' run scripts and by scripts/build-benches.sh (after scripts/lib/common.sh, with
# $root the repository). The benches build in the Windows build tree (build/windows, the windows
# preset), on the same libraries as the tests, outside its default target: bench/NAME's programs land
# in build/windows/bench/NAME. The compiler cache is shared with the other builds.

# configure_benches: configures the Windows build tree (quick when it already is).
configure_benches() {
    use_compiler_cache
    (cd "$root" && cmake --preset windows -DCV_DEPS_PREFIX="$CV_DEPS_PREFIX" >/dev/null)
}

# build_bench NAME TARGET configures the Windows build tree and builds TARGET of bench/NAME there;
# prints the folder of the bench's programs. Meant for build=$(build_bench ...): a failed step is its
# status, which ends a set -e script.
build_bench() {
    local name=$1 target=$2 build=$root/build/windows
    say "building the bench $target in $build"
    configure_benches || return
    cmake --build "$build" --target "$target" >/dev/null || return
    echo "$build/bench/$name"
}

# start_loopback_server DIR: starts the loopback HTTP server for a bench, its port file in DIR, and
# waits until it listens; sets bench_server_pid (the caller's clean-up stops it) and bench_port.
start_loopback_server() {
    local dir=$1
    python3 "$root/testing/http/loopback_server.py" --port-file "$dir/port" --lifetime 1800 >/dev/null 2>&1 &
    bench_server_pid=$!
    for _ in $(seq 100); do [ -s "$dir/port" ] && break; sleep 0.1; done
    bench_port=$(cut -d' ' -f1 "$dir/port")
}

# write_pattern_file FILE SIZE: SIZE bytes of the server's pattern (byte i = i % 251).
write_pattern_file() {
    python3 -c "import sys; sys.stdout.buffer.write(bytes(i % 251 for i in range(251)) * ($2 // 251) + bytes(i % 251 for i in range($2 % 251)))" >"$1"
}
