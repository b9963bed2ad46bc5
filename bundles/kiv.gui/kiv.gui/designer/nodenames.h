#pragma once
// Names and paths of designed nodes: a name's stem drops its trailing digits, a generated name
// is the stem with the first free number from 1, and a path joins the record keywords below
// the UI definition record with ".".

#include <string>

#include "kiv/data/record.h"

namespace kiv::gui::ui {

// The name without its trailing decimal digits; empty for a name of digits only.
std::string nameStem(const std::string& name);
// The length of that stem.
std::size_t nameStemSize(const std::string& name);

// stem1, stem2, ...: the first one `taken` refuses.
template <class Taken>
std::string firstFreeName(const std::string& stem, Taken taken) {
    for (unsigned long long n = 1;; ++n) {
        std::string candidate = stem + std::to_string(n);
        if (!taken(candidate)) return candidate;
    }
}

// The keywords from below `top` down to `record`, joined with "."; empty when the record is
// not below `top`.
std::string recordPath(const data::Record& top, const data::Record& record);

// The record the path names below `top`, or the nil record.
const data::Record& recordAtPath(const data::Record& top, const std::string& path);

}  // namespace kiv::gui::ui
