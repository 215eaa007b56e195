# Sourced by play.sh, test.sh and bench.sh: installs what a fresh Debian 12 machine lacks,
# then configures and builds everything into build/.
set -euo pipefail

# zlib is for the decompression benchmark only; clang and its runtime build the fuzz targets;
# FreeType and the DejaVu faces make the menu fonts at build time (the game never uses them); Xvfb
# and the xauth that xvfb-run needs give the tests a real X server of their own; desktop-file-utils
# checks the installed desktop entry.
TB_PACKAGES=(cmake ninja-build g++ pkg-config libsdl2-dev googletest libgtest-dev libbenchmark-dev clang-format
             zlib1g-dev clang libclang-rt-dev libfreetype-dev fonts-dejavu-core xvfb xauth
             desktop-file-utils)

tb_install_missing() {
    local missing=()
    local p
    for p in "${TB_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# Under CI=true every build treats warnings as errors, also in a build folder configured before.
tb_ci_args() {
    if [ "${CI:-}" = true ]; then echo -DTARROWBY_WERROR=ON; fi
}

tb_build() {
    local type="${TB_BUILD_TYPE:-RelWithDebInfo}"
    local ci
    ci=$(tb_ci_args)
    if [ ! -f build/CMakeCache.txt ]; then
        cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="$type" ${TB_CMAKE_ARGS:-} $ci
    elif [ -n "$ci" ] || grep -q '^TB_XVFB_RUN:FILEPATH=.*NOTFOUND' build/CMakeCache.txt; then
        # A folder configured before xvfb-run was installed looks for it again.
        cmake -S . -B build $ci >/dev/null
    fi
    cmake --build build
}

# The fuzz targets, with clang, in build-fuzz/ (the main build stays with g++).
tb_build_fuzzers() {
    local ci
    ci=$(tb_ci_args)
    if [ ! -f build-fuzz/CMakeCache.txt ]; then
        cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
            -DCMAKE_CXX_COMPILER=clang++ -DTARROWBY_FUZZ=ON -DTARROWBY_TESTS=OFF -DTARROWBY_BENCH=OFF $ci >/dev/null
    elif [ -n "$ci" ]; then
        cmake -S . -B build-fuzz $ci >/dev/null
    fi
    cmake --build build-fuzz
}

# The sanitizer build in build-san/: AddressSanitizer, UndefinedBehaviorSanitizer and the standard
# library's index checks, optimised lightly (it is built to be run, not timed). Its warnings are the main
# build's to refuse: the instrumentation makes g++ warn of paths it cannot rule out. With arguments,
# only those targets.
tb_build_sanitized() {
    if [ ! -f build-san/CMakeCache.txt ]; then
        cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARROWBY_SANITIZE=ON \
            -DTARROWBY_BENCH=OFF >/dev/null
    fi
    local targets=()
    local t
    for t in "$@"; do targets+=(--target "$t"); done
    cmake --build build-san "${targets[@]}"
}

tb_install_missing
tb_build
