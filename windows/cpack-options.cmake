# Read by CPack once per generator: each package's file name, after the
# version being packed (a check packs an older one too); and whether the
# tool that makes it is there.
if(CPACK_GENERATOR STREQUAL "NSIS" AND NOT CPACK_VENDROLA_MAKENSIS)
    message(FATAL_ERROR "The per-user installer needs makensis, which is not on this machine: "
                        "install Debian's package nsis (apt-get install nsis).")
endif()
if(CPACK_GENERATOR STREQUAL "External" AND NOT (CPACK_VENDROLA_WIXL AND CPACK_VENDROLA_WIXL_HEAT))
    message(FATAL_ERROR "The MSI needs wixl and wixl-heat, which are not on this machine: "
                        "install Debian's package wixl (apt-get install wixl).")
endif()
if(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_PACKAGE_FILE_NAME "vendrola-${CPACK_PACKAGE_VERSION}-setup")
else()
    set(CPACK_PACKAGE_FILE_NAME "vendrola-${CPACK_PACKAGE_VERSION}-windows-x64")
endif()
