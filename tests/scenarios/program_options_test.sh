#!/usr/bin/env bash
# Dravelin's options, run as a user runs them, without a display: --help and --version answer
# on standard output and end with code 0, an unknown option prints the usage on standard error
# and ends with code 2, and none of them opens anything or writes a file. Arguments that are
# files ("-" alone, ./-name, a name after "--") go on to open the display, which is not there:
# code 1.
#   program_options_test.sh <path of dravelin>
set -u

program=${1:?usage: program_options_test.sh <dravelin>}
work=$(mktemp -d -t dravelin-options-XXXXXX)
trap 'rm -rf "$work"' EXIT
failed=0
bad() { echo "program options test ($1): $2" >&2; failed=1; }

# Each case: a name, the exit code, the start of standard output, the start of standard error,
# then the program's arguments. The program runs in a folder of its own, which must stay empty.
run_case() {
    local name=$1 want=$2 out=$3 err=$4
    shift 4
    local folder="$work/$name"
    mkdir -p "$folder/home" "$folder/here"
    (cd "$folder/here" && env -u DISPLAY -u WAYLAND_DISPLAY -u DRAVELIN_BACKEND DRAVELIN_HOME="$folder/home" \
        timeout -k 2 10 "$program" "$@" >"$folder/out" 2>"$folder/err" </dev/null)
    local code=$?
    [ "$code" = 124 ] || [ "$code" = 137 ] && { bad "$name" "still running after 10 seconds"; return; }
    [ "$code" = "$want" ] || bad "$name" "exit code $code, not $want"
    if [ -n "$out" ]; then
        [ "$(head -c ${#out} "$folder/out")" = "$out" ] || bad "$name" "standard output holds: $(head -c 200 "$folder/out")"
    else
        [ ! -s "$folder/out" ] || bad "$name" "standard output holds: $(head -c 200 "$folder/out")"
    fi
    [ "$(head -c ${#err} "$folder/err")" = "$err" ] || bad "$name" "standard error holds: $(head -c 200 "$folder/err")"
    [ -n "$err" ] || [ ! -s "$folder/err" ] || bad "$name" "standard error holds: $(head -c 200 "$folder/err")"
    [ -z "$(ls -A "$folder/here" "$folder/home" | grep -v ':$' | grep .)" ] ||
        bad "$name" "files were written: $(ls -A "$folder/here" "$folder/home")"
}

usage="Usage: dravelin [FILE | Clipboard]"
run_case help 0 "$usage" "" --help
run_case version 0 "Dravelin 1.1 release 1" "" --version
run_case help-after-a-file 0 "$usage" "" pic.bmp --help
run_case unknown-short 2 "" "dravelin: unknown option '-x'
$usage" -x
run_case unknown-long 2 "" "dravelin: unknown option '--bogus'" --bogus
run_case dash-name-without-double-dash 2 "" "dravelin: unknown option '-pic.bmp'" -pic.bmp
run_case two-files 2 "" "dravelin: one file at a time: 'b.bmp' is one too many" a.bmp b.bmp
run_case lone-dash 1 "" "dravelin: no display" -
run_case dash-name-after-double-dash 1 "" "dravelin: no display" -- -pic.bmp
run_case dash-name-as-dot-slash 1 "" "dravelin: no display" ./-pic.bmp

[ "$failed" = 0 ] && echo "program options test passed"
exit "$failed"
