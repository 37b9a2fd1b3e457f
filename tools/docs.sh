#!/usr/bin/env bash
# Draws every picture in docs/ again with the game's own drawing, from the
# table docs/pictures.txt (one row per picture; its head says how to write one).
#
# Usage: tools/docs.sh [--check] [BUILD_DIR]     (BUILD_DIR defaults to build)
#   without --check  writes the pictures into docs/
#   --check          draws them into a scratch folder and fails, naming each
#                    picture, when the one in docs/ shows other pixels or is
#                    missing, or when a picture in docs/ has no row
# Build first (tools/setup.sh); the maps, pictures and replays are those the
# build was made from.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
check=0
if [ "${1:-}" = "--check" ]; then
  check=1
  shift
fi
build=${1:-build}
case "$build" in
  /*) ;;
  *) build="$root/$build" ;;
esac
table="$root/docs/pictures.txt"
for program in map_preview screenshot replay picture; do
  if [ ! -x "$build/$program" ]; then
    echo "docs.sh: $build/$program is missing: build first (tools/setup.sh)" >&2
    exit 2
  fi
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export SDL_VIDEODRIVER=dummy

# Draws the picture of one row at its size of one pixel a game pixel into $1.
draw() {
  local out=$1 kind=$2
  shift 2
  case "$kind" in
    preview)
      "$build/map_preview" "$@" "$out" >/dev/null ;;
    scene)
      mkdir -p "$scratch/scenes"
      "$build/screenshot" "$scratch/scenes" "$1" >/dev/null
      mv "$scratch/scenes/$1.png" "$out" ;;
    replay)
      local level=$1 file=$root/$2 frame=$3 frames
      frames=$(sed 's/#.*//' "$file" | awk 'NF { n += $1 } END { print n + 0 }')
      if [ "$frame" -ge "$frames" ]; then
        { cat "$file"; echo; echo "$((frame + 1 - frames)) -"; } >"$scratch/replay.txt"
        file=$scratch/replay.txt
      fi
      "$build/replay" "$level" "$file" --every 1000000 --shot "$frame" "$out" >/dev/null ;;
    art)
      # The script writes into the tree it lives in: a copy of it, so that
      # --check leaves docs/ as it is.
      local copy=$scratch/art_tree
      rm -rf "$copy"
      mkdir -p "$copy/tools" "$copy/docs"
      cp -r "$root/tools/art" "$copy/tools/"
      cp -r "$root/assets" "$copy/"
      python3 "$copy/tools/art/$1" >/dev/null
      mv "$copy/docs/$picture" "$out" ;;
    *)
      echo "docs.sh: $picture: unknown kind '$kind'" >&2
      return 1 ;;
  esac
}

failures=0
listed=()
while read -r picture scale kind args; do
  case "$picture" in ""|\#*) continue ;; esac
  listed+=("$picture")
  case "$kind" in
    window) echo "kept   $picture (a window capture: retake it with xplay)"; continue ;;
    kept) echo "kept   $picture (how it looked before a change)"; continue ;;
  esac
  # shellcheck disable=SC2086 # the arguments are words
  if ! draw "$scratch/drawn.png" "$kind" $args; then
    echo "FAILED $picture: could not be drawn ($kind $args)" >&2
    failures=$((failures + 1))
    continue
  fi
  fresh=$scratch/fresh/$picture
  mkdir -p "$(dirname "$fresh")"
  if [ "$scale" = 1 ]; then
    mv "$scratch/drawn.png" "$fresh"
  else
    "$build/picture" scale "$scale" "$scratch/drawn.png" "$fresh"
  fi
  committed=$root/docs/$picture
  if [ "$check" = 1 ]; then
    if [ ! -f "$committed" ]; then
      echo "FAILED $picture: not in docs/ (run tools/docs.sh)" >&2
      failures=$((failures + 1))
    elif ! difference=$("$build/picture" same "$committed" "$fresh"); then
      echo "FAILED $picture: differs from what the build draws: $difference (run tools/docs.sh)" >&2
      failures=$((failures + 1))
    else
      echo "same   $picture"
    fi
  else
    mkdir -p "$(dirname "$committed")"
    if [ -f "$committed" ] && "$build/picture" same "$committed" "$fresh" >/dev/null; then
      echo "same   $picture"
    else
      cp "$fresh" "$committed"
      echo "wrote  $picture"
    fi
  fi
done <"$table"

# Every picture in docs/ needs a row, or nothing keeps it true.
while IFS= read -r found; do
  name=${found#"$root/docs/"}
  known=0
  for picture in "${listed[@]}"; do
    [ "$picture" = "$name" ] && known=1
  done
  if [ "$known" = 0 ]; then
    echo "FAILED $name: in docs/ but not in docs/pictures.txt" >&2
    failures=$((failures + 1))
  fi
done < <(find "$root/docs" -name '*.png' | sort)

if [ "$failures" -gt 0 ]; then
  echo "$failures picture(s) out of step with the build" >&2
  exit 1
fi
