#pragma once
// The rules of area definition records: the part type and bind kind a prefix character of
// "majorfield" and "field" stands for, and the size policy of a part entry.

namespace kiv {
namespace data {
class Record;
}
}  // namespace kiv

// "#" 1, "@" 2, "*" 3, "~" 4, any other character 0.
int partTypeForPrefix(wchar_t prefix);
// "expanding" 4, "fixed" 0, both "width" and "height" given 0, else 3.
int sizePolicyOf(const kiv::data::Record& partEntry);
