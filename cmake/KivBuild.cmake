# Project-wide compiler settings, the run tree and helpers for deliverables.

find_program(KIV_CCACHE ccache)
if(KIV_CCACHE)
  # The test binaries use a precompiled header; ccache reuses such compiles only when told to
  # ignore the header's time stamps and predefined macros.
  set(KIV_CCACHE_LAUNCHER ${CMAKE_COMMAND} -E env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${KIV_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${KIV_CCACHE_LAUNCHER})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${KIV_CCACHE_LAUNCHER})
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)

if(KIV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# The run tree has the shape of an installed product: bin/, lib/, bundles/<name>/.
set(KIV_RUN_DIR ${CMAKE_BINARY_DIR}/run)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${KIV_RUN_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${KIV_RUN_DIR}/lib)
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/archive)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
set(CMAKE_BUILD_RPATH "$ORIGIN/../lib")
set(CMAKE_INSTALL_RPATH "$ORIGIN/../lib")

# kiv_add_tests(<target> <library> <sources...>): one GoogleTest binary of a deliverable, run by
# CTest as KIV_TEST_SHARDS shards (GoogleTest's own sharding: each shard one process running its
# share of the tests in order), so that process start-up does not dominate sanitizer runs.
set(KIV_TEST_SHARDS 8 CACHE STRING "Processes each test binary is split into under CTest")

function(kiv_add_tests target library)
  if(NOT KIV_BUILD_TESTS)
    return()
  endif()
  add_executable(${target} ${ARGN})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${library} GTest::gtest GTest::gtest_main)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/testsupport)
  target_precompile_headers(${target} PRIVATE <gtest/gtest.h>)
  math(EXPR last "${KIV_TEST_SHARDS} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${target}.shard${shard} COMMAND ${target} --gtest_brief=1)
    set_tests_properties(${target}.shard${shard} PROPERTIES ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen;KIV_DATA_DIR=${CMAKE_BINARY_DIR}/testdata;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/testsupport/lsan.supp;GTEST_TOTAL_SHARDS=${KIV_TEST_SHARDS};GTEST_SHARD_INDEX=${shard}")
  endforeach()
endfunction()
