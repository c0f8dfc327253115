# Cross build for 32-bit Windows with Debian's MinGW-w64 compilers (posix
# threads variant): the gauge modules as the panel host loads them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)
set(PANEL_MINGW_TRIPLET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
