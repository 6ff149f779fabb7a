# Cross-compiling for 64-bit Windows with MinGW-w64 (the posix thread model,
# which std::thread and std::mutex need). Programs built this way run under
# Wine, which CMake uses as the emulator, so ctest and the discovery of the
# GoogleTest cases run them the same way as native ones.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The folders holding the compiler's runtime libraries (libstdc++-6.dll,
# libgcc_s_seh-1.dll, libwinpthread-1.dll), which the programs load.
file(GLOB MINGW_GCC_DIRS LIST_DIRECTORIES true /usr/lib/gcc/${MINGW_TRIPLET}/*-posix)
list(SORT MINGW_GCC_DIRS)
list(GET MINGW_GCC_DIRS -1 MINGW_GCC_DIR)
set(MINGW_RUNTIME_DIRS ${MINGW_GCC_DIR} /usr/${MINGW_TRIPLET}/lib)

find_program(WINE_PROGRAM NAMES wine wine64)
if(WINE_PROGRAM)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${WINE_PROGRAM})
endif()
