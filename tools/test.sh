#!/usr/bin/env bash
# Sets up, builds with warnings as errors and runs every test; then builds and
# runs the same tests again with AddressSanitizer and UndefinedBehaviorSanitizer.
# Both runs happen even when the first fails; the exit status is 0 only when
# both pass.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=${VELQUARRAN_JOBS:-$(nproc)}
status=0

bash "$root/tools/setup.sh" build -DVELQUARRAN_WERROR=ON
ctest --test-dir "$root/build" --output-on-failure -j "$jobs" || status=1

bash "$root/tools/setup.sh" build-sanitize -DVELQUARRAN_SANITIZE=ON -DVELQUARRAN_BENCHMARKS=OFF
ctest --test-dir "$root/build-sanitize" --output-on-failure -j "$jobs" || status=1

if [ "$status" -ne 0 ]; then
  echo "Some tests failed (see above)." >&2
fi
exit "$status"
