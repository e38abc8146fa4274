#!/usr/bin/env bash
# Cancel during an upload: how soon after the click on Cancel the connection ends, on the loopback video
# service's own clock (the click's moment read from it just before the click, the end as the service
# saw it), for a short recording (900 kB, read at 100 kB/s) and a long one (24 MiB, read at 3 MB/s),
# cancelled once the service has read 30 % of the file. Interleaved round by round with the reference:
# a bare client that posts the same body to the same service and resets its connection at the same
# point, which shows what the service itself takes to notice an ended connection (it reads in 16 KiB
# steps and sleeps between them). Beside them, curl killed at the same point: a client that merely
# closes, whose system still sends what it holds. Prints each one's median delay with its spread, ours
# less the reset's per round (aim: under 1 s) and the machine's load.
#   bench/upload-cancel/run.sh [ROUNDS]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/scripts/lib/common.sh"
source "$root/scripts/lib/bench.sh"
source "$root/scripts/lib/display.sh"
source "$root/scripts/lib/wine-prefix.sh"
rounds=${1:-5}
share=0.3
work=$(mktemp -d /tmp/upload-cancel-bench.XXXXXX)
service_pid=
cleanup() {
    [ -n "$service_pid" ] && kill "$service_pid" 2>/dev/null || true
    [ -f "$work/prefix/system.reg" ] && WINEPREFIX=$work/prefix wineserver --kill 2>/dev/null || true
    stop_virtual_display
    rm -rf "$work"
}
trap cleanup EXIT
start_virtual_display  # the upload dialog is a window
make_wine_prefix "$work/prefix"
export CV_WINEPREFIX=$work/prefix
WINEPREFIX=$CV_WINEPREFIX wineserver --persistent

build=$(build_bench upload-cancel upload_cancel_bench)
cp "$build"/upload_cancel_bench.exe "$work"/
python3 "$root/testing/video/video_service.py" --port-file "$work/port" --store "$work/store" --lifetime 3600 \
    >/dev/null 2>&1 &
service_pid=$!
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.1; done
port=$(cat "$work/port")
base=http://127.0.0.1:$port
write_pattern_file "$work/short.bin" $((900 * 1000))
write_pattern_file "$work/long.bin" $((24 * 1024 * 1024))
declare -A rate=([short]=100000 [long]=3000000)

fact() { curl -s "$base/_fact?route=upload&key=$1"; }
slow_service() {  # slow_service SIZE: a fresh service that reads uploads at that size's rate
    curl -s "$base/_reset" >/dev/null
    curl -s "$base/_mode?upload=slow&upload.rate=${rate[$1]}" >/dev/null
}
# The delay from CLICKED_AT to the service's "closed_at", once the connection has ended; "-" when it
# ended with the whole body read (Cancel did not cut it) or not within 30 s.
delay_since() {
    local ended=
    for _ in $(seq 300); do
        ended=$(fact ended)
        [ "$ended" = closed ] || [ "$ended" = whole ] && break
        sleep 0.1
    done
    rm -f "$work"/store/*
    if [ "$ended" != closed ]; then
        echo "the connection did not end before the body did ($ended)" >&2
        echo -
        return
    fi
    awk -v at="$1" -v closed="$(fact closed_at)" 'BEGIN {printf "%.4f\n", closed - at}'
}

ours() {  # ours SIZE
    local clicked
    slow_service "$1"
    clicked=$(cd "$work" && "$root/scripts/wine-run.sh" upload_cancel_bench.exe "$port" "$1.bin" "$share" \
        2>/dev/null | tr -d '\r' | awk '/^clicked_at/ {print $2}')
    [ -n "$clicked" ] || { echo "our upload was not cancelled" >&2; echo -; return; }
    delay_since "$clicked"
}

# The same body as ours (an entry part and the file part) for the clients of the reference.
token=$(curl -s --data 'Email=tester%40example.com&Passwd=secret&service=youtube&source=upload' \
    "$base/youtube/accounts/ClientLogin" | sed -n 's/^Auth=//p')
key=JX87orIc5Gv0Jd6Rv1Vv8Iq6Rz2Ah5Gm5Uz4Tl3O-Uq8Fi9Wk3By7Jn4Qd7Ao0Ai1Ua2Tt5Ec0Nq3Rf7Nl6Uf5Pq5Zm-Mx2Wi6
boundary==_221f3c20a22369f8b9c2d304dea57362
for size in short long; do
    {
        printf -- '--%s\r\nContent-Type: application/atom+xml; charset=UTF-8\r\n\r\n' "$boundary"
        printf '<?xml version="1.0"?><entry xmlns="http://www.w3.org/2005/Atom"><title>bench</title></entry>\r\n'
        printf -- '--%s\r\nContent-Type: video/x-msvideo\r\nContent-Transfer-Encoding: binary\r\n\r\n' "$boundary"
        cat "$work/$size.bin"
        printf '\r\n--%s--\r\n' "$boundary"
    } >"$work/$size.body"
done
# wait_for_share SIZE: until the service has read 30 % of that file.
wait_for_share() {
    local wanted
    wanted=$(awk -v s="$(stat -c %s "$work/$1.bin")" -v f="$share" 'BEGIN {printf "%d", s * f}')
    for _ in $(seq 3000); do
        awk -v got="$(fact received)" -v w="$wanted" 'BEGIN {exit !(got + 0 >= w)}' && return 0
        sleep 0.01
    done
    return 1
}

reset_client() {  # reset_client SIZE: posts the body, resets the connection (SO_LINGER 0) when told
    slow_service "$1"
    python3 - "$port" "$work/$1.body" "$token" "$key" "$boundary" "$work/reset-$1" <<'PY' &
import os, socket, struct, sys, time
port, body, token, key, boundary, stop = sys.argv[1:]
s = socket.create_connection(("127.0.0.1", int(port)))
s.sendall((f"POST /feeds/api/users/default/uploads HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\n"
           f"Authorization: GoogleLogin auth={token}\r\nX-GData-Key: key={key}\r\nGData-Version: 2\r\n"
           f"Slug: video.bin\r\nContent-Type: multipart/related; boundary=\"{boundary}\"\r\n"
           f"Content-Length: {os.path.getsize(body)}\r\nConnection: close\r\n\r\n").encode())
s.setblocking(False)
with open(body, "rb") as f:
    data = f.read()
sent = 0
while not os.path.exists(stop):
    try:
        sent += s.send(data[sent:sent + 65536]) if sent < len(data) else 0
    except BlockingIOError:
        pass
    time.sleep(0.001)
s.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
s.close()
PY
    local client=$! clicked
    wait_for_share "$1" || { kill "$client"; echo -; return; }
    clicked=$(curl -s "$base/_clock")
    touch "$work/reset-$1"
    wait "$client" || true
    rm -f "$work/reset-$1"
    delay_since "$clicked"
}

killed_curl() {  # killed_curl SIZE: curl posting the body, killed when the service has read the share
    slow_service "$1"
    curl -s -o /dev/null -X POST -T "$work/$1.body" \
        -H "Authorization: GoogleLogin auth=$token" -H "X-GData-Key: key=$key" -H "GData-Version: 2" \
        -H "Content-Type: multipart/related; boundary=\"$boundary\"" -H "Slug: video.bin" \
        "$base/feeds/api/users/default/uploads" &
    local client=$! clicked
    wait_for_share "$1" || { kill "$client"; echo -; return; }
    clicked=$(curl -s "$base/_clock")
    kill -KILL "$client"
    wait "$client" 2>/dev/null || true
    delay_since "$clicked"
}

bench_load_line
bench_interleave "$rounds" "$work" ours-short.s "ours short" reset-short.s "reset_client short" \
    curl-short.s "killed_curl short" ours-long.s "ours long" reset-long.s "reset_client long" \
    curl-long.s "killed_curl long"
bench_load_line
# Per round, ours less the reset's: what Clipferry's Cancel adds to the fastest end.
added() { paste "$1" "$2" | awk '$1 != "-" && $2 != "-" {print $1 - $2}'; }
printf 'Cancel at %s %% of a slow upload, %s rounds interleaved: seconds from the click to the end of\n' \
    "$(awk -v f="$share" 'BEGIN {print f * 100}')" "$rounds"
printf 'the connection on the service'"'"'s clock, median (spread)\n'
for size in short long; do
    printf ' %s (%s):\n' "$size" "$([ "$size" = short ] && echo '900 kB at 100 kB/s' || echo '24 MiB at 3 MB/s')"
    printf '  %-44s %s\n' "ours: Clipferry's Cancel" "$(bench_summary <"$work/ours-$size.s")"
    printf '  %-44s %s\n' "reference: a bare client resets" "$(bench_summary <"$work/reset-$size.s")"
    printf '  %-44s %s\n' "beside it: curl killed (closes, not resets)" "$(bench_summary <"$work/curl-$size.s")"
    printf '  %-44s %s (aim: ours under 1 s)\n' "ours less the reset, per round" \
        "$(added "$work/ours-$size.s" "$work/reset-$size.s" | bench_summary)"
done
