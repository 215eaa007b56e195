# Sourced by play.sh, test.sh and bench.sh: installs what a fresh Debian 12 machine lacks,
# then configures and builds everything into build/.
set -euo pipefail

TB_PACKAGES=(cmake ninja-build g++ pkg-config libsdl2-dev googletest libgtest-dev libbenchmark-dev clang-format)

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

tb_build() {
    local type="${TB_BUILD_TYPE:-RelWithDebInfo}"
    if [ ! -f build/CMakeCache.txt ]; then
        cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="$type" ${TB_CMAKE_ARGS:-}
    fi
    cmake --build build
}

tb_install_missing
tb_build
