# Configures the small tree once a case, with sources planted in bundle b, and compares whether
# the source-folder check refused the tree and what it named. Run by CTest as
#   cmake -DKIV_SOURCE_DIR=<source tree> -DWORK=<scratch folder> -P sourcefolders_test.cmake
cmake_minimum_required(VERSION 3.25)

set(tree ${CMAKE_CURRENT_LIST_DIR}/tree)
# name | planted in b's list | planted later | refused | text the refusal names
set(cases
  "own sources and a linked kit||||"
  "a generated source in the build tree|<build>/generated.cpp|||"
  "a folder outside the checked ones (bench) compiling a bundle's source||||"
  "another bundle's source by its full path|<tree>/bundles/a/a/kit.cpp||yes|b (bundles/b) compiles bundles/a/a/kit.cpp"
  "another bundle's source by a relative path|../a/a/kit.cpp||yes|b (bundles/b) compiles bundles/a/a/kit.cpp"
  "a folder whose name starts like the target's|<tree>/bundles/b2/b2.cpp||yes|b (bundles/b) compiles bundles/b2/b2.cpp"
  "a relative path that climbs out and back in|../b/b/b.cpp||no|"
  "a source added later with target_sources||<tree>/bundles/a/a/kit.cpp|yes|b (bundles/b) compiles bundles/a/a/kit.cpp")

set(failures "")
set(index 0)
foreach(case ${cases})
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 planted)
  list(GET fields 2 later)
  list(GET fields 3 refused)
  list(GET fields 4 named)
  math(EXPR index "${index} + 1")
  set(build ${WORK}/case${index})
  file(REMOVE_RECURSE ${build})
  foreach(var planted later)
    string(REPLACE "<tree>" "${tree}" ${var} "${${var}}")
    string(REPLACE "<build>" "${build}" ${var} "${${var}}")
  endforeach()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${tree} -B ${build} -G Ninja
            -DKIV_SOURCE_FOLDERS_MODULE=${KIV_SOURCE_DIR}/cmake/KivSourceFolders.cmake
            -DKIV_PLANTED=${planted} -DKIV_PLANTED_LATER=${later}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(refused STREQUAL "yes")
    if(result EQUAL 0)
      string(APPEND failures "\n${name}: the tree was accepted")
    elseif(NOT output MATCHES "Sources outside their target's folder")
      string(APPEND failures "\n${name}: failed for another reason:\n${output}")
    else()
      string(FIND "${output}" "${named}" at)
      if(at LESS 0)
        string(APPEND failures "\n${name}: the refusal does not name \"${named}\":\n${output}")
      endif()
    endif()
  elseif(NOT result EQUAL 0)
    string(APPEND failures "\n${name}: the tree was refused:\n${output}")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "Source-folder check:${failures}")
endif()
