#!/usr/bin/env bash
# run.sh starts the program in the caller's folder with the caller's arguments, whatever folder
# it is called from (../dravelin/run.sh pic.bmp opens the caller's pic.bmp), and the program's
# answer and exit code come back. DRAVELIN_RUN_PROGRAM points run.sh at a program already
# built, so that nothing is installed or built here.
#   run_script_test.sh <source folder> <path of dravelin>
set -u

source=${1:?usage: run_script_test.sh <source folder> <dravelin>}
program=${2:?usage: run_script_test.sh <source folder> <dravelin>}
work=$(mktemp -d -t dravelin-run-XXXXXX)
trap 'rm -rf "$work"' EXIT
failed=0
bad() { echo "run.sh test: $*" >&2; failed=1; }

# A stand-in for the program that tells where it was started and with what.
cat >"$work/show-start" <<'SHOW'
#!/usr/bin/env bash
pwd >"$RUN_TEST_REPORT"
printf '%s\n' "$@" >>"$RUN_TEST_REPORT"
SHOW
chmod +x "$work/show-start"
mkdir -p "$work/caller"
cd "$work/caller" || exit 1
run_sh=$(realpath --relative-to=. "$source")/run.sh  # called by a relative path, as ../dravelin/run.sh

RUN_TEST_REPORT="$work/report" DRAVELIN_RUN_PROGRAM="$work/show-start" "$run_sh" pic.bmp "my cat.bmp"
printf '%s\n' "$work/caller" pic.bmp "my cat.bmp" >"$work/wanted"
cmp -s "$work/report" "$work/wanted" || bad "the program started as: $(cat "$work/report" 2>/dev/null)"

out=$(env -u DISPLAY -u WAYLAND_DISPLAY DRAVELIN_RUN_PROGRAM="$program" timeout 10 "$run_sh" --version 2>&1)
code=$?
[ "$code" = 0 ] && [ "$out" = "Dravelin 1.1 release 1" ] || bad "--version: code $code, output: $out"
env -u DISPLAY -u WAYLAND_DISPLAY DRAVELIN_RUN_PROGRAM="$program" timeout 10 "$run_sh" --bogus >/dev/null 2>&1
code=$?
[ "$code" = 2 ] || bad "an unknown option ended with code $code, not 2"
[ -z "$(ls -A "$work/caller")" ] || bad "files were written into the caller's folder: $(ls -A "$work/caller")"

[ "$failed" = 0 ] && echo "run.sh test passed"
exit "$failed"
