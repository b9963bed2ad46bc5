#include <gtest/gtest.h>

#include "kiv/script/lua/storeboxes.h"
#include "kiv/store/btable.h"
#include "kiv/store/btree.h"
#include "script_snippet_kit.h"
#include "store_treekit.h"

namespace {

class ScriptTreeTest : public kivtest::ScriptSnippets {
protected:
    void SetUp() override {
        ScriptSnippets::SetUp();
        luaL_requiref(L, "btree", kiv::lua::typeOpener("kiv.tree"), 1);
        lua_pop(L, 1);
        kivtest::defineMeta(L"treetest.Script", {{L"n", L"int32"},
                                                 {L"s", L"string"},
                                                 {L"w", L"wstring"},
                                                 {L"big", L"int64"},
                                                 {L"d", L"double"}});
        eval("m = 'treetest.Script'");
    }
};

TEST_F(ScriptTreeTest, ANamedNewTree) {
    check({
        {"local t = btree.new('plant') return t.id(), t.fullId(), t.count(), t.index()",
         "plant|plant|0|-1"},
        {"local t = btree.new('plant') return t.parent(), t.metaId(), tostring(t)",
         "nil||btree[plant - ]"},
        {"local t = btree.new(12) return t.id(), t.isValid(), t.isEmpty()", "12|true|false"},
        {"return btree.new().fullId()", ""},
        {"local t = btree.new() return t.nothing()", "error: invalid function btree.nothing"},
    });
}

TEST_F(ScriptTreeTest, ChildrenAndPositions) {
    check({
        {"local t = btree.new('plant') return t.addFreeNode(m), t.addFreeNode(m)", "0|1"},
        {"local t = btree.new('plant') t.addFreeNode(m) t.addFreeNode(m) "
         "return t.at(1).id() == t[1].id(), t.at(1).fullId() == 'plant.' .. t[1].id()",
         "true|true"},
        {"local t = btree.new() t.addFreeNode(m) t.addFreeNode(m) "
         "return t.at(1.5).index(), t.at(-1), t.at('0'), t[1.0], t.remove(2), t.remove(1), "
         "t.count()",
         "0|nil|nil|nil|false|true|1"},
        {"local t = btree.new() local i = t.addFreeNode('treetest.none') "
         "return i, t[0].metaId(), t[0].getValue('n')",
         "0||nil|false"},
        {"local t = btree.new() return t.addFreeNode(5), t.count()", "-1|0"},
        {"local t = btree.new('r') t.addFreeNode(m) local c = t[0] "
         "return c.find('r'), t.find('r').id(), c.find(c.id()).index()",
         "nil|r|0"},
        {"local t = btree.new() t.addFreeNode(m) local c = t[0] t.clearChildren() "
         "return t.count(), c.parent(), c.index()",
         "0|nil|-1"},
    });
}

TEST_F(ScriptTreeTest, Values) {
    check({
        {"local t = btree.new() t.addFreeNode(m) local c = t[0] "
         "return c.setValue('n', 42), c.getValue('n')",
         "true|42|true"},
        {"local t = btree.new() t.addFreeNode(m) local c = t[0] "
         "return c.setValue('w', 'wide'), c.getValue('w'), c.getValueString('w')",
         "true|wide|wide"},
        {"local t = btree.new() t.addFreeNode(m) local c = t[0] "
         "return c.setValue('big', 2^53 + 1), c.getValue('big') == 2^53",
         "true|true"},
        {"local t = btree.new() t.addFreeNode(m) local c = t[0] "
         "return c.setValue('d', 1.5), c.getValue('d')",
         "true|1.5|true"},
        {"local t = btree.new() t.addFreeNode(m) local c = t[0] "
         "return c.setValue('n', nil), c.getValue('n')",
         "true|nil|true"},
        {"local t = btree.new() t.addFreeNode(m) local c = t[0] "
         "return c.getValue(1), c.getValueString('none'), c.setValue('n'), c.setValue('n', {})",
         "nil||false|false"},
        {"local t = btree.new() t.addFreeNode(m) "
         "local ok, e = pcall(function() return t[0].setValue('n', io.stdout) end) "
         "return ok, e:find('kiv.record expected', 1, true) ~= nil",
         "false|true"},
        {"local t = btree.new() return t.getValue('n')", "nil|false"},
    });
}

TEST_F(ScriptTreeTest, ExpandLevelsAndSorting) {
    check({
        // dot form: the only argument sits where the node's own flag is meant
        {"local t = btree.new() t.addFreeNode(m) t.unexpand() "
         "return t.expand(2), t.isExpand()",
         "true|true"},
        // colon form: the level is the first argument written
        {"local t = btree.new() t.addFreeNode(m) t[0].addFreeNode(m) t[0].unexpand() "
         "return t:expand(1), t[0].isExpand(), t:unexpand('1.7'), t[0].isExpand()",
         "true|true|true|false"},
        {"local t = btree.new() return t.expand(), t.unexpand()", "false|false"},
        {"local t = btree.new() for i, v in ipairs({2, 1, 2}) do t.addFreeNode(m) "
         "t[i - 1].setValue('n', v) end local a, b, c = t[0].id(), t[1].id(), t[2].id() "
         "local ok = t.sortByField('n', false) "
         "return ok, t[0].id() == c, t[1].id() == a, t[2].id() == b",
         "true|true|true|true"},
        {"local t = btree.new() return t.sortByField('n'), t.sortByField({})", "true|false"},
    });
}

TEST_F(ScriptTreeTest, SwapAndTables) {
    kiv::BTable table;
    kivtest::fillTable(table, {"1", "2"});
    ASSERT_TRUE(table.setValue(1, L"v", 7));
    kiv::lua::pushTable(L, table);
    lua_setglobal(L, "tab");
    check({
        {"local t = btree.new() t.addFreeNode(m) local e = btree.new()[5] "
         "return t.swap(t), t[0].swapData(t[0]), t.swap(t[0]), t.swap(e)",
         "false|false|false|false"},
        {"local t = btree.new() t.addFreeNode(m) return t[0].table()", "nil"},
        {"local t = btree.new() return t.addNodeByTable(tab), t.count(), t[1].getValue('v'), "
         "t[1].table() ~= nil",
         "true|2|7|true"},
        {"local t = btree.new() return t.addNodeByTableObject(tab, '2'), "
         "t.addNodeByTableObject(tab, ''), t.addNodeByTableAttribute(tab), t.count()",
         "0|false|1|2"},
        {"local t = btree.new() t.addNodeByTableObject(tab, '2') "
         "return t[0].setValue('v', 9), t[0].getValue('v')",
         "true|9|true"},
        {"local t = btree.new() t.addFreeNode(m) return t[0].addNodeByTable(tab), "
         "t.addNodeByTable(5)",
         "true|false"},
    });
}

TEST_F(ScriptTreeTest, ATreeHeldPastItsOwnerLosesTheView) {
    kiv::BTable table;
    kivtest::fillTable(table, {"1"});
    kiv::lua::pushTable(L, table);
    lua_setglobal(L, "tab");
    check({
        {"local t = btree.new() t.addNodeByTableObject(tab, '1') kept = t[0] t = nil "
         "collectgarbage() collectgarbage() return kept.table(), kept.getValue('v'), "
         "kept.id()",
         "nil|nil|1"},
    });
}

}  // namespace
