/*
 * Checks how scripts make, fill, copy and share tables, their objects and their fields, and what
 * is left of script values once the owner of the data goes. Most tests are lists of Lua chunks
 * with the expected results joined into one text. The chunks of a test share one Lua state and run
 * in order, so globals from SetUp or an earlier chunk are visible to later ones. Tests that need a
 * C++ owner fill it with makeOwner and hand it over with setGlobal.
 */
#include <gtest/gtest.h>

#include "kiv/script/lua/luaboxes.h"
#include "kiv/script/lua/storeboxes.h"
#include "kiv/store/bfield.h"
#include "kiv/store/btable.h"
#include "script_snippet_kit.h"
#include "script_testkit.h"
#include "store_tablekit.h"

namespace {

// Stands in for a component that keeps a table a script handed it.
kiv::BTable& heldByComponent() {
    // One table serves all tests, and it outlives every Lua state, so TearDown has to detach it or
    // its data would carry over into the next test.
    static kiv::BTable* held = new kiv::BTable;
    return *held;
}

// The Lua function keep answers true only when the argument gives a table and the held table could
// attach to it.
int keep(lua_State* L) {
    const kiv::BTable* table = kiv::lua::checkTable(L, 1);
    lua_pushboolean(L, table != nullptr && heldByComponent().attach(*table));
    return 1;
}

class ScriptTableTest : public kivtest::ScriptSnippets {
protected:
    void SetUp() override {
        // The base has to run first, since it creates the state L that the lines below work on.
        ScriptSnippets::SetUp();
        for (const auto& type :
             {std::make_pair("btable", "kiv.table"), std::make_pair("bobject", "kiv.object"),
              std::make_pair("bfield", "kiv.field")}) {
            // The final 1 makes each module a global under its short name, which is how the chunks
            // reach it.
            luaL_requiref(L, type.first, kiv::lua::typeOpener(type.second), 1);
            lua_pop(L, 1);
        }
        // These two value types come before the fields because bytes and sub in bscript.Row name
        // them.
        ASSERT_TRUE(kivtest::registerValueType(L"bscript_bytes", "bytearray"));
        ASSERT_TRUE(kivtest::registerValueType(L"bscript_table", "table"));
        kivtest::registerFields(L"bscript.Row", {{L"n", L"int32"},
                                                 {L"s", L"string"},
                                                 {L"w", L"wstring"},
                                                 {L"d", L"double"},
                                                 {L"b", L"bool"},
                                                 {L"big", L"int64"},
                                                 {L"day", L"date"},
                                                 {L"tm", L"time"},
                                                 {L"when", L"datetime"},
                                                 {L"rec", L"record"},
                                                 {L"bytes", L"bscript_bytes"},
                                                 {L"sub", L"bscript_table"}});
        // A second definition, for the case where appending a table with another meta id is
        // refused.
        kivtest::registerFields(L"bscript.Other", {{L"n", L"int32"}});
        lua_register(L, "keep", keep);
        // m and mk are globals on purpose, so that each later chunk can use them. mk answers a
        // table of bscript.Row that holds the objects a and b at the indexes 0 and 1; without an
        // argument the table has no name.
        eval(
            "m = 'bscript.Row' "
            "function mk(name) local t = btable.new(true, name) t.setMetaId(m) "
            "t.appendObjectById('a') t.appendObjectById('b') return t end");
    }
    void TearDown() override {
        // Closing the state collects the script tables, which may share data with the held table,
        // so the held table lets go after that.
        ScriptSnippets::TearDown();
        heldByComponent().detach();
    }

    // A table made outside the script, holding the objects "a" and "b".
    void makeOwner(kiv::BTable& owner) {
        owner.create(kiv::BTABLE_BASE);
        owner.setMetaDefine(L"bscript.Row");
        owner.createByIdArray({"a", "b"});
    }
    // The script value only attaches to the given table. It turns empty when that table detaches,
    // unless the script has called setAsCreator first.
    void setGlobal(const char* name, const kiv::BTable& table) {
        kiv::lua::pushTable(L, table);
        lua_setglobal(L, name);
    }
};

// The chunks here and below rely on the values of one return being worked out from left to right,
// so a setter listed before a getter has already taken effect.
TEST_F(ScriptTableTest, NewCreateAndTextForms) {
    // Without a leading true, new makes a value that has no data: not valid, count 0, handle 0.
    // create leaves the value it is called on as it was, so a stays invalid and only the returned
    // c has data. Handles grow from one new table to the next.
    check({
        {"local t = btable.new() return t.isValid(), t.count(), t.handle(), #t, tostring(t)",
         "false|0|0|0|BTable[] count: 0\n"},
        {"local t = btable.new('name') return t.isValid(), t.handle()", "false|0"},
        {"local a = btable.new(true) local b = btable.new(true) "
         "return a.isValid(), b.handle() > a.handle()",
         "true|true"},
        {"local t = mk() return tostring(t), #t", "BTable[bscript.Row] count: 2\n|2"},
        {"local a = btable.new() local c = a.create(true, 'n') return a.isValid(), c.isValid()",
         "false|true"},
        {"return btable.new().nothing()", "error: invalid function btable.nothing"},
        {"local ok, e = pcall(getmetatable(btable.new()).__len, 5) "
         "return ok, e:find('kiv.table expected', 1, true) ~= nil",
         "false|true"},
    });
}

// An id that is not registered is treated in two ways: setMetaId answers true but keeps the old id
// and the rows, while setAttrMetaId answers false. An empty attribute id is accepted and clears
// the one in place. A field status takes only a boolean, so the 1 is refused and editable stays
// false.
TEST_F(ScriptTableTest, MetaIdsAndFields) {
    // The third argument of setField fills the existing rows, converted to the field's type. 7.0
    // becomes 7, but 2.5 has no integer form and gives 0; 300 in a byte keeps 300 - 256 = 44; 5
    // for a string gives an empty text. setField answers true in all these cases, because the
    // field itself was added.
    check({
        {"local t = btable.new(true) return t.setMetaId(m), t.getMetaId(), t.fieldCount()",
         "true|bscript.Row|12"},
        {"local t = mk() return t.setMetaId('bscript.none'), t.getMetaId(), t.count(), "
         "btable.new().setMetaId(m), t.setMetaId({})",
         "true|bscript.Row|2|false|false"},
        {"local t = mk() return t.setAttrMetaId(m), t.getAttrMetaId(), t.setAttrMetaId(''), "
         "t.getAttrMetaId(), t.setAttrMetaId('bscript.none'), btable.new().setAttrMetaId(m)",
         "true|bscript.Row|true||false|false"},
        {"local t = btable.new(true) t.append() return t.setField('x', 'int32', 7.0), "
         "t[0].getValue('x'), t.fieldCount()",
         "true|7|1"},
        {"local t = btable.new(true) t.append() return t.setField('x', 'int32', 2.5), "
         "t.setField('y', 'byte', 300), t.setField('z', 'bool', nil), t.setField('v', 'string', "
         "5), "
         "t[0].getValue('x'), t[0].getValue('y'), t[0].getValue('z'), t[0].getValue('v')",
         "true|true|true|true|0|44|false|"},
        {"local t = btable.new(true) t.append() return t.setField('x', 'string', true), "
         "t[0].getValue('x'), t.setField('d', 'date', 20261218), t[0].getValue('d') ~= nil",
         "true||true|true"},
        {"local t = btable.new(true) return t.setField('x', 'bscript.none'), t.setField('x', 5), "
         "t.setField('x', true), t.setField(nil, 'int32'), t.fieldCount()",
         "false|false|false|false|0"},
        {"local t = btable.new(true) return t.setField('x', 'bscript_bytes', 1), "
         "t.setField('x', 'bscript_bytes'), btable.new().setField('x', 'int32')",
         "false|true|false"},
        {"local t = btable.new(true) "
         "local ok, e = pcall(t.setField, 'x', bytearray.new()) "
         "return ok, e:find('kiv.table expected', 1, true) ~= nil",
         "false|true"},
        {"local t = mk() return t.setField('n', mk())", "false"},
        {"local t = mk() return t.getFieldStatus('n', 'editable'), "
         "t.setFieldStatus('n', 'editable', false), t.getFieldStatus('n', 'editable'), "
         "t.setFieldStatus('n', 'editable', 1), t.getFieldStatus('n', 'editable')",
         "true|true|false|false|false"},
        {"local t = mk() return t.getFieldStatus('n', 'visible'), t.getFieldStatus('zz', "
         "'editable'), "
         "t.setFieldStatus('zz', 'editable', true), btable.new().getFieldStatus('n', 'editable')",
         "false|false|false|false"},
    });
}

TEST_F(ScriptTableTest, SetFieldBindsAReferenceFieldToATable) {
    // Orders refer to persons through "owner"; a reference names its meta definition under the
    // referring one's prefix.
    ASSERT_TRUE(kivtest::registerFields(L"bscript.Ref.meta.Person", {{L"age", L"int32"}}));
    ASSERT_TRUE(kivtest::registerReference(L"bscript.Ref", L"owner", L"Person"));
    // The owner cell stores the id p2 while the field has no table yet. Once persons is bound, the
    // path owner.age follows that id to the person row with 41.
    eval(
        "persons = btable.new(true) persons.setMetaId('bscript.Ref.meta.Person') "
        "persons.appendObjectById('p1') persons.appendObjectById('p2') "
        "persons.setValue('p2', 'age', 41) "
        "orders = btable.new(true) orders.setMetaId('bscript.Ref') "
        "orders.appendObjectById('o1') orders.setValue(0, 'owner', 'p2')");
    // The order of the cases matters. The second binds persons and writes 42 through the path into
    // the person row; the third still reads 42, which shows that a refused binding leaves the
    // earlier one in place.
    check({
        // unbound: the path has no table to follow
        {"return orders.getValue(0, 'owner.age')", "nil|false"},
        {"return orders.setField('owner', persons), orders.getValue(0, 'owner.age'), "
         "orders.setValue(0, 'owner.age', 42), persons.getValue('p2', 'age'), orders.fieldCount()",
         "true|41|true|42|1"},
        // another meta id, a plain value field and an absent field are refused and change
        // nothing
        {"return orders.setField('owner', mk()), orders.getValue(0, 'owner.age')", "false|42|true"},
        {"return mk().setField('n', persons), orders.setField('none', persons)", "false|false"},
    });
}

// Appending an id that is already there adds nothing and answers its index, so x gives 2 twice and
// the count is 3. A numeric id is kept as text, so 5 and '5' find the same object. An index must
// be an integer: objectId(1.0) answers an empty text and resize(2.0) false. clear drops the rows
// but keeps the 12 fields.
TEST_F(ScriptTableTest, ObjectsAndVersions) {
    // A version is read back as 32 unsigned bits. 1 << 31 stays 2147483648, 0x1FFFFFFFF loses its
    // top bit and gives 4294967295, and -7 comes back as 7. A new object has version 0, and -1 is
    // the answer for an index that is out of range or not an integer.
    check({
        {"local t = mk() return t.appendObjectById('x'), t.appendObjectById('x'), t.count(), "
         "t.appendObjectById({}), btable.new().appendObjectById('x')",
         "2|2|3|-1|-1"},
        {"local t = mk() return t.appendObjectById(5), t.objectIndex(5), t.objectIndex('5'), "
         "t.objectId(2), t.objectId(1.0), t.objectId(0), t.objectIndex('zz'), t.objectIndex({})",
         "2|2|2|5||a|-1|-1"},
        {"local t = mk() return t.append(), t.count(), btable.new().append()", "2|3|-1"},
        {"local t = mk() return t.remove('b'), t.remove(5), t.remove({}), t.count(), "
         "t.objectId(0)",
         "true|false|false|1|a"},
        {"local t = mk() return t.resize(5), t.count(), t.resize(1), t.count(), t.resize(-1), "
         "t.resize(2.0), t.count()",
         "true|5|true|1|false|false|1"},
        {"local t = mk() t.clear() return t.count(), t.fieldCount()", "0|12"},
        {"local t = mk() return t.setVersion(0, -7), t.getVersion(0), t.getVersion(0.0), "
         "t.setVersion(1, 1 << 31), t.getVersion(1), t.setVersion(1, 0x1FFFFFFFF), t.getVersion(1)",
         "true|7|-1|true|2147483648|true|4294967295"},
        {"local t = mk() return t.setVersion(5, 1), t.setVersion(0, 1.0), t.getVersion(5), "
         "t.getVersion(1)",
         "false|false|-1|0"},
        {"local a, b = mk(), mk() b.appendObjectById('c') b.setValue('c', 'n', 4) "
         "return a.appendTable(b), a.count(), a.getValue('c', 'n'), a.appendTable(5), "
         "btable.new().appendTable(b)",
         "true|3|4|false|false"},
        {"local a = mk() local o = btable.new(true) o.setMetaId('bscript.Other') o.append() "
         "return a.appendTable(o), a.count()",
         "false|2"},
    });
}

// A clone has its own data and handle: writing 5 into it leaves the 3 in the source. It takes over
// the meta id and the name, as the text of c[1] shows.
TEST_F(ScriptTableTest, CloneReadAndWrite) {
    // Between write and read the byte array must be rewound, since both work from its position.
    // read can fill a value that had no data, and a failed read leaves the two existing objects in
    // place.
    check({
        {"return btable.new().clone()", "nil"},
        {"local t = mk('plant') t.setValue(0, 'n', 3) local c = t.clone() c.setValue(0, 'n', 5) "
         "return t.getValue(0, 'n'), c.getValue(0, 'n'), c.handle() ~= t.handle(), "
         "c.getMetaId(), tostring(c[1])",
         "3|5|true|bscript.Row|bobject[table(plant).b]"},
        {"local t = mk() t.setValue(1, 'w', '宽') local ba = bytearray.new() "
         "local wrote = t.write(ba) ba.setPosition(0) local u = btable.new() "
         "return wrote, u.read(ba), u.count(), u.objectId(1), u.getValue(1, 'w'), u.getMetaId()",
         "true|true|2|b|宽|bscript.Row"},
        {"local t = mk() return t.read({}), t.write(5), btable.new().write(bytearray.new()), "
         "t.read(bytearray.new()), t.count()",
         "false|false|false|false|2"},
    });
}

// getValue on a table answers the value and a success flag. Lua cuts a call in the middle of a
// list to its first value, so the flag shows only when the call comes last. It tells an empty
// cell, nil and true, from a failed read, nil and false.
TEST_F(ScriptTableTest, CellValues) {
    // Setting nil empties a cell. 2^53 is a float in Lua, but comes back from the int64 field as
    // an integer. A table stored in a cell is read back under another handle with the same
    // contents. When the row is left out, the attribute row is used: n is 5 there while row 0
    // still has nothing in n.
    check({
        {"local t = mk() return t.setValue(0, 'n', 42), t.getValue(0, 'n')", "true|42|true"},
        {"local t = mk() return t.setValue('b', 'n', 7), t.getValue('b', 'n'), t.getValue(1, 'n')",
         "true|7|7|true"},
        {"local t = mk() return t.setValue(0, 'w', '宽'), t.getValue(0, 'w'), t.getValueString(0, "
         "'w')",
         "true|宽|宽"},
        {"local t = mk() return t.setValue(0, 'd', 1.5), t.getValue(0, 'd'), "
         "t.setValue(0, 'b', true), t.getValue(0, 'b')",
         "true|1.5|true|true|true"},
        {"local t = mk() return t.setValue(0, 'big', 2^53), math.type(t.getValue(0, 'big'))",
         "true|integer"},
        {"local t = mk() t.setValue(0, 'n', 4) return t.setValue(0, 'n', nil), t.getValue(0, 'n')",
         "true|nil|true"},
        {"local t = mk() return t.getValue(0, 'n'), t.getValue(0, 'zz'), t.getValue(0, {})",
         "nil|nil|nil|false"},
        {"local t = mk() return t.setValue(0, {}, 1), t.setValue(0, 'n', {}), "
         "t.setValue(0, 'n', io.stdout), t.setValue(9, 'n', 1), t.getValueString(0, {}), "
         "t.getValueString(0, 'zz')",
         "false|false|false|false||"},
        {"local t = mk() t.setValue(0, 'n', 42) return t.getValueString(0, 'n')", "42"},
        {"local t = mk() local d = date.new(2026, 12, 18) "
         "return t.setValue(0, 'day', d), tostring(t.getValue(0, 'day')) == tostring(d)",
         "true|true"},
        {"local t = mk() local r = record.new('x') "
         "return t.setValue(0, 'rec', r), t.getValue(0, 'rec') ~= nil",
         "true|true"},
        {"local t = mk() local ba = bytearray.new(4) "
         "return t.setValue(0, 'bytes', ba), t.getValue(0, 'bytes').length()",
         "true|4"},
        {"local t = mk() local inner = mk() inner.setValue(1, 'n', 8) "
         "local ok = t.setValue(0, 'sub', inner) local got = t.getValue(0, 'sub') "
         "return ok, got.count(), got.getValue(1, 'n'), got.handle() ~= inner.handle()",
         "true|2|8|true"},
        // one argument: the attribute row
        {"local t = mk() t.setAttrMetaId(m) return t.setValue('n', 5), t.getValue('n'), "
         "t.getValue(0, 'n')",
         "true|5|nil|true"},
    });
}

// The value a method reads from is checked on every call, whether bound or handed in.
TEST_F(ScriptTableTest, MethodsRefuseValuesOfAnotherType) {
    // The first upvalue of a bound method is the value it works on. Replaced by a record, it makes
    // the call fail; replaced by another table, it is simply read, so n is nil although t has 3.
    // Borrowing the metatable for a plain Lua table, or copying its non-string keys into another
    // type's metatable, does not pass the check either. The last chunk shows that field names
    // match whole: 温 does not find 温度.
    check({
        {"local ok, e = pcall(getmetatable(btable.new()).__index, bytearray.new(1), 'count') "
         "return ok, e:find('kiv.table expected', 1, true) ~= nil",
         "false|true"},
        {"local ok, e = pcall(getmetatable(btable.new()).__index, setmetatable({}, "
         "getmetatable(btable.new())), 'count') "
         "return ok, e:find('kiv.table expected', 1, true) ~= nil",
         "false|true"},
        // The marks a script can reach in a metatable tell no type for another.
        {"local mine = getmetatable(btable.new()) local other = getmetatable(bytearray.new(1)) "
         "for k, v in pairs(mine) do if type(k) ~= 'string' then other[k] = v end end "
         "local ok, e = pcall(mine.__index, bytearray.new(1), 'count') "
         "return ok, e:find('kiv.table expected', 1, true) ~= nil",
         "false|true"},
        {"local get = mk().getValue debug.setupvalue(get, 1, record.new('x')) "
         "local ok, e = pcall(get, 0, 'n') return ok, e:find('kiv.table expected', 1, true) ~= nil",
         "false|true"},
        {"local t = mk() local get = t.getValue debug.setupvalue(get, 1, mk()) "
         "t.setValue(0, 'n', 3) return get(0, 'n')",
         "nil|true"},
        {"local t = mk() t.setField('温度', 'int32') "
         "return t.setValue(0, '温度', 6), t.getValue(0, '温度'), t.getValue(0, '温')",
         "true|6|nil|false"},
    });
}

TEST_F(ScriptTableTest, ReadOnlyTables) {
    kiv::BTable owner;
    makeOwner(owner);
    // Set after makeOwner, because a read-only table refuses new objects.
    owner.setReadOnly(true);
    setGlobal("ro", owner);
    // clear leaves both objects in place, while clearObject empties the table in spite of the
    // read-only flag.
    check({
        {"return ro.append(), ro.appendObjectById('x'), ro.remove(0), ro.setValue(0, 'n', 1)",
         "-1|-1|false|false"},
        {"ro.clear() return ro.count()", "2"},
        {"ro.clearObject() return ro.count()", "0"},
    });
}

TEST_F(ScriptTableTest, RemoveReadsTheFlagFromArgumentThree) {
    kiv::BTable owner;
    makeOwner(owner);
    owner.createByIdArray({"a", "b", "c"});
    kivtest::RecordingTableHandler handler;
    // Set once the objects exist, so only the two removals are recorded.
    owner.setEventHandler(&handler);
    setGlobal("t", owner);
    // The false is argument two here and has no effect, so this is a delete. The next call passes
    // false as argument three and gets a remove instead; by then b has moved up to index 0.
    EXPECT_EQ(eval("return t.remove(0, false)"), "true");
    EXPECT_EQ(eval("return t.remove(0, nil, false)"), "true");
    EXPECT_EQ(handler.take(), (std::vector<std::string>{"logDeleteObject a", "onObjectRemoved a",
                                                        "logRemoveObject b", "onObjectRemoved b"}));
    // The handler was declared after owner and is destroyed before it, so owner must not keep the
    // pointer.
    owner.setEventHandler(nullptr);
}

// An object value follows its row, not its index: after remove(0) the object from index 1 still
// reads 9 and b. If its own row is removed, reads give nil and writes false, yet isValid stays
// true, so isValid does not tell whether the row still exists.
TEST_F(ScriptTableTest, ScriptObjects) {
    // Object access differs from cell access on the table. getValue answers one value without a
    // flag, an unset string reads as an empty text, and setting nil is refused. Fractions are cut,
    // so t[0.5] is the object a, while a text such as '0' is no index. A script object given as a
    // value raises an error, but a plain Lua table only answers false.
    check({
        {"local o = bobject.new() return o.isValid(), o.id(), o.table(), o.getValue('n'), "
         "o.setValue('n', 1), tostring(o)",
         "false||nil|nil|false|bobject[table().]"},
        {"local t = mk('plant') return tostring(t[0]), t[0].id(), t[0].table().count()",
         "bobject[table(plant).a]|a|2"},
        {"local t = mk() return t[2], t[-1], t[0.5].id(), t.getObject(1.0).id(), "
         "t.getObject(-1), t.getObject('0'), t.getObject(5), t[{}]",
         "nil|nil|a|b|nil|nil|nil|nil"},
        {"local t = mk() t.setValue(1, 'n', 9) local o = t.getObject(1) t.remove(0) "
         "return o.getValue('n'), o.id()",
         "9|b"},
        {"local t = mk() local o = t[0] t.remove(0) "
         "return o.getValue('n'), o.setValue('n', 1), o.isValid()",
         "nil|false|true"},
        {"local t = mk() t.setField('x', 'int32', 7) local o = t[0] "
         "return o.getValue('x'), o.getValue('s'), o.getValue(1), o.getValue('zz')",
         "7||nil|nil"},
        {"local t = mk() local o = t[0] return o.setValue('n', 5), o.getValue('n'), "
         "o.setValue('n', nil), o.getValue('n'), o.setValue('n'), o.setValue('w', '宽'), "
         "o.getValue('w')",
         "true|5|false|5|false|true|宽"},
        {"local t = mk() local o = t[0] local ok, e = pcall(o.setValue, 'n', t[1]) "
         "return ok, e:find('kiv.record expected', 1, true) ~= nil, o.setValue('n', {})",
         "false|true|false"},
        {"local t = mk() local d = date.new(2026, 1, 2) local o = t[0] "
         "return o.setValue('day', d), tostring(o.getValue('day')) == tostring(d), "
         "o.getValue('bytes').length(), o.getValue('rec') ~= nil",
         "true|true|0|true"},
        {"return bobject.new().nothing()", "error: invalid function bobject.nothing"},
        {"return next(bfield)", "nil"},
    });
}

TEST_F(ScriptTableTest, GetObjectFollowsAnObjectFieldPath) {
    ASSERT_TRUE(kivtest::registerFields(L"bscript.meta.Person", {{L"age", L"int32"}}));
    ASSERT_TRUE(kivtest::registerReference(L"bscript.Order", L"owner", L"bscript.meta.Person"));
    kiv::BTable persons;
    kiv::BTable orders;
    persons.create(kiv::BTABLE_BASE);
    ASSERT_TRUE(persons.setMetaDefine(L"bscript.meta.Person"));
    ASSERT_TRUE(persons.createByIdArray({"p1", "p2"}));
    ASSERT_TRUE(persons.setValue(1, L"age", 33));
    orders.create(kiv::BTABLE_BASE);
    ASSERT_TRUE(orders.setMetaDefine(L"bscript.Order"));
    ASSERT_TRUE(orders.createByIdArray({"o1", "o2"}));
    // Binds owner to the persons table; getObject needs this to get from the stored id to an
    // object.
    ASSERT_TRUE(orders.setObjectField(L"owner", persons));
    // Only o1 gets an owner. o2 stays without one for the case where the path leads to no object.
    ASSERT_TRUE(orders.setValue(0, L"owner", "p2"));
    setGlobal("orders", orders);
    // The path has to end at an object: owner gives the person p2 from the persons table, while
    // owner.age ends at a plain value and gives nil.
    check({
        {"local p = orders.getObject(0, 'owner') return p.id(), p.getValue('age'), "
         "p.table().count(), orders.getObject(0).id()",
         "p2|33|2|o1"},
        {"return orders.getObject(1, 'owner'), orders.getObject(0, 'owner.age'), "
         "orders.getObject(0, 'none'), orders.getObject(5, 'owner'), orders.getObject('0', "
         "'owner')",
         "nil|nil|nil|nil|nil"},
    });
}

TEST_F(ScriptTableTest, FieldValues) {
    kiv::BTable owner;
    makeOwner(owner);
    ASSERT_TRUE(owner.setValue(1, L"n", 42));
    kiv::BField field;
    ASSERT_TRUE(owner.getValue(1, L"n", field));
    // The slot gets a heap copy, so the script value does not depend on the local field.
    void** slot = kiv::lua::newValueSlot(L, kiv::lua::kFieldType);
    *slot = new kiv::BField(field);
    lua_setglobal(L, "f");
    // id answers b, the id of the row the field was read from, not the field name n.
    check({
        {"return f.id(), f.isValid(), f.getValue(), f.table(), tostring(f)",
         "b|true|42|nil|bfield[b]"},
        {"return f.nothing()", "error: invalid function bfield.nothing"},
    });
}

TEST_F(ScriptTableTest, AnOwningTableCollectedWhileOthersHoldTheData) {
    // Each chunk drops the table that made the data while something else still uses it: an object,
    // a second table value, or the held C++ table. The collector runs twice because Lua calls a
    // finalizer in one cycle and frees the memory in a later one.
    check({
        {"local t = mk() t.setValue(1, 'n', 6) local o = t[1] t = nil collectgarbage() "
         "collectgarbage() return o.isValid(), o.getValue('n'), o.table().count()",
         "true|6|2"},
        {"local t = mk() local u = btable.new() u = t[0].table() t = nil collectgarbage() "
         "collectgarbage() return u.isValid(), u.count()",
         "true|2"},
        {"local t = mk() t.setValue(0, 'n', 3) local kept = keep(t) t = nil collectgarbage() "
         "collectgarbage() return kept",
         "true"},
    });
    // Checked from C++ because the script's own table is already collected: both rows and the 3
    // written by the script must still be there.
    kiv::BTable& held = heldByComponent();
    ASSERT_TRUE(held.hasData());
    EXPECT_EQ(held.count(), 2);
    int value = 0;
    EXPECT_TRUE(held.getValue(0, L"n", value));
    EXPECT_EQ(value, 3);
    EXPECT_EQ(&held.source(), &held);  // the component now owns the data
}

TEST_F(ScriptTableTest, AttachedValuesTurnEmptyWhenTheOwnerGoes) {
    kiv::BTable owner;
    makeOwner(owner);
    setGlobal("tab", owner);
    // o and view are globals, so they survive this chunk and can be looked at again after the
    // owner has let go.
    check({{"o = tab[0] view = tab.getObject(1) return o.isValid(), tab.count()", "true|2"}});
    // From here on each attached value answers as if it had no data, and none of the calls raises
    // an error. Unlike an object whose row was removed, o is now invalid too, though its text
    // still shows the id a.
    owner.detach();
    check({
        {"return tab.isValid(), tab.count(), tab.handle(), o.isValid(), o.getValue('n'), "
         "o.table(), view.setValue('n', 1)",
         "false|0|0|false|nil|nil|false"},
        {"return tostring(o), tostring(tab)", "bobject[table().a]|BTable[] count: 0\n"},
    });
}

TEST_F(ScriptTableTest, AnAttachedTableCollectedOnlyDetaches) {
    kiv::BTable owner;
    makeOwner(owner);
    setGlobal("tab", owner);
    // Collecting the script value must not take the data along, since the C++ table is still its
    // owner.
    check({{"tab = nil collectgarbage() collectgarbage() return 1", "1"}});
    EXPECT_TRUE(owner.hasData());
    EXPECT_EQ(owner.count(), 2);
}

TEST_F(ScriptTableTest, SetAsCreatorKeepsTheDataPastTheFormerOwner) {
    kiv::BTable owner;
    makeOwner(owner);
    setGlobal("tab", owner);
    // This has to happen before owner detaches. It makes the script value the owner of the data,
    // so the detach below no longer empties it.
    check({{"tab.setAsCreator() return tab.count()", "2"}});
    owner.detach();
    check({{"return tab.isValid(), tab.count()", "true|2"}});
}

// The script machine opens the three types in every script it makes.
TEST(ScriptTableMachineTest, ScriptsSeeTheTableTypes) {
    kivtest::ScriptModuleClass moduleClass;
    kivtest::ModulePtr module(moduleClass.create("mod.tables", ""));
    ASSERT_TRUE(module);
    lua_State* L = module->luaScript()->mainState();
    // Declared after module, so the lock is released before the module and its Lua state go.
    kiv::lua::ScriptLockGuard hold;
    // Nothing is opened by hand here: the chunk fails unless the script machine has already made
    // btable, bobject and bfield globals.
    ASSERT_EQ(luaL_loadstring(L,
                              "local t = btable.new(true, 'x') t.appendObjectById('a') "
                              "return tostring(t[0]) .. tostring(bobject.new()) .. type(bfield)"),
              LUA_OK);
    ASSERT_EQ(lua_pcall(L, 0, 1, 0), LUA_OK) << lua_tostring(L, -1);
    EXPECT_STREQ(lua_tostring(L, -1), "bobject[table(x).a]bobject[table().]table");
    // The state belongs to the module, so its stack is left as it was found.
    lua_pop(L, 1);
}

}  // namespace
