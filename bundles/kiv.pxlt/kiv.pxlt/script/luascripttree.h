#pragma once
// LuaScriptTree: one node of a document's script section tree: its name, its lines and its
// children by name. A node owns its children; destroying it frees the subtree depth first,
// each node once, children in name order.

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kiv::pxlt {

class LuaScriptTree {
public:
    explicit LuaScriptTree(std::wstring name = std::wstring()) : name_(std::move(name)) {}
    LuaScriptTree(const LuaScriptTree&) = delete;
    LuaScriptTree& operator=(const LuaScriptTree&) = delete;
    ~LuaScriptTree() {
        for (auto& child : children_) child.second.reset();
    }

    const std::wstring& name() const { return name_; }
    std::vector<std::wstring>& lines() { return lines_; }
    // The child of that name, made when missing.
    LuaScriptTree& child(const std::wstring& name) {
        std::unique_ptr<LuaScriptTree>& slot = children_[name];
        if (!slot) slot = std::make_unique<LuaScriptTree>(name);
        return *slot;
    }
    const std::map<std::wstring, std::unique_ptr<LuaScriptTree>>& children() const {
        return children_;
    }

private:
    std::wstring name_;
    std::vector<std::wstring> lines_;
    std::map<std::wstring, std::unique_ptr<LuaScriptTree>> children_;
};

}  // namespace kiv::pxlt
