#pragma once
// Reading one setting of an attribute record: the first child with the key, its value "1"
// (or another index), used only when it has the kind asked for.

#include <string>

#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace kiv::mvc {

// The value, or null when the child or the value is absent.
const data::Variant* settingValue(const data::Record& settings, const char* key,
                                  const char* index = "1");

bool readSetting(const data::Record& settings, const char* key, std::wstring& out,
                 const char* index = "1");
// An int32 value only.
bool readSetting(const data::Record& settings, const char* key, int& out, const char* index = "1");
// An int32 or double value.
bool readNumberSetting(const data::Record& settings, const char* key, double& out,
                       const char* index = "1");

}  // namespace kiv::mvc
