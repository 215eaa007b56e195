#!/usr/bin/env bash
# Builds and runs every benchmark program (by hand; CI does not run them).
set -euo pipefail
cd "$(dirname "$0")"
. tools/setup.sh
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
for b in build/bench/bench_*; do
    [ -x "$b" ] || continue
    echo "== $(basename "$b")"
    "$b" "$@"
done
