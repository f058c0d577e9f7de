#!/usr/bin/env bash
# Dravelin with a German keyboard layout on the desktop backend (Xvfb, setxkbmap de): Alt+F
# still opens the File menu, and in the Save As dialog's name field AltGr with Q, 7 and 8
# types @ { [, so that the copy is saved under that name. Then Text mode (Alt+E, M, T) opens
# the "Text Input" window, where the umlaut keys, ß and AltGr with Q, 7 and E type Grüß @{€,
# which Ctrl+A and Ctrl+Ins copy to the X clipboard as UTF-8 (left out without xclip).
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

save_as_by_keyboard
act keydown ISO_Level3_Shift key q key 7 key 8 keyup ISO_Level3_Shift
act type --delay 20 ".bmp"
sleep 0.3
shot && keep_shot name
act key Return
named() { [ -s "$work/@{[.bmp" ]; }
retry named || fail "no copy named @{[.bmp: $(ls "$work")"

if command -v xclip >/dev/null 2>&1; then
    act key alt+e
    sleep 0.3
    act key m
    sleep 0.3
    act key t
    text_window_shows() { timeout 5 xdotool search --name "^Dravelin - \[Text Input\]$" >/dev/null 2>&1; }
    retry text_window_shows || fail "Alt+E, M, T did not open the Text Input window"
    # Each key down and up in a run of its own (SDL's text input loses a character whose press
    # and release come at one time).
    for key in shift+g r udiaeresis ssharp space; do
        act key "$key"
        sleep 0.03
    done
    act keydown ISO_Level3_Shift
    for key in q 7 e; do
        act key "$key"
        sleep 0.03
    done
    act keyup ISO_Level3_Shift
    sleep 0.3
    shot && keep_shot text
    act key ctrl+a
    sleep 0.1
    act key ctrl+Insert
    copied() { [ "$(timeout 5 xclip -selection clipboard -o 2>/dev/null)" = "Grüß @{€" ]; }
    retry copied || fail "the Text Input window did not copy Grüß @{€: $(timeout 5 xclip -selection clipboard -o 2>&1)"
else
    echo "keyboard layout test: xclip is not installed, the text part is left out"
fi

act key alt+F4
wait_exit "Alt+F4"
[ "$code" = 0 ] || fail "the program ended with code $code"
echo "keyboard layout test passed on $DISPLAY"
