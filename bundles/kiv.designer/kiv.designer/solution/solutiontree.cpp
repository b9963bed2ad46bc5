#include "kiv.designer/solution/solutiontree.h"

#include "kiv.designer/solution/solutionfiles.h"
#include "kiv/base/textutils.h"

namespace kiv::designer {

namespace {

std::string joinParts(const std::vector<std::string>& parts) {
    std::string joined;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) joined += '.';
        joined += parts[i];
    }
    return joined;
}

// Project roots moved into the shown tree, each given back to its place in its own tree.
class LentRoots {
public:
    LentRoots() = default;
    LentRoots(const LentRoots&) = delete;
    LentRoots& operator=(const LentRoots&) = delete;
    ~LentRoots() {
        // Back at its position, the root follows any sibling of its keyword in the owner's
        // keyword index; no project document holds a second child of the root's keyword.
        for (auto loan = loans_.rbegin(); loan != loans_.rend(); ++loan) {
            loan->owner->insertWithoutClone(loan->position, *loan->root);
        }
    }
    // Moves the root below `into`; false (nothing moved) for a root that no tree holds.
    bool lend(data::Record& root, data::Record& into) {
        data::Record& owner = root.parent();
        if (!owner.isValid()) return false;
        // Recorded before the move, so a root once moved is always given back (the owner
        // refuses a root it still holds).
        loans_.push_back({&root, &owner, owner.pos(root)});
        if (into.pushWithoutClone(root).isValid()) return true;
        loans_.pop_back();
        return false;
    }

private:
    struct Loan {
        data::Record* root;
        data::Record* owner;
        int position;
    };
    std::vector<Loan> loans_;
};

}  // namespace

bool splitNodePath(const std::string& indexPath, std::string& projectNode,
                   std::string& insideProject) {
    std::vector<std::string> parts;
    splitString(indexPath, '.', parts);
    if (parts.size() < 2) return false;
    for (const std::string& part : parts) {
        if (part.find_first_not_of("0123456789") != std::string::npos) return false;
    }
    projectNode = parts[0] + "." + parts[1];
    insideProject = "0";
    for (std::size_t i = 2; i < parts.size(); ++i) insideProject += "." + parts[i];
    return true;
}

std::map<std::string, int> projectPositions(const data::Record& solutionNode) {
    std::map<std::string, int> positions;
    if (!solutionNode.isValid()) return positions;
    for (unsigned int i = 0; i < solutionNode.count(); ++i) {
        positions[solutionNode.const_at(i).keyword()] = static_cast<int>(i);
    }
    return positions;
}

std::set<std::string> remapFoldStatus(const std::set<std::string>& folded,
                                      const std::map<std::string, int>& before,
                                      const std::map<std::string, int>& after) {
    std::map<std::string, std::string> moved;
    for (const auto& [id, position] : before) {
        auto found = after.find(id);
        if (found != after.end()) moved[std::to_string(position)] = std::to_string(found->second);
    }
    std::set<std::string> remapped;
    for (const std::string& entry : folded) {
        std::vector<std::string> parts;
        splitString(entry, '.', parts);
        if (parts.size() < 2) continue;
        auto found = moved.find(parts[1]);
        if (found == moved.end()) continue;
        parts[1] = found->second;
        remapped.insert(joinParts(parts));
    }
    return remapped;
}

void collectResourceUrls(const data::Record& tree, const std::wstring& type,
                         std::vector<std::wstring>& out) {
    int nodeType = -1;
    std::wstring url;
    std::wstring resourceType;
    if (tree.getValueByName("nodetype", nodeType) && tree.getValueByName("resourceurl", url) &&
        tree.getValueByName("resourcetype", resourceType) && resourceType == type &&
        nodeType == FileNode) {
        out.push_back(url);
    }
    for (unsigned int i = 0; i < tree.count(); ++i)
        collectResourceUrls(tree.const_at(i), type, out);
}

void showWithProjectRoots(const data::Record& outline,
                          const std::function<data::Record*(const std::string&)>& rootOf,
                          data::Record& shown, const std::function<void(data::Record&)>& show) {
    shown.copyFromWithoutChild(outline);
    LentRoots lent;
    for (unsigned int i = 0; i < outline.count(); ++i) {
        const data::Record& solution = outline.const_at(i);
        data::Record& into = shown.push(solution.keyword());
        into.copyFromWithoutChild(solution);
        for (unsigned int j = 0; j < solution.count(); ++j) {
            const data::Record& project = solution.const_at(j);
            data::Record* root = rootOf(project.keyword());
            // A root no tree holds is shown from a copy of it; only a project without a root
            // is shown from the outline's node.
            if (root == nullptr) {
                into.push(project);
            } else if (!lent.lend(*root, into)) {
                into.push(*root);
            }
        }
    }
    show(shown);
}

}  // namespace kiv::designer
