#!/usr/bin/env bash
# Runs the C example host (examples/sieve_rating.c, the program given as the argument) and checks
# that its output holds the rated section's numbers and, with one stage's surface tension missing,
# the history line that names it and what that stage still gives: an example that no longer builds,
# stops, or prints other numbers fails.
set -euo pipefail
out=$("$1")
expected=(
  "completed layout: weir height 0.0508 m, clearance 0.0381 m, downcomer top width 0.4382 m"
  "    1    0.744      418.9           80.3      0.2459           0.410"
  "    5    0.794      428.6           84.8      0.2615           0.436"
  "section pressure drop 2118.8 Pa"
  "largest flood 0.794 at stage 5"
  "history unit 8: TRAY RATING: STAGE     3, SIGMA MISSING"
  "    3  missing    missing           82.6     missing         missing"
  "    4    0.781      426.2           83.7      0.2575           0.429"
  "section pressure drop missing"
  "largest flood missing at stage 3"
  "largest weir load 0.02349 m3/(s m) at stage 5"
)
status=0
for line in "${expected[@]}"; do
  if ! grep -qxF -- "$line" <<<"$out"; then
    echo "missing from the output: \"$line\""
    status=1
  fi
done
if [ "$status" -ne 0 ]; then
  echo "--- the output was:"
  echo "$out"
fi
exit "$status"
