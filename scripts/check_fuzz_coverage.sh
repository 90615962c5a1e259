#!/usr/bin/env bash
# Every C name the library exports (exports/*.txt) is called by a fuzz target of tests/fuzz:
# it must appear as the entry of a target's table, KOLM_FUZZ_ENTRY(NAME, ...),
# KOLM_FUZZ_ENGINE_ENTRY(NAME, ...), KOLM_FUZZ_DERIVATIVE_ENTRY(NAME, ...) or {"NAME", ...}.
#   check_fuzz_coverage.sh EXPORTS_DIR FUZZ_DIR
set -euo pipefail
exports_dir=${1:?exports directory}
fuzz_dir=${2:?fuzz target directory}
names=$(cat "$exports_dir"/*.txt | sed 's/#.*//' | awk 'NF && $1 != "class" {print $1}' | sort -u)
covered=$(cat "$fuzz_dir"/*_fuzz.cpp |
  grep -oE '(KOLM_FUZZ_ENTRY|KOLM_FUZZ_ENGINE_ENTRY|KOLM_FUZZ_DERIVATIVE_ENTRY)\([A-Za-z0-9_]+|\{"[A-Za-z0-9_]+"' |
  sed -E 's/.*\(//; s/[{"]//g' | sort -u)
missing=$(comm -23 <(echo "$names") <(echo "$covered"))
if [ -n "$missing" ]; then
  echo "exported names no fuzz target calls (add one line each to a target in $fuzz_dir):"
  echo "$missing"
  exit 1
fi
echo "all $(echo "$names" | wc -l) exported C names are fuzzed"
