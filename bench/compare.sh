#!/bin/bash
# dravelin-convert beside ImageMagick's convert, netpbm and Pillow, whole processes timed by
# hyperfine on the same 4000 x 3000 pictures (bench/compare_pictures.py: 8 and 24-bit BMP, and from
# them an 8-bit PCX and 8 and 24-bit PNGs), each format read and written, with `cat` of the same
# input as the floor. Prints one table of medians and their ratios to the floor. A tool that is
# not installed, or fails on a picture, is reported in its row and skipped.
#
#   bench/compare.sh [BUILD_DIR]    BUILD_DIR: a Release build (default build/release; its
#                                   dravelin-convert is built there when missing)
#   RUNS=N (default 5) timed runs of each command, after one warm-up run
#   IMAGEMAGICK=PROGRAM  ImageMagick's convert (default: magick, else convert)
set -u
cd "$(dirname "$0")/.." || exit 1

build=${1:-build/release}
runs=${RUNS:-5}
convert_tool=${DRAVELIN_CONVERT:-$build/tools/dravelin-convert}

if ! command -v hyperfine >/dev/null; then
    echo "compare.sh: hyperfine is not installed (it is one of the test packages in scripts/packages.sh)" >&2
    exit 1
fi
python=""
for candidate in /usr/bin/python3 python3; do
    command -v "$candidate" >/dev/null && { python=$candidate; break; }
done
if [ -z "$python" ]; then
    echo "compare.sh: python3 is needed to make the pictures" >&2
    exit 1
fi
if [ ! -x "$convert_tool" ]; then
    echo "Building dravelin-convert (Release) in $build ..."
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null &&
        cmake --build "$build" --target dravelin-convert -j"$(nproc)" >/dev/null || exit 1
fi
convert_tool=$(realpath "$convert_tool")

# Pillow with whichever python has it (Debian's python3-pil is for /usr/bin/python3).
pillow=""
for candidate in /usr/bin/python3 python3; do
    if command -v "$candidate" >/dev/null && "$candidate" -c 'import PIL' 2>/dev/null; then
        pillow=$candidate
        break
    fi
done
imagemagick=${IMAGEMAGICK:-$(command -v magick || command -v convert || true)}

shm=/dev/shm
[ -d "$shm" ] && [ -w "$shm" ] || shm=${TMPDIR:-/tmp}
work=$(mktemp -d -p "$shm" dravelin-compare.XXXXXX) || exit 1
trap 'rm -rf "$work"' EXIT

echo "Making the pictures in $work ..."
"$python" bench/compare_pictures.py "$work/pic24.bmp" "$work/pic8.bmp" || exit 1
"$convert_tool" --display 256 "$work/pic8.bmp" "$work/pic8.pcx" &&
    "$convert_tool" --display 256 "$work/pic8.bmp" "$work/pic8.png" &&
    "$convert_tool" "$work/pic24.bmp" "$work/pic24.png" || exit 1

# The tasks: a name, the colours (8 or 24 bits), the input and the output's extension.
tasks=(
    "BMP 8-bit in+out|8|pic8.bmp|bmp"
    "BMP 24-bit in+out|24|pic24.bmp|bmp"
    "PCX 8-bit in|8|pic8.pcx|bmp"
    "PCX 8-bit out|8|pic8.bmp|pcx"
    "PNG 8-bit in|8|pic8.png|bmp"
    "PNG 8-bit out|8|pic8.bmp|png"
    "PNG 24-bit in|24|pic24.png|bmp"
    "PNG 24-bit out|24|pic24.bmp|png"
)

# netpbm's reader and writer of each extension.
netpbm_reader() { case $1 in bmp) echo bmptopnm ;; pcx) echo pcxtoppm ;; png) echo pngtopnm ;; esac; }
netpbm_writer() { case $1 in bmp) echo ppmtobmp ;; pcx) echo ppmtopcx ;; png) echo pnmtopng ;; esac; }

# The command of a tool for a task, or a reason it has none (after "!").
command_for() {
    local tool=$1 bits=$2 in=$3 out=$4
    case $tool in
    cat) echo "cat $in > $out" ;;
    dravelin)
        local mode=truecolor
        [ "$bits" = 8 ] && mode=256
        echo "$convert_tool --display $mode $in $out" ;;
    imagemagick)
        if [ -z "$imagemagick" ]; then echo "!not installed"; else echo "$imagemagick $in $out"; fi ;;
    netpbm)
        local reader writer
        reader=$(netpbm_reader "${in##*.}") writer=$(netpbm_writer "${out##*.}")
        if ! command -v "$reader" >/dev/null || ! command -v "$writer" >/dev/null; then
            echo "!not installed"
        else
            echo "$reader $in | $writer > $out"
        fi ;;
    pillow)
        if [ -z "$pillow" ]; then
            echo "!not installed"
        else
            echo "$pillow -c 'import sys; from PIL import Image; Image.open(sys.argv[1]).save(sys.argv[2])' $in $out"
        fi ;;
    esac
}

tools=(cat dravelin imagemagick netpbm pillow)
table=$work/table.txt
printf '%-18s %-12s %10s %8s %10s\n' "task" "tool" "median s" "x cat" "output MB" >"$table"
cd "$work" || exit 1
for task in "${tasks[@]}"; do
    IFS='|' read -r name bits in ext <<<"$task"
    echo "Timing: $name ..."
    commands=() names=() notes=()
    for tool in "${tools[@]}"; do
        out="out-$tool.$ext"
        cmd=$(command_for "$tool" "$bits" "$in" "$out")
        if [[ $cmd == !* ]]; then
            notes+=("$tool|${cmd#!}")
        elif ! sh -c "$cmd" >/dev/null 2>"err-$tool.txt"; then
            notes+=("$tool|failed: $(head -c 60 "err-$tool.txt" | tr '\n' ' ')")
        else
            commands+=("$cmd") names+=("$tool")
        fi
    done
    hyperfine --warmup 1 --runs "$runs" --style none --export-json times.json "${commands[@]}" >/dev/null 2>&1 || {
        echo "compare.sh: hyperfine failed on $name" >&2
        continue
    }
    "$python" - "$name" times.json "${names[@]}" >>"$table" <<'EOF'
import json, os, sys
name, results, tools = sys.argv[1], json.load(open(sys.argv[2]))["results"], sys.argv[3:]
floor = results[0]["median"]
for tool, r in zip(tools, results):
    ext = os.path.splitext(r["command"].split()[-1])[1]
    size = os.path.getsize("out-" + tool + ext) / 1e6
    print("%-18s %-12s %10.3f %8.1f %10.2f" % (name, tool, r["median"], r["median"] / floor, size))
    name = ""
EOF
    for note in "${notes[@]+"${notes[@]}"}"; do
        printf '%-18s %-12s %s\n' "" "${note%%|*}" "${note#*|}" >>"$table"
    done
    rm -f out-*
done
echo
cat "$table"
