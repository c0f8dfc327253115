# Where things go when the panel is installed (GNUInstallDirs under the
# prefix), and where they lie in a build folder. The program finds its modules
# and data relative to its own binary, with the paths from bin/ that these
# folders give (bench/core/install_layout.cpp), so it never needs a path of
# the machine it was built on.
include(GNUInstallDirs)

set(PANEL_PACKAGE_NAME glider-panel)
# The modules are built for one machine: on a multiarch system (Debian) they go
# under its triplet, lib/x86_64-linux-gnu/glider-panel, whatever the prefix.
set(module_libdir ${CMAKE_INSTALL_LIBDIR})
if(CMAKE_LIBRARY_ARCHITECTURE AND CMAKE_INSTALL_LIBDIR STREQUAL "lib")
  set(module_libdir lib/${CMAKE_LIBRARY_ARCHITECTURE})
endif()
set(PANEL_INSTALL_MODULE_DIR ${module_libdir}/${PANEL_PACKAGE_NAME})
set(PANEL_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/${PANEL_PACKAGE_NAME})
set(PANEL_INSTALL_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/${PANEL_PACKAGE_NAME})

# The same folders as seen from the installed binary's folder.
cmake_path(ABSOLUTE_PATH PANEL_INSTALL_MODULE_DIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX} OUTPUT_VARIABLE module_dir_full)
cmake_path(ABSOLUTE_PATH PANEL_INSTALL_DATA_DIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX} OUTPUT_VARIABLE data_dir_full)
file(RELATIVE_PATH PANEL_MODULE_DIR_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${module_dir_full})
file(RELATIVE_PATH PANEL_DATA_DIR_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${data_dir_full})

# In a build folder: panel, modules/ and data/ side by side (the data as it
# will be installed, copied when configuring).
set(PANEL_BUILD_MODULE_DIR ${CMAKE_BINARY_DIR}/modules)
set(PANEL_BUILD_DATA_DIR ${CMAKE_BINARY_DIR}/data)

# The 32-bit Windows build's product: its modules in a zip (WindowsZip.cmake).
if(WIN32 AND CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(PANEL_WINDOWS_ZIP_NAME ${PANEL_PACKAGE_NAME}-modules-${PROJECT_VERSION}-win32)
  set(PANEL_WINDOWS_ZIP ${CMAKE_BINARY_DIR}/${PANEL_WINDOWS_ZIP_NAME}.zip)
endif()
# The whole 64-bit Windows panel's installer and portable zip (WindowsInstaller.cmake).
if(WIN32 AND PANEL_WINDOWS_LIBRARIES)
  set(PANEL_WINDOWS_PACKAGE_NAME ${PANEL_PACKAGE_NAME}-${PROJECT_VERSION}-win64)
  set(PANEL_WINDOWS_INSTALLER ${CMAKE_BINARY_DIR}/${PANEL_PACKAGE_NAME}-${PROJECT_VERSION}-setup.exe)
endif()

# add_panel_data(SUBFOLDER FILE...): data files the program reads at run time,
# in data/SUBFOLDER of the build folder and share/glider-panel/SUBFOLDER when
# installed. The FlightGear protocol files are one set (feeds/CMakeLists.txt);
# the browser panel's page goes in the same way, from its own folder.
function(add_panel_data subfolder)
  foreach(file IN LISTS ARGN)
    get_filename_component(name ${file} NAME)
    configure_file(${file} ${PANEL_BUILD_DATA_DIR}/${subfolder}/${name} COPYONLY)
  endforeach()
  install(FILES ${ARGN} DESTINATION ${PANEL_INSTALL_DATA_DIR}/${subfolder})
endfunction()
