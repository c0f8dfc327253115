# The whole 64-bit Windows panel as a pilot takes it: the folder
# glider-panel-VERSION-win64 (panel.exe beside its modules/, data/ and
# fonts/, README.txt and LICENSE.txt), zipped as glider-panel-VERSION-win64.zip
# (the portable panel), and glider-panel-VERSION-setup.exe, Debian's nsis
# installing the same files. Both in the build folder (their names come from
# InstallLayout.cmake); included by
# Install.cmake for the build with the Windows libraries.
find_program(PANEL_MAKENSIS makensis REQUIRED DOC "NSIS's compiler (Debian: nsis)")
set(package_name ${PANEL_WINDOWS_PACKAGE_NAME})
set(package_dir ${CMAKE_BINARY_DIR}/package)
set(package_folder ${package_dir}/${package_name})
set(PANEL_WINDOWS_PORTABLE_ZIP ${CMAKE_BINARY_DIR}/${package_name}.zip)

# Texts for Windows with CRLF line ends.
set(readme ${package_dir}/README.txt)
set(licence ${package_dir}/LICENSE.txt)
configure_file(${PROJECT_SOURCE_DIR}/README.md ${readme} @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${licence} @ONLY NEWLINE_STYLE CRLF)
set(installer ${PANEL_WINDOWS_INSTALLER})
set(files_to_install ${package_dir}/install-files.nsh)
set(files_to_remove ${package_dir}/remove-files.nsh)
configure_file(${CMAKE_CURRENT_LIST_DIR}/windows-installer.nsi.in ${package_dir}/installer.nsi @ONLY)

get_property(gauge_modules GLOBAL PROPERTY GAUGE_MODULES)
add_custom_command(
  OUTPUT ${PANEL_WINDOWS_PORTABLE_ZIP} ${PANEL_WINDOWS_INSTALLER}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${package_folder}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${package_folder}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:panel> ${readme} ${licence} ${package_folder}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PANEL_BUILD_MODULE_DIR} ${package_folder}/modules
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PANEL_BUILD_DATA_DIR} ${package_folder}/data
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_BINARY_DIR}/fonts ${package_folder}/fonts
  COMMAND ${CMAKE_COMMAND} -E rm -f ${PANEL_WINDOWS_PORTABLE_ZIP}
  COMMAND ${CMAKE_COMMAND} -E tar cf ${PANEL_WINDOWS_PORTABLE_ZIP} --format=zip ${package_name}
  COMMAND ${CMAKE_COMMAND} -DFOLDER=${package_folder} -DINSTALL=${files_to_install} -DREMOVE=${files_to_remove}
          -P ${CMAKE_CURRENT_LIST_DIR}/WindowsInstallerFiles.cmake
  COMMAND ${PANEL_MAKENSIS} -V2 -NOCD ${package_dir}/installer.nsi
  WORKING_DIRECTORY ${package_dir}
  DEPENDS panel ${gauge_modules} ${readme} ${licence} ${package_dir}/installer.nsi
          ${CMAKE_CURRENT_LIST_DIR}/WindowsInstallerFiles.cmake
  COMMENT "Packing the Windows panel: ${package_name}.zip and ${PANEL_PACKAGE_NAME}-${PROJECT_VERSION}-setup.exe"
  VERBATIM)
add_custom_target(windows_installer ALL DEPENDS ${PANEL_WINDOWS_PORTABLE_ZIP} ${PANEL_WINDOWS_INSTALLER})
