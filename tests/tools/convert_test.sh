#!/usr/bin/env bash
# dravelin-convert against other programs. Reading: every valid file of the BMP suite and every
# PNG kind (grey 1-16 bits, palettes, RGB and alpha of 8 and 16 bits, interlaced) shows what
# ImageMagick shows (PNG transparency over white); the PCX test files and PCX files of every
# layout written by netpbm's ppmtopcx show what netpbm's pcxtoppm shows. Writing: BMP, PCX and PNG
# files in every display mode read back in ImageMagick or pcxtoppm as the tool reads them, and in
# true colour as the very pixels of their source. Several pictures convert into a folder at once;
# bad input and outputs that are no file fail with a message on standard error and exit code 1,
# wrong arguments (an output of another extension among them) with exit code 2 and nothing
# written.
#   convert_test.sh <path of dravelin-convert> <test data folder>
# Exits 77 (skipped) without ImageMagick, netpbm or the test data.
set -u

tool=${1:?usage: convert_test.sh <dravelin-convert> <testdata>}
data=${2:?usage: convert_test.sh <dravelin-convert> <testdata>}
suite=$data/bmpsuite/g
pcxdata=$data/pcx
command -v compare >/dev/null && command -v identify >/dev/null || { echo "no ImageMagick: skipped"; exit 77; }
command -v pcxtoppm >/dev/null && command -v ppmtopcx >/dev/null || { echo "no netpbm: skipped"; exit 77; }
[ -d "$suite" ] && [ -d "$pcxdata" ] || { echo "no test data at $data: skipped"; exit 77; }
work=$(mktemp -d -t dravelin-convert-XXXXXX)
trap 'rm -rf "$work"' EXIT
export DRAVELIN_BACKEND=headless
unset DRAVELIN_DISPLAY
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# differing A B [fuzz]: how many pixels differ between two pictures
differing() { compare -metric AE ${3:+-fuzz $3} "$1" "$2" null: 2>&1; }
same() { local d; d=$(differing "$@"); [ "$d" = "0" ] || fail "$1: $d pixels differ from $2"; }

damaged="Cannot Read the File: It is Damaged or of a Kind Dravelin Does Not Know!"
printf 'not an image' > "$work/text.bmp"
{ printf '\012\005\001'; head -c 125 /dev/zero; } > "$work/scan.pcx"   # 0 bits a pixel
head -c 40 "$suite/pal8.bmp" > "$work/cut.bmp"
for case in "missing.bmp:Unable to Open File!" "text.bmp:Unknown File Type: Cannot Open!" \
            "scan.pcx:This is not a PCX File!" "scan.pcx:$damaged" "cut.bmp:$damaged"; do
    bad=$work/${case%%:*}
    "$tool" "$bad" "$work/bad.png" 2> "$work/err"
    [ $? = 1 ] || fail "$bad: not exit code 1"
    grep -qF "${case#*:}" "$work/err" || fail "$bad: not the message '${case#*:}': $(cat "$work/err")"
done
[ -e "$work/bad.png" ] && fail "a picture written for bad input"

# Wrong arguments: exit code 2, the usage, nothing written.
for args in "" "--display 8 $suite/pal1.bmp $work/x.png" "--bogus $suite/pal1.bmp $work/x.png" \
            "$suite/pal1.bmp" "$suite/pal1.bmp $work/x.jpg" "$suite/pal1.bmp $work/x.bmp.txt" \
            "$suite/pal1.bmp $work/x" "--type gif -o $work $suite/pal1.bmp" "-o $work"; do
    # shellcheck disable=SC2086
    "$tool" $args > /dev/null 2> "$work/err"
    [ $? = 2 ] || fail "'$args': not exit code 2"
    grep -qF "Usage:" "$work/err" || fail "'$args': no usage"
done
ls "$work"/x* > /dev/null 2>&1 && fail "a picture written for wrong arguments"
"$tool" --help | grep -qF -- "--display MODE" || fail "--help shows no usage"

# Writing goes onto a file or a new name only: a pipe stays a pipe, and the tool fails.
for ext in bmp pcx png; do
    out=$work/pipe.$ext
    mkfifo "$out"
    if timeout 10 "$tool" "$suite/pal1.bmp" "$out" 2> "$work/err"; then fail "written onto $out"; fi
    grep -qF "Unable to Open Output File!" "$work/err" || fail "$out: $(cat "$work/err")"
    [ -p "$out" ] || fail "$out is no longer a pipe"
done
# and reading refuses a pipe at once rather than waiting for a writer
if timeout 10 "$tool" "$work/pipe.bmp" "$work/from-pipe.png" 2> "$work/err"; then fail "a pipe converted"; fi
grep -qF "Unable to Open File!" "$work/err" || fail "pipe: not the message 'Unable to Open File!': $(cat "$work/err")"

# ImageMagick scales pal8nonsquare's pixels by its resolution fields and reads top-down files
# and bit-field masks its own way only in newer versions: the files both readers agree on.
for bmp in pal1 pal1bg pal1wb pal4 pal4gs pal4rle pal8 pal8-0 pal8gs pal8os2 pal8rle pal8topdown \
           pal8v4 pal8v5 pal8w124 pal8w125 pal8w126 rgb16 rgb16-565 rgb24 rgb24pal rgb32; do
    "$tool" "$suite/$bmp.bmp" "$work/$bmp.png" || { fail "$bmp did not convert"; continue; }
    # 5-bit channels are widened slightly differently by the two readers: a fuzz of 2% allows it
    same "$work/$bmp.png" "$suite/$bmp.bmp" 2%
done

# Each mode writes BMP files of its depth, which ImageMagick reads; DRAVELIN_DISPLAY does as
# --display does.
for mode in mono:1 16:4 256:8 truecolor:24; do
    "$tool" --display "${mode%%:*}" "$suite/rgb24.bmp" "$work/out.bmp" || fail "${mode%%:*}: no BMP written"
    DRAVELIN_DISPLAY=${mode%%:*} "$tool" "$suite/rgb24.bmp" "$work/env.bmp" || fail "${mode%%:*}: no BMP written"
    cmp -s "$work/out.bmp" "$work/env.bmp" || fail "${mode%%:*}: --display and DRAVELIN_DISPLAY differ"
    depth=$(od -An -tu2 -j28 -N2 "$work/out.bmp" | tr -d ' ')
    size=$(identify -format '%wx%h' "$work/out.bmp" 2>/dev/null)
    [ "$size" = "127x64" ] || fail "${mode%%:*}: ImageMagick reads $size"
    [ "$depth" = "${mode##*:}" ] || fail "${mode%%:*}: $depth bits per pixel, not ${mode##*:}"
done
same "$work/out.bmp" "$suite/rgb24.bmp"  # the last one, in true colour, holds its source's pixels

# PCX files read as netpbm reads them. ccbug_463951 has padding before its palette, which
# pcxtoppm refuses; 01r_00 and pcx_overrun have lines shorter than their width, which pcxtoppm
# cuts the picture to; dice_rgba (4 planes of 8 bits) is refused here.
for pcx in "$pcxdata"/*/*.pcx; do
    name=$(basename "$pcx" .pcx)
    case $name in ccbug_463951|01r_00|dice_rgba|ossfuzz-*) continue ;; esac
    pcxtoppm "$pcx" > "$work/netpbm.ppm" 2> /dev/null || { fail "$name: pcxtoppm fails"; continue; }
    "$tool" "$pcx" "$work/$name.png" || { fail "$name did not convert"; continue; }
    same "$work/$name.png" "$work/netpbm.ppm"
done

# PCX files of every layout that netpbm writes, from random pictures of 2 to 256 colours and of
# true colour (ImageMagick's noise), read as their source shows.
for layout in "2:-packed" "4:-packed" "16:-packed" "8:-planes 3" "16:-planes 4" "256:-8bit" "0:-24bit"; do
    colours=${layout%%:*}
    if [ "$colours" = 0 ]; then
        convert -size 67x33 xc: +noise Random -depth 8 "$work/source.ppm"
    else
        convert -size 67x33 xc: +noise Random -colors "$colours" -type truecolor -depth 8 "$work/source.ppm"
    fi
    # shellcheck disable=SC2086
    ppmtopcx ${layout#*:} "$work/source.ppm" > "$work/netpbm.pcx" 2> /dev/null || { fail "ppmtopcx ${layout#*:}"; continue; }
    "$tool" "$work/netpbm.pcx" "$work/from-netpbm.png" || { fail "ppmtopcx ${layout#*:}: did not convert"; continue; }
    same "$work/from-netpbm.png" "$work/source.ppm"
done

# PCX and PNG files written in every mode read in pcxtoppm and ImageMagick as the tool reads
# them back, in true colour as the very pixels of the source; the low modes write palette PNGs.
convert -size 97x41 xc: +noise Random -depth 8 "$work/noise.png"
for mode in mono:1 16:4 256:8 truecolor:8; do
    m=${mode%%:*}
    "$tool" --display "$m" "$work/noise.png" "$work/$m.pcx" || { fail "$m: no PCX written"; continue; }
    "$tool" --display "$m" "$work/noise.png" "$work/$m.png" || { fail "$m: no PNG written"; continue; }
    "$tool" "$work/$m.pcx" "$work/$m-back.png" || fail "$m: the PCX written does not read back"
    pcxtoppm "$work/$m.pcx" > "$work/$m-netpbm.ppm" 2> /dev/null || { fail "$m: pcxtoppm refuses the PCX written"; continue; }
    same "$work/$m-netpbm.ppm" "$work/$m-back.png"
    same "$work/$m.png" "$work/$m-back.png"
    depth=$(od -An -tu1 -j24 -N2 "$work/$m.png" | tr -s ' ')
    if [ "$m" = truecolor ]; then
        [ "$depth" = " 8 2" ] || fail "$m: PNG of depth and colour type$depth, not 8 2"
        same "$work/$m-netpbm.ppm" "$work/noise.png"
    else
        [ "$depth" = " ${mode##*:} 3" ] || fail "$m: PNG of depth and colour type$depth, not ${mode##*:} 3"
    fi
done

# PNG files of every kind read as ImageMagick shows them over white: exactly without alpha and of
# 8 bits. Over white the reader rounds to the nearest step where ImageMagick often rounds down
# (one step in 255); a 16-bit sample is reduced with rounding (one step), and with 16-bit alpha
# reduced before it is put over white where ImageMagick does it the other way round (two steps).
convert -size 61x29 gradient:red-blue -fx 'p*(0.6+0.4*rand())' "$work/base.png"
i=0
for kind in "0|-colorspace gray -depth 1" "0|-colorspace gray -depth 2" "0|-colorspace gray -depth 4" \
            "0|-colorspace gray -depth 8" "0.4%|-colorspace gray -depth 16" "0|-depth 8" "0.4%|-depth 16" \
            "0|-colors 200 -type palette -depth 8" "0|-colors 12 -type palette -depth 8" \
            "0|-depth 8 -interlace PNG" "0.4%|-depth 16 -interlace PNG" \
            "0.4%|-alpha set -channel A -fx 'i/w' +channel -depth 8" \
            "0.8%|-alpha set -channel A -fx 'j/h' +channel -depth 16 -interlace PNG" \
            "0.4%|-colorspace gray -alpha set -channel A -fx 'i/w' +channel -depth 8"; do
    i=$((i + 1))
    args=${kind#*|}
    eval convert "$work/base.png" "$args" "$work/kind$i.png" || { fail "ImageMagick could not make '$args'"; continue; }
    "$tool" "$work/kind$i.png" "$work/kind$i.bmp" || { fail "'$args' did not convert"; continue; }
    convert "$work/kind$i.png" -background white -flatten -depth 8 "$work/kind$i-im.ppm"
    same "$work/kind$i.bmp" "$work/kind$i-im.ppm" "${kind%%|*}"
done

# Several pictures into a folder at once: one that does not read fails alone.
mkdir "$work/batch"
"$tool" --type pcx -o "$work/batch" "$suite/pal1.bmp" "$work/missing.bmp" "$pcxdata/kimageformats/rgb.pcx" 2> /dev/null
[ $? = 1 ] || fail "a batch with a missing picture: not exit code 1"
[ -f "$work/batch/pal1.pcx" ] && [ -f "$work/batch/rgb.pcx" ] || fail "the batch: $(ls "$work/batch")"
[ "$(ls "$work/batch" | wc -l)" = 2 ] || fail "the batch wrote $(ls "$work/batch")"
"$tool" -o "$work/batch" "$suite/pal4.bmp" "$suite/pal8.bmp" || fail "a batch to PNG failed"
same "$work/batch/pal8.png" "$suite/pal8.bmp"

[ "$failures" = 0 ] && echo "all conversions agree"
exit $(( failures > 0 ))
