#!/usr/bin/env bash
# Sets up and builds the game if needed, then starts it. Options are passed to
# the game (try --help).
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
run_as_owner
bash "$root/tools/setup.sh" --preset play
exec "$root/build/VelquarranLand" "$@"
