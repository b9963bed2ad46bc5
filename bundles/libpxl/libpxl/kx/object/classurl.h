#pragma once
// Resolution of class and drawing names read from definitions and drawing files.

#include <string>

namespace kx {

// Resolves a class or block name to a file path. Only alias URLs (":alias/rest") of registered
// aliases are accepted, and the path must stay inside the alias folder; false otherwise.
bool resolveClassUrl(const std::string& name, std::wstring& path);

}  // namespace kx
