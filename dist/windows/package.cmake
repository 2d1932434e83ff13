# Lays out the Windows package in PACKAGE_DIR and zips it into PACKAGE_ZIP
# (run by the "package" target of dist/windows/windows.cmake).
file(REMOVE_RECURSE ${PACKAGE_DIR})
file(MAKE_DIRECTORY ${PACKAGE_DIR}/licenses ${PACKAGE_DIR}/fonts)

file(COPY ${EXE} DESTINATION ${PACKAGE_DIR})
foreach(dll SDL2 SDL2_image SDL2_mixer SDL2_ttf)
  file(COPY ${LIBS}/bin/${dll}.dll DESTINATION ${PACKAGE_DIR})
endforeach()
# The colour table is made by the game on its first run, and the checker's
# stamp belongs to the build.
file(COPY ${DATA}/ DESTINATION ${PACKAGE_DIR}/data PATTERN Color16.Tbl EXCLUDE PATTERN .datacheck EXCLUDE)
file(COPY /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf DESTINATION ${PACKAGE_DIR}/fonts)

# Text files for Windows editors: CR LF line ends.
function(copy_text from to)
  file(READ ${from} text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${to} "${text}")
endfunction()
copy_text(${DIST}/README.txt ${PACKAGE_DIR}/README.txt)
file(GLOB library_licences ${LIBS}/licenses/*.txt)
foreach(licence ${library_licences})
  get_filename_component(name ${licence} NAME)
  copy_text(${licence} ${PACKAGE_DIR}/licenses/${name})
endforeach()
copy_text(/usr/share/doc/fonts-dejavu-core/copyright ${PACKAGE_DIR}/licenses/DejaVu-fonts.txt)
copy_text(/usr/share/doc/mingw-w64-x86-64-dev/copyright ${PACKAGE_DIR}/licenses/MinGW-w64-runtime.txt)
copy_text(/usr/share/doc/gcc-mingw-w64-base/copyright ${PACKAGE_DIR}/licenses/GCC-runtime.txt)

file(REMOVE ${PACKAGE_ZIP})
get_filename_component(parent ${PACKAGE_DIR} DIRECTORY)
get_filename_component(name ${PACKAGE_DIR} NAME)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${PACKAGE_ZIP} --format=zip ${name}
  WORKING_DIRECTORY ${parent} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot write ${PACKAGE_ZIP}")
endif()
