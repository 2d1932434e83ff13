# Cross-compiling for 64-bit Windows with MinGW-w64 (the POSIX-thread
# compilers, for std::thread). ZOT_WINDOWS_PREFIX is the folder the
# libraries were built into; only it is searched for libraries, headers and
# packages, never the build machine's own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ZOT_WINDOWS_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZOT_WINDOWS_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZOT_WINDOWS_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ZOT_WINDOWS_TRIPLE}-windres)
set(CMAKE_AR ${ZOT_WINDOWS_TRIPLE}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${ZOT_WINDOWS_TRIPLE}-ranlib CACHE FILEPATH "")

if(NOT ZOT_WINDOWS_PREFIX AND DEFINED ENV{ZOT_WINDOWS_PREFIX})
  set(ZOT_WINDOWS_PREFIX $ENV{ZOT_WINDOWS_PREFIX})
endif()
# try_compile projects see the variable too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZOT_WINDOWS_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/${ZOT_WINDOWS_TRIPLE} ${ZOT_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the cross-built libraries' .pc files, and no others.
if(ZOT_WINDOWS_PREFIX)
  set(ENV{PKG_CONFIG_LIBDIR} ${ZOT_WINDOWS_PREFIX}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_PATH} "")
endif()
