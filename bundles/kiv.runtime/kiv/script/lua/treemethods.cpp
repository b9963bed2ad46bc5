/*
 * Gives scripts the methods of a tree node, the btree.new function and the tree's text form.
 * fillTreeMethods maps script names to C functions, and a static object registers it for the tree
 * type at load time. A method finds its node through treeSelf, reads its arguments from the index
 * treeSelf hands back, calls the BTree and pushes the answer. An empty handle leads to a neutral
 * answer such as nil, false, 0 or an empty string. Nodes go back to the script through pushNode.
 */
#include "kiv/script/lua/treemethods.h"

#include <cmath>
#include <memory>
#include <string>

#include "kiv/base/codepage.h"
#include "kiv/data/variant.h"
#include "kiv/script/lua/storeboxes.h"
#include "kiv/script/lua/storevalues.h"
#include "kiv/store/bfield.h"
#include "kiv/store/btable.h"
#include "kiv/store/btablemetadefine.h"
#include "kiv/store/btree.h"
#include "kiv/store/btreeview.h"

namespace kiv::lua {

namespace {

// The node of the method's own value (null for an empty handle); `first` is the stack index
// of the method's first argument.
BTree* treeSelf(lua_State* L, int& first) {
    // The slot points to a box and the box to a node, so both pointers and the node's own isValid
    // are tested. Callers must read arguments from `first` on, since boundOrPlain decides where
    // they begin.
    auto** slot = static_cast<TreeBox**>(boundOrPlain(L, kTreeType, first));
    TreeBox* box = *slot;
    return box != nullptr && box->tree != nullptr && box->tree->isValid() ? box->tree : nullptr;
}

// Ids and names are strings only (a number is refused).
bool treeStringArgument(lua_State* L, int index, std::string& out) {
    return lua_type(L, index) == LUA_TSTRING && textArgument(L, index, out);
}

// The type test comes first, so the number 12 is refused and not read as "12"; sortByField skips
// this helper because it accepts numbers.
bool wideStringArgument(lua_State* L, int index, std::wstring& out) {
    return lua_type(L, index) == LUA_TSTRING && wideArgument(L, index, out);
}

// Pushes a handle on the node, or nil for the nil handle or an empty one.
int pushNode(lua_State* L, const BTree& node) {
    if (node.isNil() || node.isEmpty()) {
        lua_pushnil(L);
    } else {
        pushTree(L, node);
    }
    return 1;
}

// An empty handle gives an empty string, not nil, so a script can join the answer to other text at
// once.
int id(lua_State* L) {
    int first = 0;
    const BTree* tree = treeSelf(L, first);
    pushNarrow(L, tree != nullptr ? tree->id() : std::string());
    return 1;
}

int fullId(lua_State* L) {
    int first = 0;
    const BTree* tree = treeSelf(L, first);
    pushNarrow(L, tree != nullptr ? tree->fullId() : std::string());
    return 1;
}

int metaId(lua_State* L) {
    int first = 0;
    const BTree* tree = treeSelf(L, first);
    pushWide(L, tree != nullptr ? tree->metaDefine().id() : std::wstring());
    return 1;
}

int treeIsValid(lua_State* L) {
    int first = 0;
    lua_pushboolean(L, treeSelf(L, first) != nullptr);
    return 1;
}

// The exact opposite of isValid: it tells whether the handle has a usable node, not whether the
// node has children.
int isEmpty(lua_State* L) {
    int first = 0;
    lua_pushboolean(L, treeSelf(L, first) == nullptr);
    return 1;
}

int childCount(lua_State* L) {
    int first = 0;
    const BTree* tree = treeSelf(L, first);
    lua_pushinteger(L, tree != nullptr ? tree->count() : 0);
    return 1;
}

// -1 marks an empty handle, since 0 is a real position.
int childIndex(lua_State* L) {
    int first = 0;
    const BTree* tree = treeSelf(L, first);
    lua_pushinteger(L, tree != nullptr ? tree->index() : -1);
    return 1;
}

int parentOf(lua_State* L) {
    int first = 0;
    const BTree* tree = treeSelf(L, first);
    if (tree == nullptr) {
        lua_pushnil(L);
        return 1;
    }
    return pushNode(L, tree->parent());
}

int childAt(lua_State* L) {
    int first = 0;
    BTree* tree = treeSelf(L, first);
    lua_Integer position = 0;
    // Positions count from 0, unlike Lua's own sequences: with three children, 0 to 2 reach a
    // node, while -1 and 3 give nil. The range test must come before the cast to unsigned, which
    // would turn -1 into a huge position.
    if (tree == nullptr || !numberArgument(L, first, position) || position < 0 ||
        position >= static_cast<lua_Integer>(tree->count())) {
        lua_pushnil(L);
        return 1;
    }
    return pushNode(L, tree->at(static_cast<unsigned>(position)));
}

int findNode(lua_State* L) {
    int first = 0;
    BTree* tree = treeSelf(L, first);
    std::string nodeId;
    if (tree == nullptr || !treeStringArgument(L, first, nodeId)) {
        lua_pushnil(L);
        return 1;
    }
    return pushNode(L, tree->find(nodeId));
}

int tableOf(lua_State* L) {
    int first = 0;
    const BTree* tree = treeSelf(L, first);
    if (tree == nullptr || !tree->table().hasData()) {
        lua_pushnil(L);
        return 1;
    }
    pushTable(L, tree->table());
    return 1;
}

// The index of the last child after an add, or false.
int pushAdded(lua_State* L, const BTree* tree, const BTree& added) {
    if (added.isNil() || tree == nullptr) {
        lua_pushboolean(L, false);
    } else {
        // The count is read after the add and the new child is taken to be the last: two children
        // before make three now, so the answer is 2. Index 0 counts as true in Lua, so a script
        // can tell it from false.
        lua_pushinteger(L, static_cast<lua_Integer>(tree->count()) - 1);
    }
    return 1;
}

int addNodeByTable(lua_State* L) {
    int first = 0;
    BTree* tree = treeSelf(L, first);
    const BTable* source = checkTable(L, first);
    lua_pushboolean(L, tree != nullptr && source != nullptr && tree->addNodeByTable(*source));
    return 1;
}

int addNodeByTableAttribute(lua_State* L) {
    int first = 0;
    BTree* tree = treeSelf(L, first);
    const BTable* source = checkTable(L, first);
    if (tree == nullptr || source == nullptr) return pushAdded(L, nullptr, BTree::nil());
    return pushAdded(L, tree, tree->addNodeByTableAttribute(*source));
}

int addNodeByTableObject(lua_State* L) {
    int first = 0;
    BTree* tree = treeSelf(L, first);
    const BTable* source = checkTable(L, first);
    std::string objectId;
    // The object id follows the table, at first + 1; an empty id is refused here and never reaches
    // the tree.
    if (tree == nullptr || source == nullptr || !treeStringArgument(L, first + 1, objectId) ||
        objectId.empty()) {
        return pushAdded(L, nullptr, BTree::nil());
    }
    return pushAdded(L, tree, tree->addNodeByTableObject(*source, objectId));
}

int addFreeNode(lua_State* L) {
    int first = 0;
    BTree* tree = treeSelf(L, first);
    std::wstring metaId;
    // The add itself happens in this condition, after the handle and argument tests, so count()
    // below already includes the new child. Failure gives -1 here, not the false of pushAdded.
    if (tree == nullptr || !wideStringArgument(L, first, metaId) ||
        tree->addFreeNode(metaId).isNil()) {
        lua_pushinteger(L, -1);
    } else {
        lua_pushinteger(L, static_cast<lua_Integer>(tree->count()) - 1);
    }
    return 1;
}

int removeChild(lua_State* L) {
    int first = 0;
    BTree* tree = treeSelf(L, first);
    lua_Integer position = 0;
    // The upper bound guards the cast: without it 4294967296 would wrap to 0 and name the first
    // child. A smaller position past the last child is left to BTree::remove.
    lua_pushboolean(L, tree != nullptr && numberArgument(L, first, position) && position >= 0 &&
                           position <= 0xFFFFFFFFll &&
                           tree->remove(static_cast<unsigned>(position)));
    return 1;
}

int treeClearChildren(lua_State* L) {
    int first = 0;
    if (BTree* tree = treeSelf(L, first)) tree->clearChildren();
    return 0;
}

// The BTree member is a template argument, so one body yields a separate plain C function for swap
// and for swapData, as Lua needs.
template <bool (BTree::*Exchange)(BTree&)>
int exchange(lua_State* L) {
    int first = 0;
    BTree* tree = treeSelf(L, first);
    BTree* other = checkTree(L, first);
    lua_pushboolean(L, tree != nullptr && other != nullptr && (tree->*Exchange)(*other));
    return 1;
}

int setAttrMetaDefine(lua_State* L) {
    int first = 0;
    BTree* tree = treeSelf(L, first);
    std::wstring metaId;
    lua_pushboolean(L, tree != nullptr && wideStringArgument(L, first, metaId) &&
                           tree->setAttrMetaDefine(metaId));
    return 1;
}

int treeGetValue(lua_State* L) {
    int first = 0;
    const BTree* tree = treeSelf(L, first);
    std::wstring name;
    BField field;
    const bool found =
        tree != nullptr && wideStringArgument(L, first, name) && tree->getValue(name, field);
    return pushGetValueAnswers(L, found, field);
}

// A failed lookup, a name that is not a string and an empty handle all give "", so a script that
// must tell them from an empty value needs getValue.
int treeGetValueString(lua_State* L) {
    int first = 0;
    const BTree* tree = treeSelf(L, first);
    std::wstring name;
    BField field;
    if (tree == nullptr || !wideStringArgument(L, first, name) || !tree->getValue(name, field)) {
        lua_pushliteral(L, "");
        return 1;
    }
    pushWide(L, field.getValueString());
    return 1;
}

// Writes the script value at `index` into the field; nil clears it. Userdata of a kind
// without a field value raises the argument error naming "kiv.record".
bool writeValue(lua_State* L, BTree& tree, const std::wstring& name, int index) {
    if (lua_isnil(L, index)) return tree.setValue(name, data::Variant::nil());
    // The generic lambda receives each kind of value in its own C++ type, so overload resolution
    // picks the matching setValue.
    return storeScriptValue(L, index, true,
                            [&](const auto& value) { return tree.setValue(name, value); });
}

int treeSetValue(lua_State* L) {
    int first = 0;
    BTree* tree = treeSelf(L, first);
    std::wstring name;
    // A missing value and an explicit nil differ: setValue("a") answers false and changes nothing,
    // while setValue("a", nil) goes on to clear the field.
    if (tree == nullptr || !wideStringArgument(L, first, name) || lua_isnone(L, first + 1)) {
        lua_pushboolean(L, false);
        return 1;
    }
    lua_pushboolean(L, writeValue(L, *tree, name, first + 1));
    return 1;
}

// An empty handle counts as expanded, so true does not prove that there is a node.
int isExpand(lua_State* L) {
    int first = 0;
    const BTree* tree = treeSelf(L, first);
    lua_pushboolean(L, tree == nullptr || tree->isExpand());
    return 1;
}

// The optional level (a number or a numeric text, truncated toward zero).
bool levelArgument(lua_State* L, int index, int& level) {
    const int kind = lua_type(L, index);
    if (kind != LUA_TNUMBER && kind != LUA_TSTRING) return false;
    int isNumber = 0;
    const lua_Number value = lua_tonumberx(L, index, &isNumber);
    if (!isNumber) return false;
    const lua_Number truncated = std::trunc(value);
    // Large values are clamped before the cast, because converting a double outside the range of
    // int is undefined: 5e9 gives 1000000000, and 2.9 gives 2.
    level = truncated > 1e9    ? 1000000000
            : truncated < -1e9 ? -1000000000
                               : static_cast<int>(truncated);
    return true;
}

// expand and unexpand are overloaded; the two parameter types pick the form without and with a
// level, which is why fillTreeMethods can pass the same name twice.
template <bool (BTree::*Whole)(), bool (BTree::*Levels)(int)>
int fold(lua_State* L) {
    int first = 0;
    BTree* tree = treeSelf(L, first);
    int level = 0;
    if (tree == nullptr) {
        lua_pushboolean(L, false);
    } else if (levelArgument(L, first + 1, level)) {
        lua_pushboolean(L, (tree->*Levels)(level));
    } else {
        lua_pushboolean(L, (tree->*Whole)());
    }
    return 1;
}

// Only an explicit false switches a flag off: a missing argument, nil and even 0 count as true.
bool treeFlagArgument(lua_State* L, int index) {
    return lua_type(L, index) == LUA_TBOOLEAN ? lua_toboolean(L, index) != 0 : true;
}

int sortByField(lua_State* L) {
    int first = 0;
    BTree* tree = treeSelf(L, first);
    std::wstring name;  // a number gives its text
    if (tree == nullptr || !wideArgument(L, first, name)) {
        lua_pushboolean(L, false);
        return 1;
    }
    lua_pushboolean(
        L, tree->sortByField(name, treeFlagArgument(L, first + 1), treeFlagArgument(L, first + 2)));
    return 1;
}

}  // namespace

int newTree(lua_State* L) {
    auto view = std::make_unique<BTreeView>(nullptr);
    std::string rootId;
    if (textArgument(L, 1, rootId)) view->root().setId(rootId);
    pushTree(L, view->root());
    // pushTree leaves the new handle on top of the stack, hence -1. Without this hand-over the
    // unique_ptr would destroy the view on return, while the handle still refers to its root.
    auto** slot = static_cast<TreeBox**>(lua_touserdata(L, -1));
    (*slot)->view = view.release();
    return 1;
}

// Checks argument 1 directly and, unlike treeSelf, does not ask isValid. An empty handle gives
// "btree[ - ]".
int treeToString(lua_State* L) {
    auto** slot = static_cast<TreeBox**>(luaL_checkudata(L, 1, kTreeType));
    const BTree* tree = *slot != nullptr ? (*slot)->tree : nullptr;
    std::string metaId;
    if (tree != nullptr) unicodeToAnsi(tree->metaDefine().id(), metaId);
    const std::string text =
        "btree[" + (tree != nullptr ? tree->id() : std::string()) + " - " + metaId + "]";
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

// Assigning replaces whatever the table held. The keys are the names scripts call, so changing one
// breaks scripts, while renaming a C function does not.
void fillTreeMethods(MethodTable& table) {
    table = {{"id", id},
             {"fullId", fullId},
             {"metaId", metaId},
             {"isValid", treeIsValid},
             {"isEmpty", isEmpty},
             {"count", childCount},
             {"index", childIndex},
             {"parent", parentOf},
             {"at", childAt},
             {"find", findNode},
             {"table", tableOf},
             {"addNodeByTable", addNodeByTable},
             {"addNodeByTableAttribute", addNodeByTableAttribute},
             {"addNodeByTableObject", addNodeByTableObject},
             {"addFreeNode", addFreeNode},
             {"remove", removeChild},
             {"clearChildren", treeClearChildren},
             {"swap", exchange<&BTree::swap>},
             {"swapData", exchange<&BTree::swapData>},
             {"setAttrMetaDefine", setAttrMetaDefine},
             {"getValue", treeGetValue},
             {"getValueString", treeGetValueString},
             {"setValue", treeSetValue},
             {"isExpand", isExpand},
             {"expand", fold<&BTree::expand, &BTree::expand>},
             {"unexpand", fold<&BTree::unexpand, &BTree::unexpand>},
             {"sortByField", sortByField}};
}

namespace {

// The tree type's methods live with the type.
struct TreeRegistration {
    // Runs during static initialisation, in no fixed order with other files; that works because
    // the registry behind setMethodFill is created on first use.
    TreeRegistration() { setMethodFill(kTreeType, fillTreeMethods); }
} treeRegistration;

}  // namespace

}  // namespace kiv::lua
