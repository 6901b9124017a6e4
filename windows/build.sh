# Vendrola for Windows x64, built on Debian: the program with Debian's
# MinGW-w64, the zip, the installers (per user and per machine) in dist/,
# and the checks under Wine.
# Sourced by scripts/vendrola.sh, whose install_missing, $here and $build it
# uses.

# What builds and packs it: the cross-compiler, Ninja, NSIS for the
# per-user installer, wixl for the MSI.
windows_packages=(cmake ninja-build g++-mingw-w64-x86-64-posix nsis wixl)
# What checks it under Wine: the Linux build's real-window test (with Qt) on
# a private X server, msitools to read the MSI, unzip, pefile for the
# exploit protections and chattr for a file that cannot be written.
windows_check_packages=(make g++ pkg-config dpkg-dev qt6-base-dev qt6-base-private-dev libgl-dev
    libxcb1-dev libxcb-damage0-dev libgtest-dev wine wine64 fonts-liberation2 xvfb xdotool
    imagemagick x11-utils openbox wmctrl msitools unzip python3-pefile e2fsprogs)

windows_build=${VENDROLA_WINDOWS_BUILD_DIR:-$here/build-windows}
dist=$here/dist

# Builds the program and makes its packages in dist/.
windows_packages_build() {
    # The same source gives the same bytes: the program has no time stamp,
    # and every file of the zip carries the time of the source's last commit.
    if [ -z "${SOURCE_DATE_EPOCH:-}" ] && git -C "$here" rev-parse --git-dir >/dev/null 2>&1; then
        SOURCE_DATE_EPOCH=$(git -C "$here" log -1 --format=%ct)
        export SOURCE_DATE_EPOCH
    fi

    # A folder configured for another toolchain (the Qt build's, say) starts
    # afresh.
    local toolchain=$here/windows/mingw-w64-x86_64.cmake fresh=()
    if [ -f "$windows_build/CMakeCache.txt" ] &&
        [ "$(sed -n "s/^CMAKE_TOOLCHAIN_FILE:[A-Z]*=//p" "$windows_build/CMakeCache.txt")" != "$toolchain" ]; then
        fresh=(--fresh)
    fi
    cmake "${fresh[@]}" -S "$here" -B "$windows_build" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain"
    cmake --build "$windows_build" --parallel "$(nproc)"
    rm -rf "$windows_build/_CPack_Packages"
    (cd "$windows_build" && cpack -B "$dist")
    # CPack's External generator (the MSI's) leaves its metadata beside the packages.
    rm -rf "$dist/_CPack_Packages" "$dist"/vendrola-*-windows-x64.json
    ls -l "$dist"
}

windows_main() {
    # A step that fails inside $(...) fails the command too.
    shopt -s inherit_errexit
    install_missing "${windows_packages[@]}" "${windows_check_packages[@]}"
    # Earlier versions built Qt for Windows into the cache; nothing uses it now.
    rm -rf "${XDG_CACHE_HOME:-$HOME/.cache}"/vendrola/qt-*-windows-x64-*
    windows_packages_build

    echo "== Checks of the Windows build under Wine"
    # Tests of the Linux build's, told where the packages are: its
    # real-window test starts the Windows program, the others the installer.
    cmake -S "$here" -B "$build" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DBUILD_TESTING=ON -DVENDROLA_WINDOWS_PACKAGES="$dist" \
        -DVENDROLA_WINDOWS_BUILD="$windows_build"
    cmake --build "$build" --parallel "$(nproc)" --target tst_e2e
    (cd "$build" && ctest --output-on-failure -L windows)
}

# windows_bench [ZIP ...]: the program's start-up (to its window mapped and
# painted whole) and its peak memory under Wine, measured in one run with
# the Windows builds in the zips given (an older version's, say), the
# programs interleaved, on a private X server without a window manager,
# with the Wine server kept running between them as on a desktop.
windows_bench() {
    shopt -s inherit_errexit
    install_missing "${windows_packages[@]}" "${windows_check_packages[@]}"
    windows_packages_build
    cmake -S "$here" -B "$build" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DBUILD_TESTING=OFF
    cmake --build "$build" --parallel "$(nproc)" --target startup_bench
    local version scratch zip name programs=() display xvfb_pid
    version=$(sed -n 's/^project(Vendrola VERSION \([0-9.]*\).*/\1/p' "$here/CMakeLists.txt")
    scratch=$(mktemp -d)
    # Whatever happens, nothing is left lying about.
    trap "rm -rf '$scratch'" EXIT
    export WINEPREFIX=$scratch/prefix WINEDEBUG=-all
    DISPLAY= wineboot --init >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Times New Roman' \
        /d 'Liberation Serif' /f >/dev/null 2>&1
    for zip in "$dist/vendrola-$version-windows-x64.zip" "$@"; do
        name=$(basename "$zip" -windows-x64.zip)
        unzip -q "$zip" -d "$scratch/$name"
        programs+=("$name=wine $(echo "$scratch/$name"/*/vendrola.exe)")
    done
    exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp 2>/dev/null)
    xvfb_pid=$!
    read -r display <&3
    exec 3<&-
    wineserver -w
    wineserver -p
    # ... or running.
    trap "WINEPREFIX='$WINEPREFIX' wineserver -k 2>/dev/null; kill $xvfb_pid; rm -rf '$scratch'" EXIT
    # Wine's own desktop processes start with the first program; a run that
    # is not counted starts them.
    DISPLAY=":$display" "$build/bench/startup_bench" 1 "${programs[0]}" >/dev/null
    echo "== Start-up under Wine, ${VENDROLA_BENCH_RUNS:-15} runs each, interleaved"
    DISPLAY=":$display" "$build/bench/startup_bench" "${VENDROLA_BENCH_RUNS:-15}" "${programs[@]}"
}
