# Run by the format_check test (cmake -P): lists every source file that clang-format would change
# and fails when there is one. To format a file: clang-format -i FILE.
file(GLOB_RECURSE files LIST_DIRECTORIES false
  ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.h
  ${SOURCE_DIR}/tests/*.cpp ${SOURCE_DIR}/tests/*.h
  ${SOURCE_DIR}/bench/*.cpp ${SOURCE_DIR}/bench/*.h)
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror --style=file ${files}
  WORKING_DIRECTORY ${SOURCE_DIR}
  RESULT_VARIABLE result ERROR_VARIABLE report)
if(NOT result EQUAL 0)
  string(REGEX MATCHALL "[^\n]+:[0-9]+:[0-9]+: error: code should be clang-formatted" hits "${report}")
  set(unformatted)
  foreach(hit IN LISTS hits)
    string(REGEX REPLACE ":[0-9]+:[0-9]+: error:.*" "" path "${hit}")
    file(RELATIVE_PATH path ${SOURCE_DIR} ${path})
    list(APPEND unformatted ${path})
  endforeach()
  list(REMOVE_DUPLICATES unformatted)
  list(LENGTH unformatted count)
  if(count EQUAL 0)
    message(FATAL_ERROR "clang-format failed:\n${report}")
  endif()
  list(JOIN unformatted "\n  " shown)
  message(FATAL_ERROR "${count} files are not formatted (clang-format -i FILE formats one):\n  ${shown}")
endif()
list(LENGTH files count)
message(STATUS "${count} files formatted")
