# add_gauge_module(NAME SOURCES ... LINK ... ARTWORK dir [FIXTURE_DIR dir])
#
# Builds NAME, a gauge module (a shared library) that exports only Linkage,
# ImportTable and the clock hook, with its bitmaps packed inside. The artwork
# directory holds bitmaps.manifest and the SVG sources it names; each SVG is
# rendered to PNG, and bitmap_pack turns them into 8-bit bitmaps in one
# resource directory that the module carries. NAME_records is the same records
# as a static library for tests. With FIXTURE_DIR the module is a test's
# fixture, built into that folder and not one of the bench's modules.
#
# What depends on the platform's shared-library format (where the bitmaps go,
# how the exports are limited) is in gauge_module_platform: from
# GaugeModuleElf.cmake on Linux, GaugeModuleWindows.cmake on Windows.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/GaugeModuleWindows.cmake)
else()
  include(${CMAKE_CURRENT_LIST_DIR}/GaugeModuleElf.cmake)
endif()

# Reads the manifest (`ID WIDTHxHEIGHT SOURCE.svg [option...]` a line, '#'
# starts a comment), adds a rendering step for each SVG and the packing step,
# and sets OUT_BIN in the caller to the packed directory. The packed file's
# source property GAUGE_BITMAP_FILES lists the bitmaps one by one as
# bitmap_pack also writes them, BMP_DIR/0xID.bmp, for a platform that takes
# them as separate resources.
function(gauge_pack_bitmaps name artwork out_bin)
  set(manifest ${artwork}/bitmaps.manifest)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${manifest})
  file(READ ${manifest} manifest_text)
  # Comments go before the text becomes a list of lines, which ';' would split.
  string(REGEX REPLACE "#[^\n]*" "" manifest_text "${manifest_text}")
  string(REPLACE "\n" ";" manifest_lines "${manifest_text}")
  set(png_dir ${CMAKE_CURRENT_BINARY_DIR}/${name}_png)
  set(bmp_dir ${CMAKE_BINARY_DIR}/bitmaps/${name})
  file(MAKE_DIRECTORY ${png_dir} ${bmp_dir})
  set(pngs)
  set(bmps)
  set(entries)
  set(number 0)
  foreach(line IN LISTS manifest_lines)
    math(EXPR number "${number} + 1")
    string(STRIP "${line}" line)
    if(line STREQUAL "")
      continue()
    endif()
    string(REGEX REPLACE "[ \t]+" ";" words "${line}")
    list(LENGTH words word_count)
    if(word_count LESS 3)
      message(FATAL_ERROR "${manifest}:${number}: expected ID WIDTHxHEIGHT SOURCE.svg [option...]")
    endif()
    list(POP_FRONT words id size svg)
    if(NOT size MATCHES "^([0-9]+)x([0-9]+)$")
      message(FATAL_ERROR "${manifest}:${number}: size '${size}' is not WIDTHxHEIGHT")
    endif()
    set(width ${CMAKE_MATCH_1})
    set(height ${CMAKE_MATCH_2})
    string(REGEX REPLACE "\\.svg$" ".png" png "${svg}")
    string(REPLACE "/" "_" png "${png}")
    add_custom_command(
      OUTPUT ${png_dir}/${png}
      COMMAND ${RSVG_CONVERT} --width ${width} --height ${height} --output ${png_dir}/${png} ${artwork}/${svg}
      DEPENDS ${artwork}/${svg}
      COMMENT "Rendering ${name} artwork ${svg}")
    list(APPEND pngs ${png_dir}/${png})
    # bitmap_pack names each bitmap's file as printf's 0x%04x.bmp.
    math(EXPR id_hex "${id}" OUTPUT_FORMAT HEXADECIMAL)
    string(SUBSTRING "${id_hex}" 2 -1 id_digits)
    string(TOLOWER "${id_digits}" id_digits)
    string(LENGTH "${id_digits}" digit_count)
    while(digit_count LESS 4)
      string(PREPEND id_digits 0)
      math(EXPR digit_count "${digit_count} + 1")
    endwhile()
    list(APPEND bmps ${bmp_dir}/0x${id_digits}.bmp)
    # bitmap_pack's argument for this bitmap: ID:WIDTHxHEIGHT:PNG[:option...]
    list(JOIN words ":" options)
    set(entry "${id}:${size}:${png}")
    if(options)
      string(APPEND entry ":${options}")
    endif()
    list(APPEND entries ${entry})
  endforeach()
  set(packed ${CMAKE_CURRENT_BINARY_DIR}/${name}_bitmaps.bin)
  add_custom_command(
    OUTPUT ${packed}
    BYPRODUCTS ${bmps}
    COMMAND bitmap_pack ${packed} ${bmp_dir} ${png_dir} ${entries}
    DEPENDS bitmap_pack ${pngs}
    COMMENT "Packing ${name} bitmaps")
  set_source_files_properties(${packed} PROPERTIES GAUGE_BITMAP_FILES "${bmps}")
  set(${out_bin} ${packed} PARENT_SCOPE)
endfunction()

function(add_gauge_module name)
  cmake_parse_arguments(GAUGE "" "ARTWORK;FIXTURE_DIR" "SOURCES;LINK" ${ARGN})
  gauge_pack_bitmaps(${name} ${GAUGE_ARTWORK} packed_bitmaps)

  # The contract's objects go into every module directly, so that the import
  # table and the clock hook are there whether the gauge calls them or not.
  add_library(${name} MODULE ${GAUGE_SOURCES} $<TARGET_OBJECTS:gauge_contract_objects>)
  target_link_libraries(${name} PRIVATE gauge_contract ${GAUGE_LINK})
  set_target_properties(${name} PROPERTIES PREFIX "")
  gauge_module_platform(${name} ${packed_bitmaps})
  if(GAUGE_FIXTURE_DIR)
    # A module made for a test: its own folder, and none of the bench's modules.
    set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${GAUGE_FIXTURE_DIR})
    return()
  endif()
  set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/modules)
  set_property(GLOBAL APPEND PROPERTY GAUGE_MODULES ${name})

  # The same records as a static library, for tests that check them in-process.
  add_library(${name}_records STATIC ${GAUGE_SOURCES})
  target_link_libraries(${name}_records PUBLIC gauge_contract ${GAUGE_LINK})
endfunction()
