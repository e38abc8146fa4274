# Shared by the scripts: messages, root, and where the dependency cache lives.
say() { printf '[setup] %s\n' "$*" >&2; }
die() { printf '[setup] error: %s\n' "$*" >&2; exit 1; }

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Bump the version when a recipe changes how it builds: a new prefix is then filled from scratch.
CV_DEPS_VERSION=v1
CV_CACHE_ROOT=${CV_CACHE_ROOT:-${XDG_CACHE_HOME:-$HOME/.cache}/chatvault}
export CV_DEPS_PREFIX=${CV_DEPS_PREFIX:-$CV_CACHE_ROOT/mingw64-deps-$CV_DEPS_VERSION}
CV_SOURCES=$CV_CACHE_ROOT/sources
CV_MINGW_HOST=x86_64-w64-mingw32

# Unpacks Debian's source package $1 into $CV_SOURCES and prints its directory.
debian_source() {
    local package=$1 version dir
    version=$(apt-cache showsrc "$package" 2>/dev/null | awk '/^Version:/ {print $2; exit}')
    [ -n "$version" ] || die "no source package $package (are the source lists enabled?)"
    dir="$CV_SOURCES/$package-$version"
    if [ ! -d "$dir/unpacked" ]; then
        say "fetching Debian source package $package $version"
        rm -rf "$dir" && mkdir -p "$dir"
        (cd "$dir" && apt-get source -q "$package=$version" >&2 && \
            mv "$(find . -mindepth 1 -maxdepth 1 -type d | head -n 1)" unpacked)
    fi
    echo "$dir/unpacked"
}

# True when recipe $1 at version $2 is already in the prefix.
is_built() { [ -f "$CV_DEPS_PREFIX/.stamps/$1-$2" ]; }
mark_built() { mkdir -p "$CV_DEPS_PREFIX/.stamps" && touch "$CV_DEPS_PREFIX/.stamps/$1-$2"; }

# A CMake configure for MinGW into the prefix, sharing the project's toolchain file.
mingw_cmake() {
    cmake -G Ninja -DCMAKE_TOOLCHAIN_FILE="$CV_ROOT/cmake/toolchain-mingw64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$CV_DEPS_PREFIX" \
        -DCMAKE_CROSSCOMPILING_EMULATOR= "$@" >&2
}

CV_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# Builds Debian's source package $1 with CMake for MinGW into the prefix, once per Debian version;
# the remaining arguments go to the configure step.
cmake_dependency() {
    local package=$1 source_dir version build
    shift
    source_dir=$(debian_source "$package")
    version=$(basename "$(dirname "$source_dir")" | tr : _)
    if is_built "$package" "$version"; then
        say "$version: cached"
        return 0
    fi
    say "building $version for MinGW"
    build=$(mktemp -d)
    mingw_cmake -S "$source_dir" -B "$build" "$@"
    cmake --build "$build" | tail -n 1 >&2
    cmake --install "$build" >/dev/null
    rm -rf "$build"
    mark_built "$package" "$version"
}

# Every clone (CI makes a fresh one per run) shares the compiler cache: paths are taken relative to
# the clone, and the working folder is left out of the hash. Precompiled headers need the cache told
# that a header's time stamps and the macros it leaves do not change a compile's result. The cache
# learns a unit's headers from the compiler's own dependency file instead of running the preprocessor
# first: on a cold cache (a fresh CI machine) that run would add about a sixth to every compile.
use_compiler_cache() {
    export CCACHE_BASEDIR=$CV_ROOT CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
    export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
}
