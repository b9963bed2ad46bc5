#pragma once
// What a debugger component or a debug view lists, as text: the "text" of each entry of the
// record a procedure hands out ("rows" of a view, "output" of the debugger), a line each.

#include <string>

#include "kiv/component/icomponent.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"

namespace kivtest {

inline std::wstring entryTexts(const kiv::data::Record& entries) {
    std::wstring text;
    for (unsigned i = 0; i < entries.count(); ++i) {
        std::wstring line;
        entries.const_at(i).getValueByName("text", line);
        text += line + L"\n";
    }
    return text;
}

inline std::wstring listedTexts(kiv::IComponent* component, const char* procedure) {
    kiv::data::Record entries;
    kiv::callProcedure(component, procedure, entries);
    return entryTexts(entries);
}

}  // namespace kivtest
