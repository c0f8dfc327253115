# What both MinGW-w64 toolchains share; PANEL_MINGW_TRIPLET names the target.
set(CMAKE_C_COMPILER ${PANEL_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PANEL_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${PANEL_MINGW_TRIPLET}-windres)
set(CMAKE_OBJDUMP ${PANEL_MINGW_TRIPLET}-objdump)

set(CMAKE_FIND_ROOT_PATH /usr/${PANEL_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Nothing but the C runtime and the system's own DLLs at run time: the C++
# runtime, libgcc and the thread library are linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")
