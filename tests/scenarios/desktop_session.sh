# Shared by the desktop smoke tests (sourced): a private Xvfb server, the program started on the
# SDL backend, screenshots through ImageMagick and input through xdotool. Every wait has a
# time-out. The sourcing script sets `program` (its path) and `window_manager` (openbox, twm or
# empty for none), calls start_xvfb, then start_program with the program's arguments. It may
# set `xvfb_screen` (1024x768x24 unless set), `xvfb_options` (more of Xvfb's options),
# `scale_setting` (DRAVELIN_SCALE for the program; unset unless given) and `scale` (the factor
# the program is shown at, 1 unless set).
# Positions in wait_for and `at` are in the program's pixels, relative to an origin, (0,0) at
# first: origin_of puts it at the top left of a window's own area on the screen, as the X server
# has it, whatever frame a window manager drew around it; a position is `scale` times as far
# from it on the screen.
#   fail MESSAGE      ends the test (exit 1), keeping the last screenshot in the build tree
#                     (screenshots/<test>[-<shots_variant>][-<window manager>]/failure.png beside
#                     the test programs)
#   skip MESSAGE      ends the test as skipped (exit 77)
#   keep_shot NAME    keeps the last screenshot there as NAME.png, to look at
#   shot / pixel X Y / wait_for WHAT CONDITION... / act XDOTOOL-ARGS... / retry COMMAND...
#   origin_of TITLE-REGEX / at X Y (prints the screen position) / frame_window (its X window id)
#   open_dialog_by_mouse FRAME-TITLE-REGEX  File, Open File by mouse, then Cancel
work=$(mktemp -d -t dravelin-smoke-XXXXXX)
xvfb_pid=""
demo_pid=""
xclip_pid=""
wm_pid=""
ox=0 oy=0
window_manager=${window_manager:-}
xvfb_screen=${xvfb_screen:-1024x768x24}
xvfb_options=${xvfb_options:-}
scale_setting=${scale_setting:-}
scale=${scale:-1}

cleanup() {
    [ -n "$xclip_pid" ] && kill "$xclip_pid" 2>/dev/null
    [ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' TERM INT

shots_folder() { echo "$PWD/screenshots/$(basename "$0" .sh)${shots_variant:+-$shots_variant}${window_manager:+-$window_manager}"; }
keep_shot() {
    local shots
    shots=$(shots_folder)
    [ -f "$work/shot.png" ] && mkdir -p "$shots" && cp "$work/shot.png" "$shots/$1.png"
}
fail() {
    echo "desktop smoke test${window_manager:+ under $window_manager}: $*" >&2
    if [ -f "$work/shot.png" ]; then
        keep_shot failure && echo "the last screenshot: $(shots_folder)/failure.png" >&2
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
    # $xvfb_options unquoted: one option a word
    Xvfb -displayfd 3 -screen 0 "$xvfb_screen" -nolisten tcp $xvfb_options 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ "$(wc -l <"$work/display")" -ge 1 ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    [ "$(wc -l <"$work/display")" -ge 1 ] || skip "Xvfb cannot start: $(tail -n 1 "$work/xvfb.log")"
    export DISPLAY=":$(head -n 1 "$work/display")"
    [ -n "$window_manager" ] && start_window_manager
}

start_window_manager() {
    command -v "$window_manager" >/dev/null 2>&1 || skip "$window_manager is not installed"
    command -v xwininfo >/dev/null 2>&1 || fail "xwininfo is not installed"
    "$window_manager" >"$work/wm.log" 2>&1 &
    wm_pid=$!
    # Running once it has made a window of its own (twm its icon manager, openbox its check
    # window).
    for _ in $(seq 50); do
        [ "$(xwininfo -root -children 2>/dev/null | grep -c '^ *0x')" -ge 1 ] && return 0
        kill -0 "$wm_pid" 2>/dev/null || fail "$window_manager ended: $(tail -n 1 "$work/wm.log")"
        sleep 0.1
    done
    fail "$window_manager did not start"
}

# The X window of the first window whose title matches (waiting for it), and where its own area
# is on the screen.
window_id() {
    local id=""
    for _ in $(seq 40); do
        id=$(timeout 5 xdotool search --name "$1" 2>/dev/null | head -n 1)
        [ -n "$id" ] && break
        sleep 0.25
    done
    [ -n "$id" ] || fail "no window named $1"
    echo "$id"
}
origin_of() {
    local id info
    # window_id fails inside its own subshell: without a window, xwininfo -id would wait for a
    # click on one for ever.
    id=$(window_id "$1") || fail "no window named $1"
    info=$(xwininfo -id "$id") || fail "xwininfo cannot see the window named $1"
    ox=$(echo "$info" | awk '/Absolute upper-left X/ {print $4}')
    oy=$(echo "$info" | awk '/Absolute upper-left Y/ {print $4}')
}
at() { echo "$((ox + $1 * scale)) $((oy + $2 * scale))"; }

# The program in its default (truecolor) mode with a fresh home ($work/home), its output in demo.log.
# The home's settings switch the about box at start-up off, unless the test wrote its own.
start_program() {
    mkdir -p "$work/home"
    [ -e "$work/home/win.ini" ] || printf '[Dravelin 1.1]\nShowMovie=0\n' >"$work/home/win.ini"
    env -u DRAVELIN_DISPLAY -u DRAVELIN_SCALE ${scale_setting:+DRAVELIN_SCALE=$scale_setting} DRAVELIN_BACKEND=sdl \
        DRAVELIN_HOME="$work/home" timeout -k 3 120 "$program" "$@" >"$work/demo.log" 2>&1 &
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
                actual=$(pixel "$((ox + ${at%,*} * scale))" "$((oy + ${at#*,} * scale))")
                case "$condition" in
                *=*) [ "${actual^^}" = "${colour^^}" ] || ok=0 ;;
                *) [ -n "$actual" ] && [ "${actual^^}" != "${colour^^}" ] || ok=0 ;;
                esac
            done
            [ "$ok" = 1 ] && return 0
        fi
        sleep 0.25
    done
    fail "$what did not show (wanted $* from $ox,$oy)"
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

# From Dravelin's frame at the origin: a click on the menu bar opens the File menu under its
# title, a click on Open File opens its dialog, and its Cancel button closes it; the screenshots
# are kept as menu and dialog. The origin is the frame's again after.
open_dialog_by_mouse() {
    local frame_title=$1
    act mousemove $(at 43 32) click 1
    wait_for "the File menu under its title" "30,100=#FFFFFF" "200,100=#FFFFFF"
    keep_shot menu
    act mousemove $(at 80 70) click 1
    origin_of "^Open$"
    wait_for "the Open dialog" "100,10=#000080" "20,36!#000080"
    keep_shot dialog
    act mousemove $(at 352 67) click 1
    open_gone() { ! timeout 5 xdotool search --name "^Open$" >/dev/null 2>&1; }
    retry open_gone || fail "Cancel did not close the Open dialog"
    origin_of "$frame_title"
    wait_for "the File menu closed" "30,100!#FFFFFF"
}
