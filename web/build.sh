# Vendrola in the browser, built on Debian: the logic and its face of the
# browser's own elements compiled with Debian's emscripten into a small
# WebAssembly module, the page's folder and its zip in dist/, and the
# checks in Chromium, Firefox and WebKit (WebKitGTK, Safari's engine).
# Sourced by scripts/vendrola.sh, whose install_missing, $here and $build it
# uses.

# What the page is built with: emscripten, fontTools for the font's subset
# (python3-brotli for WOFF2), brotli and gzip for the precompressed files.
web_packages=(cmake make emscripten python3 python3-fonttools python3-brotli brotli
    fonts-liberation2)
# What checks it: the desktop's real-window test (a Linux build, with Qt) in
# each engine, and the page's own checks.
web_check_packages=(g++ pkg-config dpkg-dev qt6-base-dev qt6-base-private-dev libgtest-dev
    chromium firefox-esr webkit2gtk-driver gir1.2-webkit2-4.1 python3-gi python3-websocket
    python3-pyatspi at-spi2-core dbus-daemon
    xvfb xdotool xclip imagemagick x11-utils openbox wmctrl libxcb1-dev libxcb-damage0-dev libgl-dev)

web_build=${VENDROLA_WEB_BUILD_DIR:-$here/build-web}
dist=$here/dist

# The web's own checkers, from the npm registry, installed once into the
# cache: axe-core, and Lighthouse, which runs on Debian's Node and drives
# Debian's Chromium. Sets web_tools to their folder, or to nothing where the
# registry cannot be reached: those checks are then reported as skipped.
web_tools_packages=(axe-core@4.14.1 lighthouse@12.2.3)
web_tools() {
    # Node's own npm where the machine has one (it may come with Node).
    command -v npm >/dev/null || install_missing nodejs npm
    web_tools=${XDG_CACHE_HOME:-$HOME/.cache}/vendrola/web-tools-$(
        { printf '%s\n' "${web_tools_packages[@]}"; node --version; } | sha256sum | cut -c1-12)
    [ -f "$web_tools/.complete" ] && return
    rm -rf "$web_tools"
    mkdir -p "$web_tools"
    if ! npm install --prefix "$web_tools" --no-audit --no-fund --no-save "${web_tools_packages[@]}"; then
        echo "vendrola: axe-core and Lighthouse could not be installed from the npm registry;" \
             "their checks are skipped" >&2
        rm -rf "$web_tools"
        web_tools=
        return 0
    fi
    touch "$web_tools/.complete"
}

web_main() {
    # A step that fails inside $(...) fails the command too.
    shopt -s inherit_errexit
    install_missing "${web_packages[@]}" "${web_check_packages[@]}"
    # The same source gives the same bytes: every file of the page and its
    # zip carries the time of the source's last commit.
    if [ -z "${SOURCE_DATE_EPOCH:-}" ] && git -C "$here" rev-parse --git-dir >/dev/null 2>&1; then
        SOURCE_DATE_EPOCH=$(git -C "$here" log -1 --format=%ct)
        export SOURCE_DATE_EPOCH
    fi

    cmake -S "$here" -B "$web_build" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=MinSizeRel \
        -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
    cmake --build "$web_build" --parallel "$(nproc)"
    local version folder
    version=$(sed -n 's/^project(Vendrola VERSION \([0-9.]*\).*/\1/p' "$here/CMakeLists.txt")
    folder=$dist/vendrola-$version-web
    rm -rf "$folder" "$dist/vendrola-$version-web.zip"
    cmake --install "$web_build" --prefix "$folder"
    (cd "$web_build" && cpack -B "$dist")
    rm -rf "$dist/_CPack_Packages"
    ls -l "$dist"

    local web_tools
    web_tools

    echo "== Checks of the page in Chromium, Firefox and WebKit"
    # Tests of the Linux build's, told where the page is: its real-window
    # test opens the page in each engine, the page's own checks read what
    # each engine's accessibility tree holds, and in Chromium open the page
    # offline, as a new build, on phones and a tablet and as a file.
    cmake -S "$here" -B "$build" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DBUILD_TESTING=ON -DVENDROLA_WEB_PAGE="$folder" -DVENDROLA_WEB_TOOLS="$web_tools"
    cmake --build "$build" --parallel "$(nproc)" --target tst_e2e
    (cd "$build" && ctest --output-on-failure -L web)

    echo "== The page's size and how soon it shows"
    /usr/bin/python3 "$here/bench/web_bench.py" "$folder" ${web_tools:+--lighthouse "$web_tools"}
}
