# Writes the page's files into a C++ source as raw string literals:
# cmake -DOUTPUT=file.cpp -DHTML=panel.html -DSCRIPT=panel.js -P embed_page.cmake
set(delimiter "panel_page")
file(READ ${HTML} html)
file(READ ${SCRIPT} script)
foreach(content IN ITEMS "${html}" "${script}")
  string(FIND "${content}" ")${delimiter}\"" found)
  if(NOT found EQUAL -1)
    message(FATAL_ERROR "a page file holds the literal's end )${delimiter}\"")
  endif()
endforeach()
file(WRITE ${OUTPUT}.new
  "// Made by embed_page.cmake from page/panel.html and page/panel.js: edit those.\n"
  "#include \"bench/outputs/browser/panel_page.h\"\n\n"
  "namespace bench::browser {\n\n"
  "std::string_view panel_page_html() {\n    return R\"${delimiter}(${html})${delimiter}\";\n}\n\n"
  "std::string_view panel_page_script() {\n    return R\"${delimiter}(${script})${delimiter}\";\n}\n\n"
  "}  // namespace bench::browser\n")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
