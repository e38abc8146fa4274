# Sourced: make_wine_prefix DIR makes a fresh 64-bit Wine prefix in DIR, without any prompt, and runs
# every hook in scripts/prefix-hooks/ in name order (they set Wine up for the tests and register the stub
# browser command; the program's own filters stay unregistered, as on a user's machine). Needs DISPLAY.
#
# ensure_wine_prefix DIR makes the prefix when it has none, and finishes one whose making was cut short
# (its hooks run again; they are idempotent), keeping whatever the prefix holds. With CV_BUILD_DIR set,
# the hooks register that build, and the prefix remembers it as register_build_in_prefix does.
#
# register_build_in_prefix DIR BUILD points the prefix's registrations of our own programs and DLLs (the
# hooks that read CV_BUILD_DIR) at the Windows build BUILD, once for each build of them: a prefix that
# outlives builds and serves several checkouts would otherwise load the files of whichever build made it,
# or of none (a build removed since).
#
# wine_data_home DIR names the prefix's own data folder, the XDG_DATA_HOME of every program run in it:
# Wine keeps its trash and its menu entries there, which would otherwise be the host's (the shell's Trash
# would look full or empty as the host's is).
wine_data_home() {
    printf '%s/xdg-data\n' "$1"
}

prefix_hooks_dir() {
    cd "$(dirname "${BASH_SOURCE[0]}")/../prefix-hooks" && pwd
}

# The mark a prefix gets once every hook has run on it.
prefix_made_mark() {
    printf '%s/cv-prefix-made\n' "$1"
}

# run_prefix_hook PREFIX HOOK: one hook, in the prefix and its own data folder (CV_BUILD_DIR, when set,
# names the build whose programs and DLLs it registers).
run_prefix_hook() {
    XDG_DATA_HOME=$(wine_data_home "$1") WINEPREFIX=$1 WINEDEBUG=-all bash "$2" "$1"
}

# What a prefix's registrations of a build depend on: the build's folder, and its DLLs' times (a DLL
# may bring a class).
registered_build_state() {
    printf '%s\n' "$1"
    stat -c '%n %Y' "$1"/bin/*.dll 2>/dev/null || true
}

registered_build_mark() {
    printf '%s/cv-registered-build\n' "$1"
}

run_prefix_hooks() {
    local prefix=$1 hook
    for hook in "$(prefix_hooks_dir)"/*.sh; do
        [ -e "$hook" ] || continue
        run_prefix_hook "$prefix" "$hook"
    done
    WINEPREFIX=$prefix wineserver --wait
    # The hooks registered the build CV_BUILD_DIR names: register_build_in_prefix need not do it again.
    if [ -n "${CV_BUILD_DIR:-}" ]; then
        registered_build_state "$CV_BUILD_DIR" >"$(registered_build_mark "$prefix")"
    fi
    touch "$(prefix_made_mark "$prefix")"
}

make_wine_prefix() {
    local prefix=$1
    rm -rf "$prefix"
    mkdir -p "$(dirname "$prefix")"
    mkdir -p "$(wine_data_home "$prefix")"
    # Mono is never needed; Gecko stays registered but is never downloaded (no network, no prompt).
    XDG_DATA_HOME=$(wine_data_home "$prefix") WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=d" \
        wineboot --init >/dev/null 2>&1
    WINEPREFIX=$prefix wineserver --wait
    run_prefix_hooks "$prefix"
}

ensure_wine_prefix() {
    local prefix=$1
    if [ ! -f "$prefix/system.reg" ]; then
        make_wine_prefix "$prefix"
    elif [ ! -f "$(prefix_made_mark "$prefix")" ]; then
        echo "[prefix] finishing the Wine prefix $prefix, whose making was cut short" >&2
        mkdir -p "$(wine_data_home "$prefix")"
        run_prefix_hooks "$prefix"
    fi
}

register_build_in_prefix() {
    local prefix=$1 build=$2 hook
    local mark wanted
    mark=$(registered_build_mark "$prefix")
    wanted=$(registered_build_state "$build")
    [ "$(cat "$mark" 2>/dev/null)" = "$wanted" ] && return 0
    for hook in $(grep -l 'CV_BUILD_DIR' "$(prefix_hooks_dir)"/*.sh); do
        CV_BUILD_DIR=$build run_prefix_hook "$prefix" "$hook"
    done
    WINEPREFIX=$prefix wineserver --wait
    printf '%s\n' "$wanted" >"$mark"
}

# raise_wine_server_priority PREFIX: the prefix's Wine server at a raised scheduling priority, where the
# system allows it (as root). The server stands in for the Windows kernel: every Wine thread waits on it
# for its system calls, so under CPU-bound load at normal priority a starved server stalls whole programs
# for seconds, which no Windows machine does (the kernel's work does not queue behind user threads).
raise_wine_server_priority() {
    local prefix=$1 pid
    for pid in $(pgrep -x 'wineserver|wineserver64'); do
        if { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qx "WINEPREFIX=$prefix"; then
            # Its own session's scheduling group too: the kernel shares the processor between groups first.
            if ! renice -n -10 -p "$pid" >/dev/null 2>&1 || ! { echo -10 >"/proc/$pid/autogroup"; } 2>/dev/null; then
                echo "the Wine server of $prefix keeps normal priority (not allowed here)" >&2
            fi
        fi
    done
}
