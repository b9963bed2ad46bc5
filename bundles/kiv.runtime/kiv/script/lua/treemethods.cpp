#include "kiv/script/lua/treemethods.h"

#include <cmath>
#include <memory>
#include <string>

#include "kiv/base/bytearray.h"
#include "kiv/base/codepage.h"
#include "kiv/base/datetime.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/script/lua/dateboxes.h"
#include "kiv/script/lua/luaboxes.h"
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
BTree* self(lua_State* L, int& first) {
    auto** slot = static_cast<TreeBox**>(boundOrPlain(L, kTreeType, first));
    TreeBox* box = *slot;
    return box != nullptr && box->tree != nullptr && box->tree->isValid() ? box->tree : nullptr;
}

bool isString(lua_State* L, int index) {
    return lua_type(L, index) == LUA_TSTRING;
}

std::string narrow(lua_State* L, int index) {
    size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    return text != nullptr ? std::string(text, length) : std::string();
}

std::wstring wide(lua_State* L, int index) {
    std::wstring out;
    ansiToUnicode(narrow(L, index), out);
    return out;
}

// A number argument as an exact integer; a fraction gives 0. False for a non-number.
bool integerArgument(lua_State* L, int index, lua_Integer& out) {
    if (lua_type(L, index) != LUA_TNUMBER) return false;
    int exact = 0;
    out = lua_tointegerx(L, index, &exact);
    if (!exact) out = 0;
    return true;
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

int id(lua_State* L) {
    int first = 0;
    const BTree* tree = self(L, first);
    pushNarrow(L, tree != nullptr ? tree->id() : std::string());
    return 1;
}

int fullId(lua_State* L) {
    int first = 0;
    const BTree* tree = self(L, first);
    pushNarrow(L, tree != nullptr ? tree->fullId() : std::string());
    return 1;
}

int metaId(lua_State* L) {
    int first = 0;
    const BTree* tree = self(L, first);
    pushWide(L, tree != nullptr ? tree->metaDefine().id() : std::wstring());
    return 1;
}

int isValid(lua_State* L) {
    int first = 0;
    lua_pushboolean(L, self(L, first) != nullptr);
    return 1;
}

int isEmpty(lua_State* L) {
    int first = 0;
    lua_pushboolean(L, self(L, first) == nullptr);
    return 1;
}

int childCount(lua_State* L) {
    int first = 0;
    const BTree* tree = self(L, first);
    lua_pushinteger(L, tree != nullptr ? tree->count() : 0);
    return 1;
}

int childIndex(lua_State* L) {
    int first = 0;
    const BTree* tree = self(L, first);
    lua_pushinteger(L, tree != nullptr ? tree->index() : -1);
    return 1;
}

int parentOf(lua_State* L) {
    int first = 0;
    const BTree* tree = self(L, first);
    if (tree == nullptr) {
        lua_pushnil(L);
        return 1;
    }
    return pushNode(L, tree->parent());
}

int childAt(lua_State* L) {
    int first = 0;
    BTree* tree = self(L, first);
    lua_Integer position = 0;
    if (tree == nullptr || !integerArgument(L, first, position) || position < 0 ||
        position >= static_cast<lua_Integer>(tree->count())) {
        lua_pushnil(L);
        return 1;
    }
    return pushNode(L, tree->at(static_cast<unsigned>(position)));
}

int findNode(lua_State* L) {
    int first = 0;
    BTree* tree = self(L, first);
    if (tree == nullptr || !isString(L, first)) {
        lua_pushnil(L);
        return 1;
    }
    return pushNode(L, tree->find(narrow(L, first)));
}

int tableOf(lua_State* L) {
    int first = 0;
    const BTree* tree = self(L, first);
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
        lua_pushinteger(L, static_cast<lua_Integer>(tree->count()) - 1);
    }
    return 1;
}

int addNodeByTable(lua_State* L) {
    int first = 0;
    BTree* tree = self(L, first);
    const BTable* source = checkTable(L, first);
    lua_pushboolean(L, tree != nullptr && source != nullptr && tree->addNodeByTable(*source));
    return 1;
}

int addNodeByTableAttribute(lua_State* L) {
    int first = 0;
    BTree* tree = self(L, first);
    const BTable* source = checkTable(L, first);
    if (tree == nullptr || source == nullptr) return pushAdded(L, nullptr, BTree::nil());
    return pushAdded(L, tree, tree->addNodeByTableAttribute(*source));
}

int addNodeByTableObject(lua_State* L) {
    int first = 0;
    BTree* tree = self(L, first);
    const BTable* source = checkTable(L, first);
    if (tree == nullptr || source == nullptr || !isString(L, first + 1) ||
        narrow(L, first + 1).empty()) {
        return pushAdded(L, nullptr, BTree::nil());
    }
    return pushAdded(L, tree, tree->addNodeByTableObject(*source, narrow(L, first + 1)));
}

int addFreeNode(lua_State* L) {
    int first = 0;
    BTree* tree = self(L, first);
    if (tree == nullptr || !isString(L, first) || tree->addFreeNode(wide(L, first)).isNil()) {
        lua_pushinteger(L, -1);
    } else {
        lua_pushinteger(L, static_cast<lua_Integer>(tree->count()) - 1);
    }
    return 1;
}

int removeChild(lua_State* L) {
    int first = 0;
    BTree* tree = self(L, first);
    lua_Integer position = 0;
    lua_pushboolean(L, tree != nullptr && integerArgument(L, first, position) && position >= 0 &&
                           position <= 0xFFFFFFFFll &&
                           tree->remove(static_cast<unsigned>(position)));
    return 1;
}

int clearChildren(lua_State* L) {
    int first = 0;
    if (BTree* tree = self(L, first)) tree->clearChildren();
    return 0;
}

template <bool (BTree::*Exchange)(BTree&)>
int exchange(lua_State* L) {
    int first = 0;
    BTree* tree = self(L, first);
    BTree* other = checkTree(L, first);
    lua_pushboolean(L, tree != nullptr && other != nullptr && (tree->*Exchange)(*other));
    return 1;
}

int setAttrMetaDefine(lua_State* L) {
    int first = 0;
    BTree* tree = self(L, first);
    lua_pushboolean(
        L, tree != nullptr && isString(L, first) && tree->setAttrMetaDefine(wide(L, first)));
    return 1;
}

int getValue(lua_State* L) {
    int first = 0;
    const BTree* tree = self(L, first);
    BField field;
    if (tree == nullptr || !isString(L, first) || !tree->getValue(wide(L, first), field)) {
        lua_pushnil(L);
        lua_pushboolean(L, false);
        return 2;
    }
    if (field.isValueValid()) {
        pushFieldValue(L, field);
    } else {
        lua_pushnil(L);
    }
    lua_pushboolean(L, true);
    return 2;
}

int getValueString(lua_State* L) {
    int first = 0;
    const BTree* tree = self(L, first);
    BField field;
    if (tree == nullptr || !isString(L, first) || !tree->getValue(wide(L, first), field)) {
        lua_pushliteral(L, "");
        return 1;
    }
    pushWide(L, field.getValueString());
    return 1;
}

// Writes the script value at `index` into the field.
bool writeValue(lua_State* L, BTree& tree, const std::wstring& name, int index) {
    switch (lua_type(L, index)) {
        case LUA_TNIL:
            return tree.setValue(name, data::Variant::nil());
        case LUA_TBOOLEAN:
            return tree.setValue(name, lua_toboolean(L, index) != 0);
        case LUA_TNUMBER:
            return tree.setValue(name, static_cast<double>(lua_tonumber(L, index)));
        case LUA_TSTRING:
            return tree.setValue(name, narrow(L, index));
        case LUA_TUSERDATA:
            break;
        default:
            return false;
    }
    if (const Date* date = checkDate(L, index)) return tree.setValue(name, *date);
    if (const Time* time = checkTime(L, index)) return tree.setValue(name, *time);
    if (const DateTime* dateTime = checkDateTime(L, index)) return tree.setValue(name, *dateTime);
    if (luaL_testudata(L, index, kTableType) != nullptr) {
        const BTable* source = checkTable(L, index);
        return tree.setValue(name, source != nullptr ? *source : BTable::nil());
    }
    if (luaL_testudata(L, index, kByteArrayType) != nullptr) {
        const ByteArray* bytes = toByteArray(L, index);
        return tree.setValue(name, bytes != nullptr ? *bytes : ByteArray::nil());
    }
    luaL_checkudata(L, index, kRecordType);
    const data::Record* record = toRecord(L, index);
    return tree.setValue(name, record != nullptr ? *record : data::Record::nil());
}

int setValue(lua_State* L) {
    int first = 0;
    BTree* tree = self(L, first);
    if (tree == nullptr || !isString(L, first) || lua_isnone(L, first + 1)) {
        lua_pushboolean(L, false);
        return 1;
    }
    lua_pushboolean(L, writeValue(L, *tree, wide(L, first), first + 1));
    return 1;
}

int isExpand(lua_State* L) {
    int first = 0;
    const BTree* tree = self(L, first);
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
    level = truncated > 1e9    ? 1000000000
            : truncated < -1e9 ? -1000000000
                               : static_cast<int>(truncated);
    return true;
}

template <bool (BTree::*Whole)(), bool (BTree::*Levels)(int)>
int fold(lua_State* L) {
    int first = 0;
    BTree* tree = self(L, first);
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

bool flagArgument(lua_State* L, int index) {
    return lua_type(L, index) == LUA_TBOOLEAN ? lua_toboolean(L, index) != 0 : true;
}

int sortByField(lua_State* L) {
    int first = 0;
    BTree* tree = self(L, first);
    const int kind = lua_type(L, first);
    if (tree == nullptr || (kind != LUA_TSTRING && kind != LUA_TNUMBER)) {
        lua_pushboolean(L, false);
        return 1;
    }
    lua_pushvalue(L, first);
    const std::wstring name = wide(L, -1);  // a number's text
    lua_pop(L, 1);
    lua_pushboolean(
        L, tree->sortByField(name, flagArgument(L, first + 1), flagArgument(L, first + 2)));
    return 1;
}

}  // namespace

int newTree(lua_State* L) {
    auto view = std::make_unique<BTreeView>(nullptr);
    const int kind = lua_type(L, 1);
    if (kind == LUA_TSTRING || kind == LUA_TNUMBER) {
        lua_pushvalue(L, 1);
        view->root().setId(narrow(L, -1));
        lua_pop(L, 1);
    }
    pushTree(L, view->root());
    auto** slot = static_cast<TreeBox**>(lua_touserdata(L, -1));
    (*slot)->view = view.release();
    return 1;
}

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

void fillTreeMethods(MethodTable& table) {
    table = {{"id", id},
             {"fullId", fullId},
             {"metaId", metaId},
             {"isValid", isValid},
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
             {"clearChildren", clearChildren},
             {"swap", exchange<&BTree::swap>},
             {"swapData", exchange<&BTree::swapData>},
             {"setAttrMetaDefine", setAttrMetaDefine},
             {"getValue", getValue},
             {"getValueString", getValueString},
             {"setValue", setValue},
             {"isExpand", isExpand},
             {"expand", fold<&BTree::expand, &BTree::expand>},
             {"unexpand", fold<&BTree::unexpand, &BTree::unexpand>},
             {"sortByField", sortByField}};
}

namespace {

// The tree type's methods live with the type.
struct Registration {
    Registration() { setMethodFill(kTreeType, fillTreeMethods); }
} registration;

}  // namespace

}  // namespace kiv::lua
