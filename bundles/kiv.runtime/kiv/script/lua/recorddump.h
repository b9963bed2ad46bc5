#pragma once
// The display text of a record that scripts see through tostring.

#include <string>

#include "kivcommon/api.h"

namespace kiv::data {
class Record;
}

namespace kiv::lua {

// Appends the record's dump to `out`, each line led by `indent` (a run of tabs). With `header`
// the keyword line opens the dump. False for the nil record, which writes nothing.
KIV_API bool dumpRecord(const data::Record& record, std::string& out, bool header,
                        const std::string& indent);

}  // namespace kiv::lua
