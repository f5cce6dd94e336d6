# Sourced by the set-up scripts: installs Debian packages that are missing,
# and reads the project's version.

# The version, written once in project() of CMakeLists.txt.
project_version() {
    sed -n 's/^project(Quorbel VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt
}

# apt_get COMMAND ARG...: apt-get COMMAND -y ARG... as root, after an update.
apt_get() {
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    # Another installer may hold the package lock (an update running at
    # boot): wait for it, and try once more if the first attempt still fails.
    local lock=(-o DPkg::Lock::Timeout=300)
    local attempt
    for attempt in 1 2; do
        if $sudo apt-get "${lock[@]}" update -qq &&
            DEBIAN_FRONTEND=noninteractive $sudo apt-get "${lock[@]}" "$1" -y -qq --no-install-recommends "${@:2}"; then
            return 0
        fi
        [ "$attempt" -eq 1 ] && echo "Installing failed; trying once more." >&2 && sleep 10
    done
    return 1
}

# need_packages PKG... installs those of PKG that dpkg does not know as installed.
need_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    apt_get install "${missing[@]}"
}

# need_build_depends FOLDER installs what the Debian package in FOLDER lists
# in its Build-Depends (debian/control) when the system does not meet them.
need_build_depends() {
    dpkg-checkbuilddeps "$1/debian/control" 2>/dev/null && return 0
    echo "Installing the build dependencies of $1/debian/control"
    apt_get build-dep "$(realpath "$1")"
}

# What building the program needs, the fonts its window relies on and Qt's
# Russian texts; Qt's SVG module renders the scalable icon in the tests;
# with strace a test stops a save at its rename as a kill would; pdftotext
# and Python read back the log window's PDF and CSV in its tests.
BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools libgl-dev
    qt6-base-private-dev qt6-svg-dev
    fonts-liberation fonts-liberation2 fonts-dejavu-core
    qt6-translations-l10n
    poppler-utils python3 strace)

# Validators of the desktop entry and the AppStream metadata.
DESKTOP_CHECK_PACKAGES=(desktop-file-utils appstream)

# The real-window tests: a private X server, real input, the clipboard and
# screenshots.
E2E_PACKAGES=(python3 xvfb xdotool xclip imagemagick x11-utils openbox)

# The screen-reader case of the real-window tests: Orca over AT-SPI with a
# window manager in a D-Bus session of its own, the accessibility tree read
# with pyatspi, and localedef with the Russian locale's sources.
SCREEN_READER_PACKAGES=(orca openbox at-spi2-core dbus-daemon dbus-bin dbus-x11 python3-pyatspi locales)

# What the Windows checks under Wine need (scripts/test-windows).
WINDOWS_TEST_PACKAGES=(g++-mingw-w64-x86-64 wine wine64)

# What scripts/package needs before it reads the package's build
# dependencies (debian/control): dpkg's tools, and lintian to check the package.
PACKAGE_PACKAGES=(dpkg-dev lintian)

# What scripts/tidy needs: clang-tidy, which reads the build's compile commands.
TIDY_PACKAGES=(clang-tidy)

# What scripts/screenshots needs.
SCREENSHOT_PACKAGES=(xvfb imagemagick)

# What scripts/fuzz needs: clang with libFuzzer and its sanitizer runtimes.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
