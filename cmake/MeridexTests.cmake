# meridex_add_test(<name> SOURCES <files...> [LIBS <targets...>])
# One test executable per area; GoogleTest cases are registered with ctest one by one.
# Every test runs offscreen with its own temporary working folder.
include(GoogleTest)

# The executable of a test of the windows: the test support, every window linked in.
function(meridex_add_window_test_executable name sources libs)
  # meridex_testsupport brings meridex_ui; naming it twice would link its objects twice.
  list(REMOVE_ITEM libs meridex_ui)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${libs} meridex_testsupport GTest::gtest meridex_warnings)
  meridex_link_all_windows(${name})
  target_precompile_headers(${name} REUSE_FROM meridex_testsupport)
  meridex_unity(${name})
endfunction()

function(meridex_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  meridex_add_window_test_executable(${name} "${ARG_SOURCES}" "${ARG_LIBS}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
               TIMEOUT 120)
endfunction()

# meridex_add_core_test(<name> SOURCES <files...> [LIBS <targets...>])
# A test of the core alone: it links meridex_core and no widgets, so a widget that slips into
# the core fails to build here.
function(meridex_add_core_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} meridex_coretestsupport GTest::gtest meridex_warnings)
  target_precompile_headers(${name} REUSE_FROM meridex_datafilefixture)
  meridex_unity(${name})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
               TIMEOUT 120)
endfunction()

# meridex_add_base_test(<name> SOURCES <files...>)
# A test of the base layer alone: it links meridex_base and QtCore, nothing above them.
function(meridex_add_base_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/basetestmain.cpp)
  target_link_libraries(${name} PRIVATE meridex_base GTest::gtest meridex_warnings)
  meridex_unity(${name})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "LC_ALL=C.UTF-8" TIMEOUT 120)
endfunction()

# meridex_add_display_test(<name> SOURCES <files...> [LIBS <targets...>] [SHARDS <n>])
# A test executable that needs a real display: ctest runs it under xvfb-run (the setup script
# installs it), with the xcb platform and a 1600 x 1000 screen. Without xvfb-run the test fails
# and says so. With SHARDS n the cases are dealt out over n ctest tests, <name>_1_of_n and on,
# each with a display of its own (GoogleTest's sharding: every case runs in exactly one of
# them), so that they run beside each other and beside the rest instead of one long test.
find_program(MERIDEX_XVFB_RUN xvfb-run)
function(meridex_add_display_test name)
  cmake_parse_arguments(ARG "" "SHARDS" "SOURCES;LIBS" ${ARGN})
  meridex_add_window_test_executable(${name} "${ARG_SOURCES}" "${ARG_LIBS}")
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 1)
  endif()
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(index RANGE ${last})
    if(ARG_SHARDS EQUAL 1)
      set(test ${name})
      set(sharding "")
    else()
      math(EXPR number "${index} + 1")
      set(test ${name}_${number}_of_${ARG_SHARDS})
      set(sharding ";GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${index}")
    endif()
    if(MERIDEX_XVFB_RUN)
      add_test(NAME ${test}
        COMMAND ${MERIDEX_XVFB_RUN} -a -s "-screen 0 1600x1000x24 -nolisten tcp" $<TARGET_FILE:${name}>)
    else()
      add_test(NAME ${test} COMMAND ${CMAKE_COMMAND} -E echo
        "xvfb-run is missing: run scripts/setup-debian.sh (packages xvfb and xauth)")
      set_tests_properties(${test} PROPERTIES WILL_FAIL TRUE)
    endif()
    # A display test runs for tens of seconds (ctest's COST): started first, with the other long
    # tests, it never runs alone at the end.
    set_tests_properties(${test} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=xcb;LC_ALL=C.UTF-8${sharding}"
      COST 30
      TIMEOUT 600)
  endforeach()
endfunction()

# meridex_long_tests(<executable> <regex> <seconds>): the tests of an executable whose names match
# regex take about that many seconds (ctest's COST). ctest starts them first, beside the short
# ones, instead of reaching them last and waiting for them alone. The names are read when ctest
# runs, from the list the discovery leaves (<executable>_TESTS), so a case added or renamed under
# the pattern counts too.
function(meridex_long_tests executable regex seconds)
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${executable}_long.cmake)
  file(WRITE ${file} "foreach(test IN LISTS ${executable}_TESTS)
  if(test MATCHES [=[${regex}]=])
    set_tests_properties(\"\${test}\" PROPERTIES COST ${seconds})
  endif()
endforeach()
")
  # Read after the file that discovers the executable's tests (added by gtest_discover_tests).
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()
