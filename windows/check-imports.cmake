# Checks an installed Windows program: it stands alone in its folder, no
# DLL beside it, and every DLL that it imports is one of Windows' own. A
# program that needs any other fails the installation, so that no package
# goes out that would not start.
#   cmake -DVENDROLA_OBJDUMP=<objdump> -DCMAKE_INSTALL_PREFIX=<folder> -P check-imports.cmake

# Windows' own DLLs that the program and the compiler's runtime linked into
# it may import, in lower case; the API sets (api-ms-win-*) are Windows's too.
set(windows_dlls advapi32 comctl32 gdi32 kernel32 msvcrt ole32 oleacc oleaut32 shell32 user32
                 ucrtbase uxtheme)

set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
file(GLOB_RECURSE modules RELATIVE "${root}" "${root}/*.exe" "${root}/*.dll")

set(wrong)
foreach(module IN LISTS modules)
    if(module MATCHES "\\.dll$")
        list(APPEND wrong "${module} is a DLL beside the program")
        continue()
    endif()
    execute_process(COMMAND "${VENDROLA_OBJDUMP}" -p "${root}/${module}"
                    OUTPUT_VARIABLE report RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "cannot read the imports of ${module}")
    endif()
    string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${report}")
    foreach(import IN LISTS imports)
        string(REGEX REPLACE "^DLL Name: " "" dll "${import}")
        string(TOLOWER "${dll}" dll)
        string(REGEX REPLACE "\\.dll$" "" name "${dll}")
        list(FIND windows_dlls "${name}" windows)
        if(windows EQUAL -1 AND NOT dll MATCHES "^api-ms-")
            list(APPEND wrong "${module} needs ${dll}, which Windows does not have")
        endif()
    endforeach()
endforeach()
if(NOT modules)
    list(APPEND wrong "no program in ${root}")
endif()
if(wrong)
    list(JOIN wrong "\n  " wrong)
    message(FATAL_ERROR "The program does not stand alone:\n  ${wrong}")
endif()
