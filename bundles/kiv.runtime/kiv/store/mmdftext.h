#pragma once
// Texts shared by the meta model's sources: the location prefix of their log lines and the
// user-interface category.

#include <string>

namespace kiv {

// "[bundles/kiv.runtime/mmdf , <line>] ", the prefix of the meta model's log lines.
std::wstring mmdfLocation(int line);

// The category "ui" in any case, which marks fields that exist for the user interface only.
bool isUiCategory(const std::wstring& category);

}  // namespace kiv
