#pragma once
// Module definition files (".jm") and the check of a definition against its script.
//
// Text form: the UTF-8 byte-order mark, "v0001t\n", the definition record as record text and,
// when the module has a script, the script text up to the end of the file. Binary form:
// "v0001b" and the record binary form with every byte complemented. The complement only hides
// the bytes from a casual look; it protects nothing. A module file is code: only the trusted
// project and module folders may hold module files.

#include <string>

#include "kivcommon/api.h"

namespace kiv {

class ByteArray;
namespace data {
class Record;
}  // namespace data

// Reads a module file (a file path; resource urls are resolved by the caller) into `record`;
// false, with `record` in an unspecified state, when nothing could be read.
KIV_API bool loadModuleFile(const std::wstring& path, data::Record& record);
// The same over the bytes of a module file.
KIV_API bool readModuleBytes(const ByteArray& bytes, data::Record& record);
// Writes the record in the text form (`text` true) or the binary form; false, with the file
// untouched, when nothing could be written.
KIV_API bool saveModuleFile(const std::wstring& path, const data::Record& record, bool text);
// Parses one record of the record text form at `pos`; afterwards `pos` stands just after its
// closing brace.
KIV_API bool readRecordFromBuffer(const ByteArray& bytes, int& pos, data::Record& record);
// True when every interface entry of the definition that names no inner part is backed by the
// script.
KIV_API bool verifyModule(const data::Record& record);

}  // namespace kiv
