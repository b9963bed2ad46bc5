#include <gtest/gtest.h>

#include <string>

#include "kiv/data/record.h"
#include "kiv/script/lua/recorddump.h"
#include "script_snippet_kit.h"

namespace {

class ScriptRecordTest : public kivtest::ScriptSnippets {};

TEST_F(ScriptRecordTest, ModuleFunctionsAndIdentity) {
    check({
        {"local r = record.new('a') return r.isValid(), r.keyword(), r.index(), r.path()",
         "true|a|0|a"},
        {"local n = record['nil']() return n.isValid(), n.keyword(), n.path(), n.index(), "
         "#n.keys(), n.parent().isValid(), n.copyFrom(record.new('x'))",
         "false|||0|0|false|false"},
        {"local n = record['nil']() return pcall(n.setKeyword, 'k')", "false|无效record"},
        {"return pcall(record.createByString, 'not record text {')",
         "false|record文本格式解析错误"},
        {"return pcall(record.new)",
         "false|bad argument #1 to 'record.new' (string expected, got no value)"},
        {"local r = record.new('a') return r.foo", "error: 无效的function foo"},
        {"local r = record.new('a') return pcall(r.keyword, 5)", "true|a"},
        {"local r = record.new('a') local f = r.count return pcall(f)", "true|0"},
    });
}

TEST_F(ScriptRecordTest, NavigationAndPaths) {
    check({
        {"local r = record.new('r') local c = r.get('c') local d = r.get('c') "
         "return c.is(d), r.count(), r.at('c').is(c), r.get(1).isValid(), r.count()",
         "true|1|true|false|1"},
        {"local r = record.new('r') r.push('x') r.push('y') "
         "return r.at(0).keyword(), r.at(1.5).keyword(), r.at(-1).isValid(), "
         "r.at(2).isValid(), r[0].keyword(), r[-1].isValid(), r[1.5].keyword(), #r",
         "x|x|false|false|x|false|x|2"},
        {"local r = record.new('r') return pcall(r.at, true)",
         "false|bad argument #1 to '?' (string expected, got boolean)"},
        {"local r = record.new('r') r.push('b') r.push('A') r.push('c') "
         "local a = {r.sortedAt(0).keyword(), r.sortedAt(1).keyword(), r.sortedAt(2).keyword()} "
         "local s = r.sort() return table.concat(a, ','), s, r.at(0).keyword(), "
         "r.at(1).keyword(), r.at(2).keyword()",
         "A,b,c|true|A|b|c"},
        {"local r = record.new('r') r.push('a') r.push('A') "
         "return r.sort(), r.at(0).keyword(), r.at(1).keyword()",
         "false|a|A"},
        {"local r = record.new('r') r.push('a') r.push('b') local n = r.insert(-5, 'z') "
         "return n.index(), r.at(1).index(), r.insert(99, 'e').index(), r.insert('x', 'y')"
         ".isValid()",
         "0|1|3|false"},
        {"local r = record.new('r') local c = r.createByPath('a.b.c') "
         "return c.keyword(), r.atPath('a/b.c').is(c), r.atPath('a..b').keyword(), "
         "r.atPath('q').isValid(), r.count()",
         "c|true|b|false|1"},
        {"local r = record.new('r') local a = r.push('a') a.push('p') a.push('q') "
         "return r.atPath('a[1]').keyword(), r.createByPath('a[3]').isValid()",
         "q|false"},
        {"local r = record.new('') local a = r.push('a') a.push('x') a.push('y') "
         "local t = a.push('t') return t.indexPath(), r.atIndexPath('0.2').is(t), "
         "r.atIndexPath('0.x').isValid(), r.atIndexPath('').is(r)",
         "0.2|true|false|true"},
        {"local r = record.new('') local a = r.push('a') local b = a.push('b') "
         "local c = b.push('c') local p1 = c.path() local ok, to = a.pathTo(c) "
         "b.setKeyword('') return p1, c.path(), ok, to, c.pathTo(a)",
         "a.b.c|c|true|b.c|false"},
    });
}

TEST_F(ScriptRecordTest, Reshaping) {
    check({
        {"local t = record.new('t') local r = record.new('r') "
         "return r.setParent(t), r.setParent(t), t.count(), r.parent().is(t)",
         "true|false|1|true"},
        // Cycles are refused.
        {"local a = record.new('a') local b = a.push('b') local c = b.push('c') "
         "return a.setParent(c), a.swap(b), b.swap(a), b.copyFrom(c), a.count()",
         "false|false|false|false|1"},
        {"local a = record.new('a') local b = a.push('b') local c = b.push('c') "
         "return a.remove(c), c.isValid(), a.remove(a), a.removeFromParent(), b.count()",
         "true|false|false|false|0"},
        {"local a = record.new('a') a.push('x') local y = a.push('y') "
         "return a.remove('x'), a.remove(5), y.index(), pcall(a.remove, true)",
         "true|false|0|false|bad argument #1 to '?' (kiv.record expected, got boolean)"},
        {"local a = record.new('a') local b = record.new('b') b.setInt32('n', 1) "
         "return a.copyFrom(b, false), a.keyword(), a.copyFrom(b), a.keyword(), "
         "a.copyFrom(a), a.getInt32('n')",
         "true|a|true|b|false|1"},
        {"local r = record.new('r') local x = r.push('x') local y = r.push('y') "
         "x.setInt32('v', 1) x.push('kid') "
         "return r.swap(y), x.swap(y), x.keyword(), x.index(), y.getInt32('v'), y.count()",
         "false|true|y|0|1|1"},
        {"local r = record.new('r') local c = r.push(record['nil']()) "
         "return c.isValid(), c.keyword(), r.count()",
         "true||1"},
        {"local r = record.new('r') local s = record.new('s') s.setInt32('k', 4) s.push('z') "
         "local c = r.push(s) return c.keyword(), c.getInt32('k'), c.count(), s.count()",
         "s|4|1|1"},
        {"local r = record.new('r') r.setInt32('a', 1) r.push('c') "
         "r.clearProperty() local p = r.propertyCount() r.clear() "
         "return p, r.count(), r.keyword()",
         "0|0|r"},
        {"local a = record.new('a') local b = record.new('a') a.setInt32('x', 1) "
         "b.setInt32('x', 1) local same = a.as(b) b.setInt32('x', 2) "
         "return same, a.as(b), a.as(5)",
         "true|false|false"},
    });
}

TEST_F(ScriptRecordTest, Listings) {
    check({
        {"local r = record.new('r') r.setInt32('n', 5) r.setString('s', 'text') "
         "r.setWString('w', '宽') local k = r.keys() local t = r.types() local v = r.values() "
         "return table.concat(k, ','), t.n, t.s, t.w, v.n, v.s, v.w",
         "n,s,w|5|11|12|5|text|宽"},
        {"local r = record.new('r') r.setByteArray('b', bytearray.new(3)) "
         "local v = r.values().b v.clear() return #r.getValue('b'), #v",
         "3|0"},
    });
}

TEST_F(ScriptRecordTest, DumpOfTheWorkedExample) {
    kiv::data::Record cfg("cfg");
    cfg.setValueByName("my name", std::string("it's"));
    kiv::data::Record point("point");
    point.setValueByName("x", 1);
    cfg.setValueByName("pos", point);
    cfg.setValueByName("width", 10);
    cfg.push("item").setValueByName("on", true);
    cfg.push("leaf");
    std::string dump;
    ASSERT_TRUE(kiv::lua::dumpRecord(cfg, dump, true, ""));
    EXPECT_EQ(dump,
              "cfg{\n"
              "\tstring 'my name'=\"it\\'s\"\n"
              "\trecord pos='point' {\n"
              "\t\tint32 x=1\n"
              "\t}\n"
              "\tint32 width=10\n"
              "\titem{\n"
              "\t\tbool on=true\n"
              "\t}\n"
              "\tleaf{}\n"
              "}\n");
    std::string none;
    EXPECT_FALSE(kiv::lua::dumpRecord(kiv::data::Record::nil(), none, true, ""));
    EXPECT_EQ(none, "");
}

TEST_F(ScriptRecordTest, DumpOfEnumProperties) {
    kiv::data::Record r("r");
    kiv::data::Variant three;
    three.setAsEumn(3);
    r.setValueByName("e", three);
    kiv::data::Variant zero;
    zero.setAsEumn(0);
    r.setValueByName("an enum", zero);
    std::string dump;
    ASSERT_TRUE(kiv::lua::dumpRecord(r, dump, true, ""));
    EXPECT_NE(dump.find("\tenum e=3\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\tenum 'an enum'=0\n"), std::string::npos) << dump;
}

TEST_F(ScriptRecordTest, DumpLines) {
    check({
        {"return tostring(record.new('a b'))", "Record : 'a b'{}\n\n"},
        {"local x = record.new('x') x.push('y') return tostring(x)", "Record : x{\n\ty{}\n}\n\n"},
        {"local r = record.new('r') r.setUInt32('u', -1) return tostring(r)",
         "Record : r{\n\tint32 u=4294967295\n}\n\n"},
        {"local r = record.new('r') r.setString('e', '') r.setDouble('d', 0.5) "
         "r.setUInt64('q', -1) r.setByteArray('b', bytearray.new(2)) return tostring(r)",
         "Record : r{\n\tbytearray b=2(bytes)\n\tdouble d=0.500000\n\tstring e;\n"
         "\tuint64 q=-1\n}\n\n"},
        {"return tostring(record['nil']())", "Record : \n"},
    });
}

}  // namespace
