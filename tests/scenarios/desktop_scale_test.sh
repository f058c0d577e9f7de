#!/usr/bin/env bash
# Dravelin at twice the size on the desktop backend (SDL on a private 2048 x 1536 Xvfb, driven by
# xdotool and checked through ImageMagick): asked for with DRAVELIN_SCALE=2 ("setting"), or
# chosen by the program on a screen of 192 dpi ("dpi"). The program sees a screen of 1024 x 768
# and lays itself out as on one: the frame takes its usual 768 x 576, which are 1536 x 1152 on the
# X server; every picture pixel is a square of four; clicks at twice the program's positions open
# the File menu and the Open dialog where they are drawn; the desktop moves the frame, and the
# settings keep its place in the program's pixels. Screenshots are kept to look at.
#   desktop_scale_test.sh <path of dravelin> setting|dpi [twm]
# Exits 77 (skipped) only where Xvfb or the window manager cannot start. Every wait has a time-out.
set -u

program=${1:?usage: desktop_scale_test.sh <dravelin> setting|dpi [twm]}
how=${2:?usage: desktop_scale_test.sh <dravelin> setting|dpi [twm]}
window_manager=${3:-}
xvfb_screen=2048x1536x24
scale=2
shots_variant=$how
case "$how" in
setting) scale_setting=2 ;;
dpi) xvfb_options="-dpi 192" ;;
*) echo "desktop_scale_test.sh: $how is not setting or dpi" >&2; exit 2 ;;
esac
. "$(dirname "$0")/desktop_session.sh"
start_xvfb

red='#FF0000' blue='#0000FF' navy='#000080'
convert -size 32x48 "xc:$red" -size 32x48 "xc:$blue" +append "BMP3:$work/pic.bmp" || fail "convert cannot write a BMP"
start_program "$work/pic.bmp"

# The frame takes the platform's first place on a 1024 x 768 screen (or where the window
# manager put it), twice as large on the X server, with the picture's view maximised: the
# picture's first pixel is at 59,74 of the frame.
origin_of "^Dravelin"
first_place="$ox,$oy"
act mousemove $(at 400 300)  # twm gives the keyboard to the window under the pointer
wait_for "the picture in its view" "300,12=$navy" "62,77=$red" "110,77=$blue" "200,200!$red"
frame=$(window_id "^Dravelin")
size=$(xwininfo -id "$frame" | awk '/Width:|Height:/ {printf "%s ", $2}')
[ "$size" = "1536 1152 " ] || fail "the frame is $size on the X server, not 1536 1152"
# The picture's edge at native pixels: its first pixel covers 118..119 x 148..149, the
# border before it is not red.
native_pixel() { local c; c=$(pixel $((ox + ${1%,*})) $((oy + ${1#*,}))); echo "${c^^}"; }
for at in 118,148 119,149; do
    [ "$(native_pixel $at)" = "$red" ] || fail "native pixel $at of the frame is not red"
done
for at in 117,148 118,147; do
    [ "$(native_pixel $at)" != "$red" ] || fail "native pixel $at of the frame is red"
done
keep_shot frame

# Clicks at twice the program's positions: the File menu opens under its title, and its Open
# File item opens the Open dialog, itself twice its size; its Cancel button closes it.
open_dialog_by_mouse "^Dravelin"

# The desktop moves the frame to an odd place: the program hears where it is in its own pixels
# and keeps that place in its settings when it ends.
act windowmove "$frame" 201 101
moved() { origin_of "^Dravelin"; [ "$ox,$oy" != "$first_place" ]; }
retry moved || fail "the frame did not move"
wait_for "the frame where it was moved" "300,12=$navy" "62,77=$red"
act mousemove $(at 400 300)
act key alt+F4
wait_exit "Alt+F4"
[ "$code" = 0 ] || fail "the program ended with code $code"
left=$((ox / 2)) top=$((oy / 2))
grep -qx "Window=$left,$top,$((left + 768)),$((top + 576))" "$work/home/win.ini" ||
    fail "the settings keep the frame's place as $(grep '^Window=' "$work/home/win.ini"), not at $left,$top in the program's pixels"
echo "desktop scale test ($how) passed on $DISPLAY"
