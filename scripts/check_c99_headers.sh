#!/usr/bin/env bash
# Every public C header compiles as C99 in one translation unit that includes them all, with
# warnings as errors. The public headers are every include/kolm/*.h but the C++ ones listed here.
# Given the shared library and the export lists, the functions these headers declare must be
# exactly the exported C names, and a C program that takes the address of each links against the
# library.
# Usage: check_c99_headers.sh INCLUDE_DIR [LIBRARY EXPORTS_DIR]
set -euo pipefail
include=$1
library=${2:-}
exports=${3:-}
cxx_only=" column_section.h packing_constants.h packing_sections.h packing_specification.h stage_objects.h tray_sections.h "
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
count=0
: > "$tmp/headers"
for h in "$include"/kolm/*.h; do
  name=$(basename "$h")
  case "$cxx_only" in *" $name "*) continue ;; esac
  echo "#include \"kolm/$name\"" >> "$tmp/all.c"
  echo "$h" >> "$tmp/headers"
  count=$((count + 1))
done
status=0
if [ -n "$library" ]; then
  xargs cat < "$tmp/headers" | grep -oE '^(KOLM_EXTERN_C )?KOLM_API [^(]*[ *]([A-Za-z_][A-Za-z0-9_]*)\(' |
    sed -E 's/.*[ *]([A-Za-z_][A-Za-z0-9_]*)\($/\1/' | sort -u > "$tmp/declared"
  cat "$exports"/*.txt | sed 's/#.*//; s/[[:space:]]*$//' | grep -v '^$' | grep -v '^class ' | sort -u > "$tmp/listed"
  only=$(comm -23 "$tmp/declared" "$tmp/listed")
  if [ -n "$only" ]; then echo "declared in a public C header but not exported:"; echo "$only"; status=1; fi
  only=$(comm -13 "$tmp/declared" "$tmp/listed")
  if [ -n "$only" ]; then echo "exported but declared in no public C header:"; echo "$only"; status=1; fi
  {
    echo "typedef void (*kolm_any_function)(void);"
    echo "static const kolm_any_function kolm_functions[] = {"
    sed 's/.*/    (kolm_any_function)\&&,/' "$tmp/declared"
    echo "};"
    echo "int main(void) { return kolm_functions[0] == 0; }"
  } >> "$tmp/all.c"
else
  echo "int main(void) { return 0; }" >> "$tmp/all.c"
fi
${CC:-gcc} -std=c99 -Wall -Wextra -Werror -I"$include" -c "$tmp/all.c" -o "$tmp/all.o"
if [ -n "$library" ]; then
  # (KOLM_C_HOST_LINK: the driver that links a C host against this build of the library, where
  # it needs more than the C compiler links, as a library under sanitizers does)
  if ! ${KOLM_C_HOST_LINK:-${CC:-gcc}} "$tmp/all.o" "$library" -o "$tmp/all" 2> "$tmp/link.log"; then cat "$tmp/link.log"; exit 1; fi
  echo "C99: $count public C headers compile together; their $(wc -l < "$tmp/declared") functions are the exported C names and link"
else
  echo "C99: $count public C headers compile together"
fi
exit $status
