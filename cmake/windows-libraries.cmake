# The libraries of the whole Windows panel, built static by
# scripts/build-windows-libraries.sh into the prefix PANEL_WINDOWS_LIBRARIES:
# found there before the MinGW root, with pkg-config's static link lines and
# Debian's static zlib.
list(PREPEND CMAKE_FIND_ROOT_PATH ${PANEL_WINDOWS_LIBRARIES})
set(ENV{PKG_CONFIG_LIBDIR} "${PANEL_WINDOWS_LIBRARIES}/lib/pkgconfig:/usr/${PANEL_MINGW_TRIPLET}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(PKG_CONFIG_ARGN --static)
set(ZLIB_USE_STATIC_LIBS ON)
# Static libraries only, never a DLL's import library: the program is one file.
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
# Windows 10 and later: what Boost.Asio's sockets are built for.
add_compile_definitions(_WIN32_WINNT=0x0A00)
# Boost is headers only: the build machine's copy (libboost-dev) serves, seen
# through a folder of its own so that no other header of the machine comes along.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/boost-include)
file(CREATE_LINK /usr/include/boost ${CMAKE_BINARY_DIR}/boost-include/boost SYMBOLIC)
set(Boost_INCLUDE_DIR ${CMAKE_BINARY_DIR}/boost-include CACHE PATH "Boost's headers, the build machine's" FORCE)
