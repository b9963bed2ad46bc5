/*
 * Walks a record tree depth first and prunes it in place.
 */
#include "kiv.designer/views/sessionvalues.h"

#include "kiv/data/record.h"

namespace kiv::designer {

void dropSessionValues(data::Record& node) {
    const bool properties = node.keyword() == "properties";
    // Counts down so that a removal shifts only children already visited; testing before the
    // decrement ends the unsigned loop at 0.
    for (unsigned int i = node.count(); i-- > 0;) {
        data::Record& child = node.at(i);
        if (properties && child.keyword() == "ActionHandle") {
            node.remove(i);
            continue;
        }
        dropSessionValues(child);
    }
}

}  // namespace kiv::designer
