#!/usr/bin/env bash
# The Debian package from `cpack -G DEB`: its control fields, every dependency it declares
# installed on this machine in a version it accepts (checked against `dpkg -s`), exactly the
# files of installed_files.txt under /usr, and its programs running from the unpacked tree
# (dpkg -x into a folder of its own): dravelin --version, dravelin-convert on a small BMP.
#   deb_package_test.sh <build folder>
set -u

build=${1:?usage: deb_package_test.sh <build folder>}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d -t dravelin-deb-XXXXXX)
trap 'rm -rf "$work"' EXIT
failed=0
bad() { echo "deb package test: $*" >&2; failed=1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; echo "deb package test: cpack failed" >&2; exit 1; }
debs=("$work/out"/*.deb)
[ "${#debs[@]}" = 1 ] && [ -f "${debs[0]}" ] || { echo "deb package test: no single .deb: ${debs[*]}" >&2; exit 1; }
deb=${debs[0]}
field() { dpkg-deb -f "$deb" "$1"; }
echo "$(basename "$deb"): $(du -k "$deb" | cut -f1) KiB"
echo "Depends: $(field Depends)"

[ "$(field Package)" = dravelin ] || bad "Package is $(field Package)"
[ "$(field Version)" = 1.1-1 ] || bad "Version is $(field Version)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || bad "Architecture is $(field Architecture)"
[ "$(field Section)" = graphics ] || bad "Section is $(field Section)"

# Every dependency: a package of that name installed, in a version the relation accepts; of
# alternatives ("a | b") one is enough. The program's libraries and helpers must be among them.
IFS=',' read -ra depends <<<"$(field Depends)"
names=" "
for dependency in "${depends[@]}"; do
    met=0
    IFS='|' read -ra alternatives <<<"$dependency"
    for alternative in "${alternatives[@]}"; do
        read -r name relation version <<<"$(echo "$alternative" | tr -d '()')"
        names+="$name "
        status=$(dpkg -s "$name" 2>/dev/null | sed -n 's/^Status: //p')
        installed=$(dpkg -s "$name" 2>/dev/null | sed -n 's/^Version: //p')
        [ "$status" = "install ok installed" ] || continue
        [ -z "$relation" ] || dpkg --compare-versions "$installed" "$relation" "$version" || continue
        met=1
    done
    [ "$met" = 1 ] || bad "the dependency '$dependency' is not met here"
done
for needed in libc6 libstdc++6 libsdl2-2.0-0 libfreetype6 libfontconfig1 libpng16-16 libcups2 libx11-6 \
              fontconfig fonts-liberation2 xfonts-100dpi xdg-utils; do
    [[ "$names" == *" $needed "* ]] || bad "Depends lacks $needed"
done

# The files: those of the install, under /usr.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./usr/||' | sort >"$work/packed"
sort "$here/installed_files.txt" | diff -u - "$work/packed" >"$work/difference" ||
    bad "the package's files differ from installed_files.txt:$(echo; cat "$work/difference")"

# The unpacked programs run.
root=$work/root
dpkg -x "$deb" "$root" || bad "dpkg -x failed"
version=$(env -u DISPLAY "$root/usr/bin/dravelin" --version 2>&1)
[ "$version" = "Dravelin 1.1 release 1" ] || bad "dravelin --version says: $version"
printf 'BM\x46\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x02\0\0\0\x02\0\0\0\x01\0\x18\0\0\0\0\0\x10\0\0\0\x13\x0b\0\0\x13\x0b\0\0\0\0\0\0\0\0\0\0\0\0\xff\xff\xff\xff\0\0\0\0\xff\0\0\xff\0\0\0\0' >"$work/in.bmp"
DRAVELIN_BACKEND=headless "$root/usr/bin/dravelin-convert" "$work/in.bmp" "$work/out.png" ||
    bad "the unpacked dravelin-convert failed"
[ "$(identify -format '%wx%h' "$work/out.png" 2>/dev/null)" = 2x2 ] || bad "dravelin-convert wrote no 2 x 2 PNG"

[ "$failed" = 0 ] && echo "deb package test passed"
exit "$failed"
