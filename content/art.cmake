# Pictures, frame sets, fonts and tile sets. artgen draws every recipe in
# art/ and every tile table in tiles/: frame sets go to content-out/graphics/
# and are packed into data/graphics.stuff, the front-end pictures go to
# content-out/title/ and are packed into data/title.stuff, each tile set
# becomes data/NAME.Tiles, and the desktop icons go to content-out/icons/. "ninja art_png" draws PNGs of it all into art-png/.
file(GLOB_RECURSE ZOT_ART_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/art/*.art ${CMAKE_CURRENT_LIST_DIR}/art/*.font)
file(GLOB ZOT_TILE_TABLES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/tiles/*.table)
set(ZOT_ART_PALETTE ${CMAKE_CURRENT_LIST_DIR}/art/palette.txt)
set(ZOT_ART_OUT ${CMAKE_BINARY_DIR}/content-out)
set(ZOT_ART_ARGS --palette ${ZOT_ART_PALETTE} --recipes ${CMAKE_CURRENT_LIST_DIR}/art
  --tiles ${CMAKE_CURRENT_LIST_DIR}/tiles --out ${ZOT_ART_OUT} --data ${ZOT_DATA_DIR})

set(ZOT_TILE_SETS)
foreach(table ${ZOT_TILE_TABLES})
  get_filename_component(name ${table} NAME_WE)
  list(APPEND ZOT_TILE_SETS ${ZOT_DATA_DIR}/${name}.Tiles)
endforeach()

set(ZOT_ART_STAMP ${ZOT_ART_OUT}/art.stamp)
# The desktop icons (content/art/icon/) go to content-out/icons/; the install takes them from there.
set(ZOT_ICON_SIZES 48 128 256)
set(ZOT_ICONS)
foreach(size ${ZOT_ICON_SIZES})
  list(APPEND ZOT_ICONS ${ZOT_ART_OUT}/icons/zot2-${size}.png)
endforeach()
add_custom_command(
  OUTPUT ${ZOT_ART_STAMP} ${ZOT_TILE_SETS} ${ZOT_ICONS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZOT_DATA_DIR}
  COMMAND artgen ${ZOT_ART_ARGS}
  COMMAND ${CMAKE_COMMAND} -E touch ${ZOT_ART_STAMP}
  DEPENDS artgen ${ZOT_ART_SOURCES} ${ZOT_TILE_TABLES} ${ZOT_ART_PALETTE}
  COMMENT "Drawing the pictures, frame sets and tile sets"
  VERBATIM)
add_custom_command(
  OUTPUT ${ZOT_DATA_DIR}/title.stuff
  COMMAND stuff pack ${ZOT_DATA_DIR}/title.stuff ${ZOT_ART_OUT}/title
  DEPENDS stuff ${ZOT_ART_STAMP}
  COMMENT "Packing title.stuff"
  VERBATIM)
add_custom_command(
  OUTPUT ${ZOT_DATA_DIR}/graphics.stuff
  COMMAND stuff pack ${ZOT_DATA_DIR}/graphics.stuff ${ZOT_ART_OUT}/graphics
  DEPENDS stuff ${ZOT_ART_STAMP}
  COMMENT "Packing graphics.stuff"
  VERBATIM)
set_property(GLOBAL APPEND PROPERTY ZOT_CONTENT_OUTPUTS
  ${ZOT_TILE_SETS} ${ZOT_DATA_DIR}/title.stuff ${ZOT_DATA_DIR}/graphics.stuff ${ZOT_ICONS})
set_property(GLOBAL APPEND PROPERTY ZOT_CONTENT_PARTS graphics title tiles)

add_custom_target(art_png
  COMMAND artgen ${ZOT_ART_ARGS} --png ${CMAKE_BINARY_DIR}/art-png
  DEPENDS artgen
  COMMENT "Drawing PNGs of the art into art-png/"
  VERBATIM)
