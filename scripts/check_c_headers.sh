#!/usr/bin/env bash
# The checked-in generated headers (the plain C headers and the members that the exported classes
# take from the field tables) against a fresh generation from the tables, and every function
# they declare against the lists of exported names.
# Usage: check_c_headers.sh GENERATOR INCLUDE_DIR EXPORTS_DIR
set -euo pipefail
generator=$1
include=$2
exports=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$generator" "$tmp" "$include"
status=0
for fresh in "$tmp"/kolm/*.h; do
  name=kolm/$(basename "$fresh")
  if ! diff -u "$include/$name" "$fresh" > "$tmp/diff"; then
    echo "$name is not what the tables give; regenerate with: cmake --build --preset release --target c_headers"
    head -40 "$tmp/diff"
    status=1
  fi
done
cat "$exports"/*.txt | sed 's/#.*//; s/[[:space:]]*$//' | grep -v '^$' | sort -u > "$tmp/listed"
cat "$tmp"/kolm/*.h | grep -oE '^KOLM_API [^(]*[ *]([A-Za-z_][A-Za-z0-9_]*)\(' |
  sed -E 's/.*[ *]([A-Za-z_][A-Za-z0-9_]*)\($/\1/' | sort -u > "$tmp/declared"
unlisted=$(comm -23 "$tmp/declared" "$tmp/listed")
if [ -n "$unlisted" ]; then echo "declared but not in exports/*.txt:"; echo "$unlisted"; status=1; fi
[ $status -ne 0 ] || echo "C headers: $(ls "$tmp"/kolm/*.h | wc -l) generated headers current"
exit $status
