# What `cmake --install` puts in place besides the binary, and the Debian
# package that CPack makes of it (`cmake --build <dir> --target package`).

# The manual page, compressed as Debian installs manual pages; -n keeps the
# archive the same from one build to the next.
set(ENROLVEX_MANUAL ${PROJECT_SOURCE_DIR}/docs/enrolvex.1)
find_program(GZIP_PROGRAM gzip)
if(GZIP_PROGRAM)
  set(ENROLVEX_MANUAL_GZ ${PROJECT_BINARY_DIR}/enrolvex.1.gz)
  add_custom_command(OUTPUT ${ENROLVEX_MANUAL_GZ}
                     COMMAND ${GZIP_PROGRAM} -9 -n -c ${ENROLVEX_MANUAL} > ${ENROLVEX_MANUAL_GZ}
                     DEPENDS ${ENROLVEX_MANUAL} VERBATIM)
  add_custom_target(manual ALL DEPENDS ${ENROLVEX_MANUAL_GZ})
  install(FILES ${ENROLVEX_MANUAL_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  install(FILES ${ENROLVEX_MANUAL} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME enrolvex)
set(CPACK_PACKAGE_VENDOR "Kelto")
set(CPACK_PACKAGE_CONTACT "Enrolvex maintainers <enrolvex@example.org>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "application form of the Kelto echomail network")
string(JOIN "\n" CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Enrolvex is the application form of Kelto, an echomail network for bulletin"
  "board systems. The operator of a BBS runs it in a terminal of at least 80x24,"
  "answers six full-screen colour text pages, and gets one plain-text application"
  "file, KE-<tag>.APP, in the current directory, ready to upload to the network's"
  "headquarters board.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
