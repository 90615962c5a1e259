#!/usr/bin/env bash
# Every test: a Release build with warnings as errors, the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the exported-name check (a CTest case in both builds).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
for preset in release sanitize; do
  echo "=== ${preset} build"
  cmake --preset "${preset}" >/dev/null
  cmake --build --preset "${preset}" -j "${jobs}"
  echo "=== ${preset} tests"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --preset "${preset}" -j "${jobs}"
done
