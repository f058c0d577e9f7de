#!/usr/bin/env bash
# Keeps the dependency order of the sources: every quoted #include of the program and of the
# platform must point to its own layer or to one below it. Prints the order and any include that
# points up, and fails when there is one.
#   scripts/check_layers.sh [source root]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# The layers, top first, and what each may include besides itself. The API headers of
# platform/include belong to the layer that implements them, so a layer sees the API of its own
# level and below: kernel's (types, kernel, the Dv* extras), gdi's, and the window layer's
# (user, shell, common dialogs, windows.h). The backend stands beside the window layer: user, gdi
# and shell reach the screen through it, and it sees only the pixel engine and the kernel. The
# start-up hands what a lower layer needs from a higher one down to it, so it sees them all.
order='
program   api-user api-gdi api-kernel
api-user  api-gdi api-kernel
api-gdi   api-kernel
api-kernel
startup   commdlg shell user backend gdi gfx kernel api-user api-gdi api-kernel
commdlg   user backend gdi gfx kernel api-user api-gdi api-kernel
shell     user backend gdi gfx kernel api-user api-gdi api-kernel
user      backend gdi gfx kernel api-user api-gdi api-kernel
gdi       backend gfx kernel api-gdi api-kernel
backend   gfx kernel api-kernel
gfx       kernel
kernel    api-kernel
'
# Include roots: the program's folders (tools/ holds the demonstration's own folder), the
# platform's folders, and its API.
program_dirs="frame views colour panels files imageops print metal about resources tools windows_demo"
platform_dirs="kernel gfx gdi user commdlg shell backend startup"

sources=()
for d in $program_dirs; do [ -d "$d" ] && sources+=("$d"); done
for d in $platform_dirs; do [ -d "platform/$d" ] && sources+=("platform/$d"); done
sources+=(platform/include)

mapfile -t files < <(find "${sources[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
{
    printf 'file:%s\n' "${files[@]}"
    grep -H '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "${files[@]}" || true
} | awk -F: -v order="$order" -v programDirs="$program_dirs" -v platformDirs="$platform_dirs" '
function layerOf(path,    top) {
    if (path == "windows.h" || path == "win/user.h" || path == "win/shell.h" || path == "win/commdlg.h")
        return "api-user"
    if (path == "win/gdi.h") return "api-gdi"
    if (path ~ /^win\//) return "api-kernel"
    top = path; sub(/\/.*/, "", top)
    if (top in program) return "program"
    if (top in platform) return top
    return "unknown"
}
function sourceLayer(file) {
    sub(/^platform\/(include\/)?/, "", file)
    return layerOf(file)
}
BEGIN {
    n = split(programDirs, d, " "); for (i = 1; i <= n; ++i) program[d[i]] = 1
    n = split(platformDirs, d, " "); for (i = 1; i <= n; ++i) platform[d[i]] = 1
    n = split(order, line, "\n")
    for (i = 1; i <= n; ++i) {
        if (split(line[i], w, " ") == 0) continue
        layers[++layerCount] = w[1]; allowed[w[1], w[1]] = 1; list[w[1]] = ""
        for (j = 2; j in w; ++j) { allowed[w[1], w[j]] = 1; list[w[1]] = list[w[1]] " " w[j] }
        delete w
    }
}
/^file:/ { ++files; next }
{
    file = $1
    target = $0; sub(/^[^"]*"/, "", target); sub(/".*/, "", target)
    ++includes
    if (target != "windows.h" && target !~ /\//) next   # a header beside the file
    from = sourceLayer(file); to = layerOf(target)
    if (!((from, to) in allowed))
        bad[++badCount] = sprintf("  %s includes \"%s\" (%s -> %s)", file, target, from, to)
}
END {
    print "Layers, top first, and what each includes besides itself:"
    for (i = 1; i <= layerCount; ++i) printf "  %-11s%s\n", layers[i], list[layers[i]]
    if (badCount) {
        printf "Includes that point up (%d):\n", badCount
        for (i = 1; i <= badCount; ++i) print bad[i]
        exit 1
    }
    printf "%d files, %d includes: none points up.\n", files, includes
}'
