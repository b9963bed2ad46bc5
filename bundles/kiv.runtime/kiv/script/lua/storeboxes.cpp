/*
 * Ties four script value types to their metatables and moves table and tree handles between C++
 * and Lua. A table or tree value is a userdata with a single pointer slot: the push functions fill
 * it, the check functions read it, and the collector frees its target and nulls it. Indexing
 * splits by key type, so a string finds a method and a number an element. The openers hand the
 * function arrays to openValueType.
 */
#include "kiv/script/lua/storeboxes.h"

#include "kiv/script/lua/luaboxes.h"
#include "kiv/script/lua/objectmethods.h"
#include "kiv/script/lua/tablemethods.h"
#include "kiv/script/lua/treemethods.h"
#include "kiv/store/btable.h"
#include "kiv/store/btree.h"
#include "kiv/store/btreeview.h"

namespace kiv::lua {

// These names are also the keys under which luaL_checkudata and luaL_testudata find a metatable,
// so pushing, checking and opening must use the same constant.
const char* const kTableType = "kiv.table";
const char* const kTreeType = "kiv.tree";
const char* const kObjectType = "kiv.object";
const char* const kFieldType = "kiv.field";

namespace {

int tableGc(lua_State* L) {
    auto** slot = static_cast<BTable**>(luaL_checkudata(L, 1, kTableType));
    if (BTable* handle = *slot) {
        // Must come before the delete, while the handle still exists to let go of its data.
        handle->detachKeepingData();  // data others still hold lives on
        delete handle;
    }
    *slot = nullptr;
    return 0;
}

// A string key gives a method; a number key the object at that position.
int tableIndex(lua_State* L) {
    checkValue(L, 1, kTableType);
    if (lua_type(L, 2) == LUA_TSTRING) {
        return pushBoundMethod(L, kTableType, "invalid function btable.%s");
    }
    return tableObjectAt(L);
}

int treeGc(lua_State* L) {
    auto** slot = static_cast<TreeBox**>(luaL_checkudata(L, 1, kTreeType));
    if (TreeBox* box = *slot) {
        // The node handle goes first, so it does not outlive the view the box owns.
        if (box->tree && !box->tree->isNil()) delete box->tree;
        delete box->view;
        delete box;
    }
    *slot = nullptr;
    return 0;
}

// An integer key gives the child node at that position; a string key a method.
int treeIndex(lua_State* L) {
    auto** slot = static_cast<TreeBox**>(checkValue(L, 1, kTreeType));
    if (lua_type(L, 2) == LUA_TSTRING) {
        return pushBoundMethod(L, kTreeType, "invalid function btree.%s");
    }
    // Tests the number's representation: 1 passes, 1.0 does not. Returning no result makes the
    // index expression nil.
    if (!lua_isinteger(L, 2)) return 0;
    lua_Integer position = lua_tointeger(L, 2);
    const BTree* tree = *slot ? (*slot)->tree : nullptr;
    // Positions count from 0, so three children accept 0 to 2. Testing the sign here keeps a
    // negative position from wrapping in the unsigned cast below.
    if (!tree || position < 0 || position >= static_cast<lua_Integer>(tree->count())) return 0;
    const BTree& child = tree->at(static_cast<unsigned>(position));
    if (child.isEmpty()) return 0;
    pushTree(L, child);
    return 1;
}

int objectIndex(lua_State* L) {
    return indexByName(L, kObjectType, "invalid function bobject.%s");
}
int fieldIndex(lua_State* L) {
    return indexByName(L, kFieldType, "invalid function bfield.%s");
}

const luaL_Reg kTableFunctions[] = {{"__index", tableIndex},
                                    {"__gc", tableGc},
                                    {"__tostring", tableToString},
                                    {"__len", tableLength},
                                    {nullptr, nullptr}};
const luaL_Reg kTableModule[] = {{"new", newTable}, {nullptr, nullptr}};
const luaL_Reg kTreeFunctions[] = {
    {"__index", treeIndex}, {"__gc", treeGc}, {"__tostring", treeToString}, {nullptr, nullptr}};
const luaL_Reg kTreeModule[] = {{"new", newTree}, {nullptr, nullptr}};
const luaL_Reg kObjectFunctions[] = {{"__index", objectIndex},
                                     {"__gc", objectGc},
                                     {"__tostring", objectToString},
                                     {nullptr, nullptr}};
const luaL_Reg kObjectModule[] = {{"new", newObject}, {nullptr, nullptr}};
const luaL_Reg kFieldFunctions[] = {
    {"__index", fieldIndex}, {"__gc", fieldGc}, {"__tostring", fieldToString}, {nullptr, nullptr}};

}  // namespace

void pushTable(lua_State* L, const BTable& table) {
    void** slot = newValueSlot(L, kTableType);
    auto* handle = new BTable;
    // Without data nothing is attached, and the script gets an empty handle.
    if (table.hasData()) handle->attach(table);
    *slot = handle;
}

BTable* checkTable(lua_State* L, int index) {
    // Null can mean another type or an emptied slot; storeScriptValue tests the type itself first
    // to tell them apart.
    void* data = luaL_testudata(L, index, kTableType);
    return data ? *static_cast<BTable**>(data) : nullptr;
}

void pushTree(lua_State* L, const BTree& tree) {
    void** slot = newValueSlot(L, kTreeType);
    auto* box = new TreeBox;
    *slot = box;
    // The box is already in its slot here, so the collector can free it if the copy throws.
    box->tree = new BTree(tree);
}

BTree* checkTree(lua_State* L, int index) {
    void* data = luaL_testudata(L, index, kTreeType);
    TreeBox* box = data ? *static_cast<TreeBox**>(data) : nullptr;
    return box ? box->tree : nullptr;
}

int openTable(lua_State* L) {
    return openValueType(L, kTableType, kTableFunctions, kTableModule);
}
int openTree(lua_State* L) {
    return openValueType(L, kTreeType, kTreeFunctions, kTreeModule);
}
int openObject(lua_State* L) {
    return openValueType(L, kObjectType, kObjectFunctions, kObjectModule);
}
int openField(lua_State* L) {
    // No module array is passed, so this type gets no constructor here.
    return openValueType(L, kFieldType, kFieldFunctions);
}

}  // namespace kiv::lua
