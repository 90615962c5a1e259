#!/usr/bin/env bash
# The checked-in plain C headers against a fresh generation from the tables.
# Usage: check_c_headers.sh GENERATOR INCLUDE_DIR
set -euo pipefail
generator=$1
include=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$generator" "$tmp"
status=0
for fresh in "$tmp"/kolm/*.h; do
  name=kolm/$(basename "$fresh")
  if ! diff -u "$include/$name" "$fresh" > "$tmp/diff"; then
    echo "$name is not what the tables give; regenerate with: cmake --build --preset release --target c_headers"
    head -40 "$tmp/diff"
    status=1
  fi
done
[ $status -ne 0 ] || echo "C headers: $(ls "$tmp"/kolm/*.h | wc -l) generated headers current"
exit $status
