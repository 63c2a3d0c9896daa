# cmake --install BUILD --prefix PREFIX lays out:
#   bin/wquelm, bin/quelm
#   libexec/wquelm/quelm-render    (where quelm looks for it, from its own place)
#   share/applications/wquelm.desktop
#   share/icons/hicolor/{scalable,48x48,256x256}/apps/wquelm.{svg,png}
#   share/mime/packages/wquelm.xml (the problem file type, *.wqp)
#   share/man/man1/quelm.1
set(WQUELM_DIST ${PROJECT_SOURCE_DIR}/dist)

install(TARGETS quelm RUNTIME DESTINATION bin)
if(WQUELM_BUILD_GUI)
  install(TARGETS wquelm RUNTIME DESTINATION bin)
  install(TARGETS quelm-render RUNTIME DESTINATION libexec/wquelm)
  install(FILES ${WQUELM_DIST}/wquelm.desktop DESTINATION share/applications)
  install(FILES ${WQUELM_DIST}/wquelm.svg DESTINATION share/icons/hicolor/scalable/apps)
  install(FILES ${WQUELM_DIST}/wquelm-48.png DESTINATION share/icons/hicolor/48x48/apps
          RENAME wquelm.png)
  install(FILES ${WQUELM_DIST}/wquelm-256.png DESTINATION share/icons/hicolor/256x256/apps
          RENAME wquelm.png)
  install(FILES ${WQUELM_DIST}/wquelm-mime.xml DESTINATION share/mime/packages
          RENAME wquelm.xml)
endif()
install(FILES ${WQUELM_DIST}/quelm.1 DESTINATION share/man/man1)

# The install tree: installs into a fresh prefix under the build tree and
# checks its files, the desktop entry (desktop-file-validate), the MIME
# description, and that the installed quelm solves and renders a problem file.
add_test(NAME install_tree
         COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
                 -DGUI=${WQUELM_BUILD_GUI} -P ${PROJECT_SOURCE_DIR}/cmake/CheckInstall.cmake)
set_tests_properties(install_tree PROPERTIES LABELS install TIMEOUT 300
                     ENVIRONMENT "${WQUELM_TEST_ENV};QT_QPA_PLATFORM=offscreen")
