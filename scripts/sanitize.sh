#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-sanitize/ and runs the whole test suite there, headless. Leaks of
# Qt's and fontconfig's own that outlive the tests are suppressed by name in
# scripts/lsan.supp; any leak of ours, any memory error and any undefined
# behaviour fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/ensure-packages.sh"
out="$root/build-sanitize"
if [[ ! -f "$out/build.ninja" ]]; then
  cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPLIMSY_SANITIZE=ON \
    -DPLIMSY_BUILD_BENCH=OFF
fi
cmake --build "$out" --parallel
cd "$out"
# Full stacks on malloc: the libraries have no frame pointers, and a leak is
# only matched by name when its stack reaches the function that made it.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:fast_unwind_on_malloc=0
export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 900 -j2
