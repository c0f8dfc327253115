# What `cmake --install` puts where (the folders of InstallLayout.cmake): the
# panel, its modules and data, the man page and the documents; nothing the
# program does not use (no tests, benchmarks or fuzz targets). The Debian
# package is made of the same (DebianPackage.cmake); the 32-bit Windows build
# instead makes the zip of its modules (WindowsZip.cmake), the whole 64-bit
# Windows panel its installer and portable zip (WindowsInstaller.cmake).
# Installing and packaging take what is built; they do not build the tests
# first (scripts/package-debian.sh builds what the package holds).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

if(CMAKE_CROSSCOMPILING)
  if(WIN32 AND CMAKE_SIZEOF_VOID_P EQUAL 4)
    include(${CMAKE_CURRENT_LIST_DIR}/WindowsZip.cmake)
  endif()
  if(WIN32 AND PANEL_WINDOWS_LIBRARIES)
    include(${CMAKE_CURRENT_LIST_DIR}/WindowsInstaller.cmake)
  endif()
  return()
endif()

install(TARGETS panel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
get_property(gauge_modules GLOBAL PROPERTY GAUGE_MODULES)
install(TARGETS ${gauge_modules} LIBRARY DESTINATION ${PANEL_INSTALL_MODULE_DIR})
install(FILES README.md DESTINATION ${PANEL_INSTALL_DOC_DIR})
# The MIT licence, under the name Debian's tools look for.
install(FILES LICENSE DESTINATION ${PANEL_INSTALL_DOC_DIR} RENAME copyright)

# A desktop entry that opens the live panel, and its icon (a variometer's dial).
install(FILES ${CMAKE_CURRENT_LIST_DIR}/glider-panel.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/glider-panel.svg DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)

# The man page, made from the program's own --help and every command's
# whenever the program changes, so that it never drifts from it. The version
# comes from the project (`panel --version` would add the folders of this build).
find_program(HELP2MAN help2man REQUIRED)
find_program(GZIP gzip REQUIRED)
set(man_dir ${CMAKE_BINARY_DIR}/man)
add_custom_command(
  OUTPUT ${man_dir}/panel.1.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${man_dir}
  COMMAND ${CMAKE_COMMAND} -DPANEL=$<TARGET_FILE:panel> -DOUTPUT=${man_dir}/commands.h2m
          -P ${CMAKE_CURRENT_LIST_DIR}/ManPageCommands.cmake
  COMMAND ${HELP2MAN} --no-info --section=1 --version-string=${PROJECT_VERSION} --include=${man_dir}/commands.h2m
          "--name=the glider panel: hosts the glider instruments' gauge modules, flies them, shows them live"
          --output=${man_dir}/panel.1 $<TARGET_FILE:panel>
  # -n: no time stamp in the archive, so the same page gives the same file.
  COMMAND ${GZIP} -9nf ${man_dir}/panel.1
  DEPENDS panel ${CMAKE_CURRENT_LIST_DIR}/ManPageCommands.cmake
  COMMENT "Writing the man page of panel from its --help"
  VERBATIM)
install(FILES ${man_dir}/panel.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# A changelog in Debian's form, which Debian's tools expect beside the
# licence: one entry for this version, dated the day it is configured (or
# $SOURCE_DATE_EPOCH's, for a build that must come out the same).
set(PANEL_PACKAGE_MAINTAINER "Glider panel maintainers <maintainers@users.noreply.c-seed-aca28c26.example>"
    CACHE STRING "The Debian package's Maintainer field and the changelog's signer")
string(TIMESTAMP PANEL_CHANGELOG_DATE "%a, %d %b %Y 00:00:00 +0000" UTC)
set(doc_dir ${CMAKE_BINARY_DIR}/doc)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian-changelog.in ${doc_dir}/changelog @ONLY)
add_custom_command(
  OUTPUT ${doc_dir}/changelog.gz
  COMMAND ${GZIP} -9nkf ${doc_dir}/changelog
  DEPENDS ${doc_dir}/changelog
  COMMENT "Compressing the changelog"
  VERBATIM)
install(FILES ${doc_dir}/changelog.gz DESTINATION ${PANEL_INSTALL_DOC_DIR})

# The man page and the changelog, with every build: `cmake --install` takes them.
add_custom_target(documents ALL DEPENDS ${man_dir}/panel.1.gz ${doc_dir}/changelog.gz)

include(${CMAKE_CURRENT_LIST_DIR}/DebianPackage.cmake)
