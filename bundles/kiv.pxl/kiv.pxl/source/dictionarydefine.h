#pragma once
// The field definitions of a project's data model (数据模型/Dictionary.rec, the record the data
// kernel runs) in the form a drawing data source reads: the root's "name" is the dictionary's
// 名称, one child per variable with its name, type, range, label and description. So the
// designer's simulation serves the same source and variable names the runner serves.

#include "kiv/data/record.h"
#include "kx/data/data.h"

namespace kiv::pxl {

// The range a number variable without 最小值 and 最大值 is simulated in.
constexpr double kDefaultMinimum = 0;
constexpr double kDefaultMaximum = 100;

// Fills `define` from the dictionary record; false when it has no 名称. A variable without a
// name or of an unknown 变量类型 is left out.
bool dataDefineOfDictionary(const data::Record& dictionary, kx::Data& define);

}  // namespace kiv::pxl
