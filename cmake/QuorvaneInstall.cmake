# What `cmake --install` and the Debian package hold: the programs in bin/, the shipped files in
# share/quorvane (where the installed program looks for them), the menu entry, icons, AppStream
# metainfo and the man page.
include(GNUInstallDirs)

set(QUORVANE_APP_ID org.quorvane.Quorvane)
set(QUORVANE_ICON_SIZES 16 24 32 48 64 128 256)

if(TARGET quorvane-cli)
  install(TARGETS quorvane-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
if(QUORVANE_GUI)
  install(TARGETS quorvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # Its tools module, where the installed program looks for it.
  install(TARGETS quorvane-tools LIBRARY DESTINATION lib/quorvane)
  # Where quorvane-cli looks for its plot module, and the plot module for its painted pictures'
  # module, once installed: lib/quorvane under the prefix.
  install(TARGETS quorvane-cli-plot quorvane-cli-paint LIBRARY DESTINATION lib/quorvane)
  # The help made from docs/user, and its pictures.
  install(FILES ${QUORVANE_HELP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/quorvane)
  install(FILES ${QUORVANE_HELP_IMAGES} DESTINATION ${CMAKE_INSTALL_DATADIR}/quorvane/images)
endif()
if(TARGET quorvane-cli-algebra)
  # The algebra module beside it; dpkg-shlibdeps finds GiNaC and CLN through it.
  install(TARGETS quorvane-cli-algebra LIBRARY DESTINATION lib/quorvane)
endif()

# Everything in resources/ is shipped, except what belongs to the desktop's own folders.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quorvane
        PATTERN icons EXCLUDE
        PATTERN "*.desktop" EXCLUDE
        PATTERN "*.metainfo.xml" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/resources/${QUORVANE_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/${QUORVANE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${QUORVANE_ICON_SIZES})
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/quorvane-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME quorvane.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/quorvane.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/app/quorvane.1 ${PROJECT_SOURCE_DIR}/cli/quorvane-cli.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The Debian package: `./dev package`. dpkg-shlibdeps computes Depends from the linked libraries,
# so apt pulls in the Qt runtime.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VENDOR "Quorvane")
set(CPACK_PACKAGE_CONTACT "Quorvane <feedback@quorvane.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "scientific calculator with plots, statistics and big numbers")
set(CPACK_PACKAGE_DESCRIPTION
    "Quorvane is a scientific calculator with a Chinese user interface: whole expressions or pocket-calculator keys, number bases, a big-number calculator, and quorvane-cli with the same engine for scripts.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.quorvane.org/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beyond the linked libraries: Qt's platform plugins (only recommended by libqt6gui6, yet the
# window cannot open without them), Qt SQL's SQLite driver for the calculation history (a plugin,
# which no library scan finds), a font with Chinese characters for the captions, and Qt's own
# Chinese texts for the dialogs' buttons.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, libqt6sql6-sqlite, fonts-wqy-microhei | fonts-noto-cjk, qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
include(CPack)
