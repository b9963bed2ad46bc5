#pragma once
// The options dialog's page tree: one record per part of a registered navigator path (parts
// separated by "." or "/"), every node carrying "_title" and "_icon", a page node also
// "optionPage", the page module's URL.

#include <optional>
#include <string>

#include "kiv/data/record.h"

namespace kiv::projecttool {

// Adds the path's nodes (those missing) and sets the page's URL on its last node; an empty
// path or an empty part names no node and adds nothing (false).
bool addOptionPageNode(data::Record& tree, const std::wstring& path, const std::wstring& pageUrl);

// The first page node depth first (a node before its children, the tree itself first), as the
// keywords below the tree joined by "."; none without pages.
std::optional<std::string> firstOptionPagePath(const data::Record& tree);

}  // namespace kiv::projecttool
