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
# The targets run side by side: however many there are, they end together. A target that makes a
# whole game replays its corpus slowly before libFuzzer's own clock is looked at, so each is also
# interrupted after the time is up: an interrupt that found nothing is a clean end. The minute's
# grace is for the set-up: the game-making targets make a world before the clock starts, which on a
# busy two-core machine, with every target starting at once, took longer than the ten seconds.
if command -v clang++ >/dev/null 2>&1; then
    tb_build_fuzzers
    fuzz_seconds=${TB_FUZZ_SECONDS:-10}
    pids=()
    names=()
    # What the targets write stays in the build folder: they end by a signal and leave it behind.
    rm -rf build-fuzz/tmp
    mkdir -p build-fuzz/tmp
    for f in build-fuzz/fuzz/fuzz_*; do
        [ -x "$f" ] || continue
        name=$(basename "$f")
        mkdir -p "build-fuzz/corpus/$name"
        TMPDIR="$PWD/build-fuzz/tmp" timeout --preserve-status -s INT -k 10 $((fuzz_seconds + 60)) \
            "$f" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 \
            -artifact_prefix="build-fuzz/$name-" "build-fuzz/corpus/$name" >"build-fuzz/$name.log" 2>&1 &
        pids+=($!)
        names+=("$name")
    done
    failed=0
    for i in "${!pids[@]}"; do
        log="build-fuzz/${names[$i]}.log"
        if wait "${pids[$i]}" || { grep -q 'libFuzzer: run interrupted; exiting' "$log" &&
            ! grep -q '^SUMMARY: \|ERROR: libFuzzer' "$log"; }; then
            echo "fuzz: ${names[$i]} $(grep -o 'Done [0-9]* runs\|run interrupted' "$log")"
        else
            tail -30 "build-fuzz/${names[$i]}.log"
            echo "fuzz: ${names[$i]} failed (see build-fuzz/${names[$i]}.log)" >&2
            failed=1
        fi
    done
    [ "$failed" -eq 0 ]
fi

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# The unit tests of the database, the season, the quiet and watched match and the 3D match under the
# sanitizers (build-san/); the rest of that build is by hand (docs/development.md), to keep CI
# within a two-core machine's time. A leak in a system library is not ours to mend (tests/lsan.supp).
tb_sanitized=(database season predict mq)
tb_build_sanitized $(printf 'test_%s ' "${tb_sanitized[@]}")
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" \
    ctest --test-dir build-san --output-on-failure -j "$(nproc)" -L "^($(IFS='|'; echo "${tb_sanitized[*]}"))\$"

# The test summary stays the last thing printed.
# The soak label's long games are left to be run by hand (docs/tools.md).
ctest --test-dir build --output-on-failure -j "$(nproc)" -LE '^soak$'
