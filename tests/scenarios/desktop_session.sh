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
#   colour_of FILE X Y  the colour of a pixel of an image file, as #RRGGBB
#   save_as_by_keyboard File, Save As by keyboard (Alt+F, A), waiting for its dialog
#   px X Y            where picture pixel (X, Y) is on the screen: the frame at the origin, in its
#                     first place, with the picture's view maximised at factor 1 (59 + X, 74 + Y)
#   drag_pixels X0 Y0 X1 Y1  the left button dragged in four steps between two such pixels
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

# Whether a process this script started in the background still runs. Asked of the shell's own
# jobs, not of the process table: the id of one that ended may belong to another test's process
# by now (ids wrap quickly on a busy machine), which kill would end.
running() { [ -n "$1" ] && jobs -pr | grep -qx "$1"; }
stop() { running "$1" && kill "$1" 2>/dev/null; }
cleanup() {
    stop "$xclip_pid"
    stop "$demo_pid"
    stop "$wm_pid"
    stop "$xvfb_pid"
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
    [ -n "${DISPLAY:-}" ] && describe_windows >&2
    exit 1
}
# The X server's windows, for a failure's report: each top-level window, where it is and whether
# it is mapped.
describe_windows() {
    local id
    for id in $(timeout 5 xwininfo -root -children 2>/dev/null | awk '/^ +0x/ {print $1}'); do
        timeout 5 xwininfo -id "$id" 2>/dev/null |
            awk -v id="$id" '/xwininfo: Window id/ {$1=$2=$3=$4=""; name=$0} /-geometry/ {geometry=$2}
                /Map State/ {state=$3} END {print "  window " id name " " geometry " " state}'
    done
}
# Runs a command every quarter second until it succeeds (0) or SECONDS have passed (1). The
# deadlines are generous: under a parallel test run a screenshot alone can take seconds.
poll() {
    local end=$((SECONDS + $1))
    shift
    while :; do
        "$@" && return 0
        [ "$SECONDS" -ge "$end" ] && return 1
        sleep 0.25
    done
}
skip() {
    echo "desktop smoke test skipped: $*"
    exit 77
}

# Xvfb takes a free display and writes its number once it accepts connections. -noreset: an X
# server resets when its last client goes, which drops a connection that is being set up at
# that moment (a program starting while a screenshot ends) and forgets the keyboard mapping and
# the root window's properties set before the program started.
start_xvfb() {
    command -v Xvfb >/dev/null 2>&1 || skip "Xvfb is not installed"
    for tool in xdotool import convert timeout; do
        command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed"
    done
    [ -x "$program" ] || fail "no program at $program"
    # $xvfb_options unquoted: one option a word
    Xvfb -displayfd 3 -screen 0 "$xvfb_screen" -nolisten tcp -noreset $xvfb_options 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    display_written() { [ "$(wc -l <"$work/display")" -ge 1 ] || ! running "$xvfb_pid"; }
    poll 30 display_written
    [ "$(wc -l <"$work/display")" -ge 1 ] || skip "Xvfb cannot start: $(tail -n 1 "$work/xvfb.log")"
    export DISPLAY=":$(head -n 1 "$work/display")"
    timeout 10 xwininfo -root >/dev/null 2>&1 ||
        fail "Xvfb reported $DISPLAY but takes no connection: $(tail -n 1 "$work/xvfb.log")"
    [ -n "$window_manager" ] && start_window_manager
}

start_window_manager() {
    command -v "$window_manager" >/dev/null 2>&1 || skip "$window_manager is not installed"
    command -v xwininfo >/dev/null 2>&1 || fail "xwininfo is not installed"
    "$window_manager" >"$work/wm.log" 2>&1 &
    wm_pid=$!
    # Running once it has made a window of its own (twm its icon manager, openbox its check
    # window).
    wm_window() {
        running "$wm_pid" || fail "$window_manager ended: $(tail -n 1 "$work/wm.log")"
        [ "$(timeout 10 xwininfo -root -children 2>/dev/null | grep -c '^ *0x')" -ge 1 ]
    }
    poll 30 wm_window || fail "$window_manager did not start"
}

# The X window of the first window whose title matches (waiting for it), and where its own area
# is on the screen.
window_id() {
    local id=""
    named() {
        id=$(timeout 5 xdotool search --name "$1" 2>/dev/null | head -n 1)
        [ -n "$id" ]
    }
    poll 30 named "$1" || fail "no window named $1"
    echo "$id"
}
# Where a window is, once it is on the screen and stays put: a window is named before it is
# mapped, and a window manager moves it into its frame only after that.
origin_of() {
    local id place="" before=""
    # window_id fails inside its own subshell: without a window, xwininfo -id would wait for a
    # click on one for ever.
    id=$(window_id "$1") || fail "no window named $1"
    settled() {
        before=$place
        place=$(timeout 5 xwininfo -id "$id" 2>/dev/null |
            awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} /Map State/ {state=$3}
                END {if (state == "IsViewable") print x, y}')
        [ -n "$place" ] && [ "$place" = "$before" ]
    }
    poll 30 settled || fail "the window named $1 is not on the screen (${place:-unmapped})"
    ox=${place% *}
    oy=${place#* }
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
colour_of() {
    convert "$1" -crop "1x1+$2+$3" +repage -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1
}
pixel() { colour_of "$work/shot.png" "$1" "$2"; }
# Waits until the screen shows every condition: "x,y=#RRGGBB" (that colour) or "x,y!#RRGGBB"
# (any other colour).
wait_for() {
    local what=$1
    shift
    shows() {
        running "$demo_pid" || fail "the program ended while waiting for $what"
        shot || return 1
        local condition at colour actual
        for condition in "$@"; do
            at=${condition%[=!]*}
            colour=${condition#*[=!]}
            actual=$(pixel "$((ox + ${at%,*} * scale))" "$((oy + ${at#*,} * scale))")
            case "$condition" in
            *=*) [ "${actual^^}" = "${colour^^}" ] || return 1 ;;
            *) [ -n "$actual" ] && [ "${actual^^}" != "${colour^^}" ] || return 1 ;;
            esac
        done
    }
    poll 30 shows "$@" || fail "$what did not show (wanted $* from $ox,$oy)"
}
act() { timeout 20 xdotool "$@" || fail "xdotool $* failed"; }
# Retries a command until it succeeds, for up to 20 seconds.
retry() {
    still_running_and() {
        running "$demo_pid" || fail "the program ended while waiting for: $*"
        "$@"
    }
    poll 20 still_running_and "$@"
}
# Waits up to 20 seconds for the program to end; its exit code in $code.
wait_exit() {
    ended() { ! running "$demo_pid"; }
    poll 20 ended || fail "$1 did not end the program"
    wait "$demo_pid"
    code=$?
    demo_pid=""
}

px() { at $((59 + $1)) $((74 + $2)); }
drag_pixels() {
    local step
    act mousemove $(px "$1" "$2")
    act mousedown 1
    for step in 1 2 3 4; do
        act mousemove $(px $(($1 + step * ($3 - $1) / 4)) $(($2 + step * ($4 - $2) / 4)))
    done
    act mouseup 1
}

save_as_by_keyboard() {
    save_as_shows() { timeout 5 xdotool search --name "^Save As$" >/dev/null 2>&1; }
    act key alt+f
    sleep 0.3
    act key a
    retry save_as_shows || fail "Alt+F, A did not open the Save As dialog"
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
