#!/usr/bin/env bash
# The run command: sets up, builds, and starts Chatvault under Wine on the current display. Without a
# display it starts a virtual one, says so, and saves a screenshot of the window.
#   scripts/run.sh [--with-service] [CHATVAULT ARGUMENTS...]
#     --with-service  the whole road on this machine: the project's loopback video service (the one the
#                     tests use) runs beside Chatvault with the account tester@example.com / secret, and
#                     Chatvault starts from a copy of the program folder whose Clipferry settings point at
#                     it (build/windows/with-service/). Each watch page Clipferry opens is printed here.
# The set-up and the build are skipped when no file of the checkout changed since the last build (or
# when CV_RUN_BUILT=1 says the tree is built, as the test command's own test of this road does).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
source "$root/scripts/lib/common.sh"
source "$root/scripts/lib/display.sh"
source "$root/scripts/lib/build-state.sh"
source "$root/scripts/lib/run-prefix.sh"

with_service=0
if [ "${1:-}" = --with-service ]; then
    with_service=1
    shift
fi

if [ "${CV_RUN_BUILT:-0}" = 1 ]; then
    say "CV_RUN_BUILT=1: set-up and build skipped"
elif build_is_current "$root/build/windows"; then
    say "nothing changed since the last build: set-up and build skipped"
else
    eval "$("$root/scripts/setup.sh" | tail -n 1 | sed 's/^/export /')"
    "$root/scripts/build.sh" windows
fi

program_folder=$root/build/windows/bin
service_dir=
watcher_pid=
stop_service() {
    [ -n "$watcher_pid" ] && kill "$watcher_pid" 2>/dev/null || true
    [ -n "$service_dir" ] && "$root/testing/video/fixture.sh" stop "$service_dir" || true
}
if ((with_service)); then
    service_dir=$root/build/windows/video-service
    trap stop_service EXIT
    trap 'exit 143' TERM INT
    # A day's lifetime: the service ends with the run command, or by itself if that was killed.
    "$root/testing/video/fixture.sh" start "$service_dir" --lifetime 86400
    port=$(cat "$service_dir/port")
    program_folder=$root/build/windows/with-service
    rm -rf "$program_folder"
    cp -a "$root/build/windows/bin" "$program_folder"
    service=http://127.0.0.1:$port
    # Clipferry's defaults file beside it: section [setting], the service's four addresses.
    printf '[setting]\r\nVideo.SignInUrl=%s\r\nVideo.UploadUrl=%s\r\nVideo.WatchUrl=%s\r\nVideo.SignUpUrl=%s\r\n' \
        "$service/youtube/accounts/ClientLogin" "$service/feeds/api/users/default/uploads" "$service/watch" \
        "$service/signup?action_logout=1" >"$program_folder/cfy.dat"
    say "the loopback video service listens at $service (account tester@example.com, password secret)"
    say "Chatvault starts from $program_folder, whose Clipferry uploads there"
fi

program=$program_folder/Chatvault.exe
recordings=$(recordings_folder_on_linux)
say "recordings land in $recordings"

# Prints each address the prefix's browser is asked to open (the watch page after an upload): the run
# command's prefix has the stub browser, which logs its command line in the prefix's %TEMP%.
watch_browser_log() {
    local log offset=0 size line
    log=$(prefix_temp_folder)/stub-browser.log
    [ -f "$log" ] && offset=$(stat -c %s "$log")
    while sleep 0.5; do
        [ -f "$log" ] || continue
        size=$(stat -c %s "$log")
        ((size < offset)) && offset=0
        ((size > offset)) || continue
        while IFS= read -r line; do
            line=${line%$'\r'}
            say "the browser was asked to open: $(sed -E 's/^("[^"]*"|[^ ]*) +//; s/^"//; s/"$//' <<<"$line")"
        done < <(tail -c +$((offset + 1)) "$log" | head -c $((size - offset)))
        offset=$size
    done
}
if ((with_service)); then
    watch_browser_log &
    watcher_pid=$!
fi

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    say "starting Chatvault on display $DISPLAY"
    status=0
    "$root/scripts/wine-run.sh" "$program" "$@" || status=$?
    exit $status
fi

trap 'stop_virtual_display; stop_service' EXIT
trap 'exit 143' TERM INT
start_virtual_display
screenshot=${CV_SCREENSHOT:-$root/build/chatvault-screenshot.png}
say "no display: started the virtual display $DISPLAY"
"$root/scripts/wine-run.sh" "$program" "$@" &
program_pid=$!
window=
for _ in $(seq 300); do
    # The largest visible window so named: the program's hidden helpers may be mapped at 1 x 1.
    window=$(for id in $(xdotool search --onlyvisible --name '^Chatvault' 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id")"
        echo "$((WIDTH * HEIGHT)) $id"
    done | sort -n | tail -n 1 | cut -d' ' -f2)
    [ -n "$window" ] && [ "$(xdotool getwindowgeometry --shell "$window" | grep -c 'WIDTH=1$')" = 0 ] && break
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.2
done
sleep 1  # let the first paint finish
import -display "$DISPLAY" -window "${window:-root}" "$screenshot"
say "screenshot of the window saved to $screenshot"
say "Chatvault runs on the virtual display $DISPLAY; it ends when you press Ctrl+C"
wait "$program_pid"
