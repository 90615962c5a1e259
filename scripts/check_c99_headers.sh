#!/usr/bin/env bash
# Every public C header compiles as C99 in one translation unit that includes them all, with
# warnings as errors. The public headers are every include/kolm/*.h but the C++ ones listed here.
# Usage: check_c99_headers.sh INCLUDE_DIR
set -euo pipefail
include=$1
cxx_only=" column_section.h packing_constants.h packing_sections.h packing_specification.h section_accessors.h stage_objects.h tray_sections.h "
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
count=0
for h in "$include"/kolm/*.h; do
  name=$(basename "$h")
  case "$cxx_only" in *" $name "*) continue ;; esac
  echo "#include \"kolm/$name\"" >> "$tmp/all.c"
  count=$((count + 1))
done
echo "int main(void) { return 0; }" >> "$tmp/all.c"
${CC:-gcc} -std=c99 -Wall -Wextra -Werror -I"$include" -c "$tmp/all.c" -o "$tmp/all.o"
echo "C99: $count public C headers compile together"
