#!/usr/bin/env bash
# Measures the game against the cheapest way to show its window, in a real
# full-screen window under Xvfb with a window manager.
#
# The bare loops (bench/bare_loop.cpp) run on every renderer SDL offers: "fills"
# fills a few rectangles into a 320 by 176 target texture, "picture" writes a
# new 320 by 176 picture every frame with the CPU into a streaming texture;
# both magnify it once into the letterboxed window, draw the bars, present and
# wait as the game does. The game runs as a player starts it, with no
# environment variable and no option (renderer "chosen"), idle on the title
# screen and playing Blueberry Burroughs with keys held; --game-renderers adds
# runs of it on named renderers, --before runs of another build of the game
# (started the same way) to compare with. A round runs each once, in turn, and every
# other round in the reverse order, so drift in the machine's load falls on all
# alike.
#
# Per run: the renderer used, frames a second, the period between presents
# (median, 95th percentile, maximum), CPU per frame, event polls per frame, the
# share of frames that started more than 1 ms after they were due and the 99th
# percentile of that lateness, peak memory. Then for each program the ranges
# over the rounds, and the game against the cheapest loop (the least CPU per
# frame), with the goal for play: CPU per frame at most 1.2 times the cheapest
# loop's, frames a second at least 0.95 times.
#
# Usage: bench/compare.sh [options]
#   --game EXE          the game (default: build/VelquarranLand)
#   --bare EXE          the bare loops (default: build/bare_loop)
#   --rounds N          rounds (default 3)
#   --seconds S         measured seconds per run (default 10)
#   --warmup S          seconds from the first frame before measuring (default 4)
#   --display N         X display number (default 107)
#   --screen WxH        screen size (default 1920x1080)
#   --renderers L       the loops' renderers (default: every one SDL offers)
#   --loops L           which loops, of "fills picture" (default both)
#   --scenes L          the game's scenes, of "idle play" (default both)
#   --game-renderers L  also run the game on each of these renderers (default none)
#   --before EXE        also run this build of the game, as "before" (default none)
#   --shots DIR         screenshot each game run at its end into DIR
#   --raw FILE          also keep the probe's lines, one per run, in FILE
#
# A named renderer is given through SDL_RENDER_DRIVER, which every build of
# the game honours, with SDL_FRAMEBUFFER_ACCELERATION=0 for the software one,
# as the game sets it itself. Needs xvfb, xdotool, matchbox-window-manager (and
# imagemagick for --shots), a C++ compiler and SDL2's headers; the figures come
# from bench/probe, preloaded into every program, so none needs any change to
# be measured.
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
renderers=""
loops="fills picture"
scenes="idle play"
game_renderers=""
before=""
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
    --loops) loops=$2; shift 2 ;;
    --scenes) scenes=$2; shift 2 ;;
    --game-renderers) game_renderers=$2; shift 2 ;;
    --before) before=$2; shift 2 ;;
    -h|--help) sed -n '2,46p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
done
game=$(readlink -f "$game" || echo "$game")
bare=$(readlink -f "$bare" || echo "$bare")
[ -z "$before" ] || before=$(readlink -f "$before" || echo "$before")
for exe in "$game" "$bare" ${before:+"$before"}; do
  [ -x "$exe" ] || { echo "not an executable: $exe (the bare loops are built with -DVELQUARRAN_BENCHMARKS=ON)" >&2; exit 1; }
done
for tool in Xvfb xdotool matchbox-window-manager c++ pkg-config; do
  command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 1; }
done
[ -n "$renderers" ] || renderers=$("$bare" --renderers | tr '\n' ' ')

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
# Held across a frame: a press and release between two frames is no press.
tap() { key keydown "$1"; sleep 0.1; key keyup "$1"; }

# run ROUND WHO RENDERER SCENE: one measured run of a loop (WHO fills or
# picture) or of the game, on RENDERER (a name, or "chosen": as the program
# chooses); appends the probe's line, after its labels, to $work/lines.
run() {
  local round=$1 who=$2 renderer=$3 scene=$4 out=$work/probe.txt pid
  rm -f "$out"
  local env=("DISPLAY=$disp" "LD_PRELOAD=$probe" "PROBE_OUT=$out" "PROBE_WARMUP=$warmup" "PROBE_SECONDS=$seconds")
  if [ "$renderer" != chosen ]; then
    env+=("SDL_RENDER_DRIVER=$renderer")
    [ "$renderer" = software ] && env+=(SDL_FRAMEBUFFER_ACCELERATION=0)
  fi
  local exe=$game args=()
  case "$who" in
    before) exe=$before ;;
    fills) exe=$bare ;;
    picture) exe=$bare; args=(--picture) ;;
  esac
  ( cd "$(dirname "$exe")" && exec env "${env[@]}" "$exe" "${args[@]}" ) >"$work/run.log" 2>&1 &
  pid=$!
  sleep 1.5
  if [ "$scene" = play ]; then
    # Title, level select, the goal message; then run right, jumping now and then.
    tap z; sleep 0.6; tap z; sleep 0.8; tap z; sleep 0.4
    key keydown Right keydown x
    local end=$(( $(date +%s) + ${warmup%.*} + ${seconds%.*} ))
    while [ "$(date +%s)" -le "$end" ]; do key keydown z; sleep 0.4; key keyup z; sleep 0.6; done
  else
    sleep "$(awk -v a="$warmup" -v b="$seconds" 'BEGIN { print a + b }')"
  fi
  sleep 1
  if [ -n "$shots" ] && [ "$scene" != - ]; then
    mkdir -p "$shots"
    DISPLAY=$disp import -window root "$shots/$who-$renderer-$scene-$round.png" 2>/dev/null || true
  fi
  [ "$scene" = play ] && key keyup Right keyup x
  tap Escape
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  local line said
  line=$(cat "$out" 2>/dev/null || echo "renderer=none frames=0 complete=0")
  echo "$round $who $renderer $scene $line" >>"$work/lines"
  printf '%s %-7s %-9s %-4s %s\n' "$round" "$who" "$renderer" "$scene" "$line"
  # What the program said of its renderer, as a player would see it.
  said=$(grep -m1 '^renderer: ' "$work/run.log" || true)
  [ -z "$said" ] || echo "    $said"
}

runs=()
for loop in $loops; do
  for renderer in $renderers; do runs+=("$loop $renderer -"); done
done
for scene in $scenes; do
  runs+=("game chosen $scene")
  [ -z "$before" ] || runs+=("before chosen $scene")
  for renderer in $game_renderers; do runs+=("game $renderer $scene"); done
done

echo "game: $game"
[ -z "$before" ] || echo "before: $before"
echo "bare: $bare"
echo "screen $screen, $rounds rounds of ${#runs[@]} runs, $warmup s warm-up, $seconds s measured"
echo "load: $(uptime)"
for round in $(seq "$rounds"); do
  order=("${runs[@]}")
  if [ $((round % 2)) -eq 0 ]; then
    order=()
    for ((i = ${#runs[@]} - 1; i >= 0; i--)); do order+=("${runs[i]}"); done
  fi
  for labels in "${order[@]}"; do
    # shellcheck disable=SC2086 # the labels are three words
    run "$round" $labels
  done
  echo "load after round $round: $(uptime | sed 's/.*load average/load average/')"
done
[ -n "$raw" ] && cp "$work/lines" "$raw"

echo
echo "Over the rounds: the lowest to the highest, and the median where one figure is given."
awk '
  function value(line, key,   n, parts, i, kv) {
    n = split(line, parts, " ")
    for (i = 5; i <= n; i++) { split(parts[i], kv, "="); if (kv[1] == key) return kv[2] }
    return ""
  }
  function median(list, count,   i, j, t, a) {
    for (i = 1; i <= count; i++) a[i] = list[i]
    for (i = 2; i <= count; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
    return count % 2 ? a[(count + 1) / 2] : (a[count / 2] + a[count / 2 + 1]) / 2
  }
  function low(g, key,   i, m) { m = data[g, key, 1]; for (i = 2; i <= runs[g]; i++) if (data[g, key, i] < m) m = data[g, key, i]; return m }
  function high(g, key,   i, m) { m = data[g, key, 1]; for (i = 2; i <= runs[g]; i++) if (data[g, key, i] > m) m = data[g, key, i]; return m }
  function mid(g, key,   i, list) { for (i = 1; i <= runs[g]; i++) list[i] = data[g, key, i]; return median(list, runs[g]) }
  function range(g, key, format) { return sprintf(format "-" format, low(g, key), high(g, key)) }
  {
    group = $2 " " $3 " " $4; n = ++runs[group]
    if (!(group in seen)) { seen[group] = 1; order[++groups] = group }
    round[group, n] = $1
    split("fps median_ms p95_ms max_ms cpu_ms polls late_pct late_p99_ms maxrss_kib", keys, " ")
    for (k in keys) data[group, keys[k], n] = value($0, keys[k]) + 0
    used = value($0, "renderer")
    if (index(" " renderers[group] " ", " " used " ") == 0) renderers[group] = renderers[group] (renderers[group] == "" ? "" : " ") used
    if (value($0, "complete") != "1") incomplete[group]++
    if ($3 != "chosen" && used != $3) wrong[group]++
  }
  END {
    printf "%-22s %-9s %-11s %-13s %7s %7s %7s %-11s %8s %9s\n", "who renderer scene", "used", "fps", "cpu/frame ms",
      "median", "p95", "max", "late >1ms %", "late p99", "peak MiB"
    for (g = 1; g <= groups; g++) {
      group = order[g]
      printf "%-22s %-9s %-11s %-13s %6.2fms %5.2fms %5.1fms %-11s %6.2fms %9.1f\n", group, renderers[group],
        range(group, "fps", "%.1f"), range(group, "cpu_ms", "%.2f"), mid(group, "median_ms"), mid(group, "p95_ms"),
        mid(group, "max_ms"), range(group, "late_pct", "%.1f"), mid(group, "late_p99_ms"), mid(group, "maxrss_kib") / 1024
      if (incomplete[group]) printf "  %d run(s) of %s did not measure their full length\n", incomplete[group], group
      if (wrong[group]) printf "  %d run(s) of %s drew with another renderer than the one named\n", wrong[group], group
      split(group, words, " ")
      if (words[3] == "-" && (cheapest == "" || mid(group, "cpu_ms") < mid(cheapest, "cpu_ms"))) cheapest = group
    }
    if (cheapest == "") exit
    printf "\nThe cheapest loop: %s, %.2f ms of CPU a frame (median).\n", cheapest, mid(cheapest, "cpu_ms")
    printf "Each run of a game against it, median to median (and round by round):\n"
    for (g = 1; g <= groups; g++) {
      group = order[g]
      split(group, words, " ")
      if (words[3] == "-") continue
      cpu = mid(group, "cpu_ms") / mid(cheapest, "cpu_ms")
      fps = mid(group, "fps") / mid(cheapest, "fps")
      cpu_low = fps_low = 1e9; cpu_high = fps_high = 0
      for (i = 1; i <= runs[group]; i++)
        for (j = 1; j <= runs[cheapest]; j++) {
          if (round[cheapest, j] != round[group, i] || data[cheapest, "cpu_ms", j] <= 0 || data[cheapest, "fps", j] <= 0) continue
          c = data[group, "cpu_ms", i] / data[cheapest, "cpu_ms", j]
          f = data[group, "fps", i] / data[cheapest, "fps", j]
          if (c < cpu_low) cpu_low = c; if (c > cpu_high) cpu_high = c
          if (f < fps_low) fps_low = f; if (f > fps_high) fps_high = f
        }
      goal = ""
      if (words[3] == "play") goal = (cpu <= 1.2 && fps >= 0.95) ? "  goal (CPU <= 1.2, fps >= 0.95) met" : "  goal (CPU <= 1.2, fps >= 0.95) NOT met"
      printf "  %-22s CPU %.2f (%.2f-%.2f)  fps %.2f (%.2f-%.2f)%s\n", group, cpu, cpu_low, cpu_high, fps, fps_low, fps_high, goal
    }
  }' "$work/lines"
