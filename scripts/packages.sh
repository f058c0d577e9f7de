# Shared by run.sh and test.sh: the Debian packages Dravelin needs, and installing the missing ones.

# Building and running: compiler, CMake, the libraries of the platform layer, the fonts, and
# xdg-open for the help page.
DV_RUNTIME_PACKAGES=(
    g++ cmake make pkg-config
    libsdl2-dev libx11-dev libfreetype-dev libfontconfig-dev fontconfig libpng-dev zlib1g-dev libcups2-dev
    xfonts-100dpi fonts-liberation2 xdg-utils
)
# Testing: the test and benchmark frameworks, the programs the tests and bench/compare.sh compare
# with or drive (hyperfine times the comparison, Pillow is one of the programs compared; a
# private CUPS scheduler and poppler for the printing tests, two window managers, the X tools that
# look at windows, set the keyboard layout and the desktop's resources), and the validators, man
# and the Debian tools of the package tests.
DV_TEST_PACKAGES=(
    libgtest-dev libgmock-dev libbenchmark-dev
    imagemagick netpbm hyperfine python3-pil xvfb xdotool xclip cups-daemon cups-client poppler-utils
    openbox twm x11-utils x11-xkb-utils x11-xserver-utils
    desktop-file-utils appstream man-db dpkg-dev file
)
# Fuzzing (./test.sh --fuzz): clang with its sanitizer and libFuzzer runtimes.
DV_FUZZ_PACKAGES=(clang libclang-rt-14-dev)

dv_install_missing() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo="sudo"
        else
            echo "These packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
            return 1
        fi
    fi
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
        $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

dv_jobs() {
    nproc 2>/dev/null || echo 2
}
