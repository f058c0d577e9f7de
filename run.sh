#!/usr/bin/env bash
# Installs what is missing, builds Dravelin (Release) and starts it in the caller's folder, so
# that names are the caller's: ../dravelin/run.sh pic.bmp opens ./pic.bmp.
#   ./run.sh [file | Clipboard]     ./run.sh --help     ./run.sh --version
# DRAVELIN_RUN_PROGRAM=<path> starts that program instead, without installing or building.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=${DRAVELIN_RUN_PROGRAM:-}

if [ -z "$program" ]; then
    (
        cd "$here"
        source scripts/packages.sh
        dv_install_missing "${DV_RUNTIME_PACKAGES[@]}"
        cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DDRAVELIN_TESTS=OFF -DDRAVELIN_BENCH=OFF >/dev/null
        cmake --build build/release -j"$(dv_jobs)"
    )
    program=$here/build/release/tools/dravelin
fi

exec "$program" "$@"
