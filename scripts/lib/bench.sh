# Sourced by the benches' run scripts and by scripts/build-benches.sh (after scripts/lib/common.sh, with
# $root the repository). Each bench is a release MinGW project of its own, bench/NAME, built in
# build/bench/NAME; the build folder is kept, and the compiler cache is shared with the other builds.

# configure_bench NAME: configures bench/NAME in its build folder.
configure_bench() {
    local name=$1
    export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=1
    cmake -S "$root/bench/$name" -B "$root/build/bench/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw64.cmake" -DCV_DEPS_PREFIX="$CV_DEPS_PREFIX" \
        -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache >/dev/null
}

# build_bench NAME TARGET configures bench/NAME and builds TARGET there; prints the build folder.
# Meant for build=$(build_bench ...): a failed step is its status, which ends a set -e script.
build_bench() {
    local name=$1 target=$2 build=$root/build/bench/$1
    say "building the bench in $build"
    configure_bench "$name" || return
    cmake --build "$build" --target "$target" >/dev/null || return
    echo "$build"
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
