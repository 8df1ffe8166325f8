# Cross build for 64-bit Windows with Debian's MinGW-w64 compilers (g++-mingw-w64-x86-64-posix,
# the POSIX thread model, which std::thread needs) and zlib for MinGW (libz-mingw-w64-dev):
#
#   cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
#
# Programs are linked statically, so that an .exe needs nothing beside it. When wine64 is
# installed, ctest runs the tests through it. Qt is not looked for: the window is not built
# unless -DQUILLET_WINDOW=ON and a Qt for MinGW is given through CMAKE_PREFIX_PATH.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUILLET_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUILLET_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUILLET_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${QUILLET_MINGW_TRIPLE}-windres)

# Libraries and headers come from the MinGW tree only; programs that run during the build from
# the host's.
set(CMAKE_FIND_ROOT_PATH /usr/${QUILLET_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

find_program(QUILLET_WINE NAMES wine64 wine PATHS /usr/lib/wine)
if(QUILLET_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${QUILLET_WINE}")
endif()
set(ZLIB_USE_STATIC_LIBS ON)  # zlib inside the .exe, not a zlib1.dll beside it
