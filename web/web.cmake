# The browser build (Emscripten): the settings every one of its targets shares,
# and SDL built from source. The game's content, tools and tests come from the
# desktop build; web/site.cmake makes the page from it.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "web/web.cmake is for Emscripten builds (emcmake cmake ...)")
endif()
enable_language(C)  # SDL is written in C
# The game throws and catches; Asyncify keeps its loops as they are.
add_compile_options(-fexceptions)
include(${CMAKE_CURRENT_LIST_DIR}/sdl.cmake)
