#pragma once
// Small helpers the views and the meta manager share: the attribute list text, lower-casing
// and member paths.

#include <string>
#include <vector>

namespace kiv::data {
class Record;
}

namespace kiv::mvc {

// Parses "(key value ...)(key value ...)" into one child per group, values under "1", "2",
// ...; false, with the record untouched, for bad text.
bool parseAttributeList(const std::wstring& text, data::Record& out);
// The text read as UTF-8, lower-cased by Unicode rules, written back as UTF-8.
std::string toLowerString(std::string text);
// Appends the non-empty leading names of a dotted path ("@" counts as ".") and gives the last.
bool splitMemberPath(const std::string& path, std::vector<std::string>& references,
                     std::string& member);

}  // namespace kiv::mvc
