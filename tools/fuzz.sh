#!/usr/bin/env bash
# The fuzz targets of fuzz/, under clang's libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer: picture_fuzz (the check a picture file passes
# before it is decoded, the decoding behind it and the drawing after) and
# replay_fuzz (the replay reader). Both start from the seed corpus in
# fuzz/corpus/ and run at once. A crash, a leak, a sanitizer report or an input
# that takes more than ten seconds fails the run; the input that did it lands
# in build-fuzz/fuzz/TARGET/ (crash-..., leak-..., timeout-...), each target's
# log beside it.
#
# Usage: tools/fuzz.sh [SECONDS]   each target for SECONDS (default 60), keeping
#                                  what it learns in build-fuzz/fuzz/TARGET/corpus
#        tools/fuzz.sh --runs N    each target for N inputs from the seeds alone,
#                                  always the same ones (what tools/test.sh runs)
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
build="$root/build-fuzz"

if [ "${1:-}" = "--runs" ]; then
  runs=${2:?"--runs needs a number"}
  limit=(-runs="$runs" -seed=1)
else
  seconds=${1:-60}
  limit=(-max_total_time="$seconds")
fi
case "${runs:-${seconds:-}}" in
  '' | *[!0-9]*) echo "fuzz.sh: a whole number, please" >&2; exit 2 ;;
esac

bash "$root/tools/setup.sh" --preset fuzz

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
pids=()
for target in picture replay; do
  out="$build/fuzz/$target"
  mkdir -p "$out"
  if [ -n "${runs:-}" ]; then
    corpus="$scratch/$target"
  else
    corpus="$out/corpus"
  fi
  mkdir -p "$corpus"
  # New inputs go into the first folder; the seeds in the repository stay as they are.
  "$build/${target}_fuzz" "${limit[@]}" -timeout=10 -print_final_stats=1 -artifact_prefix="$out/" \
    "$corpus" "$root/fuzz/corpus/$target" >"$out/log" 2>&1 &
  pids+=("$!")
done

status=0
i=0
for target in picture replay; do
  if wait "${pids[$i]}"; then
    echo "${target}_fuzz: $(grep -E '^#[0-9]+.*DONE' "$build/fuzz/$target/log" | tail -n 1)"
  else
    status=1
    echo "${target}_fuzz FAILED (log: $build/fuzz/$target/log):" >&2
    grep -E -A 12 'ERROR|SUMMARY|Test unit written' "$build/fuzz/$target/log" | head -n 40 >&2 || tail -n 20 "$build/fuzz/$target/log" >&2
  fi
  i=$((i + 1))
done
exit "$status"
