# Building programs on the Windows 3.1 layer.
#
#   win16_add_program(TARGET SOURCES a.cpp ... [RC file.rc] [RC_DEPENDS files...]
#                     [DESCRIPTION "SCRNSAVE:Tarvelin"] [LIBS libs...]
#                     [RC_INCLUDE_DIRS dirs...])
#     An executable linked against the layer (target `win16`), with its
#     resource script compiled, checked and embedded, and its module
#     description stored in the program file.
#
#   win16_install_program(TARGET DESTINATION bin [LIBRARY_DESTINATION lib]
#                         [LIBRARIES shared library targets...] [COMPONENT name])
#     Installs a program that finds the layer's library (and the other
#     LIBRARIES) in LIBRARY_DESTINATION relative to itself. The program in the
#     build tree looks in the libraries' build folders only; see below.
#
#   win16_add_resources(TARGET file.rc [DEPENDS files...] [INCLUDE_DIRS dirs...])
#     Compiles a resource script with windres (code page 1252, the system
#     preprocessor, RC_INVOKED defined, the layer's headers on the include
#     path), checks the .res (a damaged one fails the build) and embeds it in
#     TARGET, where FindResource and its family find it. Files the script
#     pulls in besides headers (bitmaps, icons, binary data) go in DEPENDS;
#     INCLUDE_DIRS are searched for them and for headers (generated files).
include_guard(GLOBAL)

set(WIN16_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})
if(NOT DEFINED WIN16_INCLUDE_DIR)
  set(WIN16_INCLUDE_DIR ${WIN16_CMAKE_DIR}/../platform/include)
endif()
get_filename_component(WIN16_INCLUDE_DIR ${WIN16_INCLUDE_DIR} ABSOLUTE)

# The embedded resources are assembled from a generated .S file.
get_property(win16_languages GLOBAL PROPERTY ENABLED_LANGUAGES)
if(NOT ASM IN_LIST win16_languages)
  enable_language(ASM)
endif()

find_program(WIN16_WINDRES NAMES x86_64-w64-mingw32-windres windres REQUIRED)
find_program(WIN16_CPP NAMES cpp REQUIRED)

# The checker: built from the source tree, or the installed one.
if(NOT WIN16_RESCHECK AND NOT TARGET win16_rescheck)
  add_executable(win16_rescheck
    ${WIN16_CMAKE_DIR}/../tools/rescheck/rescheck.cpp
    ${WIN16_CMAKE_DIR}/../platform/kernel/res_format.cpp)
  target_include_directories(win16_rescheck PRIVATE ${WIN16_CMAKE_DIR}/../platform)
  set_target_properties(win16_rescheck PROPERTIES OUTPUT_NAME win16-rescheck)
endif()
if(NOT WIN16_RESCHECK)
  set(WIN16_RESCHECK $<TARGET_FILE:win16_rescheck>)
endif()
# The functions are called from other folders: they read these globally.
set_property(GLOBAL PROPERTY WIN16_RESCHECK ${WIN16_RESCHECK})
set_property(GLOBAL PROPERTY WIN16_INCLUDE_DIR ${WIN16_INCLUDE_DIR})
set_property(GLOBAL PROPERTY WIN16_WINDRES ${WIN16_WINDRES})
set_property(GLOBAL PROPERTY WIN16_CPP ${WIN16_CPP})

function(win16_add_resources target rc)
  cmake_parse_arguments(R "" "" "DEPENDS;INCLUDE_DIRS" ${ARGN})
  foreach(v WIN16_RESCHECK WIN16_INCLUDE_DIR WIN16_WINDRES WIN16_CPP)
    get_property(${v} GLOBAL PROPERTY ${v})
  endforeach()
  get_filename_component(rc_path ${rc} ABSOLUTE)
  get_filename_component(rc_dir ${rc_path} DIRECTORY)
  get_filename_component(rc_name ${rc_path} NAME_WE)
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}.win16res)
  set(res ${out_dir}/${rc_name}.res)
  set(asm ${out_dir}/${rc_name}_res.S)
  set(depfile ${out_dir}/${rc_name}.d)
  set(dep_args)
  set(include_args)
  foreach(dir ${R_INCLUDE_DIRS})
    list(APPEND include_args -I ${dir})
  endforeach()
  if(CMAKE_GENERATOR MATCHES "Ninja|Makefiles")
    set(dep_args --preprocessor-arg=-MD --preprocessor-arg=-MF --preprocessor-arg=${depfile}
                 --preprocessor-arg=-MT --preprocessor-arg=${res})
    set(dep_option DEPFILE ${depfile})
  endif()
  file(MAKE_DIRECTORY ${out_dir})
  add_custom_command(
    OUTPUT ${res}
    COMMAND ${WIN16_WINDRES} --codepage=1252 -O res --preprocessor=${WIN16_CPP} ${dep_args}
            -DRC_INVOKED -I ${WIN16_INCLUDE_DIR} -I ${rc_dir} ${include_args} ${rc_path} ${res}.new
    COMMAND ${WIN16_RESCHECK} ${res}.new ${res}
    DEPENDS ${rc_path} ${R_DEPENDS} $<$<TARGET_EXISTS:win16_rescheck>:win16_rescheck>
    WORKING_DIRECTORY ${rc_dir}
    ${dep_option}
    COMMENT "Compiling resources ${rc_name}.rc"
    VERBATIM)
  file(CONFIGURE OUTPUT ${asm} CONTENT [=[
/* The program's compiled resources, found by the layer through these symbols. */
    .section .rodata.win16res,"a",@progbits
    .balign 16
    .globl win16ResourceData
    .type win16ResourceData, @object
win16ResourceData:
    .incbin "@res@"
    .globl win16ResourceEnd
win16ResourceEnd:
    .section .note.GNU-stack,"",@progbits
]=] @ONLY)
  set_source_files_properties(${asm} PROPERTIES LANGUAGE ASM OBJECT_DEPENDS ${res})
  target_sources(${target} PRIVATE ${asm} ${res})
  # The layer's shared library looks the symbols up in the program.
  target_link_options(${target} PRIVATE
    -Wl,--export-dynamic-symbol=win16ResourceData -Wl,--export-dynamic-symbol=win16ResourceEnd)
endfunction()

function(win16_add_program target)
  cmake_parse_arguments(P "" "RC;DESCRIPTION" "SOURCES;RC_DEPENDS;RC_INCLUDE_DIRS;LIBS" ${ARGN})
  add_executable(${target} ${P_SOURCES})
  target_link_libraries(${target} PRIVATE win16 ${P_LIBS})
  target_link_options(${target} PRIVATE ${WIN16_STATIC_RUNTIME} ${WIN16_BIND_NOW})
  if(P_RC)
    win16_add_resources(${target} ${P_RC} DEPENDS ${P_RC_DEPENDS} INCLUDE_DIRS ${P_RC_INCLUDE_DIRS})
  endif()
  if(DEFINED P_DESCRIPTION)
    set(desc ${CMAKE_CURRENT_BINARY_DIR}/${target}.win16res/description.cpp)
    string(REPLACE "\\" "\\\\" text "${P_DESCRIPTION}")
    string(REPLACE "\"" "\\\"" text "${text}")
    file(CONFIGURE OUTPUT ${desc} CONTENT
      "#include <win16/program.h>\nWIN16_MODULE_DESCRIPTION(\"@text@\");\n" @ONLY)
    target_sources(${target} PRIVATE ${desc})
  endif()
  # --version prints the version of the project the program belongs to.
  if(PROJECT_VERSION)
    set(version ${CMAKE_CURRENT_BINARY_DIR}/${target}.win16res/version.cpp)
    file(CONFIGURE OUTPUT ${version} CONTENT
      "#include <win16/program.h>\nconst char win16ProgramVersion[] = \"@PROJECT_VERSION@\";\n" @ONLY)
    target_sources(${target} PRIVATE ${version})
  endif()
endfunction()

# CMake's own way to give a program one RUNPATH in the build tree and another
# when installed leaves room for the second by padding the first with colons,
# and an empty entry makes the loader search the current folder: a planted
# libm.so.6 there would run inside the saver. So the build-tree program gets
# only its libraries' absolute folders, and the installed copy is rewritten
# to the folder beside it. Never $ORIGIN in the build tree: the saver packed
# into TARVELIN.ARJ is this very file, and installed into C:\WINDOWS an
# $ORIGIN path would point into the emulated drive, where any program the
# layer runs may write.
function(win16_install_program target)
  cmake_parse_arguments(I "" "DESTINATION;LIBRARY_DESTINATION;COMPONENT" "LIBRARIES" ${ARGN})
  set(component)
  if(I_COMPONENT)
    set(component COMPONENT ${I_COMPONENT})
  endif()
  if(NOT I_LIBRARY_DESTINATION)
    include(GNUInstallDirs)
    set(I_LIBRARY_DESTINATION ${CMAKE_INSTALL_LIBDIR})
  endif()
  if(NOT I_LIBRARIES)
    set(I_LIBRARIES win16_core)
  endif()
  set(dirs)
  set(length -1) # the folders' lengths and the colons between them
  foreach(lib ${I_LIBRARIES})
    list(APPEND dirs $<TARGET_FILE_DIR:${lib}>)
    get_target_property(dir ${lib} BINARY_DIR)
    string(LENGTH "${dir}:" dir_length)
    math(EXPR length "${length} + ${dir_length}")
  endforeach()
  file(RELATIVE_PATH lib_from_bin /prefix/${I_DESTINATION} /prefix/${I_LIBRARY_DESTINATION})
  # The installed RUNPATH is written over the build tree's, which must be at
  # least as long: in a short checkout the last folder is named with "/."
  # steps added (the same folder, unlike an empty entry, which is the current one).
  string(LENGTH "$ORIGIN/${lib_from_bin}" needed)
  list(POP_BACK dirs last)
  while(length LESS needed)
    string(APPEND last "/.")
    math(EXPR length "${length} + 2")
  endwhile()
  set(build_dirs ${dirs} ${last})
  set_target_properties(${target} PROPERTIES BUILD_WITH_INSTALL_RPATH ON INSTALL_RPATH "${build_dirs}")
  install(TARGETS ${target} RUNTIME DESTINATION ${I_DESTINATION} ${component})
  set(installed "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${I_DESTINATION}/$<TARGET_FILE_NAME:${target}>")
  install(CODE "file(RPATH_CHANGE FILE \"${installed}\"
    OLD_RPATH \"$<JOIN:${build_dirs},:>\" NEW_RPATH \"\$ORIGIN/${lib_from_bin}\")" ${component})
endfunction()
