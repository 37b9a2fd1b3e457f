#!/usr/bin/env bash
# Sets up, builds with warnings as errors and runs every test, then installs
# that build into a scratch folder and checks the installed tree; then builds
# and runs the same tests again with AddressSanitizer and
# UndefinedBehaviorSanitizer. Every step runs even when one before it failed;
# the exit status is 0 only when all pass.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=${VELQUARRAN_JOBS:-$(nproc)}
status=0
cd "$root"

bash tools/setup.sh --preset werror
ctest --preset werror -j "$jobs" || status=1
bash tools/check_install.sh build || status=1

bash tools/setup.sh --preset sanitize
ctest --preset sanitize -j "$jobs" || status=1

if [ "$status" -ne 0 ]; then
  echo "Some tests failed (see above)." >&2
fi
exit "$status"
