#!/usr/bin/env bash
# Dravelin without a display (no DISPLAY, no WAYLAND_DISPLAY, as over ssh): it says so on
# standard error and ends at once with exit code 1, with or without a picture to open and
# whether the desktop backend is chosen by default or by name; it writes nothing.
#   no_display_test.sh <path of dravelin>
set -u

program=${1:?usage: no_display_test.sh <dravelin>}
work=$(mktemp -d -t dravelin-nodisplay-XXXXXX)
trap 'rm -rf "$work"' EXIT
failed=0
bad() { echo "no display test ($1): $2" >&2; failed=1; }

printf 'BM' >"$work/pic.bmp"  # a picture argument: never read, the program ends first

# Each case: a name, the backend named (or empty), the program's arguments.
run_case() {
    local name=$1 backend=$2
    shift 2
    local home="$work/$name"
    mkdir -p "$home"
    env -u DISPLAY -u WAYLAND_DISPLAY -u DRAVELIN_BACKEND ${backend:+DRAVELIN_BACKEND=$backend} \
        DRAVELIN_HOME="$home" timeout -k 2 10 "$program" "$@" >"$home.out" 2>"$home.err" </dev/null
    local code=$?
    [ "$code" = 124 ] || [ "$code" = 137 ] && { bad "$name" "still running after 10 seconds"; return; }
    [ "$code" = 1 ] || bad "$name" "exit code $code, not 1"
    grep -qx "dravelin: no display" "$home.err" || bad "$name" "standard error holds: $(head -c 200 "$home.err")"
    [ -z "$(ls -A "$home")" ] || bad "$name" "wrote into its home: $(ls -A "$home")"
}

run_case no-arguments ""
run_case a-picture "" "$work/pic.bmp"
run_case sdl-by-name sdl "$work/pic.bmp"
[ "$(cat "$work/pic.bmp")" = BM ] || bad a-picture "the picture changed"

[ "$failed" = 0 ] && echo "no display test passed"
exit "$failed"
