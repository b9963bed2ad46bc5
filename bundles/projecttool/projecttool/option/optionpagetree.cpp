#include "projecttool/option/optionpagetree.h"

#include <vector>

#include "kiv/base/codepage.h"

namespace kiv::projecttool {

namespace {

const std::string kTitleKey = "_title";
const std::string kIconKey = "_icon";
const std::string kPageKey = "optionPage";
// A node's values: the title and the icon, a page's URL too.
constexpr unsigned kNodeValues = 3;

// Names in the order the record keeps them, each one added at the end.
void labelNode(data::Record& node) {
    std::wstring title;
    ansiToUnicode(node.keyword(), title);
    node.reserveProperties(kNodeValues);
    node.setValueByName(kIconKey, std::string());
    node.setValueByName(kTitleKey, title);
}

bool isSeparator(char c) {
    return c == '.' || c == '/';
}

// Whether every part between the separators holds something.
bool partsNamed(const std::string& path) {
    bool partEmpty = true;
    for (char c : path) {
        const bool separator = isSeparator(c);
        if (separator && partEmpty) return false;
        partEmpty = separator;
    }
    return !partEmpty;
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
    if (!partsNamed(narrow)) return false;
    // A node's label follows from its keyword: only new nodes (and the tree once) need one.
    std::string rootIcon;
    if (!tree.getValueByName(kIconKey, rootIcon)) labelNode(tree);
    data::Record* node = &tree;
    std::string part;
    std::size_t begin = 0;
    while (begin <= narrow.size()) {
        std::size_t end = begin;
        while (end < narrow.size() && !isSeparator(narrow[end])) ++end;
        part.assign(narrow, begin, end - begin);
        begin = end + 1;
        data::Record& child = node->at(part);
        if (child.isValid()) {
            node = &child;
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
