# kiv_add_library(<name> STATIC|SHARED <sources...>): a library of code that several targets
# link: position independent, hidden symbols (a shared one exports what its headers mark
# KIV_API and lands in the run tree's lib/), its sources compiled in batches.
function(kiv_add_library name kind)
  add_library(${name} ${kind} ${ARGN})
  set_target_properties(${name} PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  kiv_build_in_batches(${name})
endfunction()
