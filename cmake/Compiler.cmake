# Compiler launcher and warnings shared by every target.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # Precompiled headers need the sloppiness to let ccache hit; the base folder and the unhashed
  # working folder let another checkout of the same sources (a fresh clone) hit too.
  set(launcher ${CMAKE_COMMAND} -E env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=true
      ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()

add_library(meridex_warnings INTERFACE)
target_compile_options(meridex_warnings INTERFACE -Wall -Wextra -Wno-unused-parameter)
# Light debug information in Debug builds (functions and lines, no locals): a clean build of the
# tests writes a fraction of the bytes. Configure with -DMERIDEX_FULL_DEBUG_INFO=ON to step
# through locals in a debugger.
option(MERIDEX_FULL_DEBUG_INFO "Full debug information in Debug builds" OFF)
if(NOT MERIDEX_FULL_DEBUG_INFO)
  add_compile_options($<$<CONFIG:Debug>:-g1>)
endif()
target_compile_definitions(meridex_warnings INTERFACE
  QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER QT_NO_CAST_FROM_BYTEARRAY)
