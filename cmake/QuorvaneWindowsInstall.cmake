# What `cmake --install` and the Windows packages hold: one folder, bin/ under the prefix, with the
# programs, the tools module beside quorvane and the plot module beside quorvane-cli (where they
# look for them), the shipped files beside the programs (where they look for them), Qt's libraries
# and plugins as Qt's deploy script (windeployqt) finds them, and GMP's library. Linux installs
# through QuorvaneInstall.cmake.
include(GNUInstallDirs)

if(TARGET quorvane-cli)
  # GMP's DLL sits in the bin folder beside its import library's lib folder (vcpkg's layout).
  cmake_path(GET GMP_LIBRARY PARENT_PATH QUORVANE_GMP_LIB_DIR)
  install(TARGETS quorvane-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
          RUNTIME_DEPENDENCIES
            PRE_EXCLUDE_REGEXES "^api-ms-" "^ext-ms-" "^Qt6"
            POST_EXCLUDE_REGEXES "[Ss]ystem32"
            DIRECTORIES "${QUORVANE_GMP_LIB_DIR}/../bin")
endif()
if(QUORVANE_GUI)
  install(TARGETS quorvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The tools module beside the program, where it looks for it.
  install(TARGETS quorvane-tools LIBRARY DESTINATION ${CMAKE_INSTALL_BINDIR}
                                 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(TARGETS quorvane-cli-plot quorvane-cli-paint LIBRARY DESTINATION ${CMAKE_INSTALL_BINDIR}
                                                       RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # Qt's deploy tool is shown the tools module too: the Qt libraries and plugins only it uses
  # (SQL and its SQLite driver, Print Support) are not among the program's own imports.
  set(QUORVANE_DEPLOY_SCRIPT ${CMAKE_BINARY_DIR}/deploy-quorvane.cmake)
  file(GENERATE OUTPUT ${QUORVANE_DEPLOY_SCRIPT} CONTENT "
include(\"${QT_DEPLOY_SUPPORT}\")
qt6_deploy_runtime_dependencies(
    EXECUTABLE \${QT_DEPLOY_BIN_DIR}/$<TARGET_FILE_NAME:quorvane>
    ADDITIONAL_MODULES \${QT_DEPLOY_BIN_DIR}/$<TARGET_FILE_NAME:quorvane-tools>
    GENERATE_QT_CONF)
")
  install(SCRIPT ${QUORVANE_DEPLOY_SCRIPT})
endif()
install(FILES ${PROJECT_SOURCE_DIR}/resources/cover.ini DESTINATION ${CMAKE_INSTALL_BINDIR})
if(QUORVANE_GUI)
  install(FILES ${QUORVANE_HELP_FILE} DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${QUORVANE_HELP_IMAGES} DESTINATION ${CMAKE_INSTALL_BINDIR}/images)
endif()

# `cpack -C Release` in the build folder: an NSIS installer and a ZIP of the same folder.
set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME Quorvane)
set(CPACK_PACKAGE_VENDOR "Quorvane")
set(CPACK_PACKAGE_CONTACT "Quorvane <feedback@quorvane.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "scientific calculator with plots, statistics and big numbers")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.quorvane.org/")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Quorvane)
# The start menu entry: bin\quorvane.exe under the name the window carries.
set(CPACK_PACKAGE_EXECUTABLES quorvane "Quorvane计算器")
set(CPACK_NSIS_DISPLAY_NAME "Quorvane计算器")
set(CPACK_NSIS_PACKAGE_NAME "Quorvane计算器")
set(CPACK_NSIS_URL_INFO_ABOUT "https://www.quorvane.org/")
set(CPACK_NSIS_CONTACT "feedback@quorvane.org")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
include(CPack)
