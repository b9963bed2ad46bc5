#pragma once
// The identifier rule of the time-series statements: one or more ASCII letters, digits and
// underscores, not beginning with a digit. Only such names are ever placed into a statement.

#include <string>

namespace kiv::tdengine {

inline bool isPlainIdentifier(const std::string& name) {
    if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
    for (char c : name) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !(c >= '0' && c <= '9') && c != '_') return false;
    }
    return true;
}

}  // namespace kiv::tdengine
