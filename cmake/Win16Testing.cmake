# win16_add_test(NAME SOURCES a.cpp b.cpp [LIBS x y] [LABELS l] [PLAIN])
# One GoogleTest binary. By default it runs with the layer started in-process
# (tests/support/test_main.cpp); PLAIN uses gtest's own main instead. Both
# have the shared test support (tests/support) at hand.
function(win16_add_test name)
  cmake_parse_arguments(T "PLAIN" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_PLAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main win16_test_support ${T_LIBS})
  else()
    target_link_libraries(${name} PRIVATE win16_test_main ${T_LIBS})
  endif()
  add_test(NAME ${name} COMMAND ${name})
  if(T_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()
