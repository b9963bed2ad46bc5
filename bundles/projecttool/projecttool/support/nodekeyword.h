#pragma once
// Record keywords for names shown in the project tool's trees: the name's UTF-8 form with the
// characters that record paths read ('%', '.', '@', '[', ']', '/', '\') written as "%XX", so
// that two names never share a keyword and every keyword is one path step. A repeated sibling
// name takes "%#2", "%#3", ..., which the escape never writes.

#include <string>
#include <string_view>

namespace kiv::projecttool {

std::string nodeKeyword(const std::wstring& name);
// The same of a name already in well-formed UTF-8.
std::string nodeKeywordOfUtf8(std::string_view utf8);

// A wizard's key: the keywords of its category and its name joined by one "." (the selection
// tree's node id, the key the project managers find a project type by).
std::string wizardKey(const std::wstring& category, const std::wstring& name);

// The keyword of the `occurrence`-th sibling (1 first) named `keyword`.
std::string siblingKeyword(const std::string& keyword, int occurrence);

}  // namespace kiv::projecttool
