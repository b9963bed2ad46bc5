#pragma once
// The methods of the script type "kiv.tree" and the module function btree.new.

#include "kiv/script/luamethods.h"
#include "lua.hpp"

namespace kiv::lua {

// btree.new([name]): a new tree whose handle owns its view.
int newTree(lua_State* L);
// "btree[<id> - <meta id>]".
int treeToString(lua_State* L);
void fillTreeMethods(MethodTable& table);

}  // namespace kiv::lua
