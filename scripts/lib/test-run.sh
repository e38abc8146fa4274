# Sourced (after common.sh): run_the_tests ROOT runs everything the test command runs once the Windows
# build is done: the Windows tests under Wine and, beside them, the native half (the portable layer's
# build with the sanitizers, then its tests) and the benches' build. The Windows tests wait on real
# time more than they compute (recordings, servers, other processes' paints), so on a machine of few
# cores the native half fills the time they leave idle instead of coming before them. Its output is
# kept and printed after theirs. Returns non-zero when anything failed.
run_the_tests() {
    local root=$1 native_log native_pid status=0
    native_log=$(mktemp /tmp/chatvault-native-half.XXXXXX)
    (
        started=$SECONDS
        half=0
        if "$root/scripts/build.sh" native; then
            say "native tests (AddressSanitizer, UndefinedBehaviorSanitizer)"
            ctest --preset native -j "$(nproc)" || half=1
        else
            half=1
        fi
        "$root/scripts/build-benches.sh" || half=1
        say "the native half took $((SECONDS - started)) s"
        exit $half
    ) >"$native_log" 2>&1 &
    native_pid=$!
    "$root/scripts/wine-tests.sh" || status=1
    wait "$native_pid" || status=1
    say "the native half, run beside the Windows tests: native build, native tests, the benches' build"
    cat "$native_log"
    rm -f "$native_log"
    return $status
}
