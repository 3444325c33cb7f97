# What `cmake --install` puts in place besides the binary, and the Debian
# package that CPack makes of it (`cmake --build <dir> --target package`).

include(${CMAKE_CURRENT_LIST_DIR}/debian-docs.cmake)

set(CPACK_PACKAGE_CONTACT "Enrolvex maintainers <enrolvex@example.org>")
set(ENROLVEX_DEBIAN_CHANGELOG ${PROJECT_BINARY_DIR}/changelog)
set(ENROLVEX_DEBIAN_COPYRIGHT ${PROJECT_BINARY_DIR}/copyright)
enrolvex_debian_changelog(${PROJECT_SOURCE_DIR}/NEWS.md ${ENROLVEX_DEBIAN_CHANGELOG} enrolvex
                          ${PROJECT_VERSION} "${CPACK_PACKAGE_CONTACT}")
enrolvex_debian_copyright(${PROJECT_SOURCE_DIR}/LICENSE ${ENROLVEX_DEBIAN_COPYRIGHT} Enrolvex)

# The manual page names the program's version in its heading.
set(ENROLVEX_MANUAL ${PROJECT_SOURCE_DIR}/docs/enrolvex.1)
file(STRINGS ${ENROLVEX_MANUAL} ENROLVEX_MANUAL_HEADING REGEX "^\\.TH ")
if(NOT ENROLVEX_MANUAL_HEADING MATCHES "\"Enrolvex ${PROJECT_VERSION}\"")
  message(FATAL_ERROR "docs/enrolvex.1: the .TH line does not name Enrolvex ${PROJECT_VERSION}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ENROLVEX_MANUAL})

# The manual page and the changelog are installed compressed, as Debian
# installs them; -n keeps the archive the same from one build to the next.
find_program(GZIP_PROGRAM gzip)
function(enrolvex_install_compressed source destination)
  if(NOT GZIP_PROGRAM)
    install(FILES ${source} DESTINATION ${destination})
    return()
  endif()
  get_filename_component(name ${source} NAME)
  set(compressed ${PROJECT_BINARY_DIR}/compressed/${name}.gz)
  add_custom_command(OUTPUT ${compressed}
                     COMMAND ${GZIP_PROGRAM} -9 -n -c ${source} > ${compressed}
                     DEPENDS ${source} VERBATIM)
  add_custom_target(compress-${name} ALL DEPENDS ${compressed})
  install(FILES ${compressed} DESTINATION ${destination})
endfunction()
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/compressed)
enrolvex_install_compressed(${ENROLVEX_MANUAL} ${CMAKE_INSTALL_MANDIR}/man1)
enrolvex_install_compressed(${ENROLVEX_DEBIAN_CHANGELOG} ${CMAKE_INSTALL_DOCDIR})
install(FILES ${ENROLVEX_DEBIAN_COPYRIGHT} DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME enrolvex)
set(CPACK_PACKAGE_VENDOR "Kelto")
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

# lintian (tools/check-package) finds no error and no warning in the package.
# The one informational tag that stays:
# - binary-has-unneeded-section .comment: the compiler's version string, left
#   by the C runtime's start files. Debian's dh_strip removes the section;
#   CPack's strip does not, and it costs a few dozen bytes.
