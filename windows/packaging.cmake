# Vendrola on Windows: the program with its icon, version information and
# manifest, alone in its folder (it carries its C++ runtime inside and
# loads only Windows' own DLLs), with the licences of what it carries. CPack
# makes a portable zip of that folder, a per-user installer and a
# per-machine MSI.

install(TARGETS vendrola RUNTIME DESTINATION .)

# The program may load only Windows' own DLLs; installing (and so
# packaging) fails otherwise.
install(CODE "set(VENDROLA_OBJDUMP ${CMAKE_OBJDUMP})")
install(SCRIPT windows/check-imports.cmake)

# Licences: Vendrola's; those of the compiler's runtime linked into the
# program (libstdc++ and libgcc under the GPL-3 with GCC's runtime library
# exception; MinGW-w64's C runtime start-up and winpthreads), as Debian's
# MinGW-w64 packages give them.
install(FILES LICENSE DESTINATION licences RENAME Vendrola-MIT.txt)
install(FILES /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright
        DESTINATION licences/MinGW-w64 RENAME libgcc-libstdc++-copyright.txt)
install(FILES /usr/share/doc/mingw-w64-x86-64-dev/copyright
        DESTINATION licences/MinGW-w64 RENAME crt-winpthreads-copyright.txt)
install(FILES /usr/share/common-licenses/GPL-3 DESTINATION licences/MinGW-w64 RENAME GPL-3.txt)
# Every file with the time of the source's last commit, where it is given,
# so that the zip is the same from the same source.
install(CODE "
    if(NOT \"\$ENV{SOURCE_DATE_EPOCH}\" STREQUAL \"\")
        file(GLOB_RECURSE installed LIST_DIRECTORIES true \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*\")
        execute_process(COMMAND touch --no-dereference --date=@\$ENV{SOURCE_DATE_EPOCH} \${installed}
                        COMMAND_ERROR_IS_FATAL ANY)
    endif()")

# CPack's NSIS template installs for all users and asks for administrator
# rights. Vendrola installs for the current user: a copy of the template with
# the shell context, the execution level and the default folder changed,
# which CPack takes from the module path before its own.
file(READ "${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in" template)
foreach(change
        "RequestExecutionLevel admin|RequestExecutionLevel user"
        "SetShellVarContext all|SetShellVarContext current"
        "$DOCUMENTS\\@CPACK_PACKAGE_INSTALL_DIRECTORY@|@CPACK_NSIS_INSTALL_ROOT@\\@CPACK_PACKAGE_INSTALL_DIRECTORY@")
    string(REPLACE "|" ";" change "${change}")
    list(GET change 0 from)
    list(GET change 1 to)
    string(FIND "${template}" "${from}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "CPack's NSIS template has no '${from}' to change")
    endif()
    string(REPLACE "${from}" "${to}" template "${template}")
endforeach()
# Its pages in English, or in Bulgarian, the window's language, where
# Windows speaks it, rather than in all of NSIS's sixty-four (which make a
# third of the installer).
set(english "  !insertmacro MUI_LANGUAGE \"English\" ;first language is the default language\n")
if(NOT template MATCHES "${english}")
    message(FATAL_ERROR "CPack's NSIS template has no English as its first language")
endif()
string(REGEX REPLACE "  !insertmacro MUI_LANGUAGE \"[A-Za-z]+\"\n" "" template "${template}")
string(REPLACE "${english}" "${english}  !insertmacro MUI_LANGUAGE \"Bulgarian\"\n" template
       "${template}")
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/nsis/NSIS.template.in "${template}")
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_BINARY_DIR}/nsis)

# A portable zip, the per-user installer, and a per-machine Windows Installer
# package (.msi) for administrators, built by wixl from the same files. The
# tools that make the installers are needed only to package: where one is
# missing, the program still builds, and the package that needs it says
# what to install (windows/cpack-options.cmake).
find_program(VENDROLA_MAKENSIS makensis NO_CMAKE_FIND_ROOT_PATH)
find_program(VENDROLA_WIXL wixl NO_CMAKE_FIND_ROOT_PATH)
find_program(VENDROLA_WIXL_HEAT wixl-heat NO_CMAKE_FIND_ROOT_PATH)
set(CPACK_VENDROLA_MAKENSIS ${VENDROLA_MAKENSIS})
set(CPACK_VENDROLA_WIXL ${VENDROLA_WIXL})
set(CPACK_VENDROLA_WIXL_HEAT ${VENDROLA_WIXL_HEAT})
set(CPACK_GENERATOR ZIP NSIS External)
set(CPACK_EXTERNAL_ENABLE_STAGING ON)
set(CPACK_EXTERNAL_PACKAGE_SCRIPT ${CMAKE_CURRENT_SOURCE_DIR}/windows/msi.cmake)
set(CPACK_VENDROLA_WXS ${CMAKE_CURRENT_SOURCE_DIR}/windows/vendrola.wxs)
set(CPACK_VENDROLA_ICON ${CMAKE_CURRENT_SOURCE_DIR}/windows/vendrola.ico)
# Values reach CPack as written here, quotes and backslashes included.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_NAME vendrola)
set(CPACK_PACKAGE_VENDOR "The Vendrola developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${VENDROLA_DESCRIPTION}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Vendrola)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Vendrola)
set(CPACK_PACKAGE_EXECUTABLES vendrola Vendrola)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set(CPACK_NSIS_PACKAGE_NAME Vendrola)
set(CPACK_NSIS_DISPLAY_NAME Vendrola)
set(CPACK_NSIS_INSTALL_ROOT "$LOCALAPPDATA\\Programs")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_INSTALLED_ICON_NAME vendrola.exe)
set(CPACK_NSIS_MUI_ICON ${CMAKE_CURRENT_SOURCE_DIR}/windows/vendrola.ico)
set(CPACK_NSIS_MUI_UNIICON ${CMAKE_CURRENT_SOURCE_DIR}/windows/vendrola.ico)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# Everything it carries compressed as one.
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
# A 64-bit installer for a 64-bit program. Installed again, it offers the
# folder the earlier version went to. It keeps no file's time, which would
# be the time its staging copy was made, so that the same source gives the
# same installer; the installed files take the time they are written.
set(CPACK_NSIS_DEFINES "Target amd64-unicode
SetDateSave off
InstallDirRegKey HKCU \"Software\\${CPACK_PACKAGE_VENDOR}\\Vendrola\" \"\"")
# An earlier Vendrola in this user's programs is uninstalled first, silently
# and by its own uninstaller, which knows its files: an upgrade leaves
# exactly the new version's files, wherever the old one was. The
# uninstaller is the one in the folder that version recorded, not whatever
# command the registry holds. The installation stops with a message
# (silently: exit status 2) where that folder has no uninstaller, where its
# vendrola.exe cannot be replaced, or where the uninstaller fails; the
# message says whether anything has been changed. The program is opened for
# writing with no sharing, as replacing it would be: Windows refuses a
# running program (or one another program holds open, an antivirus say)
# with a sharing violation, error 32, and a read-only file or one this user
# may not change with access denied, error 5. (The uninstaller, run in
# place, cannot delete itself; that goes after it.)
set(CPACK_NSIS_EXTRA_PREINSTALL_COMMANDS
    "ReadRegStr $1 SHCTX \"Software\\${CPACK_PACKAGE_VENDOR}\\Vendrola\" \"\"
  StrCmp $1 \"\" vendrola_nothing_older
  IfFileExists \"$1\\vendrola.exe\" 0 vendrola_nothing_older
  IfFileExists \"$1\\Uninstall.exe\" vendrola_uninstaller_found
  MessageBox MB_OK|MB_ICONSTOP \"An earlier Vendrola in $1 has no uninstaller (Uninstall.exe), so it cannot be replaced cleanly; nothing has been changed. Remove that folder, then install again.\" /SD IDOK
  Goto vendrola_refuse
  vendrola_uninstaller_found:
  System::Call 'kernel32::CreateFileW(w \"$1\\vendrola.exe\", i 0x40000000, i 0, p 0, i 3, i 0x80, p 0) p.r2 ?e'
  Pop $3
  IntPtrCmp $2 -1 0 vendrola_writable vendrola_writable
  StrCmp $3 32 0 vendrola_not_running
  MessageBox MB_OK|MB_ICONSTOP \"Vendrola is running from $1, or another program holds its vendrola.exe open; nothing has been changed. Close it, then install again.\" /SD IDOK
  Goto vendrola_refuse
  vendrola_not_running:
  StrCmp $3 5 0 vendrola_other_error
  MessageBox MB_OK|MB_ICONSTOP \"The earlier Vendrola in $1 cannot be replaced: its vendrola.exe is read-only, or this user may not change it; nothing has been changed.\" /SD IDOK
  Goto vendrola_refuse
  vendrola_other_error:
  MessageBox MB_OK|MB_ICONSTOP \"The earlier Vendrola in $1 cannot be replaced: its vendrola.exe cannot be opened for writing (Windows error $3); nothing has been changed.\" /SD IDOK
  Goto vendrola_refuse
  vendrola_writable:
  System::Call 'kernel32::CloseHandle(p r2)'
  ClearErrors
  ExecWait '\"$1\\Uninstall.exe\" /S _?=$1' $2
  IfErrors 0 vendrola_uninstaller_ran
  MessageBox MB_OK|MB_ICONSTOP \"The uninstaller of the earlier Vendrola in $1 could not be started; nothing has been changed.\" /SD IDOK
  Goto vendrola_refuse
  vendrola_uninstaller_ran:
  StrCmp $2 0 vendrola_uninstalled
  MessageBox MB_OK|MB_ICONSTOP \"The uninstaller of the earlier Vendrola in $1 failed (status $2) and may have removed part of it. Remove that folder, then install again.\" /SD IDOK
  Goto vendrola_refuse
  vendrola_uninstalled:
  Delete \"$1\\Uninstall.exe\"
  RMDir \"$1\"
  Goto vendrola_nothing_older
  vendrola_refuse:
  RMDir \"$INSTDIR\"
  SetErrorLevel 2
  Quit
  vendrola_nothing_older:")
# The template removes the program's registry key but leaves the
# publisher's above it; the uninstaller removes that too once it is empty.
# (Run after the template's own deletions.)
set(CPACK_NSIS_DELETE_ICONS_EXTRA
    "DeleteRegKey /ifempty SHCTX \"Software\\${CPACK_PACKAGE_VENDOR}\"")
# The zip unpacks to vendrola-<version>-windows-x64/; the installer is
# vendrola-<version>-setup.exe.
set(CPACK_PACKAGE_FILE_NAME vendrola-${PROJECT_VERSION}-windows-x64)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/windows/cpack-options.cmake)
include(CPack)
