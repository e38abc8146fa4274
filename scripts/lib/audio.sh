# Sourced: the audio test source. start_audio_test_source DIR starts a private PulseAudio server, with
# its sockets and state in DIR and no sound hardware: a null sink for output and, as the default input,
# a sine of CV_TEST_TONE_HZ. The sine plays into a second null sink whose monitor is that input:
# module-sine-source hands out its sound in pieces smaller than the 10 ms periods winepulse waits for,
# so Wine would record only a fraction of real time from it. A null sink renders in blocks of up to two
# seconds while no client asks for less, and takes a new client's request only at its next wake-up: a
# recording that opens the input would hear nothing for a random 0 to 2 s. So a reader of the input
# that asks for 10 ms (tone_listener.py) stays connected while the server runs. It exports PULSE_SERVER,
# which Wine's winepulse driver follows, so that waveIn records the tone; and CV_TEST_TONE_HZ, which tells the tests what they must hear.
# While the file named by CV_TONE_KEYING exists, tone_keyer.py mutes the tone for a moment at every whole
# second of the wall clock and logs each mute into the file named by CV_TONE_MUTES: a recording test
# compares those silences in its file with the moments of its picture. The reader logs where each mute
# really begins in the source's sound, by its sample count, into the file named by CV_TONE_HEARD: a check
# of the keyer's log, whose moments are those the server reported the mute, not where its sink put it.
# stop_audio_test_source stops exactly that server, the keyer and the reader, by their process ids.
CV_PULSE_PID=
CV_KEYER_PID=
CV_READER_PID=
CV_TEST_TONE_HZ=1000

start_audio_test_source() {
    local dir=$1 tries
    if ! command -v pulseaudio >/dev/null; then
        echo "no pulseaudio: recordings with sound get silence (scripts/setup.sh installs it)" >&2
        return 1
    fi
    mkdir -p "$dir/home" "$dir/runtime"
    chmod 700 "$dir/runtime"
    # No configuration file (-n), only the modules named here; anonymous clients on a private socket, so
    # no cookie is shared with a desktop server. As root PulseAudio warns but runs, which is what CI needs.
    HOME=$dir/home XDG_CONFIG_HOME=$dir/home XDG_RUNTIME_DIR=$dir/runtime PULSE_RUNTIME_PATH=$dir/runtime \
        PULSE_STATE_PATH=$dir/home pulseaudio -n --daemonize=no --use-pid-file=no --exit-idle-time=-1 \
        --disallow-exit --realtime=no --high-priority=no --log-target=stderr --log-level=error \
        -L "module-native-protocol-unix auth-anonymous=1 socket=$dir/runtime/native" \
        -L "module-null-sink sink_name=cv_speakers" \
        -L "module-null-sink sink_name=cv_tone rate=44100" \
        -L "module-sine sink=cv_tone frequency=$CV_TEST_TONE_HZ" \
        >"$dir/pulseaudio.log" 2>&1 &
    CV_PULSE_PID=$!
    for tries in $(seq 300); do  # half a minute at most: slow on a busy machine
        if PULSE_SERVER=unix:$dir/runtime/native pactl set-default-source cv_tone.monitor >/dev/null 2>&1 &&
            PULSE_SERVER=unix:$dir/runtime/native pactl set-default-sink cv_speakers >/dev/null 2>&1; then
            export PULSE_SERVER=unix:$dir/runtime/native CV_TEST_TONE_HZ
            export CV_TONE_KEYING=$dir/keying CV_TONE_MUTES=$dir/mutes.log CV_TONE_HEARD=$dir/heard.log
            : >"$CV_TONE_MUTES"
            : >"$CV_TONE_HEARD"
            python3 "$(dirname "${BASH_SOURCE[0]}")/tone_keyer.py" cv_tone "$CV_TONE_KEYING" "$CV_TONE_MUTES" \
                >>"$dir/pulseaudio.log" 2>&1 &
            CV_KEYER_PID=$!
            PULSE_SERVER=unix:$dir/runtime/native python3 "$(dirname "${BASH_SOURCE[0]}")/tone_listener.py" \
                cv_tone.monitor "$CV_TONE_HEARD" 2>>"$dir/pulseaudio.log" &
            CV_READER_PID=$!
            return 0
        fi
        kill -0 "$CV_PULSE_PID" 2>/dev/null || break
        sleep 0.1
    done
    echo "could not start PulseAudio:" >&2
    cat "$dir/pulseaudio.log" >&2
    stop_audio_test_source
    return 1
}

stop_audio_test_source() {
    if [ -n "$CV_READER_PID" ]; then
        kill "$CV_READER_PID" 2>/dev/null || true
        wait "$CV_READER_PID" 2>/dev/null || true
        CV_READER_PID=
    fi
    if [ -n "$CV_KEYER_PID" ]; then
        kill "$CV_KEYER_PID" 2>/dev/null || true
        wait "$CV_KEYER_PID" 2>/dev/null || true
        CV_KEYER_PID=
    fi
    if [ -n "$CV_PULSE_PID" ]; then
        kill "$CV_PULSE_PID" 2>/dev/null || true
        wait "$CV_PULSE_PID" 2>/dev/null || true
        CV_PULSE_PID=
    fi
}
