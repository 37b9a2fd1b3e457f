#!/usr/bin/env bash
# The long soak: the monkey (tools/monkey.cpp) plays every level for a million
# frames of seeded random input in the AddressSanitizer and
# UndefinedBehaviorSanitizer build, several levels at a time. Any sanitizer
# report, crash, hang or broken invariant fails the soak; each level's report
# and log land in build-sanitize/soak/.
#
# Usage: tools/soak.sh [FRAMES [SEED]]   (defaults: 1000000 frames, seed 1)
# VELQUARRAN_JOBS sets how many levels run at once (default: all cores).
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
frames=${1:-1000000}
seed=${2:-1}
build="$root/build-sanitize"
out="$build/soak"

bash "$root/tools/setup.sh" --preset sanitize
rm -rf "$out"
mkdir -p "$out"

levels=$("$build/monkey" --levels)
echo "Soak: $frames frames on each level, seed $seed, $jobs at a time; logs in $out"
# Each level gets a seed of its own, so no two play alike.
echo "$levels" | xargs -P "$jobs" -I{} sh -c '
  if "$1/monkey" {} --frames "$2" --seed $(( $3 + {} )) > "$4/level_{}.log" 2>&1; then
    echo ok > "$4/level_{}.status"
  else
    echo "failed (exit $?)" > "$4/level_{}.status"
  fi' sh "$build" "$frames" "$seed" "$out"

status=0
for level in $levels; do
  result=$(cat "$out/level_$level.status" 2>/dev/null || echo "did not run")
  echo "level $level: $result"
  if [ "$result" = ok ]; then
    sed 's/^/    /' "$out/level_$level.log"
  else
    status=1
    tail -n 30 "$out/level_$level.log" | sed 's/^/  | /'
  fi
done
if [ "$status" -ne 0 ]; then
  echo "The soak failed (see above and $out)." >&2
fi
exit "$status"
