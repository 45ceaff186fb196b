# Shared by the install and test scripts: packages the build needs and the configured build tree.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BRAXO_BUILD_DIR:-$ROOT/build}"
# The tests' second tree: a Debug build under AddressSanitizer and UBSan (cmake/Sanitizers.cmake).
SANITIZED_BUILD_DIR="${BRAXO_SANITIZED_BUILD_DIR:-$ROOT/build-sanitized}"
JOBS="$(nproc)"

# What building and installing the modules needs.
BUILD_PACKAGES=(build-essential cmake ninja-build pkg-config ccache juce-modules-source)
# What only the tests and benchmarks need: the test frameworks, the reference chain the benchmarks
# compare against, and the X server (and the atom helper's headers) for the editor tests.
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev libx11-dev xvfb x42-plugins)

# install_packages NAME...: installs those that are missing.
install_packages() {
    local missing=()
    for p in "$@"; do
        dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

# build_tree DIR CMAKE_ARGUMENT...: configures one build tree and builds it.
build_tree() {
    local dir="$1"
    shift
    cmake -S "$ROOT" -B "$dir" -G Ninja "$@" && cmake --build "$dir" -j "$JOBS"
}

configure_and_build() {
    build_tree "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release "$@"
}
