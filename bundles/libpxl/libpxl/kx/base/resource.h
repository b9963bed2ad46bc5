#pragma once
// Resource URLs (":alias/rest") and the alias table that maps them to folders.

#include <string>

#include "kivcommon/api.h"

namespace kx {

// Adds the alias (name without ':') or replaces its folder; always true.
KIV_API bool appendResourceAlias(const std::wstring& alias, const std::wstring& folder);
// Resolves a URL or path to a file path; out is unchanged on false. The part after an alias
// must stay inside the alias folder.
KIV_API bool getResourceUrl(const std::wstring& url, std::wstring& out);
// Maps a file path below an alias folder back to a URL; out is unchanged on false.
KIV_API bool getPathAlias(const std::wstring& path, std::wstring& out);

}  // namespace kx
