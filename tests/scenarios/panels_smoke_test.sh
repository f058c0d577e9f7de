#!/usr/bin/env bash
# The panels on the desktop backend: SDL on a private Xvfb server, driven by xdotool. A white
# BMP opens from the command line; a click on the mode panel chooses Box, a click on red chooses
# the left mouse button's colour and a right click on yellow the right one's; the pointer draws
# a box, Enter accepts it and Ctrl+S saves; ImageMagick finds the red outline and the yellow
# inside in the file.
#   panels_smoke_test.sh <path of dravelin>
# Exits 77 (skipped) only where Xvfb cannot start. Every wait has a time-out.
set -u

program=${1:?usage: panels_smoke_test.sh <dravelin>}
. "$(dirname "$0")/desktop_session.sh"
start_xvfb

white='#FFFFFF' red='#FF0000' yellow='#FFFF00' pressed='#404040'
convert -size 64x48 "xc:$white" "BMP3:$work/pic.bmp" || fail "convert cannot write a BMP"
start_program "$work/pic.bmp"

# The frame's client area starts at 4,43 of its window: a panel's client point (x, y) at its
# place in the frame is client (px + x, py + y); the picture's pixels are where px says.
origin_of "^Dravelin"
panel() { at $((4 + $1 + $3)) $((43 + $2 + $4)); }
act mousemove $(at 400 300)
wait_for "the picture in its view" "62,77=$white" "200,200!$white"

# Box is the seventh of the mode panel's buttons (the panel at 77,2 of the frame's client area).
act mousemove $(panel 77 2 $((24 * 6 + 12)) 12)
act click 1
wait_for "Box pressed, Outline raised" "$((4 + 77 + 24 * 6 + 3)),$((43 + 2 + 3))=$pressed" "$((4 + 77 + 3)),$((43 + 2 + 3))=$white"

# Red and yellow are in the solid colours' right column (the panel at 2,30), rows 1 and 3.
act mousemove $(panel 2 30 37 37)
act click 1
act mousemove $(panel 2 30 37 85)
act click 3
wait_for "red and yellow chosen" "$((4 + 2 + 27)),$((43 + 30 + 27))=$pressed" "$((4 + 2 + 27)),$((43 + 30 + 75))=$pressed"

drag_pixels 10 8 40 30
wait_for "the box on the screen" "69,82=$red" "99,104=$red" "84,93=$yellow" "120,100=$white"

act key Return
act key ctrl+s
colour_at() { colour_of "$work/pic.bmp" "${1%,*}" "${1#*,}"; }
saved() { c=$(colour_at 40,30); [ "${c^^}" = "$red" ]; }
retry saved || fail "Ctrl+S did not write the box"
for check in 10,8=$red 40,30=$red 25,8=$red 10,20=$red 25,20=$yellow 15,12=$yellow 9,8=$white 50,40=$white; do
    c=$(colour_at "${check%=*}")
    [ "${c^^}" = "${check#*=}" ] || fail "the file holds $c at ${check%=*}, not ${check#*=}"
done
keep_shot panels

act key alt+F4
wait_exit "Alt+F4"
[ "$code" = 0 ] || fail "the program ended with code $code"
echo "panels smoke test passed on $DISPLAY"
