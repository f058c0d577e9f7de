#!/usr/bin/env bash
# `cmake --install` into a folder of its own, as a package would install it under /usr: exactly
# the files of installed_files.txt, the desktop entry and the AppStream file accepted by their
# validators, both manual pages rendered by man without a warning, and the theme's icons the
# program's icon scaled by whole factors (no colour that the icon does not have).
#   install_tree_test.sh <build folder>
set -u

build=${1:?usage: install_tree_test.sh <build folder>}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d -t dravelin-install-XXXXXX)
trap 'rm -rf "$work"' EXIT
failed=0
bad() { echo "install tree test: $*" >&2; failed=1; }
for tool in desktop-file-validate appstreamcli man convert compare identify; do
    command -v "$tool" >/dev/null 2>&1 || { echo "install tree test: $tool is not installed" >&2; exit 1; }
done

root=$work/root
DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; bad "cmake --install failed"; exit 1; }
usr=$root/usr

# Exactly the expected files, nothing missing and nothing more.
(cd "$usr" && find . -type f -o -type l) | sed 's|^\./||' | sort >"$work/installed"
sort "$here/installed_files.txt" | diff -u - "$work/installed" >"$work/difference" ||
    bad "the installed files differ from installed_files.txt:$(echo; cat "$work/difference")"
for program in dravelin dravelin-convert; do
    [ -x "$usr/bin/$program" ] || bad "bin/$program is not executable"
done

echo "desktop-file-validate share/applications/dravelin.desktop:"
desktop-file-validate "$usr/share/applications/dravelin.desktop" || bad "desktop-file-validate refused the desktop entry"
echo "appstreamcli validate --pedantic share/metainfo/org.dravelin.dravelin.metainfo.xml:"
appstreamcli validate --no-net --pedantic "$usr/share/metainfo/org.dravelin.dravelin.metainfo.xml" ||
    bad "appstreamcli refused the metainfo file"
echo "appstreamcli validate-tree (the metainfo file's desktop entry and icon):"
appstreamcli validate-tree --no-net "$root" || bad "appstreamcli refused the installed tree"

# What the desktop entry names is installed: its program and its icon.
exec_line=$(grep '^Exec=' "$usr/share/applications/dravelin.desktop")
[ -x "$usr/bin/$(echo "${exec_line#Exec=}" | cut -d' ' -f1)" ] || bad "the desktop entry starts no installed program: $exec_line"
grep -qx 'Icon=dravelin' "$usr/share/applications/dravelin.desktop" || bad "the desktop entry's icon is not dravelin"

# The manual pages: rendered without a warning, naming their program and its options.
for page in dravelin dravelin-convert; do
    MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$usr/share/man/man1/$page.1.gz" >"$work/$page.txt" 2>"$work/$page.err"
    [ -s "$work/$page.err" ] && bad "man warns about $page.1: $(cat "$work/$page.err")"
    grep -q "^NAME" "$work/$page.txt" && grep -q "^       $page - " "$work/$page.txt" || bad "$page.1 renders no NAME line"
done
for option in --help --version -- DRAVELIN_DISPLAY DRAVELIN_HOME; do
    grep -q -- "$option" "$work/dravelin.txt" || bad "dravelin.1 does not mention $option"
done

# The icons: the 32-pixel one is the program's icon itself; a whole multiple is it with every
# pixel a square; 48 holds the 32 centred; 16 keeps one pixel of every two by two.
icons=$usr/share/icons/hicolor
icon32=$icons/32x32/apps/dravelin.png
same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }
for size in 16 32 48 64 128 256; do
    [ "$(identify -format '%wx%h %[channels]' "$icons/${size}x$size/apps/dravelin.png")" = "${size}x$size srgba" ] ||
        bad "the $size icon is $(identify -format '%wx%h %[channels]' "$icons/${size}x$size/apps/dravelin.png")"
done
for size in 64 128 256; do
    convert "$icon32" -sample "${size}x$size" "PNG32:$work/scaled$size.png"
    same "$icons/${size}x$size/apps/dravelin.png" "$work/scaled$size.png" || bad "the $size icon is not the 32 one scaled by $((size / 32))"
done
convert "$icon32" -background none -gravity center -extent 48x48 "PNG32:$work/centred48.png"
same "$icons/48x48/apps/dravelin.png" "$work/centred48.png" || bad "the 48 icon is not the 32 one centred"
convert "$icon32" -crop 31x31+1+1 +repage -background none -extent 32x32 -sample 16x16 "PNG32:$work/half16.png"
same "$icons/16x16/apps/dravelin.png" "$work/half16.png" || bad "the 16 icon is not every second pixel of the 32 one"
[ "$(convert "$icon32" -format '%[fx:p{0,0}.a] %[fx:p{1,2}.a]' info:)" = "0 1" ] ||
    bad "the icon's corner is not clear or its frame not opaque"
[ "$(convert "$icon32" -alpha extract -format '%k' info:)" = 2 ] || bad "the icon has alpha values other than clear and opaque"

[ "$failed" = 0 ] && echo "install tree test passed"
exit "$failed"
