#pragma once
// Wide texts ordered by their UTF-16 code units, as the workbench's tables keep document types
// and URLs.

#include <string>

namespace kiv::workbench {

struct Utf16Less {
    bool operator()(const std::wstring& a, const std::wstring& b) const;
};

}  // namespace kiv::workbench
