# Vendrola in a web page: the logic and its face of the browser's own
# elements compiled into a small WebAssembly module (no toolkit, no
# JavaScript runtime: page.js instantiates it and gives it the functions it
# imports), the window's font as a WOFF2 subset, a web-app manifest and a
# service worker that keeps the files for use without a network. The folder
# it installs is the whole site, for any static web host; CPack zips it.

add_executable(vendrola web/main.cpp web/form.h web/form.cpp)
target_link_libraries(vendrola PRIVATE vendrola_logic)
set_target_properties(vendrola PROPERTIES SUFFIX .wasm)
# Built for size, as the page is downloaded at every first visit: no
# exceptions (a throw would end the program, as running out of memory
# does) and no run-time type information, which nothing asks for; the
# module stands alone, its C library reaching the system only through the
# few WASI functions page.js gives it, with emscripten's small allocator.
foreach(target vendrola vendrola_logic)
    target_compile_options(${target} PRIVATE -Oz -flto -fno-exceptions -fno-rtti)
endforeach()
set(imports ${CMAKE_CURRENT_SOURCE_DIR}/web/imports.js)
target_link_options(vendrola PRIVATE -Oz -flto -sSTANDALONE_WASM --no-entry -sMALLOC=emmalloc
                    --js-library ${imports})
set_property(TARGET vendrola APPEND PROPERTY LINK_DEPENDS ${imports})

# The window's font, Liberation Serif (metric-compatible with the Times New
# Roman the window asks for), cut down to Latin and Cyrillic letters,
# digits and punctuation, without hinting instructions, which browsers do
# not use for it. Debian's own Python, which python3-fonttools goes with.
find_program(PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
# Debian 12 keeps Liberation 2 apart from the older Liberation fonts;
# Debian 13 has only the new ones, in the old place.
find_file(font_source LiberationSerif-Regular.ttf REQUIRED NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
          PATHS /usr/share/fonts/truetype/liberation2 /usr/share/fonts/truetype/liberation)
cmake_path(GET font_source PARENT_PATH font_folder)
cmake_path(GET font_folder FILENAME font_package)
set(page ${CMAKE_CURRENT_BINARY_DIR}/page)
set(font ${page}/fonts/LiberationSerif-Regular.woff2)
add_custom_command(OUTPUT ${font}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${page}/fonts
    COMMAND ${PYTHON3} -m fontTools.subset ${font_source} --output-file=${font} --flavor=woff2
            --unicodes=U+0020-007E,U+00A0-017F,U+0400-04FF,U+2000-206F,U+20AC,U+2116,U+FFFD
            --no-hinting --drop-tables+=FFTM
    DEPENDS ${font_source} VERBATIM)
add_custom_target(vendrola_font ALL DEPENDS ${font})

# The licences of what the page carries besides Vendrola and the font: from
# Debian's record of emscripten's, those of the C and C++ libraries and the
# allocator linked into the program.
set(runtime_licences ${page}/licences/runtime)
add_custom_command(OUTPUT ${runtime_licences}/copyright
    COMMAND ${PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/web/licences.py /usr/share/doc/emscripten/copyright
            ${runtime_licences} "*" "system/lib/libc/musl/*" "system/lib/libcxx/*"
            "system/lib/libcxxabi/*" "system/lib/compiler-rt/*"
    DEPENDS web/licences.py /usr/share/doc/emscripten/copyright VERBATIM)
add_custom_target(vendrola_licences ALL DEPENDS ${runtime_licences}/copyright)

# What the page says before the program runs comes from the window's
# layout: its caption, its size in pixels and its colours, as a program of
# the layout's own prints them (run by node, as emscripten builds it, with
# its WebAssembly inside the script: node is given no file to fetch).
try_run(facts_ran facts_built ${CMAKE_CURRENT_BINARY_DIR}/facts
        SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/web/facts.cpp ${CMAKE_CURRENT_SOURCE_DIR}/ui/layout.cpp
                ${CMAKE_CURRENT_SOURCE_DIR}/ui/runtime.cpp ${CMAKE_CURRENT_SOURCE_DIR}/ui/look.cpp
        CMAKE_FLAGS "-DINCLUDE_DIRECTORIES=${CMAKE_CURRENT_SOURCE_DIR}"
        CXX_STANDARD 20 LINK_OPTIONS -sSINGLE_FILE=1
        COMPILE_OUTPUT_VARIABLE facts_log RUN_OUTPUT_VARIABLE facts)
if(NOT facts_built OR NOT facts_ran EQUAL 0)
    message(FATAL_ERROR "the window's facts for the page: ${facts_log}${facts}")
endif()
cmake_language(EVAL CODE "${facts}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS web/facts.cpp ui/layout.h ui/layout.cpp
             ui/look.h ui/twips.h ui/runtime.h ui/runtime.cpp)
set(VENDROLA_THEME_COLOUR ${VENDROLA_BACKGROUND})
set(VENDROLA_DESCRIPTION "Стълбовидна диаграма на посещенията на уебсайт през една година")

# The page's content policy: each kind of resource from the page's own
# folder or from nowhere; WebAssembly compiled from its own file; nothing
# inline, eval'd, embedded or re-based.
string(JOIN "; " VENDROLA_CONTENT_POLICY "default-src 'none'" "script-src 'self' 'wasm-unsafe-eval'"
       "style-src 'self'" "img-src 'self'" "font-src 'self'" "connect-src 'self'"
       "manifest-src 'self'" "worker-src 'self'" "base-uri 'none'" "form-action 'none'")

# The files that the service worker keeps: everything the page loads, the
# page itself (index.html) under its folder's address.
set(page_files page.js page.css vendrola.wasm fonts/LiberationSerif-Regular.woff2
               manifest.webmanifest)
set(icon_sizes 32 64 128 256)
foreach(size IN LISTS icon_sizes)
    list(APPEND page_files icons/vendrola-${size}.png)
endforeach()
list(APPEND page_files index.html)
foreach(file index.html manifest.webmanifest)
    configure_file(web/${file} ${page}/${file} @ONLY)
endforeach()
# The script, the worker and the style sheet as browsers get them: without
# the lines that are comments alone, which are for those who read the
# source (a visit downloads a few kilobytes less); every line of code as
# it is written.
foreach(file page.js page.css sw.js)
    file(READ web/${file} text)
    if(file MATCHES "[.]js$")
        string(REGEX REPLACE "(^|\n)[ ]*//[^\n]*" "" text "${text}")
    else()
        set(code "")
        string(FIND "${text}" "/*" open)
        while(open GREATER -1)
            string(SUBSTRING "${text}" 0 ${open} before)
            string(APPEND code "${before}")
            string(SUBSTRING "${text}" ${open} -1 text)
            string(FIND "${text}" "*/" close)
            math(EXPR close "${close} + 2")
            string(SUBSTRING "${text}" ${close} -1 text)
            string(FIND "${text}" "/*" open)
        endwhile()
        string(REGEX REPLACE "\n([ ]*\n)+" "\n" text "${code}${text}")
    endif()
    file(CONFIGURE OUTPUT ${page}/${file} CONTENT "${text}" @ONLY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS web/${file})
endforeach()

install(FILES ${page}/index.html ${page}/page.js ${page}/page.css ${page}/sw.js
              ${page}/manifest.webmanifest $<TARGET_FILE:vendrola>
        DESTINATION .)
install(FILES ${font} DESTINATION fonts)
foreach(size IN LISTS icon_sizes)
    install(FILES data/icons/hicolor/${size}x${size}/apps/bg.vendrola.Vendrola.png
            DESTINATION icons RENAME vendrola-${size}.png)
endforeach()
# Licences: Vendrola's, the font's and the runtime's.
install(FILES LICENSE DESTINATION licences RENAME Vendrola-MIT.txt)
install(FILES /usr/share/doc/fonts-${font_package}/copyright
        DESTINATION licences/Liberation-Serif RENAME OFL-1.1.txt)
install(DIRECTORY ${runtime_licences} DESTINATION licences)
# Last, once the page's files are all in place: the cache's name from them,
# the precompressed siblings, and the same time stamp on every file.
install(CODE "set(VENDROLA_PAGE_FILES \"${page_files}\")")
install(SCRIPT web/cache-name.cmake)
install(SCRIPT web/precompress.cmake)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME vendrola)
set(CPACK_PACKAGE_VENDOR "The Vendrola developers")
set(CPACK_PACKAGE_FILE_NAME vendrola-${PROJECT_VERSION}-web)
include(CPack)
