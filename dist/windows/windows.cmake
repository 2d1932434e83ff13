# The Windows build (cross-compiled, see dist/windows/toolchain.cmake): the
# program gets its icon, version and manifest, no console window, and the C++
# runtime linked in; "cmake --build build-windows --target package" lays out
# and zips the package:
#   zot2-VERSION-windows-x64/zot2.exe          the game
#   zot2-VERSION-windows-x64/SDL2*.dll         the SDL libraries it uses
#   zot2-VERSION-windows-x64/data/             the data folder of the native build
#   zot2-VERSION-windows-x64/fonts/            the start-up dialog's font
#   zot2-VERSION-windows-x64/README.txt        for players
#   zot2-VERSION-windows-x64/licenses/         the licence of everything shipped
# The data and the icon come from a native build of the same sources
# (ZOT_NATIVE_BUILD), whose tools make them; the libraries from
# ZOT_WINDOWS_PREFIX (dist/windows/deps.sh).
enable_language(RC)
set(ZOT_NATIVE_BUILD "" CACHE PATH "The native build whose data folder and icon the package takes")
if(NOT ZOT_NATIVE_BUILD)
  message(FATAL_ERROR "ZOT_NATIVE_BUILD must name a native build of the same sources")
endif()

set(ZOT_ICON_FILE ${CMAKE_BINARY_DIR}/zot2.ico)
set(ZOT_MANIFEST_FILE ${CMAKE_CURRENT_LIST_DIR}/zot2.manifest)
set(ZOT_ICON_PNGS)
foreach(size 48 128 256)
  list(APPEND ZOT_ICON_PNGS ${ZOT_NATIVE_BUILD}/content-out/icons/zot2-${size}.png)
endforeach()
add_custom_command(OUTPUT ${ZOT_ICON_FILE}
  COMMAND ${ZOT_NATIVE_BUILD}/icopack ${ZOT_ICON_FILE} ${ZOT_ICON_PNGS}
  DEPENDS ${ZOT_ICON_PNGS}
  COMMENT "Packing the program's icon"
  VERBATIM)
configure_file(${CMAKE_CURRENT_LIST_DIR}/zot2.rc.in ${CMAKE_BINARY_DIR}/zot2.rc @ONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/zot2.rc PROPERTIES
  OBJECT_DEPENDS "${ZOT_ICON_FILE};${ZOT_MANIFEST_FILE}")
target_sources(zot2 PRIVATE ${CMAKE_BINARY_DIR}/zot2.rc)
# main() is the program's entry as everywhere (it reads the wide command line
# itself), so SDL's replacement entry point (-Dmain=SDL_main, SDL2main) stays out.
get_target_property(ZOT_SDL_LIBS PkgConfig::SDL2 INTERFACE_LINK_LIBRARIES)
list(FILTER ZOT_SDL_LIBS EXCLUDE REGEX "SDL2main")
get_target_property(ZOT_SDL_FLAGS PkgConfig::SDL2 INTERFACE_COMPILE_OPTIONS)
list(FILTER ZOT_SDL_FLAGS EXCLUDE REGEX "main=SDL_main")
set_target_properties(PkgConfig::SDL2 PROPERTIES INTERFACE_LINK_LIBRARIES "${ZOT_SDL_LIBS}"
  INTERFACE_COMPILE_OPTIONS "${ZOT_SDL_FLAGS}")
target_compile_definitions(zotcore PUBLIC SDL_MAIN_HANDLED)
# A windowed program (no console of its own; see platform/process.h), with
# libstdc++, libgcc and winpthreads inside it rather than beside it.
# Stripped: the package is for players.
target_link_options(zot2 PRIVATE -mwindows -static -s)

set(ZOT_PACKAGE_NAME zot2-${PROJECT_VERSION}-windows-x64)
set(ZOT_PACKAGE_DIR ${CMAKE_BINARY_DIR}/${ZOT_PACKAGE_NAME})
set(ZOT_PACKAGE_ZIP ${CMAKE_BINARY_DIR}/${ZOT_PACKAGE_NAME}.zip)
add_custom_target(package
  COMMAND ${CMAKE_COMMAND} -D PACKAGE_DIR=${ZOT_PACKAGE_DIR} -D PACKAGE_ZIP=${ZOT_PACKAGE_ZIP}
    -D EXE=$<TARGET_FILE:zot2> -D LIBS=${ZOT_WINDOWS_PREFIX} -D DATA=${ZOT_NATIVE_BUILD}/data
    -D DIST=${CMAKE_CURRENT_LIST_DIR}
    -P ${CMAKE_CURRENT_LIST_DIR}/package.cmake
  DEPENDS zot2
  COMMENT "Packing ${ZOT_PACKAGE_NAME}.zip"
  VERBATIM)
