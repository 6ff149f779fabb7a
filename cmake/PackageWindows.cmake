# The Windows package: `cpack` in the windows build folder makes a zip with
# the command (migwizard.exe), the shared core, the wizard library a host
# loads, the compiler's runtime DLLs they need and the documentation, all in
# one folder so that Windows finds each DLL beside the program.
install(TARGETS migwizard migcore RUNTIME DESTINATION . LIBRARY DESTINATION .)
if(TARGET vrxwizard)
  install(TARGETS vrxwizard RUNTIME DESTINATION . LIBRARY DESTINATION .)
endif()
install(FILES ${MIGWIZARD_RUNTIME_DLLS} DESTINATION .)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION .)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/ DESTINATION docs PATTERN "screenshots" EXCLUDE)

set(CPACK_GENERATOR ZIP)
# The build keeps its debugging information; the package does without it.
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_NAME migwizard)
set(CPACK_PACKAGE_VENDOR Velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_SYSTEM_NAME win64)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Converts the database-access layer of Delphi applications to ZYNTRA")
include(CPack)
