#pragma once
// The Lua values of the table store: "kiv.table" (one pointer to a table handle of its own),
// "kiv.tree" (one pointer to a TreeBox), and the types "kiv.object" and "kiv.field".

#include "kivcommon/api.h"
#include "lua.hpp"

namespace kiv {
class BTable;
class BTree;
class BTreeView;
}  // namespace kiv

namespace kiv::lua {

extern const char* const kTableType;          // "kiv.table"
extern const char* const kTreeType;           // "kiv.tree"
extern const char* const kObjectType;         // "kiv.object"
extern KIV_API const char* const kFieldType;  // "kiv.field"

// What a "kiv.tree" userdata points at: a counted handle on the node, or null, and the view
// a tree made by btree.new owns (destroyed with the value).
struct TreeBox {
    BTree* tree = nullptr;
    BTreeView* view = nullptr;
};

// Pushes a new value holding a new handle attached to the table (no table for an empty one).
KIV_API void pushTable(lua_State* L, const BTable& table);
// The handle of a "kiv.table" value, or null (never raises).
KIV_API BTable* checkTable(lua_State* L, int index);

// Pushes a new value holding a counted copy of the tree handle.
KIV_API void pushTree(lua_State* L, const BTree& tree);
// The handle of a "kiv.tree" value, or null (never raises).
BTree* checkTree(lua_State* L, int index);

// Openers: the metatable and an empty module table.
int openTable(lua_State* L);
int openTree(lua_State* L);
int openObject(lua_State* L);
int openField(lua_State* L);

}  // namespace kiv::lua
