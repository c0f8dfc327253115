# gauge_module_platform(NAME PACKED_BITMAPS): a gauge module as a Windows DLL.
# Each bitmap becomes a BITMAP resource under its id, compiled by windres from
# the files bitmap_pack writes beside the packed directory; the
# module-definition file names the exports; the C++ runtime and libgcc are
# linked in, so that the DLL needs only the C runtime and KERNEL32.
enable_language(RC)

function(gauge_module_platform name packed_bitmaps)
  get_source_file_property(bmps ${packed_bitmaps} GAUGE_BITMAP_FILES)
  set(rc_text "// Generated for ${name}: the gauge's bitmaps as resources, under their ids.\nLANGUAGE 0, 0\n")
  foreach(bmp IN LISTS bmps)
    get_filename_component(id ${bmp} NAME_WE)
    string(APPEND rc_text "${id} BITMAP \"${bmp}\"\n")
  endforeach()
  set(resources ${CMAKE_CURRENT_BINARY_DIR}/${name}_bitmaps.rc)
  file(CONFIGURE OUTPUT ${resources} CONTENT "${rc_text}")
  # windres reads the bitmaps that the packing step writes.
  set_source_files_properties(${resources} PROPERTIES OBJECT_DEPENDS "${packed_bitmaps};${bmps}")
  target_sources(${name} PRIVATE ${resources} ${PROJECT_SOURCE_DIR}/contract/module_exports.def)
  # Everything linked in, nothing but the C runtime and KERNEL32 needed, no symbols.
  target_link_options(${name} PRIVATE -static -static-libgcc -static-libstdc++ -s)
endfunction()
