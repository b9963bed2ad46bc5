#pragma once
// Walks of the solution tree: node index paths to project paths, fold states across a change
// of the projects' positions, the urls of file nodes, and the tree shown from the manager's
// outline of it with the projects' own trees below.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "kiv/data/record.h"

namespace kiv::designer {

// An index path inside a project: "0.2.1.4" gives the project node "0.2" and, in the project's
// own tree, "0.1.4"; "0.2" gives "0.2" and "0". False for fewer than two parts or for a part
// that is not decimal digits.
bool splitNodePath(const std::string& indexPath, std::string& projectNode,
                   std::string& insideProject);

// Each child keyword of the solution node mapped to its position.
std::map<std::string, int> projectPositions(const data::Record& solutionNode);

// The fold entries of the projects that stayed, moved to their new positions; the entries of
// projects that went, and entries above the project level, are dropped.
std::set<std::string> remapFoldStatus(const std::set<std::string>& folded,
                                      const std::map<std::string, int>& before,
                                      const std::map<std::string, int>& after);

// Appends, depth first, the "resourceurl" of each file node whose "resourcetype" is the type.
void collectResourceUrls(const data::Record& tree, const std::wstring& type,
                         std::vector<std::wstring>& out);

// Calls `show` with the whole solution tree made in `shown` from `outline` (the root, the
// solution node and one node per project, without children): its two top levels are copied,
// and in the place of each project node goes the project's own root, which `rootOf` answers by
// the node's keyword. A root is moved in for the call and back into its own tree after it, so
// nothing below the project nodes is copied; a project node without a root held in a tree is
// shown from a copy of the outline's node. `shown` keeps the top levels (and those copies)
// after the call, so that a view may go on reading the records it was shown in place.
void showWithProjectRoots(const data::Record& outline,
                          const std::function<data::Record*(const std::string&)>& rootOf,
                          data::Record& shown, const std::function<void(data::Record&)>& show);

}  // namespace kiv::designer
