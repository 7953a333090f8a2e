# Cross-building for 64-bit Windows with Debian's mingw-w64, its posix-thread compilers (which
# give the C++ standard library its threads and mutexes). Programs link statically, so that
# no DLL of the compilers' own travels with them: they import only Windows' system DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw}-windres)
set(CMAKE_AR ${mingw}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${mingw}-gcc-ranlib-posix CACHE FILEPATH "")
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
# Headers and libraries come from mingw-w64's own tree and from the folders given in
# CMAKE_FIND_ROOT_PATH (the libraries built for Windows); programs from the build machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Debian's mingw zlib comes as a DLL's import library and as a static one: the static one.
set(ZLIB_LIBRARY /usr/${mingw}/lib/libz.a CACHE FILEPATH "")
set(ZLIB_INCLUDE_DIR /usr/${mingw}/include CACHE PATH "")
