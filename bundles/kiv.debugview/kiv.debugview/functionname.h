#pragma once
// The name a Lua function is given where it is defined, read from the script's text: Lua's debug
// information knows no name for a function called from native code (a module hook, a handler
// of a signal), so a stack frame of one is named by its definition line.

#include <string>

namespace kiv::debugview {

// The name defined on the one-based line: "function a.b:c(", "local function f(",
// "f = function(" and "local f = function("; empty when the line defines no named function.
std::string functionNameOnLine(const std::string& text, int line);

}  // namespace kiv::debugview
