# gauge_module_platform(NAME PACKED_BITMAPS): a gauge module as an ELF shared
# library. The packed bitmaps go into the module's .gauge_bitmaps section
# (an assembler .incbin, where the host reads them as it would read a
# module's resources), and a version script hides every symbol but the
# three exports.
enable_language(ASM)

function(gauge_module_platform name packed_bitmaps)
  set(section_source ${CMAKE_CURRENT_BINARY_DIR}/${name}_bitmaps.S)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/gauge_bitmaps_elf.S.in ${section_source} @ONLY)
  # The assembler reports no dependency on what it includes with .incbin.
  set_source_files_properties(${section_source} PROPERTIES OBJECT_DEPENDS ${packed_bitmaps})
  target_sources(${name} PRIVATE ${section_source})

  set(exports ${PROJECT_SOURCE_DIR}/contract/module_exports.map)
  set_target_properties(${name} PROPERTIES LINK_DEPENDS ${exports})
  target_link_options(${name} PRIVATE -Wl,--version-script=${exports})
  # Clang leaves the sanitizers' runtime to the executable that loads the module.
  if(NOT (PANEL_SANITIZE AND CMAKE_CXX_COMPILER_ID MATCHES "Clang"))
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()
