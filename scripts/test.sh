#!/usr/bin/env bash
# Every test: a Release build with warnings as errors and every CTest case (the unit tests one by
# one, the exported-name, layer and public-header checks; where Sacado's headers are installed, the
# reference benchmark kolm_sacado_bench, the engine's templates over Sacado's types, run once
# briefly), the whole test binary but the contract sweep once more as one process in shuffled
# order (a test that leans on another's leftovers fails there), the same tests against the library
# under AddressSanitizer and UndefinedBehaviorSanitizer (built with clang; in a few shards of one
# process each, with the fuzz drivers and the checks), the thread tests under ThreadSanitizer
# (a build of its own with clang: the library and those tests only), the library alone compiled
# with g++ under AddressSanitizer and UndefinedBehaviorSanitizer (preset gcc-sanitize: it must
# compile, nothing runs), and the C example host built against the installed Release library, as a
# CMake package and through pkg-config, and run.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
for preset in release sanitize; do
  echo "=== ${preset} build (${SECONDS} s since the start)"
  cmake --preset "${preset}" >/dev/null
  cmake --build --preset "${preset}" -j "${jobs}"
  echo "=== ${preset} tests (${SECONDS} s since the start)"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --preset "${preset}" -j "${jobs}"
  if [ "${preset}" = release ]; then
    # (the contract sweep, which leans on nothing another test leaves, ran once above)
    echo "=== release test binary, one process, shuffled"
    ./build/release/kolm_tests --gtest_shuffle --gtest_brief=1 --gtest_filter='-HostContract.*'
    echo "=== the C example host against the installed library (${SECONDS} s since the start)"
    ./scripts/check_installed_package.sh build/release
  fi
done
echo "=== gcc-sanitize build: the library alone, g++ under the sanitizers (${SECONDS} s since the start)"
cmake --preset gcc-sanitize >/dev/null
cmake --build --preset gcc-sanitize -j "${jobs}"
echo "=== tsan build and thread tests (${SECONDS} s since the start)"
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "${jobs}"
ctest --preset tsan -j "${jobs}"
echo "=== all passed in ${SECONDS} s"
