/*
 * Turns a folder and function definition into the explorer's tree and finds nodes in it again. A
 * build reports the old top nodes as removed, clears the tree, then lets buildNode and
 * buildChildren call each other down the definition, reporting each new node by its dotted path.
 * Lookups split the same paths, so keywords must stay unique among siblings.
 */
#include "projecttool/function/functioncatalogue.h"

#include "projecttool/support/nodekeyword.h"

namespace kiv::projecttool {

namespace {

constexpr const char* kFolder = "folder";
constexpr const char* kFunction = "function";

std::wstring nameOf(const data::Record& definition) {
    std::wstring name;
    definition.getValueByName("name", name);
    return name;
}

std::string childPath(const std::string& parent, const std::string& keyword) {
    return parent.empty() ? keyword : parent + "." + keyword;
}

// The keyword of a new child named `name`: its escape, numbered when a sibling has it.
std::string uniqueKeyword(const data::Record& parent, const std::wstring& name) {
    const std::string keyword = nodeKeyword(name);
    // With occurrences 1 and 2 taken, the loop stops at 3.
    int occurrence = 1;
    while (parent.const_at(siblingKeyword(keyword, occurrence)).isValid()) ++occurrence;
    return siblingKeyword(keyword, occurrence);
}

void call(const std::function<void(const std::string&)>& function, const std::string& path) {
    if (function) function(path);
}

}  // namespace

void FunctionCatalogue::build(const data::Record& definition, const CatalogueCalls& calls) {
    // Must run before the clear, which drops the keywords read here. Nodes below the top level are
    // not reported.
    for (unsigned i = 0; i < tree_.count(); ++i)
        call(calls.removeNode, tree_.const_at(i).keyword());
    tree_.clear();
    buildNode(definition, tree_, std::string(), calls);
}

void FunctionCatalogue::buildNode(const data::Record& definition, data::Record& node,
                                  const std::string& path, const CatalogueCalls& calls) {
    if (definition.keyword() == kFolder) {
        std::string icon;
        definition.getValueByName("icon", icon);
        node.setValueByName("name", nameOf(definition));
        node.setValueByName("icon", icon);
        // The root has an empty path and is not reported.
        if (!path.empty()) {
            call(calls.addNode, path);
            call(calls.expandToNode, path);
        }
        // Two passes put folders before functions, whatever order the definition has.
        buildChildren(definition, kFolder, node, path, calls);
        buildChildren(definition, kFunction, node, path, calls);
    } else if (definition.keyword() == kFunction) {
        // Kept across the copy, so the node does not end up with the definition's keyword
        // "function".
        const std::string keyword = node.keyword();
        node.copyFrom(definition, false);
        node.setKeyword(keyword);
        if (!path.empty()) call(calls.addNode, path);
    }
}

void FunctionCatalogue::buildChildren(const data::Record& definition, const char* kind,
                                      data::Record& node, const std::string& path,
                                      const CatalogueCalls& calls) {
    for (unsigned i = 0; i < definition.count(); ++i) {
        const data::Record& child = definition.const_at(i);
        if (child.keyword() != kind) continue;
        data::Record& made = node.push(uniqueKeyword(node, nameOf(child)));
        buildNode(child, made, childPath(path, made.keyword()), calls);
    }
}

const data::Record& FunctionCatalogue::node(const std::string& path) const {
    if (path.empty()) return tree_;
    const data::Record* node = &tree_;
    std::string::size_type start = 0;
    while (node->isValid()) {
        const std::string::size_type dot = path.find('.', start);
        // For "a.b" this takes "a", then "b"; without a further dot the length runs past the end
        // and substr cuts it there.
        node = &node->const_at(path.substr(start, dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return *node;
}

int FunctionCatalogue::childCount(const std::string& path) const {
    const data::Record& found = node(path);
    return found.isValid() ? static_cast<int>(found.count()) : 0;
}

}  // namespace kiv::projecttool
