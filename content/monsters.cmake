# The Monsters folder: every monster kind of content/monsters ("KIND.mon")
# compiled by zotc to data/Monsters/KIND.monster, and the lists ("NAME.mst")
# that the levels' monsterlist keys name, copied beside them.
file(GLOB ZOT_MONSTER_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/monsters/*)
if(ZOT_MONSTER_SOURCES)
  set(ZOT_MONSTER_STAMP ${CMAKE_BINARY_DIR}/content-out/monsters.stamp)
  add_custom_command(
    OUTPUT ${ZOT_MONSTER_STAMP}
    COMMAND zotc --monsters ${CMAKE_CURRENT_LIST_DIR}/monsters --out ${ZOT_DATA_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${ZOT_MONSTER_STAMP}
    DEPENDS zotc ${ZOT_MONSTER_SOURCES}
    COMMENT "Compiling the monsters"
    VERBATIM)
  set_property(GLOBAL APPEND PROPERTY ZOT_CONTENT_OUTPUTS ${ZOT_MONSTER_STAMP})
  set_property(GLOBAL APPEND PROPERTY ZOT_CONTENT_PARTS monsters)
endif()
