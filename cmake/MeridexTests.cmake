# meridex_add_test(<name> SOURCES <files...> [LIBS <targets...>])
# One test executable per area; GoogleTest cases are registered with ctest one by one.
# Every test runs offscreen with its own temporary working folder.
include(GoogleTest)
function(meridex_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  # meridex_testsupport brings meridex_ui; naming it twice would link its objects twice.
  list(REMOVE_ITEM ARG_LIBS meridex_ui)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} meridex_testsupport GTest::gtest meridex_warnings)
  meridex_link_all_windows(${name})
  target_precompile_headers(${name} REUSE_FROM meridex_testsupport)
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
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
               TIMEOUT 120)
endfunction()
