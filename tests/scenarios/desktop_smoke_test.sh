#!/usr/bin/env bash
# The window demonstration on the desktop backend: SDL on a private Xvfb server, driven by
# xdotool and checked through ImageMagick screenshots. File, New Child by mouse makes a second
# child; a drag in it leaves a black mark; Alt+W opens the Window menu by keyboard; Help, About
# opens the About box and Enter closes it; Ctrl+C puts a picture on the X clipboard that xclip
# reads as a PNG, and a PNG that xclip puts there pastes with Ctrl+V into a new child; File, Exit
# ends the program with exit code 0.
# With a window manager (openbox, twm) positions are taken from where the X server has the frame
# and the About box.
#   desktop_smoke_test.sh <path of dravelin-windows-demo> [openbox|twm]
# Exits 77 (skipped) only where Xvfb or the window manager cannot start; without xclip the
# clipboard part is left out. Every wait has a time-out.
set -u

demo=${1:?usage: desktop_smoke_test.sh <dravelin-windows-demo> [openbox|twm]}
program=$demo
window_manager=${2:-}
. "$(dirname "$0")/desktop_session.sh"
start_xvfb
start_program

navy='#000080' white='#FFFFFF' black='#000000' red='#FF0000' blue='#0000FF' olive='#808000' teal='#008080'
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

# The frame fills the screen (what the window manager leaves of it): its caption and Child 1's
# are active.
origin_of "^Window Demo$"
wait_for "the frame and its first child" "200,12=$navy" "300,55=$navy"

# File, New Child by mouse: the popup shows, then Child 2 comes cascaded, its caption active.
act mousemove $(at 24 33) click 1
wait_for "the File menu" "100,52=$white"
act mousemove $(at 87 52) click 1
wait_for "Child 2" "300,79=$navy" "500,79=$navy" "710,79=$navy"

# A drag in Child 2 (client area from 32,91) leaves its band as a black mark.
act mousemove $(at 92 141) mousedown 1 sleep 0.2 mousemove $(at 160 190) sleep 0.2 mousemove $(at 232 241) sleep 0.2 mouseup 1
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
act mousemove $(at 250 33) click 1
wait_for "the Help menu" "320,112=$white"
act mousemove $(at 270 118) click 1
retry about_shows || fail "no window named About Window Demo"
origin_of "^About Window Demo$"
wait_for "the About box and its icon" "22,41=$red" "240,43=$white"
keep_shot about
act key Return
retry about_gone || fail "Enter did not close the About box"
wait_for "the About box closing" "22,41!$red"
origin_of "^Window Demo$"

# Ctrl+C copies 160 x 120 of Child 2's pattern (a blue tile at its origin) to the X clipboard;
# a PNG that xclip owns, olive above teal, pastes with Ctrl+V into Child 3 (client area from 56,115).
if command -v xclip >/dev/null 2>&1; then
    act key ctrl+c
    retry copied_png || fail "xclip did not read a 160x120 PNG from the clipboard"
    corner=$(colour_of "$work/out.png" 5 5)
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
act mousemove $(at 24 33) click 1
wait_for "the File menu again" "100,52=$white"
act mousemove $(at 87 99) click 1
wait_exit "File, Exit"
[ "$code" = 0 ] || fail "the program ended with code $code"
echo "desktop smoke test passed on $DISPLAY"
