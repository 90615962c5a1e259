#!/usr/bin/env bash
# Builds the library and runs the demo host program.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release -DKOLM_BUILD_TESTS=OFF -DKOLM_BUILD_BENCH=OFF >/dev/null
cmake --build --preset release -j "$(nproc 2>/dev/null || echo 2)" --target kolm_demo >/dev/null
./build/release/kolm_demo "$@"
