# Fills a C++ application template as the designer's creator does (its TMPL_VAR values), then
# configures and builds it with CMake against the run tree and runs the program.
# -DTEMPLATE=<template's C++ folder> -DRUN_DIR=<run tree> -DWORK=<scratch folder>
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/src" "${WORK}/data")
foreach(name CMakeLists.txt main.cpp)
  file(READ "${TEMPLATE}/${name}.tmpl" text)
  string(REPLACE "<TMPL_VAR name=\"appname\">" "kivapp" text "${text}")
  string(REPLACE "<TMPL_VAR name=\"runtimepath\">" "${RUN_DIR}" text "${text}")
  string(REPLACE "<TMPL_VAR name=\"kslnurl\">" "kivapp.ksln" text "${text}")
  if(text MATCHES "TMPL_")
    message(FATAL_ERROR "${name}: a template value is left unfilled")
  endif()
  file(WRITE "${WORK}/src/${name}" "${text}")
endforeach()
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${WORK}/src" -B "${WORK}/build" -G Ninja
                RESULT_VARIABLE configured)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "the generated project does not configure")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${WORK}/build" RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "the generated project does not build")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "KIV_DATA_DIR=${WORK}/data" "${WORK}/build/kivapp"
                RESULT_VARIABLE ran)
if(NOT ran EQUAL 0)
  message(FATAL_ERROR "the generated program ended with ${ran}")
endif()
