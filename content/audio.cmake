# Sounds and music. soundgen synthesises every recipe in sounds/ into
# content-out/sounds/NAME.wav and the stuff tool packs them all into
# data/sounds.stuff; musicgen composes every note list in music/ into
# data/music/NAME.mid.
file(GLOB ZOT_SOUND_RECIPES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/sounds/*.sfx)
file(GLOB ZOT_MUSIC_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/music/*.notes)

set(ZOT_SOUND_OUT ${CMAKE_BINARY_DIR}/content-out/sounds)
set(ZOT_SOUND_WAVES)
foreach(recipe ${ZOT_SOUND_RECIPES})
  get_filename_component(name ${recipe} NAME_WE)
  list(APPEND ZOT_SOUND_WAVES ${ZOT_SOUND_OUT}/${name}.wav)
endforeach()
add_custom_command(
  OUTPUT ${ZOT_SOUND_WAVES}
  COMMAND soundgen --out ${ZOT_SOUND_OUT} ${ZOT_SOUND_RECIPES}
  DEPENDS soundgen ${ZOT_SOUND_RECIPES}
  COMMENT "Synthesising the sound effects"
  VERBATIM)
add_custom_command(
  OUTPUT ${ZOT_DATA_DIR}/sounds.stuff
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZOT_DATA_DIR}
  COMMAND stuff pack ${ZOT_DATA_DIR}/sounds.stuff ${ZOT_SOUND_WAVES}
  DEPENDS stuff ${ZOT_SOUND_WAVES}
  COMMENT "Packing sounds.stuff"
  VERBATIM)

set(ZOT_MUSIC_FILES)
foreach(source ${ZOT_MUSIC_SOURCES})
  get_filename_component(name ${source} NAME_WE)
  set(midi ${ZOT_DATA_DIR}/music/${name}.mid)
  add_custom_command(
    OUTPUT ${midi}
    COMMAND musicgen --out ${ZOT_DATA_DIR}/music ${source}
    DEPENDS musicgen ${source}
    COMMENT "Composing music/${name}.mid"
    VERBATIM)
  list(APPEND ZOT_MUSIC_FILES ${midi})
endforeach()

set_property(GLOBAL APPEND PROPERTY ZOT_CONTENT_OUTPUTS ${ZOT_DATA_DIR}/sounds.stuff ${ZOT_MUSIC_FILES})
set_property(GLOBAL APPEND PROPERTY ZOT_CONTENT_PARTS sounds music)
