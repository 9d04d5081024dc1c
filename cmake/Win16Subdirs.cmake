# win16_add_subdirectories([EXCEPT names...]): every folder beside the calling
# CMakeLists.txt joins the build, in name order; a folder without its own
# CMakeLists.txt stops the configuration instead of silently dropping out.
# EXCEPT names the folders that other parts use through their CMake files.
function(win16_add_subdirectories)
  cmake_parse_arguments(S "" "" "EXCEPT" ${ARGN})
  file(GLOB entries LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT entries)
  foreach(entry ${entries})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${entry} AND NOT entry IN_LIST S_EXCEPT)
      add_subdirectory(${entry})
    endif()
  endforeach()
endfunction()
