#!/usr/bin/env bash
# Pin-up windows and the about box on the desktop backend: SDL on a private Xvfb server, driven
# by xdotool. A first start shows the about box, which reveals its title picture and then closes
# with Enter; the picture given on the command line opens. Window, Pin Up by keyboard puts the
# view into a window of the desktop of its own, owned by the frame (transient for it) with the
# program's icon; it is dragged by its caption, moved by the desktop beside the frame, where the
# picture shows; Alt+W, P typed in it pins it back into the frame, maximised as it was.
#   desktop_pinup_test.sh <path of dravelin> [openbox|twm]
# Exits 77 (skipped) only where Xvfb or the window manager cannot start. Every wait has a time-out.
set -u

program=${1:?usage: desktop_pinup_test.sh <dravelin> [openbox|twm]}
window_manager=${2:-}
. "$(dirname "$0")/desktop_session.sh"
start_xvfb
command -v xprop >/dev/null 2>&1 || fail "xprop is not installed"

red='#FF0000' blue='#0000FF' navy='#000080' grey='#C0C0C0'
convert -size 32x48 "xc:$red" -size 32x48 "xc:$blue" +append "BMP3:$work/pic.bmp" || fail "convert cannot write a BMP"
mkdir -p "$work/home"
printf '[Dravelin 1.1]\nZoomed=0\n' >"$work/home/win.ini"  # a first start: ShowMovie is on
start_program "$work/pic.bmp"

# The about box comes before the frame; the reveal takes 50 + 65 x 10 ms, after which the title
# picture (15 pixels into the client area, which starts at 4,21) shows its blue letters on grey.
origin_of "^About Dravelin$"
act mousemove $(at 200 200)
sleep 1.5
wait_for "the revealed title picture" "21,38=$grey" "44,56=$blue"
keep_shot about
act key Return
box_gone() { ! timeout 5 xdotool search --onlyvisible --name "^About Dravelin$" >/dev/null 2>&1; }
retry box_gone || fail "Enter did not close the about box after its reveal"

origin_of "^Dravelin"
frame_id=$(window_id "^Dravelin")
act mousemove $(at 400 300)
wait_for "the picture in its view" "62,77=$red" "110,77=$blue"

act key alt+w
sleep 0.3
act key p
pinned() { timeout 5 xdotool search --onlyvisible --name "^pic.bmp$" >/dev/null 2>&1; }
retry pinned || fail "Window, Pin Up showed no window of the view's own"
pin_id=$(timeout 5 xdotool search --onlyvisible --name "^pic.bmp$" | head -n 1)
transient=$(xprop -id "$pin_id" WM_TRANSIENT_FOR)
frame_hex=$(printf '0x%x' "$frame_id")
case "$transient" in
*"$frame_hex"*) ;;
*) fail "the pin-up window is not transient for the frame: $transient" ;;
esac
xprop -id "$pin_id" _NET_WM_ICON | grep -q "Icon (" || fail "the pin-up window carries no icon"

# Dragged by its own caption 40 pixels down, then moved by the desktop beside the frame.
origin_of "^pic.bmp$"
act mousemove $(at 120 8) mousedown 1
for step in 1 2 3 4; do act mousemove $(at 120 $((8 + step * 10))); done
act mouseup 1
dragged_y=$((oy + 40))
moved_down() { origin_of "^pic.bmp$"; [ "$oy" -ge "$dragged_y" ]; }
retry moved_down || fail "the pin-up window did not follow its caption (at $ox,$oy, wanted y $dragged_y or below)"
act windowmove "$pin_id" 790 200
beside() { origin_of "^pic.bmp$"; [ "$ox" -ge 780 ]; }
retry beside || fail "the desktop did not move the pin-up window beside the frame"
act mousemove $(at 100 100)
wait_for "the picture beside the frame" "20,40=$red" "50,40=$blue"
keep_shot pinned

# Alt+W, P in the pin-up window: the frame's Window menu, Pin Up. The view is back in the frame,
# maximised as it was when it went.
act key alt+w
sleep 0.3
act key p
unpinned() { ! pinned; }
retry unpinned || fail "Alt+W, P in the pin-up window did not pin the view back"
origin_of "^Dravelin - \[pic.bmp\]$"
act mousemove $(at 400 300)
wait_for "the picture back in the frame" "62,77=$red" "110,77=$blue"
keep_shot unpinned

act key alt+F4
wait_exit "Alt+F4"
[ "$code" = 0 ] || fail "the program ended with code $code"
echo "desktop pin-up test passed on $DISPLAY${window_manager:+ under $window_manager}"
