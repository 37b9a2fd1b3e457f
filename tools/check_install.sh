#!/usr/bin/env bash
# Installs a build into a scratch prefix and checks the tree as a packager
# would: every file in place, the desktop entry and the metainfo valid, the
# installed game answering its command line from another folder and refusing
# to run with no display, and the README's uninstall leaving nothing behind.
#
# Usage: tools/check_install.sh BUILD_DIR   (a relative BUILD_DIR is below the top of the tree)
set -uo pipefail
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
build=$(absolute "${1:?usage: check_install.sh BUILD_DIR}")
[ -f "$build/CMakeCache.txt" ] || { echo "check_install.sh: $build is no build folder" >&2; exit 1; }
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
passed=0
failed=0

check() {
  local what=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    echo "install check failed: $what" >&2
    failed=$((failed + 1))
  fi
}

# Runs a command, showing what it said only when it fails.
quietly() {
  local said
  if said=$("$@" 2>&1); then
    return 0
  fi
  echo "$said" >&2
  return 1
}

# Runs a command that must succeed and say nothing, not even a hint.
silently() {
  local said
  said=$("$@" 2>&1) && [ -z "$said" ] && return 0
  echo "$said" >&2
  return 1
}

# Width and height of a PNG, from its header.
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'
}

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "cmake --install failed" >&2; exit 1; }
desktop=("$prefix"/share/applications/*.desktop)
id=$(basename "${desktop[0]}" .desktop)
game="$prefix/lib/velquarranland/VelquarranLand"

check "one desktop entry" test ${#desktop[@]} -eq 1 -a -f "${desktop[0]}"
check "the game in lib/velquarranland" test -x "$game"
check "bin/VelquarranLand is a link to it" test "$(readlink -f "$prefix/bin/VelquarranLand")" = "$(readlink -f "$game")"
for source in "$root"/assets/sheets/*.txt; do
  picture=$(basename "$source" .txt).png
  check "picture $picture beside the game" cmp -s "$build/$picture" "$prefix/lib/velquarranland/$picture"
done
for size in 16 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  check "icon ${size}x${size}" test "$(png_size "$icon" 2>/dev/null)" = "${size}x${size}"
done
check "metainfo" test -f "$prefix/share/metainfo/$id.metainfo.xml"
check "licence" test -f "$prefix/share/doc/VelquarranLand/LICENSE"
check "desktop-file-validate" silently desktop-file-validate "${desktop[0]}"
check "appstreamcli validate" quietly appstreamcli validate --no-net --no-color "$prefix/share/metainfo/$id.metainfo.xml"
check "metainfo names release $version" grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$id.metainfo.xml"
check "desktop entry names the icon" grep -qx "Icon=$id" "${desktop[0]}"
check "desktop entry is a game" grep -qx "Categories=Game;ArcadeGame;" "${desktop[0]}"
# SDL names the window's class after the executable.
check "desktop entry knows the window" grep -qx "StartupWMClass=$(basename "$game")" "${desktop[0]}"

# The command line, from another folder, with no display to open a window on
# (Wayland's default socket lives in XDG_RUNTIME_DIR): none of these may try
# to, and a game that runs anyway is stopped after a while and fails the check.
run() {
  (cd / && timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER \
    "$prefix/bin/VelquarranLand" "$@") \
    >"$prefix/out" 2>"$prefix/err"
  echo $? >"$prefix/status"
}
said() { [ "$(cat "$prefix/status")" = "$1" ] && grep -q -- "$2" "$prefix/$3"; }
run --version
check "--version prints the version" test "$(cat "$prefix/out")" = "Velquarran Land $version"
run --help
check "--help prints usage and controls, exits 0" said 0 "^Controls:" out
run --bogus
check "an unknown option is refused with status 2" said 2 "unknown option '--bogus'" err
check "an unknown option prints the usage" grep -q "^Usage: " "$prefix/err"
run
check "no display: status 1 and one line" said 1 "^no display: " err
check "no display: nothing on standard output" test ! -s "$prefix/out"
check "no display: the line is said once" test "$(grep -c "^no display: " "$prefix/err")" = 1

# The README's uninstall.
xargs -d '\n' rm -f <"$build/install_manifest.txt"
check "uninstall leaves no file" test -z "$(find "$prefix" \( -type f -o -type l \) ! -name out ! -name err ! -name status)"

echo "install check: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
