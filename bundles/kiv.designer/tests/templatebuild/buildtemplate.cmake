# Fills a C++ application template as the designer's creator does (its TMPL_VAR values), then
# configures and builds it with CMake against the run tree and runs the program.
# -DTEMPLATE=<template's C++ folder> -DRUN_DIR=<run tree> -DWORK=<scratch folder>
# [-DMODULE=<a UI module that closes its own window>]: the application's main module; the
# program must run it (exit code 0), and without it must say that it could not (exit code 2).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/src" "${WORK}/data" "${WORK}/kpj/kivapp")
foreach(name CMakeLists.txt main.cpp)
  file(READ "${TEMPLATE}/${name}.tmpl" text)
  string(REPLACE "<TMPL_VAR name=\"appname\">" "kivapp" text "${text}")
  string(REPLACE "<TMPL_VAR name=\"runtimepath\">" "${RUN_DIR}" text "${text}")
  string(REPLACE "<TMPL_VAR name=\"kpjlocation\">" "${WORK}/kpj" text "${text}")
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

function(run_program expected)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env "KIV_DATA_DIR=${WORK}/data"
                  QT_QPA_PLATFORM=offscreen "${WORK}/build/kivapp"
                  RESULT_VARIABLE ran TIMEOUT 120)
  if(NOT ran STREQUAL "${expected}")
    message(FATAL_ERROR "the generated program ended with ${ran}, not ${expected}")
  endif()
endfunction()

if(DEFINED MODULE)
  # The main module shows its window and closes it: the program ran it.
  configure_file("${MODULE}" "${WORK}/kpj/kivapp/main.jm" COPYONLY)
  run_program(0)
  file(REMOVE "${WORK}/kpj/kivapp/main.jm")
  run_program(2)
else()
  run_program(0)
endif()
