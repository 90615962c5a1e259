#!/usr/bin/env bash
# Layer rule of the sources: an include never points up.
#   - numeric, platform, channel, catalogue and the engines (trays, packing, detailed_tray) and the
#     derivative adapters include nothing from frame/;
#   - numeric includes nothing of ours but numeric/.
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
[ $status -ne 0 ] || echo "layers: no include points up"
exit $status
