#!/usr/bin/env bash
# Runs every picture script in tools/art/ (those whose description begins
# "Writes") in a copy of the tree and fails, naming the file, when what a
# script writes differs from the committed file: the sheets in assets/ (and
# docs/pictures_ui.png) are only ever edited through their scripts.
#
# Usage: tools/check_art.sh
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
mkdir -p "$copy/tools"
cp -r "$root/tools/art" "$copy/tools/"
cp -r "$root/assets" "$root/docs" "$copy/"
# Written files are told apart from the copied ones by their time.
find "$copy/assets" "$copy/docs" -type f -exec touch -d '2000-01-01' {} +

failures=0
scripts=0
for script in "$copy"/tools/art/*.py; do
  sed -n 2p "$script" | grep -q '^"""Writes' || continue
  scripts=$((scripts + 1))
  name=tools/art/$(basename "$script")
  if ! python3 "$script" >"$copy/output.log" 2>&1; then
    echo "FAILED $name: did not run" >&2
    cat "$copy/output.log" >&2
    failures=$((failures + 1))
    continue
  fi
  echo "ran    $name"
done

while IFS= read -r written; do
  file=${written#"$copy/"}
  if [ ! -f "$root/$file" ]; then
    echo "FAILED $file: written by a script in tools/art/ but not committed" >&2
    failures=$((failures + 1))
  elif ! cmp -s "$written" "$root/$file"; then
    echo "FAILED $file: differs from what its script in tools/art/ writes (run the script)" >&2
    failures=$((failures + 1))
  fi
done < <(find "$copy/assets" "$copy/docs" -type f -newer "$copy/tools" | sort)

if [ "$scripts" -eq 0 ]; then
  echo "FAILED: no picture script found in tools/art/" >&2
  failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] || { echo "$failures file(s) out of step with tools/art/" >&2; exit 1; }
echo "every sheet is what its script writes"
