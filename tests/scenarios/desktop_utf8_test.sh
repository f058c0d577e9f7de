#!/usr/bin/env bash
# Names in other scripts on the desktop backend (SDL on a private Xvfb, driven by xdotool and
# xclip): café.bmp opened from the command line names the frame in _NET_WM_NAME and in WM_NAME
# (for window managers that read only that); in File, Save As the name field's text goes to the
# X clipboard as UTF-8 with Ctrl+C, UTF-8 text that xclip holds pastes with Ctrl+V, and keys
# that type CJK characters follow it; Enter saves "фото 日本.bmp" and the title follows.
# Under twm, which titles its frames from WM_NAME, the frame's title bar is kept to look at.
#   desktop_utf8_test.sh <path of dravelin> [twm]
# Exits 77 (skipped) only where Xvfb or the window manager cannot start; without xclip the
# clipboard part is left out.
set -u
export LC_ALL=C.UTF-8  # xprop and xdotool read and match the titles as UTF-8

program=${1:?usage: desktop_utf8_test.sh <dravelin> [twm]}
window_manager=${2:-}
. "$(dirname "$0")/desktop_session.sh"
start_xvfb

# The characters typed, on keys of their own before the program starts: bound while typing, as
# xdotool type would do, a key can reach the program before the new keymap does.
command -v xmodmap >/dev/null 2>&1 || fail "xmodmap is not installed"
free=($(xmodmap -pke | awk 'NF == 3 && $1 == "keycode" {print $2}' | tail -n 5))
[ "${#free[@]}" = 5 ] || fail "the keymap has no five free keys"
keysyms=(Cyrillic_ef Cyrillic_o Cyrillic_te U65E5 U672C)  # ф о т 日 本
for i in 0 1 2 3 4; do
    xmodmap -e "keycode ${free[$i]} = ${keysyms[$i]}" || fail "xmodmap cannot bind ${keysyms[$i]}"
done

convert -size 32x24 "xc:#FF0000" "BMP3:$work/café.bmp" || fail "convert cannot write a BMP"
start_program "$work/café.bmp"
origin_of "^Dravelin"
act mousemove $(at 400 300)  # twm gives the keyboard to the window under the pointer
wait_for "the frame" "300,12=#000080"

# Both title properties of the frame say the same, whichever a window manager reads.
titled() {
    local id
    id=$(timeout 5 xdotool search --name "^Dravelin - " 2>/dev/null | head -n 1) || return 1
    [ -n "$id" ] || return 1
    [ "$(xprop -id "$id" _NET_WM_NAME 2>/dev/null)" = "_NET_WM_NAME(UTF8_STRING) = \"Dravelin - [$1]\"" ] &&
        xprop -id "$id" WM_NAME 2>/dev/null | grep -qxF "WM_NAME($2) = \"Dravelin - [$1]\""
}
retry titled "café.bmp" STRING || fail "the frame is not titled café.bmp in both properties"
keep_shot frame

# Each key goes down and up in an xdotool run of its own, so the X server gives the two
# different times even when it is busy: SDL's text input loses a character whose press and
# release come at one time (xdotool type, with keys of unusual layouts).
press_keys() {
    local key
    for key in "$@"; do
        act keydown "$key"
        sleep 0.03
        act keyup "$key"
    done
}

save_as_by_keyboard
origin_of "^Save As$"
act mousemove $(at 150 100)

if command -v xclip >/dev/null 2>&1; then
    # The field holds the picture's name, selected.
    act key ctrl+c
    copied() { [ "$(timeout 5 xclip -selection clipboard -o 2>/dev/null)" = "café.bmp" ]; }
    retry copied || fail "Ctrl+C did not put café.bmp on the clipboard as UTF-8"
    printf '%s' "фото " | xclip -quiet -selection clipboard -i >/dev/null 2>&1 &
    xclip_pid=$!
    holds() { [ "$(timeout 5 xclip -selection clipboard -o 2>/dev/null)" = "фото " ]; }
    retry holds || fail "xclip did not take the clipboard"
    act key ctrl+v
else
    echo "desktop UTF-8 test: xclip is not installed, the clipboard part is left out"
    press_keys Cyrillic_ef Cyrillic_o Cyrillic_te Cyrillic_o space
fi
press_keys U65E5 U672C period b m p  # 日本.bmp
shot
act key Return
written() { [ -s "$work/фото 日本.bmp" ]; }
retry written || fail "Save As did not write \"фото 日本.bmp\" ($(ls "$work"))"
retry titled "фото 日本.bmp" COMPOUND_TEXT || fail "the frame's title does not follow the copy's name"

act key alt+F4
wait_exit "Alt+F4"
[ "$code" = 0 ] || fail "the program ended with code $code"
grep -qxF "LastFileUsed1=$work/фото 日本.bmp" "$work/home/win.ini" || fail "the settings do not hold the UTF-8 path"
echo "desktop UTF-8 test passed on $DISPLAY"
