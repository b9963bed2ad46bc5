#pragma once
// The script of a module definition: the text in extend/script/<type>/"main", where "type"
// (a text of extend/script) names the script's language. A module file keeps the text after
// its record, so a definition read from a file carries the script only there.

#include <string>

namespace kiv::data {
class Record;
}  // namespace kiv::data

namespace kiv::script {

constexpr const char* kDefaultScriptType = "lua";

// The script's language and text; false (both untouched) when the definition has no script.
bool readModuleScript(const data::Record& module, std::string& type, std::string& text);
// Puts the text where readModuleScript finds it, under the type given (the one of the
// definition when it names one). An empty text on a definition without a script adds nothing.
void writeModuleScript(data::Record& module, const std::string& type, const std::string& text);

}  // namespace kiv::script
