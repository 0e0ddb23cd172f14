# The data folder DATADMOR beside the game: content/ and the generator's output, scrambled,
# plus the install list FILELIST.TXT made from tools/FileList.txt.
set(morva_datadir ${PROJECT_BINARY_DIR}/DATADMOR)
set(morva_datadir_stamp ${PROJECT_BINARY_DIR}/DATADMOR.stamp)
set(morva_generated ${PROJECT_BINARY_DIR}/generated)
file(GLOB_RECURSE morva_content CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)

set(morva_gen_steps)
set(morva_gen_deps)
set(morva_sources ${PROJECT_SOURCE_DIR}/content)
if(TARGET morva-gen)
  set(morva_gen_steps
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${morva_generated}
    COMMAND morva-gen ${morva_generated} ${PROJECT_BINARY_DIR}/contact
    COMMAND morva-pack pack ${morva_generated} ${morva_datadir})
  set(morva_gen_deps morva-gen)
  list(APPEND morva_sources ${morva_generated})
endif()

add_custom_command(OUTPUT ${morva_datadir_stamp}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${morva_datadir}
  ${morva_gen_steps}
  COMMAND morva-pack pack ${PROJECT_SOURCE_DIR}/content ${morva_datadir}
  COMMAND ${CMAKE_COMMAND} -DLIST=${CMAKE_CURRENT_LIST_DIR}/FileList.txt
          "-DSOURCES=${morva_sources}" -DOUT=${PROJECT_BINARY_DIR}/filelist/FILELIST.TXT
          -P ${CMAKE_CURRENT_LIST_DIR}/WriteFileList.cmake
  COMMAND morva-pack pack ${PROJECT_BINARY_DIR}/filelist ${morva_datadir}
  COMMAND ${CMAKE_COMMAND} -E touch ${morva_datadir_stamp}
  DEPENDS morva-pack ${morva_gen_deps} ${morva_content}
          ${CMAKE_CURRENT_LIST_DIR}/FileList.txt ${CMAKE_CURRENT_LIST_DIR}/WriteFileList.cmake
  COMMENT "Building the data folder DATADMOR"
  VERBATIM)
add_custom_target(morva_datadir ALL DEPENDS ${morva_datadir_stamp})
