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
