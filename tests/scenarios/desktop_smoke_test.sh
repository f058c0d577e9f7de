#!/usr/bin/env bash
# The window demonstration on the desktop backend: SDL on a private Xvfb server, driven by
# xdotool and checked through ImageMagick screenshots. File, New Child by mouse makes a second
# child; a drag in it leaves a black mark; Alt+W opens the Window menu by keyboard; Help, About
# opens the About box and Enter closes it; Ctrl+C puts a picture on the X clipboard that xclip
# reads as a PNG, and a PNG that xclip puts there pastes with Ctrl+V into a new child; File, Exit
# ends the program with exit code 0.
#   desktop_smoke_test.sh <path of dravelin-windows-demo>
# Exits 77 (skipped) only where Xvfb cannot start; without xclip the clipboard part is left out.
# Every wait has a time-out.
set -u

demo=${1:?usage: desktop_smoke_test.sh <dravelin-windows-demo>}
work=$(mktemp -d "${TMPDIR:-/tmp}/dravelin-smoke-XXXXXX")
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
        cp "$work/shot.png" "${TMPDIR:-/tmp}/dravelin-smoke-failure.png"
        echo "the last screenshot: ${TMPDIR:-/tmp}/dravelin-smoke-failure.png" >&2
    fi
    [ -s "$work/demo.log" ] && sed 's/^/  program: /' "$work/demo.log" >&2
    exit 1
}
skip() {
    echo "desktop smoke test skipped: $*"
    exit 77
}

command -v Xvfb >/dev/null 2>&1 || skip "Xvfb is not installed"
for tool in xdotool import convert timeout; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed"
done
[ -x "$demo" ] || fail "no program at $demo"

# Xvfb takes a free display and writes its number once it accepts connections.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ "$(wc -l <"$work/display")" -ge 1 ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
done
[ "$(wc -l <"$work/display")" -ge 1 ] || skip "Xvfb cannot start: $(tail -n 1 "$work/xvfb.log")"
export DISPLAY=":$(head -n 1 "$work/display")"

mkdir "$work/home"
env -u DRAVELIN_DISPLAY DRAVELIN_BACKEND=sdl DRAVELIN_HOME="$work/home" timeout -k 3 120 "$demo" >"$work/demo.log" 2>&1 &
demo_pid=$!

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
navy='#000080' white='#FFFFFF' black='#000000' red='#FF0000' blue='#0000FF' olive='#808000' teal='#008080'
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
about_shows() { timeout 5 xdotool search --name "About Window Demo" >/dev/null 2>&1; }
about_gone() { ! about_shows; }
# The PNG on the X clipboard: out.png, checked to be the size of a copied picture.
copied_png() {
    timeout 5 xclip -selection clipboard -t image/png -o >"$work/out.png" 2>/dev/null &&
        [ "$(identify -format '%wx%h' "$work/out.png" 2>/dev/null)" = 160x120 ]
}
clipboard_holds_in_png() {
    timeout 5 xclip -selection clipboard -t image/png -o >"$work/back.png" 2>/dev/null && cmp -s "$work/in.png" "$work/back.png"
}

# The frame fills the screen: its caption and Child 1's are active.
wait_for "the frame and its first child" "200,12=$navy" "300,55=$navy"

# File, New Child by mouse: the popup shows, then Child 2 comes cascaded, its caption active.
act mousemove 24 33 click 1
wait_for "the File menu" "100,52=$white"
act mousemove 87 52 click 1
wait_for "Child 2" "300,79=$navy" "500,79=$navy" "710,79=$navy"

# A drag in Child 2 (client area from 32,91) leaves its band as a black mark.
act mousemove 92 141 mousedown 1 sleep 0.2 mousemove 160 190 sleep 0.2 mousemove 232 241 sleep 0.2 mouseup 1
wait_for "the mark of the drag" "132,141=$black" "132,241=$black" "92,200=$black" "132,144!$black"

# Alt+W by keyboard opens the Window menu and keeps it open; Esc closes it again.
act key alt+w
wait_for "the Window menu by keyboard" "230,110=$white"
sleep 0.5
wait_for "the Window menu staying open" "230,110=$white"
act key Escape
act key Escape
wait_for "the Window menu closing" "230,110!$white"

# Help, About by mouse: the About box comes (a window of its own with its icon), Enter closes it.
act mousemove 250 33 click 1
wait_for "the Help menu" "320,112=$white"
act mousemove 270 118 click 1
retry about_shows || fail "no window named About Window Demo"
wait_for "the About box and its icon" "82,108=$red" "300,110=$white"
act key Return
retry about_gone || fail "Enter did not close the About box"
wait_for "the About box closing" "82,108!$red"

# Ctrl+C copies 160 x 120 of Child 2's pattern (a blue tile at its origin) to the X clipboard;
# a PNG that xclip owns, olive above teal, pastes with Ctrl+V into Child 3 (client area from 56,115).
if command -v xclip >/dev/null 2>&1; then
    act key ctrl+c
    retry copied_png || fail "xclip did not read a 160x120 PNG from the clipboard"
    corner=$(convert "$work/out.png" -crop 1x1+5+5 +repage -depth 8 txt:- | grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1)
    [ "${corner^^}" = "$blue" ] || fail "the copied picture starts with $corner, not Child 2's blue tile"
    convert -size 120x30 "xc:$olive" -size 120x30 "xc:$teal" -append "$work/in.png" || fail "convert cannot make a PNG"
    xclip -quiet -selection clipboard -t image/png -i "$work/in.png" >/dev/null 2>&1 &
    xclip_pid=$!
    retry clipboard_holds_in_png || fail "xclip did not take the clipboard"
    act key ctrl+v
    wait_for "the pasted picture in Child 3" "166,125=$olive" "116,165=$teal" "186,145=$white" "116,180=$white" "300,103=$navy"
else
    echo "desktop smoke test: xclip is not installed, the clipboard part is left out"
fi

# File, Exit by mouse ends the program.
act mousemove 24 33 click 1
wait_for "the File menu again" "100,52=$white"
act mousemove 87 99 click 1
for _ in $(seq 100); do
    kill -0 "$demo_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$demo_pid" 2>/dev/null && fail "File, Exit did not end the program"
wait "$demo_pid"
code=$?
demo_pid=""
[ "$code" = 0 ] || fail "the program ended with code $code"
echo "desktop smoke test passed on $DISPLAY"
