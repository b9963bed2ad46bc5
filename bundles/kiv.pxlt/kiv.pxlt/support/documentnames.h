#pragma once
// Names of the component designer's document commands: a new file's label and checked name,
// and the copy a "save as" proposes.

#include <string>

namespace kiv::pxlt {

// The name up to, not including, its last "."; the whole name when it has none.
std::wstring labelOfFileName(const std::wstring& name);
// A name that stays inside its folder: not empty, no "/", "\", "\"" and no "..".
bool isPlainFileName(const std::wstring& name);
// The folder joined with the name, with one "/" between them.
std::wstring joinFolder(const std::wstring& folder, const std::wstring& name);
// The proposal for saving `name` of `folder` as a copy: the name up to its first ".pxl"
// followed by "_副本.pxl"; empty when the name is 3 characters or shorter, has no ".pxl" or
// starts with it.
std::wstring copyProposal(const std::wstring& folder, const std::wstring& name);

}  // namespace kiv::pxlt
