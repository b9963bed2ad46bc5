#pragma once
// File-name patterns of path completion filters.

#include <string>

#include "kivcommon/api.h"

namespace kiv {

// Glob test of a whole name: '?' stands for one character, '*' for any run of characters
// (also none); every other character must match exactly (case-sensitive).
KIV_API bool matchWildcard(const std::wstring& name, const std::wstring& pattern);

}  // namespace kiv
