#!/usr/bin/env bash
# Pictures through the desktop's clipboard: SDL on a private Xvfb server, driven by xdotool, the
# clipboard filled and read by xclip. A red PNG that xclip owns pastes with Shift+Insert over the
# middle of a white picture, Enter and Ctrl+S keep it (ImageMagick finds it in the file); a
# selection around it copied with Ctrl+Insert comes back from xclip as a PNG of its pixels.
#   clipboard_smoke_test.sh <path of dravelin>
# Exits 77 (skipped) where Xvfb cannot start or xclip is not installed. Every wait has a time-out.
set -u

program=${1:?usage: clipboard_smoke_test.sh <dravelin>}
. "$(dirname "$0")/desktop_session.sh"
command -v xclip >/dev/null 2>&1 || skip "xclip is not installed"
start_xvfb

white='#FFFFFF' red='#FF0000'
convert -size 64x48 "xc:$white" "BMP3:$work/pic.bmp" || fail "convert cannot write a BMP"
convert -size 8x6 "xc:$red" "PNG24:$work/red.png" || fail "convert cannot write a PNG"
xclip -selection clipboard -t image/png -i "$work/red.png" &
xclip_pid=$!
start_program "$work/pic.bmp"

# The frame takes the platform's first place with the picture's view maximised (px). The whole
# picture shows: the paste's corner is (32 - 4, 24 - 3).
origin_of "^Dravelin"
act mousemove $(at 400 300)
wait_for "the picture in its view" "62,77=$white" "200,200!$white"

act key shift+Insert
# The dotted frame runs over its edge pixels: the inner ones are looked at.
wait_for "the pasted picture" "88,96=$red" "93,99=$red" "86,96=$white" "95,96=$white" "88,94=$white" "88,101=$white"
act key Return
act key ctrl+s
colour_at() { colour_of "$work/pic.bmp" "$1" "$2"; }
saved() { [ "$(colour_at 28 21)" = "$red" ]; }
retry saved || fail "Ctrl+S did not write the pasted picture"
[ "$(colour_at 35 26)" = "$red" ] || fail "the file holds $(colour_at 35 26) at 35,26, not red"
[ "$(colour_at 27 21)" = "$white" ] || fail "the file holds $(colour_at 27 21) at 27,21, not white"
keep_shot pasted

# A selection from (26, 19) to (37, 28): 12 x 10 pixels, the red ones from (2, 2).
act mousemove $(px 26 19)
act mousedown 1
act mousemove $(px 31 23)
act mousemove $(px 37 28)
act mouseup 1
act key ctrl+Insert
copied() {
    timeout 5 xclip -selection clipboard -t image/png -o >"$work/out.png" 2>/dev/null &&
        [ "$(identify -format '%wx%h' "$work/out.png" 2>/dev/null)" = "12x10" ]
}
retry copied || fail "xclip did not read the 12 x 10 selection from the clipboard"
out_at() { colour_of "$work/out.png" "$1" "$2"; }
[ "$(out_at 2 2)" = "$red" ] || fail "the copy holds $(out_at 2 2) at 2,2, not red"
[ "$(out_at 9 7)" = "$red" ] || fail "the copy holds $(out_at 9 7) at 9,7, not red"
[ "$(out_at 1 2)" = "$white" ] || fail "the copy holds $(out_at 1 2) at 1,2, not white"

act key Escape
act key alt+F4
wait_exit "Alt+F4"
[ "$code" = 0 ] || fail "the program ended with code $code"
echo "clipboard smoke test passed on $DISPLAY"
