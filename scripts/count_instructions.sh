#!/usr/bin/env bash
# Instructions per call of the section entries, counted by callgrind (free of timing noise), for the
# library under test and, where given, a reference build side by side:
#
#   scripts/count_instructions.sh [new libkolm.so] [reference libkolm.so] [case filter]
#
# The library under test defaults to build/release/libkolm.so. Needs valgrind and the release
# build's kolm_entry_instructions (bench/instructions/entry_instructions.cpp). Prints one row per
# case: instructions per call of each library and their ratio.
set -euo pipefail
cd "$(dirname "$0")/.."
new=${1:-build/release/libkolm.so}
ref=${2:-}
filter=${3:-}
tool=build/release/kolm_entry_instructions
[ -x "$tool" ] || { echo "build $tool first (cmake --build --preset release --target kolm_entry_instructions)"; exit 2; }
calls=20
entries=(QVKOLM_TRAYRT G_QVKOLM_TRAYRT QVKOLM_TRAYSZ G_QVKOLM_TRAYSZ TOD_TRAYRT G_TOD_TRAYRT TOD_TRAYSZ
         QVKOLM_PACKSR G_QVKOLM_PACKSR KOLM_RASCHG G_KOLM_RASCHG callSulzerDll QVKOLM_TOD_GEOMETRY
         QVKOLM_TOD_SWBACK_PICKET QVKOLM_TOD_VALVESNCAPS QVKOLM_TOD_WRLNGTHSNDCWIDTHS)
# Entries that call a counted entry (a toggle switches collection on entry and again on exit, so
# the inner one would switch it off): each is counted in a run of its own, its cases only.
outer=(CALLSULZERDLL_F)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# count <library> <case filter> <entries...>: "case instructions-per-call" lines of the cases whose
# name holds the filter, collected inside the entries.
count() {
  local lib=$1 cases=$2 dir e
  shift 2
  local toggles=()
  for e in "$@"; do toggles+=("--toggle-collect=$e"); done
  dir=$(mktemp -d -p "$work")
  valgrind --tool=callgrind --collect-atstart=no "${toggles[@]}" --callgrind-out-file="$dir/cg.%p" \
    "$tool" "$lib" "$cases" >/dev/null 2>"$dir/log"
  for f in "$dir"/cg.*; do
    local name total
    name=$(sed -n 's/^desc: Trigger: Client Request: //p' "$f")
    total=$(sed -n 's/^totals: //p' "$f" | awk '{print $1}')
    [ -n "$name" ] && [ -n "$total" ] && echo "$name $((total / calls))"
  done
}

# count_all <library> <out file>: every case the filter takes.
count_all() {
  local lib=$1 out=$2 e
  {
    count "$lib" "$filter" "${entries[@]}" | grep -v -F "${outer[@]/#/-e}" || true
    for e in "${outer[@]}"; do count "$lib" "$e/" "$e" | grep -F -e "$filter" || true; done
  } | sort >"$out"
}

count_all "$new" "$work/new"
if [ -n "$ref" ]; then
  count_all "$ref" "$work/ref"
  join "$work/new" "$work/ref" | awk '
    BEGIN { printf "%-45s %12s %12s %8s\n", "case", "new", "reference", "ratio" }
    { printf "%-45s %12d %12d %8.4f\n", $1, $2, $3, $2 / $3 }'
else
  awk 'BEGIN { printf "%-45s %12s\n", "case", "new" } { printf "%-45s %12d\n", $1, $2 }' "$work/new"
fi
