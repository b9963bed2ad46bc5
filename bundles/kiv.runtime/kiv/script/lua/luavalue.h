#pragma once
// Conversion of procedure arguments and values between Lua and the runtime by two-character
// type codes, the call of native work from scripts, and the script output line.

#include <string>

#include "kivcommon/api.h"
#include "lua.hpp"

namespace kiv::data {
class Record;
class Variant;
}  // namespace kiv::data

namespace kiv::lua {

class IRunable;

// Converts the Lua arguments from `first` on by the signature, runs the runable (without the
// script lock) and pushes the result code, followed by the outputs when the runable has them.
// Answers the number of values pushed.
KIV_API int invokeKpc(lua_State* L, int first, const std::string& signature, IRunable& runable);

// Pushes the native argument at `argument` as the Lua value that the code names; `output` tells
// whether the parameter is an output. False, pushing nothing, for a code it cannot handle.
KIV_API bool pushKpcArgument(lua_State* L, const std::string& code, void* argument, bool& output);
// Pushes the variant by an input code; false, pushing nothing, for any other code.
KIV_API bool pushVariant(lua_State* L, const std::string& code, const data::Variant& value);
// Stores the Lua value at `index` into the output argument by its code; false for another code
// or a Lua value of the wrong kind.
KIV_API bool readKpcResult(lua_State* L, int index, const std::string& code, void* argument);
// Stores the Lua value at `index` into the record under `name` by an output code.
KIV_API bool readToRecord(lua_State* L, int index, const std::string& code, const std::string& name,
                          data::Record& record);

// Writes a line to the log channel "Lua输出" (level 0, not kept) and to the debug front end.
void writeScriptOutput(const std::string& text);
// Writes the value on top of the stack the same way; the value stays.
void printStackTop(lua_State* L);

}  // namespace kiv::lua
