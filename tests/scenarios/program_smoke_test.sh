#!/usr/bin/env bash
# Dravelin on the desktop backend: SDL on a private Xvfb server, driven by xdotool and checked
# through ImageMagick. A BMP that ImageMagick wrote opens from the command line into a view;
# the idle program uses no processor time; Ctrl+I magnifies the view; Ctrl+P prints it to the
# "PDF File" printer by keyboard, and poppler draws the page with the picture; File, Save As by keyboard
# writes a copy that ImageMagick reads back with the same pixels, and the frame's title follows;
# the desktop moves and sizes the frame, and then a click on the menu bar opens the File menu
# where it is drawn and File, Open File by mouse opens its dialog; Alt+F4 ends the program with
# exit code 0 and the settings hold the copy as the last file.
# With a window manager (openbox, twm) every position is taken from where the X server has the
# frame and the dialogs, whatever the window manager framed them with.
#   program_smoke_test.sh <path of dravelin> [openbox|twm]
# Exits 77 (skipped) only where Xvfb or the window manager cannot start. Every wait has a time-out.
set -u

program=${1:?usage: program_smoke_test.sh <dravelin> [openbox|twm]}
window_manager=${2:-}
. "$(dirname "$0")/desktop_session.sh"
start_xvfb

red='#FF0000' blue='#0000FF' navy='#000080'
convert -size 32x48 "xc:$red" -size 32x48 "xc:$blue" +append "BMP3:$work/pic.bmp" || fail "convert cannot write a BMP"
start_program "$work/pic.bmp"

# The frame takes the platform's first place (0,0, 768 x 576 on this screen, or where the
# window manager put it) with the picture's view maximised; its client area starts at 59,74.
origin_of "^Dravelin"
act mousemove $(at 400 300)  # twm gives the keyboard to the window under the pointer
wait_for "the picture in its view" "300,12=$navy" "62,77=$red" "110,77=$blue" "200,200!$red" "200,200!$blue"

# Waiting for input, the program sleeps: at most 2 clock ticks of processor time in 2 seconds.
ticks() { awk '{print $14 + $15}' "/proc/$demo_pid/stat"; }
if [ -r "/proc/$demo_pid/stat" ]; then
    before=$(ticks)
    sleep 2
    used=$(($(ticks) - before))
    [ "$used" -le 2 ] || fail "the idle program used $used clock ticks in 2 seconds"
fi

# Ctrl+I: every picture pixel is two screen pixels now.
act key ctrl+i
wait_for "the view magnified twice" "100,100=$red" "150,100=$blue" "200,100!$blue"

# Ctrl+P prints by keyboard to "PDF File", the printer there is without CUPS: Enter takes the
# print dialog as it comes (the view's zoom step 2, the screen's dot size, one-inch margins), and
# the file named in "Print To File" holds one page with the picture 400 x 300 dots at 300, 300
# (300 dpi), as poppler draws it.
command -v pdftoppm >/dev/null 2>&1 || fail "pdftoppm (poppler-utils) is not installed"
act key ctrl+p
origin_of "^Print$"
act mousemove $(at 60 40)
act key Return
origin_of "^Print To File$"
act mousemove $(at 100 100)
act type --delay 20 "$work/printed.pdf"
act key Return
printed() { [ -s "$work/printed.pdf" ]; }
retry printed || fail "printing to PDF File wrote no printed.pdf"
pdftoppm -png -singlefile -aa no -aaVector no -r 300 "$work/printed.pdf" "$work/page" || fail "pdftoppm cannot read printed.pdf"
for check in 250,450=#FFFFFF 310,310=$red 490,590=$red 510,310=$blue 690,590=$blue 710,450=#FFFFFF 400,610=#FFFFFF; do
    at=${check%=*}
    colour=$(colour_of "$work/page.png" "${at%,*}" "${at#*,}")
    [ "${colour^^}" = "${check#*=}" ] || fail "the printed page holds $colour at $at, not ${check#*=}"
done
origin_of "^Dravelin"
act mousemove $(at 400 300)

# File, Save As by keyboard: the name field holds the picture's name, selected; a new name
# replaces it and Enter saves in the picture's folder.
save_as_by_keyboard
origin_of "^Save As$"
act mousemove $(at 100 100)
act type --delay 20 "Copy Of.bmp"
act key Return
copy_written() { [ -s "$work/Copy Of.bmp" ]; }
retry copy_written || fail "Save As did not write Copy Of.bmp"
[ "$(identify -format '%wx%h' "$work/Copy Of.bmp" 2>/dev/null)" = 64x48 ] || fail "the copy is not 64 x 48"
for at in 5,5 31,47 32,0 63,47; do
    colour=$(colour_of "$work/Copy Of.bmp" "${at%,*}" "${at#*,}")
    want=$red
    [ "${at%,*}" -ge 32 ] && want=$blue
    [ "${colour^^}" = "$want" ] || fail "the copy holds $colour at $at, not $want"
done
title_follows() { timeout 5 xdotool search --name "^Dravelin - \[Copy Of.bmp\]$" >/dev/null 2>&1; }
retry title_follows || fail "the frame's title does not name the copy"

# The desktop moves and sizes the frame: the program draws it at its new size, and the menu
# bar and its popup are where the X server has the frame now.
grey='#C0C0C0'
frame=$(window_id "^Dravelin - \[Copy Of.bmp\]$")
act windowmove "$frame" 60 40
act windowsize "$frame" 640 480
frame_size() { [ "$(xwininfo -id "$frame" | awk '/Width:|Height:/ {printf "%s ", $2}')" = "640 480 " ]; }
retry frame_size || fail "the frame was not sized to 640 x 480"
origin_of "^Dravelin - \[Copy Of.bmp\]$"
[ "$ox,$oy" != "0,0" ] || fail "the frame did not move"
wait_for "the frame at its new size" "150,12=$navy" "560,12=$navy" "200,200!$blue"
keep_shot moved
open_dialog_by_mouse "^Dravelin - \[Copy Of.bmp\]$"

act mousemove $(at 400 300)
act key alt+F4
wait_exit "Alt+F4"
[ "$code" = 0 ] || fail "the program ended with code $code"
grep -qx "LastFileUsed1=$work/Copy Of.bmp" "$work/home/win.ini" || fail "the settings do not hold the copy as the last file"
echo "program smoke test passed on $DISPLAY"
