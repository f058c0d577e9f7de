#!/usr/bin/env bash
# The custom colour dialog on the desktop backend: SDL on a private Xvfb server, driven by
# xdotool. A double-click on the dark grey dithered colour opens "Custom Color" with its red value
# selected; 200 typed over it and Enter close the dialog, the panel shows (200,64,64) and the
# settings keep it at exit.
#   colour_dialog_smoke_test.sh <path of dravelin>
# Exits 77 (skipped) only where Xvfb cannot start. Every wait has a time-out.
set -u

program=${1:?usage: colour_dialog_smoke_test.sh <dravelin>}
. "$(dirname "$0")/desktop_session.sh"
start_xvfb

grey='#404040' made='#C84040'
start_program

# The frame's client area starts at 4,43 of its window: a panel's client point (x, y) at its
# place in the frame is client (px + x, py + y). The dithered panel is at 2,254; its dark grey
# (colour 18) is the first button of the right column.
origin_of "^Dravelin"
panel() { at $((4 + $1 + $3)) $((43 + $2 + $4)); }
act mousemove $(at 400 300)
wait_for "the dark grey dithered colour" "$((4 + 2 + 24 + 9)),$((43 + 254 + 9))=$grey"
act mousemove $(panel 2 254 37 13)
act click --repeat 2 --delay 80 1

origin_of "^Custom Color$"
wait_for "the dialog's caption" "100,10=#000080"
keep_shot dialog
act type 200
act key Return
dialog_gone() { ! timeout 5 xdotool search --name "^Custom Color$" >/dev/null 2>&1; }
retry dialog_gone || fail "Enter did not close the dialog"

# Beside the left button's mark on the pressed button, the swatch shows the new colour.
origin_of "^Dravelin"
wait_for "the new colour in the panel" "$((4 + 2 + 24 + 9)),$((43 + 254 + 9))=$made"
keep_shot panel

act key alt+F4
wait_exit "Alt+F4"
[ "$code" = 0 ] || fail "the program ended with code $code"
grep -q "^Dithered=[0-9]*,[0-9]*,$((0x4040C8))," "$work/home/win.ini" ||
    fail "the settings do not keep the new colour: $(grep Dithered "$work/home/win.ini")"
echo "colour dialog smoke test passed on $DISPLAY"
