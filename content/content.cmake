# The content build. Every content/<part>.cmake beside this file makes one part
# of the data folder ${ZOT_DATA_DIR} that zot2 runs from, and announces
#   the files it makes:  set_property(GLOBAL APPEND PROPERTY ZOT_CONTENT_OUTPUTS <files>)
#   what it makes, in the data checker's words (levels graphics title sounds
#   music tiles monsters):
#                        set_property(GLOBAL APPEND PROPERTY ZOT_CONTENT_PARTS <parts>)
# The data checker then reads the finished folder and fails the build on a
# broken reference. References into parts that no file here makes yet are
# only warnings, so the build stays green while the content grows.
set(ZOT_DATA_DIR ${CMAKE_BINARY_DIR}/data)

file(GLOB ZOT_CONTENT_PART_FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cmake)
list(REMOVE_ITEM ZOT_CONTENT_PART_FILES ${CMAKE_CURRENT_LIST_FILE})
foreach(part_file IN LISTS ZOT_CONTENT_PART_FILES)
  include(${part_file})
endforeach()

get_property(ZOT_CONTENT_OUTPUTS GLOBAL PROPERTY ZOT_CONTENT_OUTPUTS)
get_property(ZOT_CONTENT_PARTS GLOBAL PROPERTY ZOT_CONTENT_PARTS)
set(ZOT_DATACHECK_ARGS ${ZOT_DATA_DIR})
foreach(part levels graphics title sounds music tiles monsters)
  if(NOT part IN_LIST ZOT_CONTENT_PARTS)
    list(APPEND ZOT_DATACHECK_ARGS --skip ${part})
  endif()
endforeach()

add_custom_command(
  OUTPUT ${ZOT_DATA_DIR}/.datacheck
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZOT_DATA_DIR}
  COMMAND datacheck ${ZOT_DATACHECK_ARGS}
  COMMAND ${CMAKE_COMMAND} -E touch ${ZOT_DATA_DIR}/.datacheck
  DEPENDS datacheck ${ZOT_CONTENT_OUTPUTS}
  COMMENT "Checking the data folder for broken references"
  VERBATIM)
add_custom_target(content ALL DEPENDS ${ZOT_DATA_DIR}/.datacheck)

if(ZOT_BUILD_TESTS)
  add_test(NAME content.datacheck COMMAND datacheck ${ZOT_DATACHECK_ARGS})
endif()
