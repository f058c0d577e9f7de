#!/usr/bin/env bash
# Dravelin with a German keyboard layout on the desktop backend (Xvfb, setxkbmap de): Alt+F
# still opens the File menu, and in the Save As dialog's name field AltGr with Q, 7 and 8
# types @ { [, so that the copy is saved under that name.
#   keyboard_layout_test.sh <path of dravelin>
# Exits 77 (skipped) only where Xvfb or setxkbmap is missing. Every wait has a time-out.
set -u

program=${1:?usage: keyboard_layout_test.sh <dravelin>}
. "$(dirname "$0")/desktop_session.sh"
command -v setxkbmap >/dev/null 2>&1 || skip "setxkbmap is not installed"
start_xvfb

navy='#000080'
convert -size 16x16 xc:red "BMP3:$work/pic.bmp" || fail "convert cannot write a BMP"
start_program "$work/pic.bmp"
origin_of "^Dravelin"
wait_for "the frame" "300,12=$navy"
# The program holds the server now, which keeps the layout (an X server without clients resets).
setxkbmap de || fail "setxkbmap cannot set the German layout"
act mousemove $(at 400 300)

save_as_shows() { timeout 5 xdotool search --name "^Save As$" >/dev/null 2>&1; }
act key alt+f
sleep 0.3
act key a
retry save_as_shows || fail "Alt+F, A did not open Save As with the German layout"
act keydown ISO_Level3_Shift key q key 7 key 8 keyup ISO_Level3_Shift
act type --delay 20 ".bmp"
sleep 0.3
shot && keep_shot name
act key Return
named() { [ -s "$work/@{[.bmp" ]; }
retry named || fail "no copy named @{[.bmp: $(ls "$work")"

act key alt+F4
wait_exit "Alt+F4"
[ "$code" = 0 ] || fail "the program ended with code $code"
echo "keyboard layout test passed on $DISPLAY"
