#!/usr/bin/env bash
# dravelin-convert against another program: every valid file of the BMP suite converted to PNG
# in the true-colour mode shows the same pixels as ImageMagick's reading of the file; a BMP
# written by the tool has the display's bit depth and reads back in ImageMagick; bad input, and
# an output that is no file (a pipe), fail with a message on standard error and exit code 1.
#   convert_test.sh <path of dravelin-convert> <test data folder>
# Exits 77 (skipped) without ImageMagick or the test data.
set -u

tool=${1:?usage: convert_test.sh <dravelin-convert> <testdata>}
suite=${2:?usage: convert_test.sh <dravelin-convert> <testdata>}/bmpsuite/g
command -v compare >/dev/null && command -v identify >/dev/null || { echo "no ImageMagick: skipped"; exit 77; }
[ -d "$suite" ] || { echo "no BMP suite at $suite: skipped"; exit 77; }
work=$(mktemp -d -t dravelin-convert-XXXXXX)
trap 'rm -rf "$work"' EXIT
export DRAVELIN_BACKEND=headless
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

printf 'not an image' > "$work/text.bmp"
{ printf '\012\005\001'; head -c 125 /dev/zero; } > "$work/scan.pcx"
for case in "missing.bmp:Unable to Open File!" "text.bmp:Unknown File Type: Cannot Open!" \
            "scan.pcx:PCX files cannot be read yet."; do
    bad=$work/${case%%:*}
    if "$tool" "$bad" "$work/bad.png" 2> "$work/err"; then fail "$bad converted"; fi
    grep -qF "${case#*:}" "$work/err" || fail "$bad: not the message '${case#*:}': $(cat "$work/err")"
done
"$tool" 2> /dev/null && fail "no arguments accepted"

# Writing goes onto a file or a new name only: a pipe stays a pipe, and the tool fails.
mkfifo "$work/pipe.bmp" "$work/pipe.png"
for case in "pipe.bmp:Unable to Open Output File!" "pipe.png:could not be written"; do
    out=$work/${case%%:*}
    if timeout 10 "$tool" "$suite/pal1.bmp" "$out" 2> "$work/err"; then fail "written onto $out"; fi
    grep -qF "${case#*:}" "$work/err" || fail "$out: not the message '${case#*:}': $(cat "$work/err")"
    [ -p "$out" ] || fail "$out is no longer a pipe"
done
# and reading refuses a pipe at once rather than waiting for a writer
if timeout 10 "$tool" "$work/pipe.bmp" "$work/from-pipe.png" 2> "$work/err"; then fail "a pipe converted"; fi
grep -qF "Unable to Open File!" "$work/err" || fail "pipe: not the message 'Unable to Open File!': $(cat "$work/err")"

# ImageMagick scales pal8nonsquare's pixels by its resolution fields and reads top-down files
# and bit-field masks its own way only in newer versions: the files both readers agree on.
for bmp in pal1 pal1bg pal1wb pal4 pal4gs pal4rle pal8 pal8-0 pal8gs pal8os2 pal8rle pal8topdown \
           pal8v4 pal8v5 pal8w124 pal8w125 pal8w126 rgb16 rgb16-565 rgb24 rgb24pal rgb32; do
    DRAVELIN_DISPLAY=truecolor "$tool" "$suite/$bmp.bmp" "$work/$bmp.png" || { fail "$bmp did not convert"; continue; }
    # 5-bit channels are widened slightly differently by the two readers: a fuzz of 2% allows it
    differing=$(compare -metric AE -fuzz 2% "$work/$bmp.png" "$suite/$bmp.bmp" null: 2>&1)
    [ "$differing" = "0" ] || fail "$bmp: $differing pixels differ from ImageMagick's reading"
done

for mode in mono:1 16:4 256:8 truecolor:32; do
    DRAVELIN_DISPLAY=${mode%%:*} "$tool" "$suite/rgb24.bmp" "$work/out.bmp" || fail "${mode%%:*}: no BMP written"
    depth=$(od -An -tu2 -j28 -N2 "$work/out.bmp" | tr -d ' ')
    size=$(identify -format '%wx%h' "$work/out.bmp" 2>/dev/null)
    [ "$size" = "127x64" ] || fail "${mode%%:*}: ImageMagick reads $size"
    [ "$depth" = "${mode##*:}" ] || fail "${mode%%:*}: $depth bits per pixel, not ${mode##*:}"
done

# the last one written, in true colour, holds the very pixels of its source
differing=$(compare -metric AE "$work/out.bmp" "$suite/rgb24.bmp" null: 2>&1)
[ "$differing" = "0" ] || fail "the true-colour BMP written: $differing pixels differ"

[ "$failures" = 0 ] && echo "all conversions agree" 
exit $(( failures > 0 ))
