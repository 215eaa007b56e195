#!/usr/bin/env bash
# Installs what is missing, builds, checks the formatting and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")"
. tools/setup.sh

unformatted=$(git ls-files '*.cpp' '*.h' | xargs -r clang-format --dry-run 2>&1 | grep -c 'warning:' || true)
if [ "$unformatted" != "0" ]; then
    git ls-files '*.cpp' '*.h' | xargs -r clang-format --dry-run 2>&1 | grep 'warning:' | cut -d: -f1 | sort -u
    echo "Files above are not formatted: run ./format.sh" >&2
    exit 1
fi

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --test-dir build --output-on-failure -j "$(nproc)"
