# Installs the layer as a CMake package (component `dev`, `make install-dev`),
# so that programs outside this tree build against it with find_package(Win16)
# and win16_add_program:
#   lib/tarvelin/libwin16.so (the saver's private copy, which the package
#   names), lib/libwin16_main.a, include/win16/ (windows.h ...),
#   bin/win16-rescheck, lib/cmake/Win16/.
include_guard(GLOBAL)
include(GNUInstallDirs)

install(TARGETS win16_core win16_main win16 EXPORT Win16Targets
  LIBRARY DESTINATION lib/tarvelin COMPONENT dev
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev)
install(TARGETS win16_rescheck RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT dev)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/platform/include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/win16
  COMPONENT dev)
install(EXPORT Win16Targets NAMESPACE Win16:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Win16
  COMPONENT dev)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/Win16.cmake ${CMAKE_CURRENT_LIST_DIR}/Win16Config.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Win16 COMPONENT dev)
