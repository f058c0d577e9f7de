#!/usr/bin/env bash
# Installs what is missing, builds Dravelin (Release) and starts it: ./run.sh [file | Clipboard]
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh

dv_install_missing "${DV_RUNTIME_PACKAGES[@]}"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DDRAVELIN_TESTS=OFF -DDRAVELIN_BENCH=OFF >/dev/null
cmake --build build/release -j"$(dv_jobs)"

exec build/release/tools/dravelin "$@"
