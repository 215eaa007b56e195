#!/usr/bin/env bash
# Installs what is missing, builds the game and its data, and starts it in a window. The saved games
# live in the player's data folder ($XDG_DATA_HOME/tarrowby, else ~/.local/share/tarrowby), so a clean
# build loses none.
set -euo pipefail
cd "$(dirname "$0")"
. tools/setup.sh
cd build/game
TARROWBY_USER_DATA=1 exec ./tarrowby -window "$@"
