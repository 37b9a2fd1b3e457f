#!/usr/bin/env bash
# Writes docs/levels.md: for every level, what its proving replay asks of a
# player, as `replay LEVEL --windows` surveys it.
#
# Usage: tools/levels_doc.sh [--check] [BUILD_DIR]     (BUILD_DIR defaults to build)
#   without --check  writes docs/levels.md
#   --check          fails when docs/levels.md is not what the build's survey says
# Build first (tools/setup.sh); the maps and replays are those the build was made from.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

check=0
if [ "${1:-}" = "--check" ]; then
  check=1
  shift
fi
build=$(absolute "${1:-build}")
if [ ! -x "$build/replay" ]; then
  echo "levels_doc.sh: $build/replay is missing: build first (tools/setup.sh)" >&2
  exit 2
fi
export SDL_VIDEODRIVER=dummy
page="$root/docs/levels.md"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The levels as a wrong LEVEL lists them: "  NUMBER  NAME  SHOWN NAME".
"$build/replay" '?' 2>"$scratch/levels" >/dev/null || true
if ! grep -q '^  [0-9]' "$scratch/levels"; then
  echo "levels_doc.sh: $build/replay did not list the levels" >&2
  exit 2
fi

{
  cat <<'HEAD'
# The levels as their routes ask them

Written by `tools/levels_doc.sh` from what `build/replay LEVEL --windows` finds on each level's
proving replay (`tests/replays/`); the `levels_doc` test fails when this page and the build
disagree. Every take-off of the route is a row: the frame she is first in the air, a jump or a
drop (a step or fall off an edge or a ladder), where she left from (pixels, her hit box's top-left
corner), the frame she lands and on what (the row of blocks and the run of standing blocks that
holds her, an enemy, a ladder, a door or the goal), whether a whole block of that landing was in
the view on her last frame before she left, and for a jump its take-off window: how many start
frames of the jump press, moved earlier or later with its hold and every other key as recorded,
still land her in the same place unhurt (a `+`, with `<` or `>`, where the count reached the
survey's limit of 20 frames on that side). The route test (`GivesANewcomerTimeAndSight`) holds
every route to a window of at least 8 frames, every landing in view, and a goal block in view
for at least 120 frames (two seconds) before she touches it.
HEAD
  while read -r number name shown; do
    # shellcheck disable=SC2016 # the backquotes are the page's
    printf '\n## %s. %s (`%s`)\n\n```\n' "$number" "$shown" "$name"
    "$build/replay" "$number" --windows
    printf '```\n'
  done < <(grep '^  [0-9]' "$scratch/levels")
} >"$scratch/levels.md"

if [ "$check" = 1 ]; then
  if ! diff -u "$page" "$scratch/levels.md" >"$scratch/diff"; then
    head -40 "$scratch/diff" >&2
    echo "levels_doc.sh: docs/levels.md is not what this build's routes say: run bash tools/levels_doc.sh" >&2
    exit 1
  fi
  exit 0
fi
cp "$scratch/levels.md" "$page"
echo "wrote docs/levels.md"
