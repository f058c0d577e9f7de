# Shared by the desktop smoke tests (sourced): a private Xvfb server, the program started on the
# SDL backend, screenshots through ImageMagick and input through xdotool. Every wait has a
# time-out. The sourcing script sets `program` (its path) and calls start_xvfb, then
# start_program with the program's arguments.
#   fail MESSAGE      ends the test (exit 1), keeping the last screenshot in the build tree
#                     (screenshots/<test>/failure.png beside the test programs)
#   skip MESSAGE      ends the test as skipped (exit 77)
#   shot / pixel X Y / wait_for WHAT CONDITION... / act XDOTOOL-ARGS... / retry COMMAND...
work=$(mktemp -d -t dravelin-smoke-XXXXXX)
xvfb_pid=""
demo_pid=""
xclip_pid=""

cleanup() {
    [ -n "$xclip_pid" ] && kill "$xclip_pid" 2>/dev/null
    [ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' TERM INT

fail() {
    echo "desktop smoke test: $*" >&2
    if [ -f "$work/shot.png" ]; then
        local shots
        shots="$PWD/screenshots/$(basename "$0" .sh)"
        mkdir -p "$shots" && cp "$work/shot.png" "$shots/failure.png" &&
            echo "the last screenshot: $shots/failure.png" >&2
    fi
    [ -s "$work/demo.log" ] && sed 's/^/  program: /' "$work/demo.log" >&2
    exit 1
}
skip() {
    echo "desktop smoke test skipped: $*"
    exit 77
}

# Xvfb takes a free display and writes its number once it accepts connections.
start_xvfb() {
    command -v Xvfb >/dev/null 2>&1 || skip "Xvfb is not installed"
    for tool in xdotool import convert timeout; do
        command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed"
    done
    [ -x "$program" ] || fail "no program at $program"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ "$(wc -l <"$work/display")" -ge 1 ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    [ "$(wc -l <"$work/display")" -ge 1 ] || skip "Xvfb cannot start: $(tail -n 1 "$work/xvfb.log")"
    export DISPLAY=":$(head -n 1 "$work/display")"
}

# The program in its default (truecolor) mode with a fresh home ($work/home), its output in demo.log.
start_program() {
    mkdir -p "$work/home"
    env -u DRAVELIN_DISPLAY DRAVELIN_BACKEND=sdl DRAVELIN_HOME="$work/home" timeout -k 3 120 "$program" "$@" \
        >"$work/demo.log" 2>&1 &
    demo_pid=$!
}

shot() { timeout 20 import -display "$DISPLAY" -window root "$work/shot.png" 2>/dev/null; }
pixel() {
    convert "$work/shot.png" -crop "1x1+$1+$2" +repage -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1
}
# Waits until the screen shows every condition: "x,y=#RRGGBB" (that colour) or "x,y!#RRGGBB"
# (any other colour).
wait_for() {
    local what=$1
    shift
    for _ in $(seq 60); do
        kill -0 "$demo_pid" 2>/dev/null || fail "the program ended while waiting for $what"
        if shot; then
            local ok=1 condition at colour actual
            for condition in "$@"; do
                at=${condition%[=!]*}
                colour=${condition#*[=!]}
                actual=$(pixel "${at%,*}" "${at#*,}")
                case "$condition" in
                *=*) [ "${actual^^}" = "${colour^^}" ] || ok=0 ;;
                *) [ -n "$actual" ] && [ "${actual^^}" != "${colour^^}" ] || ok=0 ;;
                esac
            done
            [ "$ok" = 1 ] && return 0
        fi
        sleep 0.25
    done
    fail "$what did not show (wanted $*)"
}
act() { timeout 20 xdotool "$@" || fail "xdotool $* failed"; }
# Retries a command until it succeeds, for about six seconds.
retry() {
    for _ in $(seq 24); do
        kill -0 "$demo_pid" 2>/dev/null || fail "the program ended while waiting for: $*"
        "$@" && return 0
        sleep 0.25
    done
    return 1
}
# Waits up to ten seconds for the program to end; its exit code in $code.
wait_exit() {
    for _ in $(seq 100); do
        kill -0 "$demo_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$demo_pid" 2>/dev/null && fail "$1 did not end the program"
    wait "$demo_pid"
    code=$?
    demo_pid=""
}
