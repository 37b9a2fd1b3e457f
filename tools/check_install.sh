#!/usr/bin/env bash
# Installs a build as the README says and checks what lands, as a packager
# would: into a prefix of your own, into a second one beside it (as for
# everyone, /usr/local) and into a DESTDIR stage, each uninstalled as the
# README says; every file in place, the desktop entry and the metainfo valid,
# the installed game answering its command line from another folder and
# refusing in one line to run with no display. Then the Debian package: made
# by cpack, checked by lintian, installed by apt-get into a scratch root, run,
# and removed again. The scratch root's package database starts as a copy of
# this machine's, so the package's dependencies are met by what is installed
# here, which the installed game then runs on; nothing outside it changes.
#
# Usage: tools/check_install.sh BUILD_DIR   (a relative BUILD_DIR is below the top of the tree)
set -uo pipefail
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
build=$(absolute "${1:?usage: check_install.sh BUILD_DIR}")
[ -f "$build/CMakeCache.txt" ] || { echo "check_install.sh: $build is no build folder" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
yours="$scratch/home/.local"  # --prefix ~/.local
everyone="$scratch/usr/local" # sudo ... --prefix /usr/local
stage="$scratch/stage"        # DESTDIR=stage ... --prefix /usr
checks="install check"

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

# The files and links below a folder, relative to it, sorted.
files_in() {
  (cd "$1" 2>/dev/null && find . \( -type f -o -type l \) | sort)
}

# Runs a command and fails when it says anything of the kinds E, W, I or P.
no_remarks() {
  local said
  said=$("$@" 2>&1)
  grep -Eq '^[EWIP]: ' <<<"$said" || return 0
  echo "$said" >&2
  return 1
}

# Width and height of a PNG, from its header.
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'
}

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
cmake --install "$build" --prefix "$yours" >/dev/null || { echo "cmake --install failed" >&2; exit 1; }
desktop=("$yours"/share/applications/*.desktop)
id=$(basename "${desktop[0]}" .desktop)
game="$yours/lib/velquarranland/VelquarranLand"
list="$yours/lib/velquarranland/install_manifest.txt"

check "one desktop entry" test ${#desktop[@]} -eq 1 -a -f "${desktop[0]}"
check "the game in lib/velquarranland" test -x "$game"
check "bin/VelquarranLand is a link to it" test "$(readlink -f "$yours/bin/VelquarranLand")" = "$(readlink -f "$game")"
for source in "$root"/assets/sheets/*.txt; do
  picture=$(basename "$source" .txt).png
  check "picture $picture beside the game" cmp -s "$build/$picture" "$yours/lib/velquarranland/$picture"
done
for size in 16 32 48 64 128 256; do
  icon="$yours/share/icons/hicolor/${size}x${size}/apps/$id.png"
  check "icon ${size}x${size}" test "$(png_size "$icon" 2>/dev/null)" = "${size}x${size}"
done
check "metainfo" test -f "$yours/share/metainfo/$id.metainfo.xml"
check "licence" test -f "$yours/share/doc/VelquarranLand/LICENSE"
check "desktop-file-validate" silently desktop-file-validate "${desktop[0]}"
check "appstreamcli validate --pedantic finds nothing" \
  no_remarks appstreamcli validate --pedantic --no-net --no-color "$yours/share/metainfo/$id.metainfo.xml"
check "metainfo names release $version" grep -q "<release version=\"$version\"" "$yours/share/metainfo/$id.metainfo.xml"
check "desktop entry names the icon" grep -qx "Icon=$id" "${desktop[0]}"
check "desktop entry is a game" grep -qx "Categories=Game;ArcadeGame;" "${desktop[0]}"
# SDL names the window's class after the executable.
check "desktop entry knows the window" grep -qx "StartupWMClass=$(basename "$game")" "${desktop[0]}"
check "the install list names every file installed, itself too" \
  test "$(sort "$list" 2>/dev/null)" = "$(files_in "$yours" | sed "s|^\.|$yours|")"

# The command line, from another folder, with no display to open a window on
# (Wayland's default socket lives in XDG_RUNTIME_DIR), after any NAME=VALUE
# settings: none of these may try to, and a game that runs anyway is stopped
# after a while and fails the check.
launcher="$yours/bin/VelquarranLand"
run() {
  local settings=()
  while [ $# -gt 0 ] && [[ $1 =~ ^[A-Z_]+= ]]; do
    settings+=("$1")
    shift
  done
  (cd / && timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER "${settings[@]}" \
    "$launcher" "$@") \
    >"$scratch/out" 2>"$scratch/err"
  echo $? >"$scratch/status"
}
said() { [ "$(cat "$scratch/status")" = "$1" ] && grep -q -- "$2" "$scratch/$3"; }
run --version
check "--version prints the version" test "$(cat "$scratch/out")" = "Velquarran Land $version"
run --help
check "--help prints usage and controls, exits 0" said 0 "^Controls:" out
run --bogus
check "an unknown option is refused with status 2" said 2 "unknown option '--bogus'" err
check "an unknown option prints the usage" grep -q "^Usage: " "$scratch/err"
# No display, as under sudo, a bare SSH login or a chroot (no runtime folder)
# and as on a desktop whose display has gone (a runtime folder, a DISPLAY
# with no server): one line, whatever the libraries below would add.
no_display() {
  local nowhere=900 settings where
  while [ -e "/tmp/.X11-unix/X$nowhere" ]; do nowhere=$((nowhere + 1)); done
  [ -d "$scratch/runtime" ] || mkdir -m 700 "$scratch/runtime"
  for settings in "" "XDG_RUNTIME_DIR=$scratch/runtime" "DISPLAY=:$nowhere" \
    "DISPLAY=:$nowhere XDG_RUNTIME_DIR=$scratch/runtime"; do
    # shellcheck disable=SC2086 # the settings are words
    run $settings
    where="$1, ${settings:-"nothing set"}"
    check "no display ($where): status 1" said 1 "^no display: " err
    check "no display ($where): nothing on standard output" test ! -s "$scratch/out"
    check "no display ($where): exactly one line" test "$(wc -l <"$scratch/err")" = 1
  done
}
no_display "installed"

# The README's uninstalls. Each prefix keeps its own list, so a second
# install elsewhere leaves the first one's alone.
installed=$(files_in "$yours")
cp "$list" "$scratch/list"
cmake --install "$build" --prefix "$everyone" >/dev/null
check "a second prefix gets a list of its own" test -f "$everyone/lib/velquarranland/install_manifest.txt"
check "and the first prefix's list stays as it was" cmp -s "$list" "$scratch/list"
xargs -d '\n' rm -f <"$list"
check "uninstall from ~/.local leaves no file there" test -z "$(files_in "$yours")"
check "and leaves the other prefix whole" test "$(files_in "$everyone")" = "$installed"
xargs -d '\n' rm -f <"$everyone/lib/velquarranland/install_manifest.txt"
check "uninstall from /usr/local leaves no file there" test -z "$(files_in "$everyone")"
# A stage is the packager's, who removes the folder: nothing is listed in it.
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
check "a staged install holds what a prefix does, but the list" \
  test "$(files_in "$stage/usr")" = "$(grep -v install_manifest.txt <<<"$installed")"
check "and nothing outside usr/" test "$(files_in "$stage" | grep -vc '^\./usr/')" = 0

# The Debian package.
package="$scratch/package"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$package" >"$scratch/cpack.log" 2>&1 || cat "$scratch/cpack.log" >&2
deb=("$package"/*.deb)
check "cpack makes one Debian package" test ${#deb[@]} -eq 1 -a -f "${deb[0]}"
check "lintian finds no error in it" quietly lintian --fail-on error "${deb[0]}"
contents=$(dpkg-deb -c "${deb[0]}" 2>/dev/null | awk '{ print $6 }' | sed 's|^\./||')
expected=(usr/games/VelquarranLand usr/lib/velquarranland/VelquarranLand "usr/share/applications/$id.desktop"
  "usr/share/metainfo/$id.metainfo.xml" usr/share/doc/velquarranland/copyright
  usr/share/doc/velquarranland/changelog.gz usr/share/man/man6/VelquarranLand.6.gz)
for source in "$root"/assets/sheets/*.txt; do
  expected+=("usr/lib/velquarranland/$(basename "$source" .txt).png")
done
for size in 16 32 48 64 128 256; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for file in "${expected[@]}"; do
  check "the package holds $file" grep -qx "$file" <<<"$contents"
done
check "the package holds no install list, no second licence" \
  test -z "$(grep -e install_manifest -e doc/VelquarranLand <<<"$contents")"
depends=$(dpkg-deb -f "${deb[0]}" Depends 2>/dev/null)
for library in libsdl2-2.0-0 libsdl2-image-2.0-0 libstdc++6 libc6; do
  check "the package depends on $library" grep -q "\b$library (>=" <<<"$depends"
done

# apt-get into the scratch root, with a configuration of its own: none of
# this machine's hooks run, and dpkg works below the root.
target="$scratch/root"
mkdir -p "$target/var/lib/dpkg/info" "$target/var/lib/dpkg/updates" "$target/var/lib/dpkg/triggers" \
  "$target/var/lib/apt" "$target/var/cache/apt/archives/partial" "$target/var/log/apt"
cp /var/lib/dpkg/status "$target/var/lib/dpkg/status"
touch "$target/var/lib/dpkg/available"
# This machine's packages, with empty lists of files: none is in the root.
dpkg-query --admindir="$target/var/lib/dpkg" -W -f '${binary:Package}\n' |
  sed "s|.*|$target/var/lib/dpkg/info/&.list|" | xargs -d '\n' touch
not_root=
[ "$(id -u)" -eq 0 ] || not_root='"--force-not-root";'
cat >"$scratch/apt.conf" <<EOF
#clear DPkg::Pre-Invoke;
#clear DPkg::Post-Invoke;
#clear DPkg::Pre-Install-Pkgs;
Dir::State "$target/var/lib/apt";
Dir::State::status "$target/var/lib/dpkg/status";
Dir::Cache "$target/var/cache/apt";
Dir::Log "$target/var/log/apt";
Debug::NoLocking "true";
APT::Sandbox::User "$(id -nu)";
DPkg::Options { "--root=$target"; "--log=$target/var/log/dpkg.log"; $not_root };
EOF
apt_get() { quietly env DEBIAN_FRONTEND=noninteractive apt-get -c "$scratch/apt.conf" -y "$@"; }
check "apt-get installs it into the scratch root" apt_get install "${deb[0]}"
launcher="$target/usr/games/VelquarranLand"
run --version
check "the package's game prints its version" test "$(cat "$scratch/out")" = "Velquarran Land $version"
no_display "from the package"
check "apt-get removes it" apt_get purge velquarranland
check "and it leaves no file in the scratch root" test -z "$(files_in "$target" | grep -v '^\./var/')"

checks_done
