#!/usr/bin/env bash
# A build made again from the same source, in another build folder, is the
# same to the byte: the page's every file and its zip; the Windows program,
# its zip and its per-user installer. Of the MSI, it says how many bytes
# differ.
#   reproducible_check.sh SOURCE web PAGE_FOLDER
#   reproducible_check.sh SOURCE windows PACKAGES_FOLDER
set -euo pipefail
source=$1 target=$2 built=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
version=$(sed -n 's/^project(Vendrola VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
case $target in
web)
    toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake type=MinSizeRel ;;
windows)
    toolchain=$source/windows/mingw-w64-x86_64.cmake type=MinSizeRel ;;
esac
cmake -S "$source" -B "$scratch/build" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=$type \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" >/dev/null
cmake --build "$scratch/build" --parallel "$(nproc)" >/dev/null
(cd "$scratch/build" && cpack -B "$scratch" >/dev/null)
case $target in
web)
    name=$(basename "$built")
    cmake --install "$scratch/build" --prefix "$scratch/$name" >/dev/null
    diff -r "$built" "$scratch/$name"
    cmp "$built.zip" "$scratch/$name.zip"
    echo "built again, the page and its zip are the same to the byte"
    ;;
windows)
    for package in windows-x64.zip setup.exe; do
        cmp "$built/vendrola-$version-$package" "$scratch/vendrola-$version-$package"
    done
    echo "built again, the program, its zip and its installer are the same to the byte"
    # The MSI, as far as wixl allows: how many bytes differ.
    first=$built/vendrola-$version-windows-x64.msi again=$scratch/vendrola-$version-windows-x64.msi
    [ -f "$first" ] && [ -f "$again" ] || { echo "the MSI is missing"; exit 1; }
    echo "vendrola-$version-windows-x64.msi: $(cmp -l "$first" "$again" | wc -l || true) bytes differ"
    ;;
esac
