# The 32-bit modules as a pilot takes them for the panel host:
# glider-panel-modules-VERSION-win32.zip in the build folder, holding a
# folder of the same name with the five DLLs, a short text on where they go
# (README.txt) and the licence. tests/windows checks the DLLs inside it.
# (PANEL_WINDOWS_ZIP and its name come from InstallLayout.cmake.)
get_property(gauge_modules GLOBAL PROPERTY GAUGE_MODULES)
set(zip_folder ${CMAKE_BINARY_DIR}/zip/${PANEL_WINDOWS_ZIP_NAME})

# Texts for Windows: CRLF line ends, so that any editor there shows the lines.
set(readme ${CMAKE_BINARY_DIR}/zip/README.txt)
set(licence ${CMAKE_BINARY_DIR}/zip/LICENSE.txt)
configure_file(${CMAKE_CURRENT_LIST_DIR}/windows-modules-readme.txt.in ${readme} @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${licence} @ONLY NEWLINE_STYLE CRLF)

set(module_files)
foreach(module IN LISTS gauge_modules)
  list(APPEND module_files $<TARGET_FILE:${module}>)
endforeach()
add_custom_command(
  OUTPUT ${PANEL_WINDOWS_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${zip_folder}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${zip_folder}
  COMMAND ${CMAKE_COMMAND} -E copy ${module_files} ${readme} ${licence} ${zip_folder}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${PANEL_WINDOWS_ZIP}
  COMMAND ${CMAKE_COMMAND} -E tar cf ${PANEL_WINDOWS_ZIP} --format=zip ${PANEL_WINDOWS_ZIP_NAME}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/zip
  DEPENDS ${gauge_modules} ${readme} ${licence}
  COMMENT "Zipping the 32-bit modules into ${PANEL_WINDOWS_ZIP_NAME}.zip"
  VERBATIM)
add_custom_target(windows_zip ALL DEPENDS ${PANEL_WINDOWS_ZIP})
