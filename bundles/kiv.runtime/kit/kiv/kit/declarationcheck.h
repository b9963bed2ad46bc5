#pragma once
// The generator's checks of a sealed declaration: ids well formed and in the bundle, names
// unique per class, every key readable with the runtime's key grammar and naming the kinds of
// the parameters its function reads, every referenced interface, feature and event declared
// here or known.

#include <string>
#include <vector>

#include "kiv/kit/declaration.h"

namespace kiv::kit {

struct Problem {
    std::string where;  // the class, interface, feature or section
    std::string entry;  // the procedure, property, slot, ... (may be empty)
    std::string message;

    // "<bundle>: <where>: <entry>: <message>".
    std::string text(const std::string& bundle) const;
};

std::vector<Problem> checkDeclaration(const BundleDeclaration& declaration);

}  // namespace kiv::kit
