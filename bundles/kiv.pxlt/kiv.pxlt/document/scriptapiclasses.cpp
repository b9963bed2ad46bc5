/*
 * Turns the script configuration record into class descriptions in a single pass over sections,
 * members and parameters. Properties and parameters go through one helper, so both read their type
 * and array flag the same way.
 */
#include "kiv.pxlt/document/scriptapiclasses.h"

#include "kiv.pxlt/document/pxlfileimpl.h"
#include "kiv/data/record.h"

#include <utility>

namespace kiv::pxlt {

namespace {

ScriptApiClass::Value scriptApiValue(const data::Record& entry, bool output) {
    ScriptApiClass::Value value;
    value.name = entry.keyword();
    std::string type;
    entry.getValueByName("datatype", type);
    value.type = PXLFileImpl::valueTypeCode(type);
    entry.getValueByName("array", value.array);
    value.output = output;
    return value;
}

}  // namespace

std::map<std::string, ScriptApiClass> readScriptApiClasses(const data::Record& config) {
    std::map<std::string, ScriptApiClass> classes;
    for (unsigned int i = 0; i < config.count(); ++i) {
        const data::Record& section = config.const_at(i);
        ScriptApiClass api;
        api.name = section.keyword();
        for (unsigned int m = 0; m < section.count(); ++m) {
            const data::Record& member = section.const_at(m);
            bool method = false;
            // A member whose "method" entry can't be read is left out altogether, neither property
            // nor method.
            if (!member.getValueByName("method", method)) continue;
            if (!method) {
                api.properties.push_back(scriptApiValue(member, false));
                continue;
            }
            ScriptApiClass::Method entry;
            entry.name = member.keyword();
            // With two entries under "in" and one under "out", the list ends up as in, in, out,
            // and only the third has output set.
            for (const auto& [group, output] :
                 {std::pair<const char*, bool>{"in", false}, {"out", true}}) {
                const data::Record& parameters = member.const_at(group);
                for (unsigned int p = 0; p < parameters.count(); ++p) {
                    entry.parameters.push_back(scriptApiValue(parameters.const_at(p), output));
                }
            }
            api.methods.push_back(std::move(entry));
        }
        // std::move is only a cast here. The move happens inside the assignment, after the key has
        // been looked up, so api.name is still intact when it is used.
        classes[api.name] = std::move(api);
    }
    return classes;
}

}  // namespace kiv::pxlt
