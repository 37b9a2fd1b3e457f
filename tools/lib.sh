# shellcheck shell=bash disable=SC2034 # what it sets is for the scripts that source it
# Shared by the scripts in tools/ and bench/: source it, after `set -euo pipefail`.
#   root              the top of the tree
#   jobs              parallel jobs: VELQUARRAN_JOBS, else every core
#   absolute PATH     PATH from the top of the tree when it is relative
#   start_xvfb N WxH  an X server on display :N, waited for (its process: xvfb_pid)
#   run_as_owner      stops a script run as root in a clone someone else owns
#   install_missing PACKAGE...  installs those Debian packages that are not
#                     installed, with sudo unless root
#   check WHAT CMD... runs CMD as one check of a checking script (its name in
#                     checks, e.g. "install check"), telling WHAT when it fails;
#                     checks_done prints the count and fails if any check did
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=${VELQUARRAN_JOBS:-$(nproc)}

absolute() {
  case "$1" in
    /*) printf '%s\n' "$1" ;;
    *) printf '%s\n' "$root/$1" ;;
  esac
}

# Fails, saying why, when the display is already taken or the server does not
# come up within five seconds.
start_xvfb() {
  local number=$1 size=$2
  if [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; then
    echo "display :$number is taken: choose another" >&2
    return 1
  fi
  Xvfb ":$number" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do
    if DISPLAY=":$number" xdotool getdisplaygeometry >/dev/null 2>&1; then
      return 0
    fi
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "Xvfb did not come up on display :$number" >&2
  return 1
}

# Root (sudo, su) building in a user's clone would leave root's files in it,
# which the user's next run cannot replace: the scripts ask for sudo
# themselves, only to install packages.
run_as_owner() {
  local owner
  owner=$(stat -c %u "$root")
  if [ "$(id -u)" -eq 0 ] && [ "$owner" -ne 0 ]; then
    echo "$(basename "$0"): run it as yourself ($(id -nu "$owner" 2>/dev/null || echo "user $owner")), not as root or with sudo: it asks for sudo itself when it must install packages" >&2
    exit 1
  fi
}

install_missing() {
  local missing=() package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "Missing packages (${missing[*]}) and neither root nor sudo to install them." >&2
      return 1
    fi
    sudo=(sudo)
  fi
  "${sudo[@]}" apt-get update
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

passed=0
failed=0
check() {
  local what=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    echo "${checks:-check} failed: $what" >&2
    failed=$((failed + 1))
  fi
}

checks_done() {
  echo "${checks:-checks}: $passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}
