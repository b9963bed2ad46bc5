#pragma once
// How module code reads the values of a module definition record.

#include <string>

namespace kiv::data {
class Record;
}  // namespace kiv::data

namespace newmodule {

// The string property (kind string only); null for another kind or a missing property.
const std::string* stringField(const kiv::data::Record& record, const std::string& name);
// A string, or a wide string in the local code page; empty when missing or of another kind.
std::string textField(const kiv::data::Record& record, const std::string& name);
// True when the property exists, whatever its kind.
bool hasField(const kiv::data::Record& record, const std::string& name);
// A bool property, or `fallback` when it is missing or does not convert.
bool boolField(const kiv::data::Record& record, const std::string& name, bool fallback);
// The part name of a text: what stands before its first '-'.
std::string partNameOf(const std::string& text);

}  // namespace newmodule
