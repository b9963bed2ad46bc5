/*
 * Reads and writes a module's script by first looking up its type and then the child record of
 * that name, so the stored type decides which text is meant.
 */
#include "kiv.script/modulescript.h"

#include "kiv/data/record.h"

namespace kiv::script {

bool readModuleScript(const data::Record& module, std::string& type, std::string& text) {
    const data::Record& script = module.const_at("extend").const_at("script");
    std::string named;
    if (!script.isValid() || !script.getValueByName("type", named)) return false;
    std::string main;
    // A script with a type but no "main" still counts as a script: the answer is true and the text
    // empty.
    script.const_at(named).getValueByName("main", main);
    type = named;
    text = main;
    return true;
}

void writeModuleScript(data::Record& module, const std::string& type, const std::string& text) {
    std::string named;
    const data::Record& existing = module.const_at("extend").const_at("script");
    const bool hasScript = existing.isValid() && existing.getValueByName("type", named);
    if (!hasScript && text.empty()) return;
    // A type already stored wins over the argument: with "lua" stored, passing another type still
    // writes under "lua".
    if (!hasScript) named = type.empty() ? kDefaultScriptType : type;
    data::Record& script = module.get("extend").get("script");
    if (!hasScript) script.setValueByName("type", named);
    const data::Record& child = script.const_at(named);
    // An empty text is written only over an existing child, so a script can be cleared without an
    // empty child being made.
    if (!child.isValid() && text.empty()) return;
    script.get(named).setValueByName("main", text);
}

}  // namespace kiv::script
