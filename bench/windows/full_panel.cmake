# What the whole panel for 64-bit Windows needs beyond the Linux build's
# targets, included by the bench's CMakeLists.txt once `panel` exists: Winsock
# for Boost.Asio's sockets, and the fonts beside the program.
target_link_libraries(bench_browser_server PRIVATE ws2_32 mswsock)
target_link_libraries(bench_feeds PRIVATE ws2_32 mswsock)

# The faces the pictures are drawn in, with their licences, in fonts/ beside
# the program: Debian's font packages' files.
set(panel_fonts
  /usr/share/fonts/truetype/dseg/DSEG14Classic-Regular.ttf
  /usr/share/fonts/truetype/dseg/DSEG14Classic-Bold.ttf
  /usr/share/fonts/truetype/liberation/LiberationSansNarrow-Regular.ttf
  /usr/share/fonts/truetype/liberation/LiberationSansNarrow-Bold.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf)
file(COPY ${panel_fonts} DESTINATION ${CMAKE_BINARY_DIR}/fonts)
foreach(package fonts-dseg fonts-liberation fonts-dejavu-core)
  configure_file(/usr/share/doc/${package}/copyright ${CMAKE_BINARY_DIR}/fonts/${package}-copyright.txt COPYONLY)
endforeach()
