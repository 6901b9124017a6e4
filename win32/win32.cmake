# Vendrola for Windows: the logic with Windows' own controls as its face,
# built by MinGW-w64 into one program that carries its C++ runtime inside
# (libstdc++, libgcc and winpthreads linked statically) and loads nothing
# but Windows' own DLLs: kernel32, user32, gdi32, comctl32 (version 6,
# through the manifest), oleacc, ole32 and oleaut32 for screen readers, and
# the C runtime, msvcrt.

set(VENDROLA_DESCRIPTION "Vendrola - bar chart of a web site's traffic over one year")
configure_file(windows/vendrola.manifest vendrola.manifest @ONLY)
configure_file(windows/vendrola.rc.in vendrola.rc @ONLY)

add_executable(vendrola WIN32
    win32/main.cpp
    win32/form.h win32/form.cpp
    win32/controls.h win32/controls.cpp
    win32/accessible.h win32/accessible.cpp
    win32/terminate.cpp
    ${CMAKE_CURRENT_BINARY_DIR}/vendrola.rc)
set_property(SOURCE ${CMAKE_CURRENT_BINARY_DIR}/vendrola.rc APPEND PROPERTY OBJECT_DEPENDS
             ${CMAKE_CURRENT_BINARY_DIR}/vendrola.manifest)
# uuid before oleacc: MinGW's oleacc import library has an IID_IAccessible
# of its own, an import thunk that no query for the interface matches.
target_link_libraries(vendrola PRIVATE vendrola_logic comctl32 uuid oleacc ole32 oleaut32)
# Windows' wide-character functions throughout, wWinMain, and the program
# and its logic built small.
target_compile_definitions(vendrola PRIVATE UNICODE _UNICODE NOMINMAX)
target_link_options(vendrola PRIVATE -municode)
foreach(target vendrola vendrola_logic)
    target_compile_options(${target} PRIVATE -ffunction-sections -fdata-sections
                           -ffile-prefix-map=${CMAKE_CURRENT_SOURCE_DIR}=.)
endforeach()

# Linked as one program with no DLL of the compiler's, no time stamp (the
# same source gives the same bytes) and Windows' exploit protections:
# addresses at random (high entropy), relocations kept, no data executed.
target_link_options(vendrola PRIVATE -static -Wl,--gc-sections -Wl,--no-insert-timestamp
                    -Wl,--dynamicbase -Wl,--high-entropy-va -Wl,--nxcompat)
# What the Windows checks run beside the program: a screen reader's read of
# its window from another process, through MSAA.
add_executable(accessible_tree tests/accessible_tree.cpp)
target_compile_definitions(accessible_tree PRIVATE UNICODE _UNICODE NOMINMAX)
target_link_libraries(accessible_tree PRIVATE uuid oleacc ole32 oleaut32)
target_link_options(accessible_tree PRIVATE -municode -static)
