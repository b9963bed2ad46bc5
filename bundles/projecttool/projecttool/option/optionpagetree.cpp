#include "projecttool/option/optionpagetree.h"

#include <vector>

#include "kiv/base/codepage.h"

namespace kiv::projecttool {

namespace {

constexpr const char* kTitleKey = "_title";
constexpr const char* kIconKey = "_icon";
constexpr const char* kPageKey = "optionPage";

void labelNode(data::Record& node) {
    std::wstring title;
    ansiToUnicode(node.keyword(), title);
    node.setValueByName(kTitleKey, title);
    node.setValueByName(kIconKey, std::string());
}

std::vector<std::string> pathParts(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '.' || c == '/') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

bool findFirstPage(const data::Record& node, std::vector<std::string>& keywords) {
    std::wstring url;
    if (node.getValueByName(kPageKey, url)) return true;
    for (unsigned i = 0; i < node.count(); ++i) {
        keywords.push_back(node.const_at(i).keyword());
        if (findFirstPage(node.const_at(i), keywords)) return true;
        keywords.pop_back();
    }
    return false;
}

}  // namespace

bool addOptionPageNode(data::Record& tree, const std::wstring& path, const std::wstring& pageUrl) {
    std::string narrow;
    unicodeToAnsi(path, narrow);
    const std::vector<std::string> parts = pathParts(narrow);
    for (const std::string& part : parts) {
        if (part.empty()) return false;
    }
    // A node's label follows from its keyword: only new nodes (and the tree once) need one.
    std::string rootTitle;
    if (!tree.getValueByName(kIconKey, rootTitle)) labelNode(tree);
    data::Record* node = &tree;
    for (const std::string& part : parts) {
        if (node->const_at(part).isValid()) {
            node = &node->at(part);
        } else {
            node = &node->push(part);
            labelNode(*node);
        }
    }
    node->setValueByName(kPageKey, pageUrl);
    return true;
}

std::optional<std::string> firstOptionPagePath(const data::Record& tree) {
    std::vector<std::string> keywords;
    if (!findFirstPage(tree, keywords)) return std::nullopt;
    std::string path;
    for (const std::string& keyword : keywords) {
        if (!path.empty()) path += '.';
        path += keyword;
    }
    return path;
}

}  // namespace kiv::projecttool
