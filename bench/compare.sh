#!/usr/bin/env bash
# Runs the game and the bare SDL loop (bench/bare_loop.cpp) alternately in a
# real full-screen window under Xvfb with a window manager, on SDL's default
# renderer and on its pure software one, idle on the title screen and playing
# Blueberry Burroughs with keys held, and prints per run: frames a second, the
# period between presents (median, 95th percentile, maximum), CPU per frame,
# event polls per frame and peak memory; then, per renderer and scene, the
# medians of the game's and the bare loop's runs and the game-to-bare ratios.
#
# Usage: bench/compare.sh [options]
#   --game EXE      the game (default: build/VelquarranLand)
#   --bare EXE      the bare loop (default: build/bare_loop)
#   --rounds N      runs of each program per renderer and scene (default 3)
#   --seconds S     measured seconds per run (default 10)
#   --warmup S      seconds from the first frame before measuring (default 4)
#   --display N     X display number (default 107)
#   --screen WxH    screen size (default 1920x1080)
#   --renderers L   which renderers, of "default software" (default both)
#   --scenes L      which scenes, of "idle play" (default both)
#   --shots DIR     screenshot each game run at its end into DIR
#   --raw FILE      also keep the probe's lines, one per run, in FILE
#
# Needs xvfb, xdotool, matchbox-window-manager (and imagemagick for --shots),
# a C++ compiler and SDL2's headers; the figures come from bench/probe,
# preloaded into both programs, so neither needs any change to be measured.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../tools/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tools/lib.sh"
game=$root/build/VelquarranLand
bare=$root/build/bare_loop
rounds=3
seconds=10
warmup=4
display=107
screen=1920x1080
shots=""
raw=""
renderers="default software"
scenes="idle play"
while [ $# -gt 0 ]; do
  case "$1" in
    --game) game=$2; shift 2 ;;
    --bare) bare=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --warmup) warmup=$2; shift 2 ;;
    --display) display=$2; shift 2 ;;
    --screen) screen=$2; shift 2 ;;
    --shots) shots=$2; shift 2 ;;
    --raw) raw=$2; shift 2 ;;
    --renderers) renderers=$2; shift 2 ;;
    --scenes) scenes=$2; shift 2 ;;
    -h|--help) sed -n '2,24p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
done
game=$(readlink -f "$game" || echo "$game")
bare=$(readlink -f "$bare" || echo "$bare")
for exe in "$game" "$bare"; do
  [ -x "$exe" ] || { echo "not an executable: $exe (the bare loop is built with -DVELQUARRAN_BENCHMARKS=ON)" >&2; exit 1; }
done
for tool in Xvfb xdotool matchbox-window-manager c++ pkg-config; do
  command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 1; }
done

work=$(mktemp -d)
probe=$work/frame_probe.so
# shellcheck disable=SC2046
c++ -std=c++20 -O2 -Wall -Wextra -Wpedantic -Werror -shared -fPIC -o "$probe" "$root/bench/probe/frame_probe.cpp" \
  $(pkg-config --cflags sdl2) -ldl

disp=:$display
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
start_xvfb "$display" "$screen" || exit 1
pids+=("$xvfb_pid")
# Without a window manager X does not give a full-screen desktop window the whole screen.
DISPLAY=$disp matchbox-window-manager -use_titlebar no >/dev/null 2>&1 &
pids+=($!)
sleep 0.5

key() { DISPLAY=$disp xdotool "$@"; }

# run NAME EXE RENDERER SCENE: one measured run; appends the probe's line,
# prefixed with its labels, to $work/lines.
run() {
  local name=$1 exe=$2 renderer=$3 scene=$4 out=$work/probe.txt pid
  rm -f "$out"
  local env=(DISPLAY=$disp LD_PRELOAD=$probe PROBE_OUT=$out PROBE_WARMUP=$warmup PROBE_SECONDS=$seconds)
  if [ "$renderer" = software ]; then
    env+=(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0)
  fi
  ( cd "$(dirname "$exe")" && exec env "${env[@]}" "$exe" ) >"$work/$name.log" 2>&1 &
  pid=$!
  sleep 1.5
  if [ "$scene" = play ]; then
    # Title, level select, the goal message; then run right, jumping now and then.
    key key z; sleep 0.6; key key z; sleep 0.8; key key z; sleep 0.4
    key keydown Right keydown x
    local end=$(( $(date +%s) + ${warmup%.*} + ${seconds%.*} ))
    while [ "$(date +%s)" -le "$end" ]; do key keydown z; sleep 0.4; key keyup z; sleep 0.6; done
  else
    sleep "$(awk -v a="$warmup" -v b="$seconds" 'BEGIN { print a + b }')"
  fi
  sleep 1
  if [ -n "$shots" ] && [ "$name" = game ]; then
    mkdir -p "$shots"
    DISPLAY=$disp import -window root "$shots/$renderer-$scene-$round.png" 2>/dev/null || true
  fi
  [ "$scene" = play ] && key keyup Right keyup x
  key key Escape
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  local line
  line=$(cat "$out" 2>/dev/null || echo "frames=0 complete=0")
  echo "$renderer $scene $name $line" >>"$work/lines"
  printf '%-8s %-4s %-4s %s\n' "$renderer" "$scene" "$name" "$line"
}

echo "game: $game"
echo "bare: $bare"
echo "screen $screen, $rounds rounds, $warmup s warm-up, $seconds s measured"
for renderer in $renderers; do
  for scene in $scenes; do
    for round in $(seq "$rounds"); do
      # Alternate which program goes first, so drift in the machine's load
      # falls on both alike.
      if [ $((round % 2)) -eq 1 ]; then
        run bare "$bare" "$renderer" "$scene"; run game "$game" "$renderer" "$scene"
      else
        run game "$game" "$renderer" "$scene"; run bare "$bare" "$renderer" "$scene"
      fi
    done
  done
done
[ -n "$raw" ] && cp "$work/lines" "$raw"

echo
echo "Medians of the runs; ratio = game / bare (CPU per frame; frames a second)."
awk '
  function value(line, key,   n, parts, i, kv) {
    n = split(line, parts, " ")
    for (i = 4; i <= n; i++) { split(parts[i], kv, "="); if (kv[1] == key) return kv[2] + 0 }
    return 0
  }
  function median(list, count,   i, j, t, a) {
    for (i = 1; i <= count; i++) a[i] = list[i]
    for (i = 2; i <= count; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
    return count % 2 ? a[(count + 1) / 2] : (a[count / 2] + a[count / 2 + 1]) / 2
  }
  {
    group = $1 " " $2; who = $3; n = ++count[group, who]
    if (!(group in seen)) { seen[group] = 1; order[++groups] = group }
    split("fps median_ms p95_ms max_ms cpu_ms polls maxrss_kib", keys, " ")
    for (k in keys) data[group, who, keys[k], n] = value($0, keys[k])
  }
  END {
    printf "%-16s %-4s %7s %9s %8s %8s %8s %8s %9s\n", "renderer scene", "who", "fps", "median", "p95", "max", "cpu/fr", "polls", "peak MiB"
    for (g = 1; g <= groups; g++) {
      group = order[g]
      for (w = 1; w <= 2; w++) {
        who = w == 1 ? "game" : "bare"
        split("fps median_ms p95_ms max_ms cpu_ms polls maxrss_kib", keys, " ")
        for (k = 1; k <= 7; k++) {
          delete list
          for (i = 1; i <= count[group, who]; i++) list[i] = data[group, who, keys[k], i]
          m[who, keys[k]] = median(list, count[group, who])
        }
        printf "%-16s %-4s %7.1f %8.2fms %6.2fms %6.1fms %6.2fms %8.1f %9.1f\n", group, who, m[who, "fps"], m[who, "median_ms"],
          m[who, "p95_ms"], m[who, "max_ms"], m[who, "cpu_ms"], m[who, "polls"], m[who, "maxrss_kib"] / 1024
      }
      printf "%-16s ratio  cpu %.2f  fps %.2f\n", group, m["bare", "cpu_ms"] ? m["game", "cpu_ms"] / m["bare", "cpu_ms"] : 0,
        m["bare", "fps"] ? m["game", "fps"] / m["bare", "fps"] : 0
    }
  }' "$work/lines"
