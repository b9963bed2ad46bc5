#pragma once
// A configuration file read into its record and one value table by name: every property at
// every depth, depth first, a child's value replacing its parent's, a later child's an
// earlier one's.

#include <map>
#include <string>

#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace kiv::bworkbench {

struct ConfigureFile {
    data::Record record;
    std::map<std::string, data::Variant> values;
};

// Reads the file the resource url names into `into`. A file that cannot be read is logged and
// leaves `into` as it was.
bool loadConfigureFile(const std::wstring& url, ConfigureFile& into);

// Every value of the record and its descendants, the last seen winning.
void flattenConfigure(const data::Record& record, std::map<std::string, data::Variant>& table);

}  // namespace kiv::bworkbench
