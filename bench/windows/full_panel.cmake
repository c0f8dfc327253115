# The whole panel for 64-bit Windows on the libraries of
# scripts/build-windows-libraries.sh, included by the bench's CMakeLists.txt
# when PANEL_WINDOWS_LIBRARIES names their prefix. Everything but the
# simulator feeds, whose sockets are POSIX's: `panel live` without --feed and
# `panel feeds` wait for them.
include(${PROJECT_SOURCE_DIR}/cmake/windows-libraries.cmake)
add_subdirectory(render)
add_subdirectory(loop)
add_subdirectory(sources/flight)
add_subdirectory(sources/log)
add_subdirectory(outputs)
# Boost.Asio's sockets are Winsock's.
target_link_libraries(bench_browser_server PRIVATE ws2_32 mswsock)

add_library(bench_live_run STATIC commands/live_run.cpp commands/live_run_options.cpp commands/output_registry.cpp)
target_link_libraries(bench_live_run PUBLIC bench_loop bench_trace_output bench_screenshot_output bench_window
                      bench_sound_device bench_sound_options bench_browser_server CLI11::CLI11)

add_library(bench_commands STATIC
  commands/command_line.cpp
  commands/fly_command.cpp
  commands/panel_commands_windows.cpp
  commands/picture_writer.cpp
  commands/render_command.cpp
  commands/replay_command.cpp
  commands/script_command.cpp
  commands/showcase_command.cpp
  commands/sound_command.cpp)
target_link_libraries(bench_commands PUBLIC bench_script bench_render bench_flight_folder bench_replay_folder
                      bench_live_run CLI11::CLI11)
add_executable(panel main.cpp windows/binary_output.cpp)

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
