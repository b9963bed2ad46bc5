#pragma once
// The bytes of a record file read into a record: what Record::loadFromRecordFile does once it
// holds the file, for a caller that read the file earlier.

#include <string>
#include <string_view>

#include "kivcommon/api.h"

namespace kiv::data {

class Record;

// Clears `out` and reads the record text of a file's bytes into it: a leading UTF-8 mark
// dropped, marked text that is no UTF-8 converted as the local code page reads it. False,
// the parser's error logged under `sourceName`, when the text does not parse.
KIV_API bool loadRecordFileBytes(std::string_view bytes, const std::wstring& sourceName,
                                 Record& out);

}  // namespace kiv::data
