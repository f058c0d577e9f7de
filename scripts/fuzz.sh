#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer and UndefinedBehaviorSanitizer) and runs
# each for SECONDS on the seed corpus of the shared test files, with a fixed seed so that a run
# repeats. Prints the executions of each target; a finding fails with its input kept in
# build/fuzz/findings/<target>/.
#   scripts/fuzz.sh SECONDS [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

seconds=${1:?usage: scripts/fuzz.sh SECONDS [TARGET...]}
shift
build=build/fuzz
testdata=../shared/testdata

dv_install_missing "${DV_RUNTIME_PACKAGES[@]}" "${DV_FUZZ_PACKAGES[@]}"
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRAVELIN_FUZZ=ON \
    -DDRAVELIN_TESTS=OFF -DDRAVELIN_BENCH=OFF >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for source in fuzz/*_fuzz.cpp; do
        targets+=("$(basename "$source" .cpp)")
    done
fi
cmake --build "$build" -j"$(dv_jobs)" --target "${targets[@]}"

# A target's seeds: the shared files of the format it reads (a DIB is a BMP file without its
# 14-byte file header); targets of text start from nothing.
make_seeds() {
    local target=$1 into=$2 extension="" strip=0 file
    case "$target" in
    dib_fuzz) extension=bmp strip=14 ;;
    *bmp*) extension=bmp ;;
    *pcx*) extension=pcx ;;
    *png*) extension=png ;;
    esac
    rm -rf "$into"
    mkdir -p "$into"
    [ -n "$extension" ] && [ -d "$testdata" ] || return 0
    local n=0
    while IFS= read -r -d '' file; do
        n=$((n + 1))
        tail -c +$((strip + 1)) "$file" >"$into/$n.$extension"
    done < <(find "$testdata" -type f -iname "*.$extension" -print0 | sort -z)
}

export ASAN_OPTIONS="allocator_may_return_null=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export DRAVELIN_BACKEND=headless
failed=()
for target in "${targets[@]}"; do
    seeds=$build/seeds/$target corpus=$build/corpus/$target findings=$build/findings/$target
    make_seeds "$target" "$seeds"
    mkdir -p "$corpus" "$findings"
    log=$build/$target.log
    # New inputs go into the corpus folder (kept between runs); hangs of 10 s and 2 GB count.
    if "$build/fuzz/$target" -max_total_time="$seconds" -seed=1 -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "$seeds" >"$log" 2>&1; then
        status=clean
    else
        status=FINDING
        failed+=("$target")
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    printf '%-24s %12s executions in %ss: %s\n' "$target" "${runs:-?}" "$seconds" "$status"
    [ "$status" = clean ] || tail -40 "$log"
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "Fuzzing found faults in: ${failed[*]} (inputs in $build/findings/)" >&2
    exit 1
fi
