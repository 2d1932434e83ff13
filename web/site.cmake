# The page, all in ${CMAKE_BINARY_DIR}/site:
#   index.html, page.css, page.js   the page (web/page/)
#   zot2.js, zot2.wasm              the game
#   zot2.data, zot2-data.js         its data folder, packed, with its loader
#   quest.txt                       the play-through, to replay with ?input=quest.txt
# The data folder is the desktop build's (ZOT_WEB_DATA), with every MIDI piece
# also rendered to Ogg Vorbis beside it (the browser has no synthesiser).
set(ZOT_WEB_DATA "" CACHE PATH "The data folder the desktop build made")
set(ZOT_SOUNDFONT /usr/share/sounds/sf2/TimGM6mb.sf2 CACHE FILEPATH "The soundfont the music is rendered with")
if(NOT EXISTS ${ZOT_WEB_DATA}/maps_n_levels_n_junk.stuff)
  message(FATAL_ERROR "ZOT_WEB_DATA='${ZOT_WEB_DATA}' is no data folder made by the desktop build")
endif()
find_program(ZOT_FLUIDSYNTH fluidsynth REQUIRED)
find_program(ZOT_OGGENC oggenc REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(site ${CMAKE_BINARY_DIR}/site)
set(page ${CMAKE_CURRENT_LIST_DIR}/page)
set_target_properties(zot2 PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site})
target_link_options(zot2 PRIVATE
  -fexceptions
  # The game's own loops (talk boxes, texts, fades) wait inside a step: the
  # game is suspended there and the browser runs on. Deep call chains wait.
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=262144
  -sALLOW_MEMORY_GROWTH -sINITIAL_MEMORY=67108864
  # The page starts the game, with its arguments, and hears when it ends
  # (main called as an asynchronous function: its end comes after many waits).
  -sINVOKE_RUN=0 "-sEXPORTED_FUNCTIONS=[_main,_malloc]"
  -sFORCE_FILESYSTEM "-sEXPORTED_RUNTIME_METHODS=[ccall,allocateUTF8,FS]"
  # SDL's audio calls these from its JavaScript (their names begin with "$",
  # which no command line keeps: they come from a file).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/sdl-js-functions.txt
  -sENVIRONMENT=web
  --pre-js ${page}/player-files.js)
set_property(TARGET zot2 APPEND PROPERTY LINK_DEPENDS ${page}/player-files.js
  ${CMAKE_CURRENT_LIST_DIR}/sdl-js-functions.txt)

# The music: FluidSynth renders each piece with the desktop's soundfont at the
# gain SDL_mixer gives FluidSynth at the desktop's music volume (half of full:
# 64 * 1.2 / 128); Vorbis keeps it small.
file(GLOB pieces CONFIGURE_DEPENDS ${ZOT_WEB_DATA}/music/*.mid)
set(renderings "")
foreach(piece ${pieces})
  get_filename_component(name ${piece} NAME_WE)
  set(ogg ${CMAKE_BINARY_DIR}/music/${name}.ogg)
  add_custom_command(OUTPUT ${ogg}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/music
    COMMAND ${ZOT_FLUIDSYNTH} -n -i -q -T wav -r 44100 -g 0.6 -F ${CMAKE_BINARY_DIR}/music/${name}.wav
            ${ZOT_SOUNDFONT} ${piece}
    COMMAND ${ZOT_OGGENC} -Q -q 1 -o ${ogg} ${CMAKE_BINARY_DIR}/music/${name}.wav
    COMMAND ${CMAKE_COMMAND} -E rm ${CMAKE_BINARY_DIR}/music/${name}.wav
    DEPENDS ${piece}
    COMMENT "Rendering the music ${name}"
    VERBATIM)
  list(APPEND renderings ${ogg})
endforeach()

# The data folder as the browser gets it: the desktop's, less the colour-table
# cache and the checker's stamp, with the renderings.
file(GLOB_RECURSE data_files CONFIGURE_DEPENDS ${ZOT_WEB_DATA}/*)
list(FILTER data_files EXCLUDE REGEX "/(Color16\\.Tbl|\\.datacheck)$")
set(packed ${CMAKE_BINARY_DIR}/data)
add_custom_command(OUTPUT ${site}/zot2.data ${site}/zot2-data.js
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${packed}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${ZOT_WEB_DATA} ${packed}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${packed}/Color16.Tbl ${packed}/.datacheck
  COMMAND ${CMAKE_COMMAND} -E copy ${renderings} ${packed}/music
  COMMAND ${Python3_EXECUTABLE} ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py ${site}/zot2.data
          --preload ${packed}@/data --js-output=${site}/zot2-data.js --no-node
  DEPENDS ${data_files} ${renderings}
  COMMENT "Packing the data folder for the browser"
  VERBATIM)

set(page_files index.html page.css page.js)
set(site_files "")
foreach(file ${page_files})
  add_custom_command(OUTPUT ${site}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${page}/${file} ${site}/${file}
    DEPENDS ${page}/${file} VERBATIM)
  list(APPEND site_files ${site}/${file})
endforeach()
add_custom_command(OUTPUT ${site}/quest.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/content/playthrough/quest.txt ${site}/quest.txt
  DEPENDS ${PROJECT_SOURCE_DIR}/content/playthrough/quest.txt VERBATIM)
add_custom_target(site ALL DEPENDS ${site}/zot2.data ${site_files} ${site}/quest.txt)
