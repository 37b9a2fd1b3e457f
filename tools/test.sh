#!/usr/bin/env bash
# Sets up, builds with warnings as errors and runs every test, then installs
# that build into a scratch folder and checks the installed tree; then builds
# and runs the same tests again with AddressSanitizer and
# UndefinedBehaviorSanitizer; last, the fuzz targets (built with clang, which
# alone has libFuzzer) run for a fixed number of inputs. A build that fails
# skips its own tests (there is nothing new to test), but the other builds and
# their tests still run; the exit status is 0 only when every step passed.
set -uo pipefail
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
run_as_owner
status=0
cd "$root" || exit 1

if bash tools/setup.sh --preset werror; then
  ctest --preset werror -j "$jobs" || status=1
  bash tools/check_install.sh build || status=1
else
  echo "The warnings-as-errors build failed: its tests were not run." >&2
  status=1
fi

if bash tools/setup.sh --preset sanitize; then
  ctest --preset sanitize -j "$jobs" || status=1
else
  echo "The sanitizer build failed: its tests were not run." >&2
  status=1
fi

bash tools/fuzz.sh --runs 50000 || status=1

if [ "$status" -ne 0 ]; then
  echo "Some steps failed (see above)." >&2
fi
exit "$status"
