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
  target_precompile_headers(${name} REUSE_FROM meridex_coretestsupport)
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

# meridex_add_display_test(<name> SOURCES <files...> [LIBS <targets...>])
# A test executable that needs a real display: ctest runs it whole, once, under xvfb-run (the
# setup script installs it), with the xcb platform and a 1600 x 1000 screen. Without xvfb-run
# the test fails and says so.
find_program(MERIDEX_XVFB_RUN xvfb-run)
function(meridex_add_display_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  meridex_add_window_test_executable(${name} "${ARG_SOURCES}" "${ARG_LIBS}")
  if(MERIDEX_XVFB_RUN)
    add_test(NAME ${name}
      COMMAND ${MERIDEX_XVFB_RUN} -a -s "-screen 0 1600x1000x24 -nolisten tcp" $<TARGET_FILE:${name}>)
  else()
    add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E echo
      "xvfb-run is missing: run scripts/setup-debian.sh (packages xvfb and xauth)")
    set_tests_properties(${name} PROPERTIES WILL_FAIL TRUE)
  endif()
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=xcb;LC_ALL=C.UTF-8"
    TIMEOUT 600)
endfunction()
