# Sourced: make_wine_prefix DIR makes a fresh 64-bit Wine prefix in DIR, without any prompt, and runs
# every hook in scripts/prefix-hooks/ in name order (they register our stand-in filters and the stub
# browser command). Needs DISPLAY.
#
# wine_data_home DIR names the prefix's own data folder, the XDG_DATA_HOME of every program run in it:
# Wine keeps its trash and its menu entries there, which would otherwise be the host's (the shell's Trash
# would look full or empty as the host's is).
wine_data_home() {
    printf '%s/xdg-data\n' "$1"
}

make_wine_prefix() {
    local prefix=$1 hook
    local hooks_dir
    hooks_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../prefix-hooks" && pwd)
    rm -rf "$prefix"
    mkdir -p "$(dirname "$prefix")"
    mkdir -p "$(wine_data_home "$prefix")"
    local XDG_DATA_HOME
    XDG_DATA_HOME=$(wine_data_home "$prefix")
    export XDG_DATA_HOME
    # Mono is never needed; Gecko stays registered but is never downloaded (no network, no prompt).
    WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=d" wineboot --init >/dev/null 2>&1
    WINEPREFIX=$prefix wineserver --wait
    for hook in "$hooks_dir"/*.sh; do
        [ -e "$hook" ] || continue
        WINEPREFIX=$prefix WINEDEBUG=-all bash "$hook" "$prefix"
    done
    WINEPREFIX=$prefix wineserver --wait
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
