# The game's data folder, built from the sources in content/. Each kind of
# content has its own rules file, included here.
set(ZOT_DATA_DIR ${CMAKE_BINARY_DIR}/data)

include(${CMAKE_CURRENT_LIST_DIR}/art.cmake)
