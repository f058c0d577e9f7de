#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer and UndefinedBehaviorSanitizer) and runs
# each for SECONDS on the seed corpus of the shared test files, with a fixed seed so that a run
# repeats as far as a run bounded by time can. The targets run side by side, as many at a time as
# there are cores (DRAVELIN_FUZZ_JOBS sets fewer). Prints the executions of each target; a finding
# fails with its input kept in build/fuzz/findings/<target>/ and the command that replays it.
#   scripts/fuzz.sh SECONDS [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

seconds=${1:?usage: scripts/fuzz.sh SECONDS [TARGET...]}
shift
build=build/fuzz
testdata=../shared/testdata
jobs=${DRAVELIN_FUZZ_JOBS:-$(dv_jobs)}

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
# 14-byte file header, the pattern file is a BMP file); targets of text start from nothing.
make_seeds() {
    local target=$1 into=$2 extension="" strip=0 file
    case "$target" in
    dib_fuzz) extension=bmp strip=14 ;;
    *bmp* | *pattern*) extension=bmp ;;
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

# One target's run; its log is build/fuzz/<target>.log and its outcome build/fuzz/<target>.result.
run_target() {
    local target=$1
    local seeds=$build/seeds/$target corpus=$build/corpus/$target findings=$build/findings/$target
    local log=$build/$target.log status=clean
    make_seeds "$target" "$seeds"
    mkdir -p "$corpus" "$findings"
    # New inputs go into the corpus folder (kept between runs); hangs of 10 s and 2 GB count.
    "$build/fuzz/$target" -max_total_time="$seconds" -seed=1 -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "$seeds" >"$log" 2>&1 || status=FINDING
    echo "$status" >"$build/$target.result"
}

export ASAN_OPTIONS="allocator_may_return_null=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export DRAVELIN_BACKEND=headless
running=0
for target in "${targets[@]}"; do
    rm -f "$build/$target.result"
    if [ "$running" -ge "$jobs" ]; then
        wait -n || true
        running=$((running - 1))
    fi
    run_target "$target" &
    running=$((running + 1))
done
wait

failed=()
for target in "${targets[@]}"; do
    log=$build/$target.log
    status=$(cat "$build/$target.result" 2>/dev/null || echo FINDING)
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    printf '%-24s %12s executions in %ss: %s\n' "$target" "${runs:-?}" "$seconds" "$status"
    [ "$status" = clean ] && continue
    failed+=("$target")
    tail -40 "$log"
    # libFuzzer names the input it kept: say where it is and how to run it again.
    sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | while IFS= read -r input; do
        echo "  input: $input"
        echo "  replay: DRAVELIN_BACKEND=headless ASAN_OPTIONS=allocator_may_return_null=1" \
            "LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp $build/fuzz/$target $input"
    done
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "Fuzzing found faults in: ${failed[*]} (inputs in $build/findings/, logs in $build/<target>.log)" >&2
    exit 1
fi
