# Sourced by the benches' run scripts: build_bench NAME TARGET configures bench/NAME as a release
# MinGW project of its own in build/bench-NAME and builds TARGET there; prints the build folder.
# Meant for build=$(build_bench ...): a failed step is its status, which ends a set -e script.
build_bench() {
    local name=$1 target=$2 build=$root/build/bench-$1
    say "building the bench in $build"
    cmake -S "$root/bench/$name" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw64.cmake" -DCV_DEPS_PREFIX="$CV_DEPS_PREFIX" \
        -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache >/dev/null || return
    cmake --build "$build" --target "$target" >/dev/null || return
    echo "$build"
}
