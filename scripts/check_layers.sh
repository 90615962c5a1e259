#!/usr/bin/env bash
# Layer rule of the sources: an include never points up.
#   - numeric, platform, channel, catalogue and the engines (trays, packing, detailed_tray) and the
#     derivative adapters include nothing from frame/;
#   - numeric includes nothing of ours but numeric/;
#   - the rooms below the engines (numeric, platform, channel, catalogue) include no engine and no
#     derivative adapter; no engine includes derivatives/;
#   - among the engines the arrows run one way: trays includes neither packing/ nor detailed_tray/;
#     packing includes no detailed_tray/ and of trays/ only the shared plane geometry of a circular
#     column (trays/circle_geometry.h, trays/pass_geometry.h); detailed_tray may include both.
# "Ours" is every folder below src/ and the public headers kolm/. Fails with the offending lines.
set -euo pipefail
src=${1:-"$(dirname "$0")/../src"}
status=0
below_frame=(numeric platform channel catalogue trays packing detailed_tray derivatives)
ours=$(find "$src" -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort | paste -sd'|')
ours="kolm|${ours}"
report() {
  echo "$1"
  echo "$2" | sed 's/^/  /'
  status=1
}
for room in "${below_frame[@]}"; do
  [ -d "$src/$room" ] || continue
  bad=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]frame/' "$src/$room" || true)
  [ -z "$bad" ] || report "src/$room includes frame/:" "$bad"
done
if [ -d "$src/numeric" ]; then
  bad=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"](${ours})/" "$src/numeric" |
        grep -vE '#[[:space:]]*include[[:space:]]*[<"]numeric/' || true)
  [ -z "$bad" ] || report "src/numeric includes something of ours outside numeric/:" "$bad"
fi
# Includes of the given folders from a room, apart from the allowed headers (a regular expression
# of paths, or empty).
includes_of() {
  local room=$1 folders=$2 allowed=$3
  [ -d "$src/$room" ] || return 0
  local found
  found=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"](${folders})/" "$src/$room" || true)
  if [ -n "$allowed" ] && [ -n "$found" ]; then
    found=$(echo "$found" | grep -vE "#[[:space:]]*include[[:space:]]*[<\"](${allowed})[>\"]" || true)
  fi
  echo "$found"
}
for room in numeric platform channel catalogue; do
  bad=$(includes_of "$room" "trays|packing|detailed_tray|derivatives" "")
  [ -z "$bad" ] || report "src/$room includes an engine or a derivative adapter:" "$bad"
done
for room in trays packing detailed_tray; do
  bad=$(includes_of "$room" "derivatives" "")
  [ -z "$bad" ] || report "src/$room includes derivatives/:" "$bad"
done
bad=$(includes_of trays "packing|detailed_tray" "")
[ -z "$bad" ] || report "src/trays includes packing/ or detailed_tray/:" "$bad"
bad=$(includes_of packing "detailed_tray|trays" "trays/circle_geometry\.h|trays/pass_geometry\.h")
[ -z "$bad" ] || report "src/packing includes detailed_tray/ or trays/ beyond the shared geometry:" "$bad"
[ $status -ne 0 ] || echo "layers: no include points up"
exit $status
