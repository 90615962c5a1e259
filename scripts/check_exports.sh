#!/usr/bin/env bash
# Compares the dynamic symbol table of the shared library with the committed list of exported
# names (exports/*.txt). A line of a list is either a C name, exported exactly as written, or
# "class NAME", an exported C++ class whose members, vtable and typeinfo may be exported.
# Fails on a listed name that is missing and on an exported name that no list accounts for.
set -euo pipefail
lib=$1
dir=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cat "$dir"/*.txt 2>/dev/null | sed 's/#.*//; s/[[:space:]]*$//' | grep -v '^$' | sort -u > "$tmp/listed" || true
grep -v '^class ' "$tmp/listed" > "$tmp/c_names" || true
sed -n 's/^class //p' "$tmp/listed" > "$tmp/classes" || true
nm -D --defined-only "$lib" | awk '$2 ~ /^[TWDBRVui]$/ {print $3}' | sort -u > "$tmp/raw"
grep -v '^_Z' "$tmp/raw" | grep -vE '^(_init|_fini|_edata|_end|__bss_start)$' > "$tmp/c_exported" || true
grep '^_Z' "$tmp/raw" > "$tmp/mangled" || true
status=0
missing=$(comm -23 "$tmp/c_names" "$tmp/c_exported")
if [ -n "$missing" ]; then echo "listed but not exported:"; echo "$missing"; status=1; fi
extra=$(comm -13 "$tmp/c_names" "$tmp/c_exported")
if [ -n "$extra" ]; then echo "exported but not listed:"; echo "$extra"; status=1; fi
if [ -s "$tmp/mangled" ]; then
  c++filt < "$tmp/mangled" > "$tmp/demangled"
  while IFS= read -r sym; do
    owner=$(printf '%s\n' "$sym" | sed -E 's/^(vtable for |typeinfo for |typeinfo name for |non-virtual thunk to )//; s/::.*//; s/[<( ].*//')
    if ! grep -qxF "$owner" "$tmp/classes"; then echo "exported C++ symbol of no listed class: $sym"; status=1; fi
  done < "$tmp/demangled"
fi
while IFS= read -r cls; do
  [ -z "$cls" ] && continue
  if ! c++filt < "$tmp/mangled" | grep -E "^((vtable|typeinfo) for )?${cls}::|^(vtable|typeinfo) for ${cls}\$" >/dev/null; then
    echo "listed class exports nothing: $cls"; status=1
  fi
done < "$tmp/classes"
if [ $status -eq 0 ]; then echo "exported names: $(wc -l < "$tmp/c_names") C names, $(wc -l < "$tmp/classes") classes, all listed"; fi
exit $status
