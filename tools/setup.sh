#!/usr/bin/env bash
# Installs whatever the build needs that is missing (Debian 12), then configures
# and builds. Quick the second time: nothing is installed when all is there,
# and the build only redoes what changed.
#
# Usage: tools/setup.sh --preset NAME                 a configuration of CMakePresets.json
#        tools/setup.sh [BUILD_DIR [CMAKE_ARGS...]]   BUILD_DIR defaults to build
# The preset "play" installs only what the game needs and builds only the game
# and its pictures (an existing build folder keeps its configuration);
# "release" installs the same and builds what cmake --install installs.
# VELQUARRAN_JOBS sets the number of parallel build jobs (default: all cores).
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
run_as_owner

preset=
if [ "${1:-}" = "--preset" ]; then
  preset=${2:?"--preset needs a name"}
else
  build_dir=$(absolute "${1:-build}")
  shift || true
fi

packages=(cmake g++ make pkg-config libsdl2-dev libsdl2-image-dev)
if [ "$preset" != "play" ] && [ "$preset" != "release" ]; then
  # Tests, benchmarks, the validators the check of the installed tree runs,
  # what it makes and checks the Debian package with (dpkg-shlibdeps and
  # file for its dependencies, lintian), python3 for the picture scripts in
  # tools/art/, which the tests run, an X server and xdotool for the test that
  # destroys the game's window, and clang with its libFuzzer for the fuzz
  # targets.
  packages+=(libgtest-dev libbenchmark-dev desktop-file-utils appstream dpkg-dev file lintian python3 xvfb xdotool
    clang-14 libclang-rt-14-dev)
fi
install_missing "${packages[@]}"

cd "$root"
if [ -z "$preset" ]; then
  cmake -S "$root" -B "$build_dir" "$@"
  cmake --build "$build_dir" -j "$jobs"
else
  # A player's build folder may be a developer's: playing does not turn its tests off.
  if [ "$preset" != "play" ] || [ ! -f "$root/build/CMakeCache.txt" ]; then
    cmake --preset "$preset"
  fi
  cmake --build --preset "$preset" -j "$jobs"
fi
