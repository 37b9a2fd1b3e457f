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
# build was made from. Each level's replay is played once for all its
# pictures, and the screenshot scenes are played in one run.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
run_as_owner

check=0
if [ "${1:-}" = "--check" ]; then
  check=1
  shift
fi
build=$(absolute "${1:-build}")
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

pictures=() scales=() kinds=() arguments=()
while read -r picture scale kind args; do
  case "$picture" in ""|\#*) continue ;; esac
  pictures+=("$picture") scales+=("$scale") kinds+=("$kind") arguments+=("$args")
done <"$table"

# The pictures that come from playing: every scene in one run of the
# screenshot tool, and every shot of a level's replay in one run of the
# replay tool. Row i's picture lands in $scratch/played/i.png.
mkdir -p "$scratch/played" "$scratch/scenes"
scenes=()
declare -A shots=()
for i in "${!pictures[@]}"; do
  # shellcheck disable=SC2206 # the arguments are words
  words=(${arguments[$i]})
  case "${kinds[$i]}" in
    scene) scenes+=("${words[0]}") ;;
    replay)
      [ ${#words[@]} -eq 2 ] && shots[${words[0]}]+=" --shot ${words[1]} $scratch/played/$i.png" ;;
  esac
done
if [ ${#scenes[@]} -gt 0 ] && ! "$build/screenshot" "$scratch/scenes" "${scenes[@]}" >/dev/null; then
  echo "docs.sh: the screenshot scenes could not all be played" >&2
fi
for level in "${!shots[@]}"; do
  # shellcheck disable=SC2086 # the shots are words
  if ! "$build/replay" "$level" --every 1000000 ${shots[$level]} >/dev/null; then
    echo "docs.sh: the replay of $level could not be played" >&2
  fi
done

# Draws row $2's picture at its size of one pixel a game pixel into $1.
draw() {
  local out=$1 i=$2 picture=${pictures[$2]} words
  # shellcheck disable=SC2206 # the arguments are words
  words=(${arguments[$2]})
  case "${kinds[$i]}" in
    preview)
      "$build/map_preview" "${words[@]}" "$out" >/dev/null ;;
    scene)
      cp "$scratch/scenes/${words[0]}.png" "$out" ;;
    replay)
      if [ ${#words[@]} -ne 2 ]; then
        echo "docs.sh: $picture: a replay row is LEVEL FRAME, the frame of the replay that proves LEVEL" >&2
        return 1
      fi
      mv "$scratch/played/$i.png" "$out" ;;
    art)
      # The script writes into the tree it lives in: a copy of it, so that
      # --check leaves docs/ as it is.
      local copy=$scratch/art_tree
      rm -rf "$copy"
      mkdir -p "$copy/tools" "$copy/docs"
      cp -r "$root/tools/art" "$copy/tools/"
      cp -r "$root/assets" "$copy/"
      python3 "$copy/tools/art/${words[0]}" >/dev/null
      mv "$copy/docs/$picture" "$out" ;;
    *)
      echo "docs.sh: $picture: unknown kind '${kinds[$i]}'" >&2
      return 1 ;;
  esac
}

failures=0
for i in "${!pictures[@]}"; do
  picture=${pictures[$i]} scale=${scales[$i]} kind=${kinds[$i]}
  case "$kind" in
    window) echo "kept   $picture (a window capture: retake it with xplay)"; continue ;;
    kept) echo "kept   $picture (how it looked before a change)"; continue ;;
  esac
  if ! draw "$scratch/drawn.png" "$i"; then
    echo "FAILED $picture: could not be drawn ($kind ${arguments[$i]})" >&2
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
done

# Every picture in docs/ needs a row, or nothing keeps it true.
while IFS= read -r found; do
  name=${found#"$root/docs/"}
  known=0
  for picture in "${pictures[@]}"; do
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
