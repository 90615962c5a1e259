#!/usr/bin/env bash
# Builds the library and runs the demo host program. The build's progress shows as it goes (a
# first build compiles the whole library: a few minutes); a later run rebuilds only what changed.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "=== building the library and the demo host (build/demo)"
cmake --preset demo >/dev/null
set +e
cmake --build --preset demo -j "$(nproc 2>/dev/null || echo 2)" --target kolm_demo 2>&1 |
  grep --line-buffered -E '^\[ *[0-9]+%\]|warning|error'
built=${PIPESTATUS[0]}
set -e
[ "$built" -eq 0 ] || { echo "=== the build failed"; exit "$built"; }
echo "=== the demo"
./build/demo/kolm_demo "$@"
