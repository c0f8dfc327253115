# add_gauge_module(NAME SOURCES ... LINK ... ARTWORK dir)
#
# Builds NAME.so, a gauge module that exports only Linkage, ImportTable and the
# clock hook. The artwork directory holds bitmaps.manifest and the SVG sources
# it names; each SVG is rendered to PNG and all are packed as 8-bit bitmaps
# into the module's .gauge_bitmaps section. NAME_records is the same records
# as a static library for tests.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

function(add_gauge_module name)
  cmake_parse_arguments(GAUGE "" "ARTWORK" "SOURCES;LINK" ${ARGN})
  set(manifest ${GAUGE_ARTWORK}/bitmaps.manifest)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${manifest})
  file(STRINGS ${manifest} manifest_lines)
  set(png_dir ${CMAKE_CURRENT_BINARY_DIR}/${name}_png)
  set(bmp_dir ${CMAKE_BINARY_DIR}/bitmaps/${name})
  file(MAKE_DIRECTORY ${png_dir} ${bmp_dir})
  set(pngs)
  foreach(line IN LISTS manifest_lines)
    string(REGEX REPLACE "#.*" "" line "${line}")
    string(STRIP "${line}" line)
    if(line STREQUAL "")
      continue()
    endif()
    string(REGEX REPLACE "[ \t]+" ";" words "${line}")
    list(GET words 1 size)
    list(GET words 2 svg)
    string(REPLACE "x" ";" size "${size}")
    list(GET size 0 width)
    list(GET size 1 height)
    string(REGEX REPLACE "\\.svg$" ".png" png "${svg}")
    string(REPLACE "/" "_" png "${png}")
    add_custom_command(
      OUTPUT ${png_dir}/${png}
      COMMAND ${RSVG_CONVERT} --width ${width} --height ${height} --output ${png_dir}/${png} ${GAUGE_ARTWORK}/${svg}
      DEPENDS ${GAUGE_ARTWORK}/${svg}
      COMMENT "Rendering ${name} artwork ${svg}")
    list(APPEND pngs ${png_dir}/${png})
  endforeach()
  set(bitmaps_cpp ${CMAKE_CURRENT_BINARY_DIR}/${name}_bitmaps.cpp)
  add_custom_command(
    OUTPUT ${bitmaps_cpp}
    COMMAND bitmap_pack ${manifest} ${png_dir} ${bitmaps_cpp} ${bmp_dir}
    DEPENDS bitmap_pack ${manifest} ${pngs}
    COMMENT "Packing ${name} bitmaps")

  # The contract's objects go into every module directly, so that the import
  # table and the clock hook are there whether the gauge calls them or not.
  add_library(${name} MODULE ${GAUGE_SOURCES} ${bitmaps_cpp} $<TARGET_OBJECTS:gauge_contract_objects>)
  target_link_libraries(${name} PRIVATE gauge_contract ${GAUGE_LINK})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/modules
    LINK_DEPENDS ${PROJECT_SOURCE_DIR}/contract/module_exports.map)
  target_link_options(${name} PRIVATE -Wl,--version-script=${PROJECT_SOURCE_DIR}/contract/module_exports.map)
  # Clang leaves the sanitizers' runtime to the executable that loads the module.
  if(NOT (PANEL_SANITIZE AND CMAKE_CXX_COMPILER_ID MATCHES "Clang"))
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
  set_property(GLOBAL APPEND PROPERTY GAUGE_MODULES ${name})

  # The same records as a static library, for tests that check them in-process.
  add_library(${name}_records STATIC ${GAUGE_SOURCES})
  target_link_libraries(${name}_records PUBLIC gauge_contract ${GAUGE_LINK})
endfunction()
