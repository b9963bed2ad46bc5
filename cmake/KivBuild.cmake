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
if(KIV_TSAN)
  if(KIV_SANITIZE)
    message(FATAL_ERROR "KIV_TSAN and KIV_SANITIZE exclude each other")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# The run tree has the shape of an installed product: bin/, lib/, bundles/<name>/.
set(KIV_RUN_DIR ${CMAKE_BINARY_DIR}/run)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${KIV_RUN_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${KIV_RUN_DIR}/lib)
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/archive)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
set(CMAKE_BUILD_RPATH "$ORIGIN/../lib")
set(CMAKE_INSTALL_RPATH "$ORIGIN/../lib")

# kiv_build_in_batches(<target> [BATCH <n>]): the target's sources compile in batches of <n>
# (one translation unit a batch, default KIV_UNITY_BATCH), so that the headers they share are
# parsed once a batch; 0 leaves one unit a file. Files of one target therefore never define
# file-local helpers or macros of the same name, and no `using namespace` at file scope leaks
# into the next file; a file that cannot join a batch is marked SKIP_UNITY_BUILD_INCLUSION.
set(KIV_UNITY_BATCH 8 CACHE STRING
    "Sources of the libraries, bundles and programs compiled together as one unit (0: off)")
function(kiv_build_in_batches target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "BATCH" "")
  if(NOT DEFINED ARG_BATCH)
    set(ARG_BATCH ${KIV_UNITY_BATCH})
  endif()
  if(NOT ARG_BATCH GREATER 0)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ARG_BATCH})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC takes a type of an anonymous namespace used by another type for a header's, shared by
    # several units; in a batch it is one unit's own.
    target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
  endif()
endfunction()

# kiv_add_tests(<target> <library> <sources...>): one GoogleTest binary of a deliverable, run by
# CTest as KIV_TEST_SHARDS shards (GoogleTest's own sharding: each shard one process running its
# share of the tests in order), so that process start-up does not dominate sanitizer runs.
set(KIV_TEST_SHARDS 8 CACHE STRING "Processes each test binary is split into under CTest")
# With KIV_TEST_UNITY_BATCH above 0, the sources of every test binary compile in batches of that
# many (see kiv_build_in_batches), so that GoogleTest and the project headers are parsed once a
# batch. Files of one binary never define file-local helpers of the same name (shared ones live
# in its test-support headers).
set(KIV_TEST_UNITY_BATCH 8 CACHE STRING "Test sources compiled together as one unit (0: off)")

function(kiv_add_tests target library)
  if(NOT KIV_BUILD_TESTS)
    return()
  endif()
  add_executable(${target} ${ARGN})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${library} GTest::gtest GTest::gtest_main)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/testsupport)
  target_precompile_headers(${target} PRIVATE <gtest/gtest.h>)
  kiv_build_in_batches(${target} BATCH ${KIV_TEST_UNITY_BATCH})
  if(KIV_SANITIZE)
    # Test code compiles at -O0 whatever the build type asks (the sanitizers stay on).
    target_compile_options(${target} PRIVATE -O0)
  endif()
  math(EXPR last "${KIV_TEST_SHARDS} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${target}.shard${shard} COMMAND ${target} --gtest_brief=1)
    # Each shard has a data folder of its own: shards run at once and keep settings there.
    set_tests_properties(${target}.shard${shard} PROPERTIES TIMEOUT 900 ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen;KIV_DATA_DIR=${CMAKE_BINARY_DIR}/testdata/${target}.${shard};LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/testsupport/lsan.supp;GTEST_TOTAL_SHARDS=${KIV_TEST_SHARDS};GTEST_SHARD_INDEX=${shard}")
  endforeach()
endfunction()

# Bundle folders of the tests, laid out like installed bundles: <root>/<name>/.
set(KIV_TEST_BUNDLE_ROOT ${CMAKE_BINARY_DIR}/testbundles)

# kiv_add_bundle(<name> SOURCES <sources...> [RESOURCES <folder>] [LIBRARIES <libraries...>]
#                [TESTS <sources...>] [TEST_BUNDLE] [MERGE_DESCRIPTION <file>] [TARGET <target>]
#                [TEST_DOUBLES_FIRST])
# A bundle made with the kit: the library <name>.so in the run tree's bundles/<name>/ (under
# the test bundle root with TEST_BUNDLE), its resource folder copied to resource/, and
# bundle.xml, design.xml and the server description written by kivbundlegen from the
# library's declaration. TESTS gives the bundle its test binary <name>_tests (dots become
# underscores), which finds the bundle root as KIV_BUNDLE_ROOT; every bundle but a test bundle
# has that binary, holding the consistency test of bundleconsistency_test.cpp.in.
# MERGE_DESCRIPTION adds a hand-written part to bundle.xml (test bundles only: entries no
# declaration can produce).
# TARGET names the CMake target when it is not <name> (a test bundle of a real bundle's name).
# TEST_DOUBLES_FIRST: the tests take the test bundles before the run tree's (the default order
# of kivtest::useRunTreeBundles); the consistency test puts them so before it adds the bundle
# root, so that the doubles stand first whichever test of the binary runs first.
set(KIV_BUNDLE_CONSISTENCY_TEST ${CMAKE_CURRENT_LIST_DIR}/bundleconsistency_test.cpp.in)
function(kiv_add_bundle name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "TEST_BUNDLE;TEST_DOUBLES_FIRST" "RESOURCES;MERGE_DESCRIPTION;TARGET"
                        "SOURCES;LIBRARIES;TESTS")
  # The target is the bundle's name unless TARGET gives another (a test double bearing the name
  # of a real bundle).
  set(target ${name})
  if(ARG_TARGET)
    set(target ${ARG_TARGET})
  endif()
  if(ARG_TEST_BUNDLE)
    set(root ${KIV_TEST_BUNDLE_ROOT})
    set(rpath "${CMAKE_LIBRARY_OUTPUT_DIRECTORY}")
  else()
    set(root ${KIV_RUN_DIR}/bundles)
    set(rpath "$ORIGIN/../../lib")
  endif()
  set(folder ${root}/${name})

  add_library(${target} MODULE ${ARG_SOURCES})
  kiv_build_in_batches(${target})
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    OUTPUT_NAME ${name}
    LIBRARY_OUTPUT_DIRECTORY ${folder}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    BUILD_RPATH "${rpath}"
    INSTALL_RPATH "$ORIGIN/../../lib")
  target_link_libraries(${target} PRIVATE kiv.kit kiv.runtime ${ARG_LIBRARIES})

  string(REPLACE "." "_" stem ${target})
  set(files ${stem}_files)
  if(ARG_RESOURCES)
    get_filename_component(resources ${ARG_RESOURCES} ABSOLUTE)
    add_custom_target(${files} ALL
      COMMAND ${CMAKE_COMMAND} -E copy_directory ${resources} ${folder}/resource VERBATIM)
  else()
    add_custom_target(${files} ALL)
  endif()

  set(generate $<TARGET_FILE:kivbundlegen> $<TARGET_FILE:${target}> ${folder})
  set(depends ${target} kivbundlegen)
  if(ARG_MERGE_DESCRIPTION)
    get_filename_component(merge ${ARG_MERGE_DESCRIPTION} ABSOLUTE)
    list(APPEND generate --merge ${merge})
    list(APPEND depends ${merge})
  endif()
  # Under the sanitizers the generator loads a sanitized library; its leaks do not matter.
  # The feature events file and resource/server.xml are written for some bundles only, so they
  # are no byproducts: ninja would run the generator at every build for a byproduct left out.
  add_custom_command(OUTPUT ${folder}/bundle.xml
    BYPRODUCTS ${folder}/design.xml
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 ${generate}
    DEPENDS ${depends}
    COMMENT "Describing bundle ${name}" VERBATIM)
  add_custom_target(${stem}_description ALL DEPENDS ${folder}/bundle.xml)
  add_dependencies(${stem}_description ${files})

  if(KIV_BUILD_TESTS AND NOT ARG_TEST_BUNDLE)
    set(KIV_CONSISTENT_BUNDLE ${name})
    set(KIV_TEST_DOUBLES_FIRST ${ARG_TEST_DOUBLES_FIRST})
    configure_file(${KIV_BUNDLE_CONSISTENCY_TEST} ${stem}_consistency_test.cpp @ONLY)
    list(APPEND ARG_TESTS ${CMAKE_CURRENT_BINARY_DIR}/${stem}_consistency_test.cpp)
  endif()
  if(ARG_TESTS AND KIV_BUILD_TESTS)
    kiv_add_tests(${stem}_tests kiv.kit.testing ${ARG_TESTS})
    target_compile_definitions(${stem}_tests PRIVATE KIV_BUNDLE_ROOT="${root}/")
    add_dependencies(${stem}_tests ${target} ${stem}_description)
  endif()
endfunction()

# kiv_use_support_probe(<test target>): a test binary of the support service bundles. It sees
# their headers, finds the run tree's bundles as KIV_BUNDLE_ROOT and the test bundle
# kiv.supportprobe under KIV_TEST_BUNDLE_ROOT, and is built after all of them.
set(KIV_SUPPORT_BUNDLES kiv.fileservice kiv.common kiv.appconfigure kiv.database kiv.log)
function(kiv_use_support_probe target)
  if(NOT TARGET ${target})
    return()
  endif()
  foreach(bundle ${KIV_SUPPORT_BUNDLES})
    string(REPLACE "." "_" stem ${bundle})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/bundles/${bundle})
    add_dependencies(${target} ${bundle} ${stem}_description)
  endforeach()
  target_compile_definitions(${target} PRIVATE KIV_TEST_BUNDLE_ROOT="${KIV_TEST_BUNDLE_ROOT}/")
  add_dependencies(${target} kiv.supportprobe kiv_supportprobe_description)
endfunction()

# kiv_add_bench(<name> <sources...> [LIBRARIES <libraries...>]): a Google Benchmark program
# in build/<kind>/bench/, built with the project and run by hand.
function(kiv_add_bench name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "LIBRARIES")
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_link_libraries(${name} PRIVATE kiv.runtime benchmark::benchmark
                        benchmark::benchmark_main ${ARG_LIBRARIES})
endfunction()

# kiv_add_program(<name> <library> <main sources...>): a program in the run tree's bin/, made
# of its sequence library and main, with the run tree's files (kiv_runtree_files of
# bundles/launcher) beside it, and the test binary <name>_tests over the library (its
# tests/*.cpp), which finds the run tree as KIV_RUN_DIR and is built after the program.
function(kiv_add_program name library)
  add_executable(${name} ${ARGN})
  kiv_build_in_batches(${name})
  target_link_libraries(${name} PRIVATE ${library})
  add_dependencies(${name} kiv_runtree_files)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  kiv_add_tests(${name}_tests ${library} ${tests})
  if(TARGET ${name}_tests)
    add_dependencies(${name}_tests ${name})
    target_compile_definitions(${name}_tests PRIVATE KIV_RUN_DIR="${KIV_RUN_DIR}")
  endif()
endfunction()
