# SDL2, SDL2_mixer and SDL2_image for the browser, compiled from Debian's source
# packages (web/sdl-sources.sh puts them into ZOT_WEB_SDL_SOURCES) with the
# configuration header SDL ships for Emscripten, so no configure step runs.
# Only what the game uses is built: sound effects as WAV, music as Ogg Vorbis
# (stb_vorbis), pictures as PNG (stb_image to read, miniz to write).
# Gives the target zot_sdl.
set(ZOT_WEB_SDL_SOURCES "" CACHE PATH "Folder with the SDL2, SDL2_mixer and SDL2_image sources")
foreach(part SDL2 SDL2_mixer SDL2_image)
  if(NOT EXISTS ${ZOT_WEB_SDL_SOURCES}/${part})
    message(FATAL_ERROR "No ${part} sources in ZOT_WEB_SDL_SOURCES='${ZOT_WEB_SDL_SOURCES}' (web/sdl-sources.sh DIR fetches them)")
  endif()
endforeach()

set(sdl ${ZOT_WEB_SDL_SOURCES}/SDL2/src)
set(sdl_folders . atomic audio audio/emscripten audio/disk audio/dummy cpuinfo dynapi events file
  filesystem/emscripten haptic haptic/dummy hidapi joystick joystick/emscripten loadso/dlopen locale
  locale/emscripten misc misc/emscripten power power/emscripten render render/software render/opengles2
  sensor sensor/dummy stdlib thread thread/generic timer timer/unix video video/emscripten video/yuv2rgb)
set(sdl_sources "")
foreach(folder ${sdl_folders})
  file(GLOB found ${sdl}/${folder}/*.c)
  list(APPEND sdl_sources ${found})
endforeach()
add_library(sdl2_web STATIC ${sdl_sources})
target_include_directories(sdl2_web PUBLIC ${ZOT_WEB_SDL_SOURCES}/SDL2/include)

set(mixer ${ZOT_WEB_SDL_SOURCES}/SDL2_mixer)
file(GLOB mixer_sources ${mixer}/src/*.c ${mixer}/src/codecs/*.c)
add_library(sdl2_mixer_web STATIC ${mixer_sources})
target_include_directories(sdl2_mixer_web PUBLIC ${mixer}/include PRIVATE ${mixer}/src ${mixer}/src/codecs)
target_compile_definitions(sdl2_mixer_web PRIVATE MUSIC_WAV MUSIC_OGG OGG_USE_STB)
target_link_libraries(sdl2_mixer_web PUBLIC sdl2_web)

set(image ${ZOT_WEB_SDL_SOURCES}/SDL2_image)
file(GLOB image_sources ${image}/IMG*.c)
list(FILTER image_sources EXCLUDE REGEX "IMG_WIC\\.c$")
add_library(sdl2_image_web STATIC ${image_sources})
target_include_directories(sdl2_image_web PUBLIC ${image})
target_compile_definitions(sdl2_image_web PRIVATE LOAD_PNG USE_STBIMAGE SDL_IMAGE_SAVE_PNG=1)
target_link_libraries(sdl2_image_web PUBLIC sdl2_web)

# Their code is theirs: its warnings are not ours to mend.
foreach(lib sdl2_web sdl2_mixer_web sdl2_image_web)
  target_compile_options(${lib} PRIVATE -w)
endforeach()

add_library(zot_sdl INTERFACE)
target_link_libraries(zot_sdl INTERFACE sdl2_image_web sdl2_mixer_web sdl2_web)
