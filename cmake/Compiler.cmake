# Compiler launcher, linker, warnings and the build's speed options shared by every target.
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

# lld links the shared libraries and the test programs in a fraction of the default linker's
# time; without it the default linker is used.
find_program(MERIDEX_LLD ld.lld)
option(MERIDEX_USE_LLD "Link with lld where it is installed" ON)
if(MERIDEX_USE_LLD AND MERIDEX_LLD)
  add_link_options(-fuse-ld=lld)
endif()

add_library(meridex_warnings INTERFACE)
target_compile_options(meridex_warnings INTERFACE -Wall -Wextra -Wno-unused-parameter)
# scripts/test.sh (and so CI) turns every warning into an error; a developer's build only
# warns, so that a warning does not stop work in progress.
option(MERIDEX_WERROR "Treat compiler warnings as errors" OFF)
if(MERIDEX_WERROR)
  target_compile_options(meridex_warnings INTERFACE -Werror)
endif()
# Light debug information in Debug builds (functions and lines, no locals): a clean build of the
# tests writes a fraction of the bytes. Configure with -DMERIDEX_FULL_DEBUG_INFO=ON to step
# through locals in a debugger.
option(MERIDEX_FULL_DEBUG_INFO "Full debug information in Debug builds" OFF)
if(NOT MERIDEX_FULL_DEBUG_INFO)
  add_compile_options($<$<CONFIG:Debug>:-g1>)
endif()
target_compile_definitions(meridex_warnings INTERFACE
  QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER QT_NO_CAST_FROM_BYTEARRAY)

# Unity builds: a target compiles its sources a batch at a time, so the Qt headers and the
# inline code they bring are compiled once a batch instead of once a file. This is most of the
# saving in a clean build. The price is that a batch is one translation unit: two files of the
# same target must not both define a file-local helper (anonymous namespace, static function)
# under one name, nor rely on a `using namespace` that another file of the batch lacks. When two
# do, rename one helper (or, for a file that cannot share, set its SKIP_UNITY_BUILD_INCLUSION;
# for a file of a library, in its own folder with TARGET_DIRECTORY <library>).
option(MERIDEX_UNITY_BUILD "Compile each target's sources in batches (unity build)" ON)
set(MERIDEX_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per unity batch")

# meridex_unity(<target>): compile the target's sources in unity batches when the option is on.
function(meridex_unity target)
  if(MERIDEX_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES
      UNITY_BUILD ON
      UNITY_BUILD_BATCH_SIZE ${MERIDEX_UNITY_BATCH_SIZE})
    # In a batch every file counts as an included header, so GCC would take a test fixture in
    # an anonymous namespace, the base of its TEST_F classes, for a header's mistake.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()
