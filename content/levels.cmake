# The level archive (game.cfg, init.lvl, level scripts, talk files and the
# maps compiled from their text), made by zotc from content/levels with tile
# names from content/tiles.
if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/levels/game.cfg)
  file(GLOB ZOT_LEVEL_SOURCES CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_LIST_DIR}/levels/*
       ${CMAKE_CURRENT_LIST_DIR}/tiles/*.table)
  set(ZOT_LEVEL_ARCHIVE ${ZOT_DATA_DIR}/maps_n_levels_n_junk.stuff)
  add_custom_command(
    OUTPUT ${ZOT_LEVEL_ARCHIVE}
    COMMAND zotc --levels ${CMAKE_CURRENT_LIST_DIR}/levels --tiles ${CMAKE_CURRENT_LIST_DIR}/tiles
            --out ${ZOT_DATA_DIR}
    DEPENDS zotc ${ZOT_LEVEL_SOURCES}
    COMMENT "Compiling the levels"
    VERBATIM)
  set_property(GLOBAL APPEND PROPERTY ZOT_CONTENT_OUTPUTS ${ZOT_LEVEL_ARCHIVE})
  set_property(GLOBAL APPEND PROPERTY ZOT_CONTENT_PARTS levels)
endif()
