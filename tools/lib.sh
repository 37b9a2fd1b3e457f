# shellcheck shell=bash disable=SC2034 # what it sets is for the scripts that source it
# Shared by the scripts in tools/ and bench/: source it, after `set -euo pipefail`.
#   root              the top of the tree
#   jobs              parallel jobs: VELQUARRAN_JOBS, else every core
#   absolute PATH     PATH from the top of the tree when it is relative
#   start_xvfb N WxH  an X server on display :N, waited for (its process: xvfb_pid)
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
