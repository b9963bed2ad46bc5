/*
 * Joins a class definition's signals with script functions by signal type, giving one row per
 * distinct signal in the definition's order.
 */
#include "kiv.designer/views/signalrows.h"

#include <set>

#include "kiv.designer/views/editordesign.h"
#include "kiv/data/record.h"

namespace kiv::designer {

std::vector<SignalRow> signalRows(const data::Record& definition, const data::Record& functions) {
    std::vector<SignalRow> rows;
    std::set<std::string> seen;
    const data::Record& signals = definition.const_at(std::string("signals"));
    for (unsigned i = 0; signals.isValid() && i < signals.count(); ++i) {
        SignalRow row;
        const data::Record& entry = signals.const_at(i);
        // Tested left to right: an entry without a type or key is skipped before its signal counts
        // as seen, so a later complete entry still gets its row.
        if (!entry.getValueByName("signaltype", row.signal) ||
            !entry.getValueByName("key", row.key) || !seen.insert(row.signal).second)
            continue;
        // The first function of the type wins; without one, row.function stays empty.
        for (unsigned j = 0; functions.isValid() && j < functions.count(); ++j) {
            std::string type;
            if (functions.const_at(j).getValueByName("type", type) && type == row.signal) {
                row.function = functions.const_at(j).keyword();
                break;
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string shownSignalName(const std::string& signal) {
    return objectNameOfPath(signal);
}

}  // namespace kiv::designer
