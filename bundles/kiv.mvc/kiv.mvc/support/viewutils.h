#pragma once
// Small helpers the views and the meta manager share: the attribute list text, lower-casing,
// member paths, the grid view's update request and reading a definition key.

#include <string>
#include <vector>

#include "kiv.grid/handles.h"
#include "kiv/data/record.h"

namespace kiv::mvc {

// Parses "(key value ...)(key value ...)" into one child per group, values under "1", "2",
// ...; false, with the record untouched, for bad text.
bool parseAttributeList(const std::wstring& text, data::Record& out);
// The text read as UTF-8, lower-cased by Unicode rules, written back as UTF-8.
std::string toLowerString(std::string text);
// The same lowering without a copy where it changes nothing: the text itself when it is ASCII
// without capitals, else its lowered form kept in `lowered`.
const std::string& loweredText(const std::string& text, std::string& lowered);
// Appends the non-empty leading names of a dotted path ("@" counts as ".") and gives the last.
bool splitMemberPath(const std::string& path, std::vector<std::string>& references,
                     std::string& member);
// Asks the grid view, when the handle holds one, to update itself.
void requestGridViewUpdate(IComponent* gridView);

// The value under the key, or the fallback when the record holds none of that kind.
template <class T>
T recordValue(const data::Record& record, const char* key, T fallback) {
    T value = fallback;
    return record.getValueByName(key, value) ? value : fallback;
}

}  // namespace kiv::mvc
