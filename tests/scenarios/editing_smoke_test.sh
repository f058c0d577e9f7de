#!/usr/bin/env bash
# Drawing on the desktop backend: SDL on a private Xvfb server, driven by xdotool. A white BMP
# opens from the command line; Box is chosen from the Edit menu's Mode list by keyboard; the
# pointer draws a box, Enter accepts it and Ctrl+S saves; ImageMagick finds the box's pixels in
# the file where the pointer drew them.
#   editing_smoke_test.sh <path of dravelin>
# Exits 77 (skipped) only where Xvfb cannot start. Every wait has a time-out.
set -u

program=${1:?usage: editing_smoke_test.sh <dravelin>}
. "$(dirname "$0")/desktop_session.sh"
start_xvfb

white='#FFFFFF' black='#000000'
convert -size 64x48 "xc:$white" "BMP3:$work/pic.bmp" || fail "convert cannot write a BMP"
start_program "$work/pic.bmp"

# The frame takes the platform's first place with the picture's view maximised (px).
origin_of "^Dravelin"
act mousemove $(at 400 300)
wait_for "the picture in its view" "62,77=$white" "200,200!$white"

act key alt+e
sleep 0.3
act key m
sleep 0.3
act key b
sleep 0.3

drag_pixels 10 8 40 30
wait_for "the box on the screen" "69,82=$black" "99,104=$black" "84,82=$black" "84,93=$white" "120,100=$white"

act key Return
act key ctrl+s
saved() { [ "$(colour_of "$work/pic.bmp" 40 30)" = "$black" ]; }
retry saved || fail "Ctrl+S did not write the box"
for at in 10,8 40,30 25,8 10,20 40,15; do
    colour=$(colour_of "$work/pic.bmp" "${at%,*}" "${at#*,}")
    [ "${colour^^}" = "$black" ] || fail "the file holds $colour at $at, not the box's black"
done
for at in 25,20 9,8 41,30 10,31 50,40; do
    colour=$(colour_of "$work/pic.bmp" "${at%,*}" "${at#*,}")
    [ "${colour^^}" = "$white" ] || fail "the file holds $colour at $at, not white"
done
keep_shot box

act key alt+F4
wait_exit "Alt+F4"
[ "$code" = 0 ] || fail "the program ended with code $code"
echo "editing smoke test passed on $DISPLAY"
