# Sourced: whether a build tree is current with the checkout, so that the run command can skip the set-up
# and the build. build.sh marks a tree after each successful build with the time the build started;
# the tree is current while its program folder exists and no file of the checkout (outside build
# trees and git's own folder) is newer than that mark.
#   build_started BUILD    before a build: notes its start time
#   build_finished BUILD   after a successful build: the noted start becomes the tree's mark
#   build_is_current BUILD true when nothing changed since the mark
build_mark() { printf '%s/.cv-built\n' "$1"; }

build_started() {
    mkdir -p "$1"
    touch "$(build_mark "$1").starting"
}

build_finished() {
    mv -f "$(build_mark "$1").starting" "$(build_mark "$1")" 2>/dev/null || true
}

build_is_current() {
    local build=$1 root mark changed
    root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
    mark=$(build_mark "$build")
    [ -f "$mark" ] && [ -f "$build/bin/Chatvault.exe" ] || return 1
    changed=$(find "$root" \( -path "$root/build" -o -path "$root/.git" -o -name __pycache__ \) -prune -o \
        -type f -newer "$mark" -print -quit 2>/dev/null)
    [ -z "$changed" ]
}
