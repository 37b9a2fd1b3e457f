#!/usr/bin/env bash
# Builds the game for a browser into build-web/site/: index.html, the game's
# .js and .wasm, its .data (the fourteen pictures and the replays, preloaded)
# and the page's icon. Installs what is missing first (emscripten and the
# host build's packages, Debian 12), builds zlib, libpng, SDL2 and SDL2_image
# with emcc from Debian's source packages once (kept in build-web/libraries/),
# the host tools natively (build-web/host/), then the game (build-web/game/).
#
# Usage: tools/web.sh               build
#        tools/web.sh --serve       build, then serve the site on localhost
#        tools/web.sh --test BUILD  build, then run the browser test against
#                                   the desktop tools in BUILD (screenshot,
#                                   replay, picture), in Debian's Chromium
#        tools/web.sh --measure     build, then measure the page in Chromium
# VELQUARRAN_JOBS sets the number of parallel build jobs (default: all cores).
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
run_as_owner

mode=build
desktop_build=
case "${1:-}" in
  "") ;;
  --serve | --measure) mode=${1#--} ;;
  --test)
    mode="test"
    desktop_build=$(absolute "${2:?"--test needs the desktop build folder (build)"}")
    ;;
  *)
    echo "usage: tools/web.sh [--serve | --test BUILD | --measure]" >&2
    exit 2
    ;;
esac

out=$root/build-web
site=$out/site

# --- what the build needs ------------------------------------------------------
packages=(cmake g++ make pkg-config libsdl2-dev libsdl2-image-dev emscripten dpkg-dev)
if [ "$mode" = test ] || [ "$mode" = measure ]; then
  packages+=(chromium)
fi
# Node.js comes with emscripten; npm, for the test's driver, may come another way.
if { [ "$mode" = test ] || [ "$mode" = measure ]; } && ! command -v npm >/dev/null; then
  packages+=(npm)
fi
install_missing "${packages[@]}"

# Emscripten's JavaScript optimiser needs Debian's acorn, which a Node.js
# other than Debian's does not look for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# --- the libraries, the host tools, the game -------------------------------------
bash "$root/web/libraries.sh" "$out/libraries" "$out/libraries/prefix"

cmake -S "$root" -B "$out/host" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DVELQUARRAN_BENCHMARKS=OFF \
  >"$out/host-configure.log"
cmake --build "$out/host" -j "$jobs" --target sheet_compiler level_compiler icon_compiler

emcmake cmake -S "$root/web" -B "$out/game" -DCMAKE_BUILD_TYPE=Release -DVELQUARRAN_WERROR=ON \
  -DVELQUARRAN_HOST_DIR="$out/host" -DVELQUARRAN_SITE_DIR="$site" \
  -DCMAKE_PREFIX_PATH="$out/libraries/prefix" -DCMAKE_FIND_ROOT_PATH="$out/libraries/prefix" \
  >"$out/game-configure.log"
cmake --build "$out/game" -j "$jobs"
echo "The web game is in $site/"

# --- what runs on it -------------------------------------------------------------
# The test's and the measurements' driver, exactly as the lock file pins it.
node_tools() {
  local tools=$out/node
  mkdir -p "$tools"
  if ! cmp -s "$root/web/package-lock.json" "$tools/package-lock.json" || [ ! -d "$tools/node_modules" ]; then
    cp "$root/web/package.json" "$root/web/package-lock.json" "$tools/"
    (cd "$tools" && npm ci --ignore-scripts --no-audit --no-fund)
  fi
  export VELQUARRAN_NODE_MODULES=$tools/node_modules
}

case "$mode" in
  serve) exec node "$root/web/serve.mjs" "$site" ;;
  test)
    node_tools
    exec node "$root/web/browser_test.mjs" "$site" "$desktop_build"
    ;;
  measure)
    node_tools
    exec node "$root/web/measure.mjs" "$site"
    ;;
esac
