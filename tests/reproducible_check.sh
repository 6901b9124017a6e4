#!/usr/bin/env bash
# The page built again from the same source, in another build folder, is the
# same to the byte: every file of its folder, and its zip beside it.
#   reproducible_check.sh SOURCE PAGE_FOLDER
set -euo pipefail
source=$1 page=$2
name=$(basename "$page")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake -S "$source" -B "$scratch/build" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake >/dev/null
cmake --build "$scratch/build" --parallel "$(nproc)" >/dev/null
cmake --install "$scratch/build" --prefix "$scratch/$name" >/dev/null
(cd "$scratch/build" && cpack -B "$scratch" >/dev/null)
diff -r "$page" "$scratch/$name"
cmp "$page.zip" "$scratch/$name.zip"
echo "built again, the page and its zip are the same to the byte"
