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

# Timing that can be trusted on a machine that other jobs share: ours and the reference run
# interleaved (A B A B ...), each many times, and the median is printed with its spread beside the
# machine's load. The C++ side of the same is bench/common/BenchStats.h; both compute quartiles alike.

# bench_load_line: "machine: load 3.91 3.92 4.40 (1, 5, 15 min), 6 cores". Every bench prints it.
bench_load_line() {
    printf 'machine: load %s (1, 5, 15 min), %s cores\n' "$(cut -d' ' -f1-3 /proc/loadavg)" "$(nproc)"
}

# bench_stats FIELD...: reads numbers, one a line, and prints the named figures space-separated
# (median, q1, q3, min, max, n); lines that are no number (a failed run's "-") are left out; without
# numbers, "-" for each.
bench_stats() {
    python3 -c '
import statistics, sys
def number(text):
    try:
        return float(text)
    except ValueError:
        return None
values = sorted(v for v in (number(line) for line in sys.stdin) if v is not None)
def quantile(q):
    position = q * (len(values) - 1)
    below = int(position)
    above = min(below + 1, len(values) - 1)
    return values[below] + (values[above] - values[below]) * (position - below)
figures = {"median": lambda: quantile(0.5), "q1": lambda: quantile(0.25), "q3": lambda: quantile(0.75),
           "min": lambda: values[0], "max": lambda: values[-1], "n": lambda: len(values)}
print(" ".join(("-" if not values else f"{figures[name]():.6g}") for name in sys.argv[1:]))
' "$@"
}

# bench_summary: reads numbers, one a line; prints "MEDIAN (IQR Q1..Q3, min..max MIN..MAX, n N)".
bench_summary() {
    bench_stats median q1 q3 min max n |
        awk '$1 == "-" {print "-"; next} {printf "%s (IQR %s..%s, min..max %s..%s, n %s)\n", $1, $2, $3, $4, $5, $6}'
}

# bench_interleave ROUNDS DIR NAME COMMAND [NAME COMMAND]...: runs every COMMAND (a function or a
# program, through eval) once per round, in the order given, ROUNDS times; what each prints (one
# number) is appended to DIR/NAME, one line per round ("-" for a failed run, so that rounds stay aligned).
bench_interleave() {
    local rounds=$1 dir=$2 round i value
    shift 2
    local -a cases=("$@")
    for ((i = 0; i < ${#cases[@]}; i += 2)); do : >"$dir/${cases[i]}"; done
    for ((round = 0; round < rounds; ++round)); do
        for ((i = 0; i < ${#cases[@]}; i += 2)); do
            value=$(eval "${cases[i + 1]}" || true)
            echo "${value:--}" >>"$dir/${cases[i]}"
        done
    done
}

# bench_ratio OURS_FILE REFERENCE_FILE: the ratio of the medians of two interleaved sets, with the
# quartiles of the per-round ratios: "RATIO (per-round IQR Q1..Q3)". Lines of "-" are left out.
bench_ratio() {
    python3 -c '
import statistics, sys
def read(path):
    with open(path) as f:
        return [float(line) if line.strip() not in ("", "-") else None for line in f]
ours, reference = read(sys.argv[1]), read(sys.argv[2])
a = [v for v in ours if v is not None]
b = [v for v in reference if v is not None]
if not a or not b or statistics.median(b) == 0:
    print("-"); sys.exit()
pairs = sorted(x / y for x, y in zip(ours, reference) if x is not None and y)
def quantile(q):
    position = q * (len(pairs) - 1)
    below = int(position)
    above = min(below + 1, len(pairs) - 1)
    return pairs[below] + (pairs[above] - pairs[below]) * (position - below)
ratio = statistics.median(a) / statistics.median(b)
print(f"{ratio:.3f} (per-round IQR {quantile(0.25):.3f}..{quantile(0.75):.3f})" if pairs else f"{ratio:.3f}")
' "$1" "$2"
}

# bench_private_wine DIR [SCREEN]: a virtual display of its own (scripts/lib/display.sh's, SCREEN as
# there) and a fresh Wine prefix in DIR/prefix whose server runs, exported as CV_WINEPREFIX for
# scripts/wine-run.sh. Wine's desktop lives with the prefix's server, on the display of the program that
# started it: a shared prefix's desktop may be on another display or on none. bench_private_wine_stop DIR
# ends both. Needs display.sh and wine-prefix.sh sourced.
bench_private_wine() {
    local dir=$1
    start_virtual_display "${@:2}"
    export CV_WINEPREFIX=$dir/prefix
    make_wine_prefix "$CV_WINEPREFIX" >/dev/null 2>&1
    XDG_DATA_HOME=$(wine_data_home "$CV_WINEPREFIX") WINEPREFIX=$CV_WINEPREFIX wineserver --persistent </dev/null >/dev/null 2>&1
    XDG_DATA_HOME=$(wine_data_home "$CV_WINEPREFIX") WINEPREFIX=$CV_WINEPREFIX WINEDEBUG=-all wine cmd /c exit </dev/null >/dev/null 2>&1
}

bench_private_wine_stop() {
    WINEPREFIX=$1/prefix wineserver --kill 2>/dev/null || true
    stop_virtual_display
}
