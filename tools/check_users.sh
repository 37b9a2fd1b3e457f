#!/usr/bin/env bash
# What two users of one machine meet. The tests run twice in one shared
# temporary folder (world-writable and sticky, as /tmp is), the second time as
# another user where this is root and that user can read the build: both runs
# pass, and neither leaves anything behind. And the scripts that build, run
# as root in a clone someone else owns, refuse in one line and create nothing.
#
# Usage: tools/check_users.sh TESTS   (the test program of a build)
set -uo pipefail
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
tests=$(absolute "${1:?usage: check_users.sh TESTS}")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The second user reaches the shared folder through it.
chmod 711 "$scratch"
shared="$scratch/tmp"
mkdir -m 1777 "$shared"
checks="users check"

nothing_left() {
  local left
  left=$(ls -A "$shared")
  [ -z "$left" ] && return 0
  echo "left in the temporary folder: $left" >&2
  return 1
}

# Runs the tests as the given command prefix (none: as yourself), showing
# their output only when they fail.
tests_pass() {
  local log="$scratch/tests.log"
  if (cd "$(dirname "$tests")" && "$@" env -u TEST_TMPDIR TMPDIR="$shared" "$tests" >"$log" 2>&1); then
    return 0
  fi
  grep -E '^\[  FAILED|Failure|error' "$log" | head -n 40 >&2
  return 1
}

second=()
second_name="yourself again"
if [ "$(id -u)" -eq 0 ] && id nobody >/dev/null 2>&1; then
  as_nobody=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups)
  if "${as_nobody[@]}" test -x "$tests" -a -r "$root/README.md"; then
    second=("${as_nobody[@]}")
    second_name="nobody"
  fi
fi

check "the tests pass as $(id -nu)" tests_pass
check "the tests leave nothing in the temporary folder" nothing_left
check "the tests pass after them as $second_name" tests_pass "${second[@]}"
check "the second run leaves nothing either" nothing_left

if [ "$(id -u)" -eq 0 ] && id nobody >/dev/null 2>&1; then
  clone="$scratch/clone"
  mkdir -p "$clone/tools"
  for script in lib.sh setup.sh play.sh test.sh docs.sh; do
    cp "$root/tools/$script" "$clone/tools/"
  done
  chown -R nobody "$clone"
  before=$(find "$clone" | sort)
  for script in setup.sh play.sh test.sh docs.sh; do
    (cd "$clone" && SUDO_USER=nobody bash "tools/$script") >"$scratch/out" 2>"$scratch/err"
    status=$?
    check "$script as root in nobody's clone: refused" test "$status" -ne 0
    check "$script: in one line" test "$(wc -l <"$scratch/err")" = 1 -a ! -s "$scratch/out"
    check "$script: saying to run it as yourself" grep -q "run it as yourself (nobody)" "$scratch/err"
  done
  check "the refused scripts created nothing" test "$(find "$clone" | sort)" = "$before"
else
  echo "not root: the check of scripts run as root in someone else's clone is left out"
fi

checks_done
