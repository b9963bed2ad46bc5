#pragma once
// Named operations that turn an input record into an output record, callable by name from any
// code of the process.

#include <string>

#include "kivcommon/api.h"

namespace kiv {

namespace data {
class Record;
}  // namespace data

// A command: its name, the input record and the output record; true on success.
using CommandFunction = bool (*)(const std::string& name, const data::Record& in,
                                 data::Record& out);

// False when the name is already registered (the registered function stays).
KIV_API bool registerCommand(const std::string& name, CommandFunction function);
// True when an entry was removed.
KIV_API bool unregisterCommand(const std::string& name);
// The command's result; false for an unknown name or a null function.
KIV_API bool command(const std::string& name, const data::Record& in, data::Record& out);

}  // namespace kiv
