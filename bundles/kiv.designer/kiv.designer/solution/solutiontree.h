#pragma once
// Walks of the solution tree: node index paths to project paths, fold states across a change
// of the projects' positions, and the urls of file nodes.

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

}  // namespace kiv::designer
