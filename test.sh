#!/usr/bin/env bash
# Installs what is missing, builds Dravelin with its tests and benchmarks, runs every test, and
# then runs each fuzz target for 30 seconds (scripts/fuzz.sh, a second build with clang).
#   ./test.sh               all tests, then the fuzz targets (DRAVELIN_FUZZ_SECONDS=0 skips them)
#   ./test.sh --sanitize    every test, built with AddressSanitizer and UndefinedBehaviorSanitizer
#   ./test.sh --monkey N    only the monkey test, with N random events per seed
#   ./test.sh -R <regex>    only the tests whose names match (passed on to ctest)
#   ./test.sh --fuzz SECONDS  builds the fuzz targets with clang and runs each for SECONDS on the
#                           shared test files (scripts/fuzz.sh); nothing else
# Only the plain full run fuzzes; --sanitize, --monkey and ctest's own options do not.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh

build=build/test
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
ctest_args=()
fuzz_seconds=${DRAVELIN_FUZZ_SECONDS:-30}
[[ $fuzz_seconds =~ ^[0-9]+$ ]] || { echo "DRAVELIN_FUZZ_SECONDS must be a number of seconds" >&2; exit 2; }
[ $# -eq 0 ] || fuzz_seconds=0
while [ $# -gt 0 ]; do
    case "$1" in
    --sanitize) build=build/sanitize; options+=(-DDRAVELIN_SANITIZE=ON -DDRAVELIN_BENCH=OFF) ;;
    --fuzz) exec scripts/fuzz.sh "${2:?--fuzz needs the seconds each target runs}" ;;
    --monkey) shift; export DRAVELIN_MONKEY_EVENTS=${1:?--monkey needs a number of events}; ctest_args+=(-R '^Monkey\.') ;;
    *) ctest_args+=("$1") ;;
    esac
    shift
done

dv_install_missing "${DV_RUNTIME_PACKAGES[@]}" "${DV_TEST_PACKAGES[@]}" "${DV_FUZZ_PACKAGES[@]}"
scripts/check_test_temp_paths.sh
# The dependency order of the sources first: an include that points up fails before a build.
scripts/check_layers.sh
cmake -S . -B "$build" "${options[@]}" >/dev/null
cmake --build "$build" -j"$(dv_jobs)"
export DRAVELIN_BACKEND=headless
# Sanitised runs: leaks inside system libraries are not ours.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
ctest --test-dir "$build" --output-on-failure -j"$(dv_jobs)" --timeout 600 "${ctest_args[@]}"
if [ "$fuzz_seconds" -gt 0 ]; then
    scripts/fuzz.sh "$fuzz_seconds"
fi
