# Installation in the usual places (GNUInstallDirs) and the Debian package.
#
#   bin/migwizard, bin/migwizard-gui          the command and the desktop host
#   LIBDIR/migwizard/libmigcore.so            the shared core (private)
#   LIBDIR/migwizard/libvrxwizard.so          the wizard library the host loads
#     (LIBDIR: lib/ARCH on Debian, see MIGWIZARD_INSTALL_PRIVATE_LIBDIR)
#   share/man/man1/migwizard.1                the manual page
#   share/bash-completion/completions/migwizard
#   share/doc/migwizard/                      README, the guide, the format notes,
#                                             the report's description and schema,
#                                             the screenshots, copyright and
#                                             changelog.gz
#   share/doc/migwizard/rules/                the shipped rule files (also
#                                             embedded in the program)
#
# The programs find the private libraries through a RUNPATH relative to
# themselves ($ORIGIN), so an installed tree works wherever it is unpacked.

set(bin_to_private ${MIGWIZARD_BIN_TO_PRIVATE_LIBDIR})

set_target_properties(migcore PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS migcore LIBRARY DESTINATION ${MIGWIZARD_INSTALL_PRIVATE_LIBDIR})
install(TARGETS migwizard RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
set_target_properties(migwizard PROPERTIES INSTALL_RPATH "$ORIGIN/${bin_to_private}")
if(TARGET vrxwizard)
  set_target_properties(vrxwizard PROPERTIES INSTALL_RPATH "$ORIGIN")
  install(TARGETS vrxwizard LIBRARY DESTINATION ${MIGWIZARD_INSTALL_PRIVATE_LIBDIR})
endif()
if(TARGET migwizard-gui)
  set_target_properties(migwizard-gui PROPERTIES INSTALL_RPATH "$ORIGIN/${bin_to_private}")
  install(TARGETS migwizard-gui RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

if(TARGET migwizard-gui)
  migwizard_manual_page(migwizard-gui "desktop host of the ZYNTRA migration wizard"
                        SEE_ALSO "migwizard(1). ")
endif()

install(FILES ${CMAKE_SOURCE_DIR}/apps/cli/migwizard.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME migwizard)
# The documents lie side by side in the documentation folder, so the
# installed README links to them without the source tree's "docs/".
set(installed_readme ${CMAKE_BINARY_DIR}/packaging/README.md)
file(READ ${CMAKE_SOURCE_DIR}/README.md readme_text)
string(REPLACE "](docs/" "](" readme_text "${readme_text}")
file(WRITE ${installed_readme} "${readme_text}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/README.md)
file(GLOB doc_pages ${CMAKE_SOURCE_DIR}/docs/*.md ${CMAKE_SOURCE_DIR}/docs/*.json)
install(FILES ${installed_readme} ${doc_pages} DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/screenshots DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${MIGWIZARD_RULE_FILES} DESTINATION ${CMAKE_INSTALL_DOCDIR}/rules)

# The package's copyright notice and its change log (compressed as Debian
# wants it: gzip -9, no name or time stamp).
set(changelog_gz ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/packaging)
migwizard_gzip(${CMAKE_SOURCE_DIR}/packaging/changelog ${changelog_gz} migwizard_changelog)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${changelog_gz}
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package: `cpack -G DEB` in a build folder (a release build is
# the one to ship). Its library dependencies are worked out by
# dpkg-shlibdeps from what the programs link.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME migwizard)
set(CPACK_PACKAGE_VENDOR "migwizard maintainers")
set(CPACK_PACKAGE_CONTACT "migwizard maintainers <maintainers@users.noreply.c-seed-3ed15e5d.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "converts Delphi database access to ZYNTRA components")
set(CPACK_PACKAGE_DESCRIPTION
    "migwizard converts the database-access layer of Delphi applications: units\n"
    "token by token and form files (text or binary) object by object, from the\n"
    "BDE components or from InterBase Express to the ZYNTRA component set, with\n"
    "backups, an undo file, restore and a log. It comes as a command line program\n"
    "and as a desktop host that runs the migration wizard.")
string(CONCAT CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR})
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)

# The package built from this build folder, unpacked into a scratch root and run.
if(MIGWIZARD_TESTS)
  add_test(NAME package
           COMMAND ${CMAKE_SOURCE_DIR}/packaging/package-test ${CMAKE_BINARY_DIR}
                   ${CMAKE_SOURCE_DIR} ${MIGWIZARD_BIN_TO_PRIVATE_LIBDIR})
  set_tests_properties(package PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 900)
endif()
