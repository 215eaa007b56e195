#!/usr/bin/env bash
# Installs what is missing, builds the game and its data, and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")"
. tools/setup.sh
cd build/game
exec ./tarrowby -window "$@"
