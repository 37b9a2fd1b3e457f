#!/usr/bin/env bash
# Sets up and builds the game if needed, then starts it with the given options.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/tools/setup.sh" build
exec "$root/build/VelquarranLand" "$@"
