#!/usr/bin/env bash
# Installs what is missing, builds, checks the formatting and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")"
. tools/setup.sh

unformatted=$(git ls-files --cached --others --exclude-standard '*.cpp' '*.h' | xargs -r clang-format --dry-run 2>&1 | grep -c 'warning:' || true)
if [ "$unformatted" != "0" ]; then
    git ls-files --cached --others --exclude-standard '*.cpp' '*.h' | xargs -r clang-format --dry-run 2>&1 | grep 'warning:' | cut -d: -f1 | sort -u
    echo "Files above are not formatted: run ./format.sh" >&2
    exit 1
fi

# Each fuzz target for a short, bounded time; the corpus grows from run to run in build-fuzz/.
if command -v clang++ >/dev/null 2>&1; then
    tb_build_fuzzers
    pids=()
    names=()
    for f in build-fuzz/fuzz/fuzz_*; do
        [ -x "$f" ] || continue
        name=$(basename "$f")
        mkdir -p "build-fuzz/corpus/$name"
        "$f" -max_total_time="${TB_FUZZ_SECONDS:-10}" -timeout=10 -rss_limit_mb=2048 \
            -artifact_prefix="build-fuzz/$name-" "build-fuzz/corpus/$name" >"build-fuzz/$name.log" 2>&1 &
        pids+=($!)
        names+=("$name")
    done
    failed=0
    for i in "${!pids[@]}"; do
        if wait "${pids[$i]}"; then
            echo "fuzz: ${names[$i]} $(grep -o 'Done [0-9]* runs' "build-fuzz/${names[$i]}.log")"
        else
            tail -30 "build-fuzz/${names[$i]}.log"
            echo "fuzz: ${names[$i]} failed (see build-fuzz/${names[$i]}.log)" >&2
            failed=1
        fi
    done
    [ "$failed" -eq 0 ]
fi

# The test summary stays the last thing printed.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --test-dir build --output-on-failure -j "$(nproc)"
