#pragma once
// File-name patterns of path completion filters.

#include <string>

namespace kiv {

// Glob test of a whole name: '?' stands for one character, '*' for any run of characters
// (also none); every other character must match exactly (case-sensitive).
bool matchWildcard(const std::wstring& name, const std::wstring& pattern);

}  // namespace kiv
