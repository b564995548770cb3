# The format check: a ctest test that fails when a file under src/, tests/ or bench/ is not laid
# out as .clang-format says. scripts/test.sh, and so CI, turns it on. The layout depends on the
# clang-format version: the tree is formatted with Debian's clang-format 14
# (scripts/setup-debian.sh installs it).
option(MERIDEX_FORMAT_CHECK "Add the format_check test (clang-format over the tree)" OFF)
if(MERIDEX_FORMAT_CHECK)
  find_program(MERIDEX_CLANG_FORMAT NAMES clang-format-14 clang-format REQUIRED)
  add_test(NAME format_check
    COMMAND ${CMAKE_COMMAND} -DCLANG_FORMAT=${MERIDEX_CLANG_FORMAT} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
            -P ${CMAKE_CURRENT_LIST_DIR}/CheckFormat.cmake)
endif()
