# Where an installed Zento View lives: the shell, the program, the "plugins"
# folder and the resource file together in one private folder (the program
# finds its plug-ins and "qrc/remote.rcc" beside its own binary), a link to the
# shell on the PATH, and the desktop's menu entry with its icon. The simulated
# instrument, the benchmarks and the tests are build-tree tools and are not
# installed.
include(GNUInstallDirs)

set(ZENTO_INSTALL_PROGRAM_DIR lib/zento-view)
set(ZENTO_INSTALL_COMPONENT program)

install(TARGETS zentoshell ZentoView
  RUNTIME DESTINATION ${ZENTO_INSTALL_PROGRAM_DIR} COMPONENT ${ZENTO_INSTALL_COMPONENT})
install(TARGETS Lanlink Usblink Gpiblink
  LIBRARY DESTINATION ${ZENTO_INSTALL_PROGRAM_DIR}/plugins COMPONENT ${ZENTO_INSTALL_COMPONENT})
# Shared, the program's own libraries go into the same folder, where the
# binaries find them through their run path.
if(ZENTO_SHARED_LIBS)
  get_property(zento_program_libraries GLOBAL PROPERTY ZENTO_PROGRAM_LIBRARIES)
  install(TARGETS ${zento_program_libraries}
    LIBRARY DESTINATION ${ZENTO_INSTALL_PROGRAM_DIR} COMPONENT ${ZENTO_INSTALL_COMPONENT})
  set_target_properties(zentoshell ZentoView ${zento_program_libraries} PROPERTIES INSTALL_RPATH "$ORIGIN")
  set_target_properties(Lanlink Usblink Gpiblink PROPERTIES INSTALL_RPATH "$ORIGIN/..")
endif()
install(FILES ${ZENTO_BIN_DIR}/qrc/remote.rcc
  DESTINATION ${ZENTO_INSTALL_PROGRAM_DIR}/qrc COMPONENT ${ZENTO_INSTALL_COMPONENT})

# A relative link, so the installed tree can be moved or unpacked anywhere.
set(ZENTO_SHELL_LINK ${CMAKE_BINARY_DIR}/install/zentoshell)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install)
file(CREATE_LINK ../${ZENTO_INSTALL_PROGRAM_DIR}/zentoshell ${ZENTO_SHELL_LINK} SYMBOLIC)
install(FILES ${ZENTO_SHELL_LINK} DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ${ZENTO_INSTALL_COMPONENT})

set(ZENTO_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
install(FILES ${ZENTO_PACKAGING_DIR}/zento-view.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT ${ZENTO_INSTALL_COMPONENT})
install(FILES ${ZENTO_PACKAGING_DIR}/zento-view.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT ${ZENTO_INSTALL_COMPONENT})
install(FILES ${ZENTO_PACKAGING_DIR}/copyright
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zento-view COMPONENT ${ZENTO_INSTALL_COMPONENT})
# Debian keeps a changelog with every package, compressed.
set(ZENTO_CHANGELOG ${CMAKE_BINARY_DIR}/install/changelog)
set(ZENTO_CHANGELOG_GZ ${ZENTO_CHANGELOG}.gz)
configure_file(${ZENTO_PACKAGING_DIR}/changelog.in ${ZENTO_CHANGELOG} @ONLY)
add_custom_command(OUTPUT ${ZENTO_CHANGELOG_GZ}
  COMMAND gzip -9 -n -c ${ZENTO_CHANGELOG} > ${ZENTO_CHANGELOG_GZ}
  DEPENDS ${ZENTO_CHANGELOG}
  VERBATIM)
add_custom_target(zento_changelog ALL DEPENDS ${ZENTO_CHANGELOG_GZ})
install(FILES ${ZENTO_CHANGELOG_GZ}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zento-view COMPONENT ${ZENTO_INSTALL_COMPONENT})

# The Debian package: zento-view_<version>_amd64.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zento-view)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Zento View developers")
set(CPACK_PACKAGE_CONTACT "Zento View developers <zento-view@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "views and operates a bench power analyzer")
set(CPACK_PACKAGE_DESCRIPTION
  "Zento View shows the measurements of a bench power analyzer (voltage, current,\npower, harmonics, flicker, motor, integration, LVRT, X-Y and cycle measurement)\nand operates it remotely over TCP/IP or USB. The launcher shell zentoshell\nruns four copies of it in one grid.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL OFF)
set(CPACK_COMPONENTS_ALL ${ZENTO_INSTALL_COMPONENT})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps finds the libraries' packages; the fonts the program draws
# with are opened by name, so they are named here.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-wqy-microhei, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
