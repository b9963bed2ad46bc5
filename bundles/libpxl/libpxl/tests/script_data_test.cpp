// Data trees in class scripts: handles, navigation, structure, properties, text and files,
// handles of removed nodes, and the folders scripts may load from and save to.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <string>

#include "kx/base/appinfo.h"
#include "kx/data/data.h"
#include "kx/value/values.h"
#include "lua/luadata.h"
#include "script_snippet_support.h"

namespace {

using scripttest::Snippets;
using ::testing::HasSubstr;

using Case = scripttest::SnippetCase;

// Runs the cases in order on one Lua state and compares the returned values as text joined by ",
// ". Lua keeps only the first result of a call unless the call is last in the return list. A
// getter that gives a value and a found flag therefore shows the flag only at the end: "return
// d.getInt('x'), d.getString('x')" yields "12, 12, true".
void expectAll(Snippets& lua, const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c) EXPECT_EQ(lua.run(c->code), c->expected) << c->code;
}

// A lookup that finds nothing gives a handle to the nil node instead of Lua nil, so a chain such
// as m.at('b').getInt('x') goes on and ends in 0 and false. Writes to the nil node leave its
// counts at 0. An argument of the wrong type is a different case and gives nil, while a number
// passed to Data.new becomes the keyword text.
TEST(ScriptData, ConstructorsAndNilNodeChaining) {
    Snippets lua;
    const Case cases[] = {
        {"return Data.new('root').keyword(), Data.new().keyword(), Data.new(5).keyword()",
         "root, , 5"},
        {"local d = Data.new() local m = d.at('a') return m.isValid(), m.at('b').getInt('x')",
         "false, 0, false"},
        {"return Data.none().isValid(), Data.new().isValid()", "false, true"},
        {"local n = Data.none() n.push('a') n.setInt('x', 1) return n.count(), n.propertyCount()",
         "0, 0"},
        {"local d = Data.new() return d.getInt(nil)", "nil, false"},
        {"local d = Data.new() return d.at(true)", "nil"},
    };
    expectAll(lua, std::begin(cases), std::end(cases));
}

// get creates a missing child and at only looks, so calling get('a') twice leaves one child.
// at('a', 1) picks the second child named a, but indexOf answers with the position among all
// children: after pushing a, b, a it is 2. createPath with false creates just the last step, so
// 'a.b' fails while a is missing and 'a' succeeds. levelTo counts the steps up to an ancestor and
// gives -1 in the other direction.
TEST(ScriptData, NavigationReturnsHandlesOnTheSameTree) {
    Snippets lua;
    const Case cases[] = {
        {"local d = Data.new() local a = d.get('a') local n = d.count() "
         "local b = d.get('a') return n, d.count(), a.is(b), b.is(d.at('a'))",
         "1, 1, true, true"},
        {"local d = Data.new() d.push('a').setInt('x', 1) return d.at('a').getInt('x')", "1, true"},
        {"local d = Data.new() d.push('a') d.push('b') d.push('a').setInt('n', 2) "
         "return d.at('a', 1).getInt('n'), d.indexOf('a', 1), d.indexOf('z'), "
         "d.countForKeyword('a')",
         "2, 2, -1, 2"},
        {"local d = Data.new() d.push('x') return d.at(0).keyword(), d.at(d.count()).isValid()",
         "x, false"},
        {"local d = Data.new('r') local c = d.push('a').push('b') "
         "return c.path(), c.indexPath(), c.levelTo(d), d.levelTo(c), c.root().is(d), "
         "c.parent().keyword()",
         "r.a.b, 0.0, 2, -1, true, a"},
        {"local d = Data.new('r') local b = d.push('a').push('b') local e = Data.new('e') "
         "local p1, in1 = d.pathTo(b) local p2, in2 = d.pathTo(e) return p1, in1, in2",
         "a.b, true, false"},
        {"local d = Data.new() d.push('a').push('deep') return d.find('deep').isValid(), "
         "d.find('none').isValid()",
         "true, false"},
        {"local d = Data.new() return d.createPath('a.b', false).isValid(), d.count(), "
         "d.createPath('a', false).isValid(), d.count()",
         "false, 0, true, 1"},
        {"local d = Data.new() local n = d.atPath('x.y', true) "
         "return n.isValid(), d.atPath('x.y').is(n), d.atPath('q').isValid()",
         "true, true, false"},
        {"local d = Data.new() d.push('a') d.insert(0, 'b') return d.at(0).keyword(), "
         "d.at(1).index()",
         "b, 1"},
    };
    expectAll(lua, std::begin(cases), std::end(cases));
}

// push stores a copy of the tree it is given: setting x on c afterwards leaves the pushed child at
// 0. The false argument of copyFrom keeps the receiver's keyword while the rest is still copied.
// copyFromWithoutChild also drops the children the receiver had, so the count goes from 1 to 0.
// Copying a node onto itself or from the nil node is refused.
TEST(ScriptData, ClonesAndCopiesAreIndependent) {
    Snippets lua;
    const Case cases[] = {
        {"local d = Data.new('d') d.setInt('x', 1) local c = d.clone() c.setInt('x', 2) "
         "return d.getInt('x'), c.getInt('x'), c.parent().isValid(), c.keyword()",
         "1, 2, false, d"},
        {"local d = Data.new() local c = Data.new('c') local k = d.push(c) c.setInt('x', 5) "
         "return k.keyword(), k.getInt('x')",
         "c, 0, false"},
        {"local d = Data.new() d.push('a') local c = d.cloneWithoutChild() return c.count()", "0"},
        {"local s = Data.new('s') s.push('kid') local d = Data.new('d') "
         "local r1 = d.copyFrom(s, false) local k1 = d.keyword() local r2 = d.copyFrom(s) "
         "return r1, k1, r2, d.keyword(), d.count()",
         "true, d, true, s, 1"},
        {"local s = Data.new('s') s.push('kid') local d = Data.new('d') d.push('old') "
         "return d.copyFromWithoutChild(s), d.keyword(), d.count()",
         "true, s, 0"},
        {"local d = Data.new() return d.copyFrom(d), d.copyFrom(Data.none())", "false, false"},
        {"return Data.none().clone().isValid()", "false"},
    };
    expectAll(lua, std::begin(cases), std::end(cases));
}

// remove accepts a position or a handle, and the handle may name a deeper descendant, as with g
// below a. takeout has two result forms: a position returns the detached tree, or the nil node
// when there is none, and a handle returns true and then stays valid as its own root with its
// children. swap exchanges keyword, properties and children, whereas swapWithoutChild leaves the
// children where they were.
TEST(ScriptData, RemoveTakeoutAndSwap) {
    Snippets lua;
    const Case cases[] = {
        {"local d = Data.new() d.push('a') d.push('b') "
         "return d.remove(0), d.remove(99), d.count(), d.at(0).keyword()",
         "true, false, 1, b"},
        {"local d = Data.new() local g = d.push('a').push('g') return d.remove(g), "
         "d.at(0).count(), d.remove(Data.new())",
         "true, 0, false"},
        {"local d = Data.new() return d.remove(Point.new())", "nil"},
        {"local d = Data.new() d.push('a').setInt('x', 3) local t = d.takeout(0) "
         "return d.count(), t.keyword(), t.getInt('x'), t.parent().isValid()",
         "0, a, 3, false"},
        {"local d = Data.new() return d.takeout(0).isValid()", "false"},
        {"local d = Data.new() local a = d.push('a') a.push('kid') "
         "return d.takeout(a), d.count(), a.keyword(), a.count()",
         "true, 0, a, 1"},
        {"local a = Data.new('a') a.setInt('x', 1) local b = Data.new('b') b.push('k') "
         "return a.swap(b), a.keyword(), a.count(), b.getInt('x')",
         "true, b, 1, 1, true"},
        {"local a = Data.new('a') a.setInt('x', 1) a.push('k') local b = Data.new('b') "
         "return a.swapWithoutChild(b), a.keyword(), a.count(), b.getInt('x')",
         "true, b, 1, 1, true"},
        {"local d = Data.new() d.push('a') d.setInt('p', 1) d.clearChildren() "
         "local n = d.count() local p = d.propertyCount() d.clear() "
         "return n, p, d.propertyCount()",
         "0, 1, 0"},
    };
    expectAll(lua, std::begin(cases), std::end(cases));
}

// Swapping a node with its own descendant would place a tree inside itself, and copying from a
// descendant would replace the children that hold the source. The calls return false and must
// leave both nodes usable, which is why the cases read the counts, the parent and x afterwards.
TEST(ScriptData, OperationsBetweenANodeAndItsDescendantAreRefused) {
    Snippets lua;
    const Case cases[] = {
        {"local d = Data.new('d') local c = d.push('c') c.push('g') "
         "return d.swap(c), c.swap(d), d.count(), c.count(), c.parent().is(d)",
         "false, false, 1, 1, true"},
        {"local d = Data.new('d') local c = d.push('c') c.setInt('x', 1) "
         "return d.copyFrom(c), d.copyFromWithoutChild(c), c.isValid(), c.getInt('x'), "
         "d.keyword()",
         "false, false, true, 1, d"},
        // Copying from an ancestor is sound: the copy is taken before the receiver changes.
        {"local d = Data.new('d') local c = d.push('c') c.push('old') "
         "return c.copyFrom(d), c.keyword(), c.count(), c.at(0).keyword()",
         "true, d, 1, c"},
    };
    expectAll(lua, std::begin(cases), std::end(cases));
}

// A handle does not keep its node alive. Once the node goes, through remove, clear, copyFrom,
// readFromString or the removal of a parent, the handle reads as the nil node: writes are dropped,
// getters give defaults, and pushing the stale handle elsewhere adds nothing. Handles to nodes
// below the removed one end with it.
TEST(ScriptData, HandlesOfRemovedNodesReadAsTheNilNode) {
    Snippets lua;
    const Case cases[] = {
        {"local d = Data.new() local a = d.push('a') a.setInt('x', 1) d.remove(0) "
         "a.setInt('x', 2) a.push('z') "
         "return a.isValid(), a.getInt('x'), a.count(), d.count()",
         "false, 0, 0, 0"},
        {"local d = Data.new() local a = d.push('a') local g = a.push('g') "
         "local gone = a.removeFromParent() return gone, a.isValid(), g.isValid(), "
         "a.parent().isValid(), tostring(g) == tostring(Data.none())",
         "true, false, false, false, true"},
        {"local d = Data.new() local a = d.push('a') d.clear() return a.keyword(), "
         "a.is(Data.none())",
         ", true"},
        {"local _, text = Data.new('x').writeToString() local d = Data.new() "
         "local a = d.push('a') return d.readFromString(text), a.isValid()",
         "true, false"},
        {"local d = Data.new() local a = d.push('a') local b = d.push('b') d.copyFrom(Data.new()) "
         "return a.isValid(), b.isValid(), d.push(a).isValid(), d.count()",
         "false, false, false, 0"},
        // Subtrees held in properties end with their property.
        {"local d = Data.new() d.setData('p', Data.new('s')) local s = d.getData('p') "
         "d.removeProperty('p') return s.isValid(), select(2, d.getData('p'))",
         "false, false"},
    };
    expectAll(lua, std::begin(cases), std::end(cases));
    // The engine sees the stale handle as the nil node too.
    lua.run("stale = Data.new() keep = stale.push('a') stale.remove(0)");
    // keep was assigned without local in the snippet, so it is a global that C++ can fetch after
    // the run.
    lua_getglobal(lua.state(), "keep");
    // toDataValue hands back a counted reference, which the dec below must give up.
    kx::IValue* value = lua::toDataValue(lua.state(), -1);
    ASSERT_NE(value, nullptr);
    EXPECT_FALSE(static_cast<kx::ValueData*>(value)->payload().isValid());
    value->dec();
    // A stale handle still passes as Data: checkData returns an invalid node here and raises no
    // Lua error.
    EXPECT_FALSE(lua::checkData(lua.state(), -1)->isValid());
    lua_pop(lua.state(), 1);
}

// Setters return the handle they were called on, which is what makes chaining work, but a value of
// the wrong type gives nil and stores nothing, so a chain would stop there. setData copies its
// tree: renaming src later still reads back as 's'. Getters convert between kinds, so the string
// '12' reads as the integer 12, and a missing property gives the default with a false flag.
// Removing the same property twice gives true, then false.
TEST(ScriptData, PropertiesAndChainedSetters) {
    Snippets lua;
    const Case cases[] = {
        {"local d = Data.new() local r = d.setInt('a', 1).setReal('b', 2.5) "
         "return r.is(d), d.getInt('a'), d.getReal('b')",
         "true, 1, 2.5, true"},
        {"local d = Data.new() d.setString('x', '12') return d.getInt('x'), d.getString('x')",
         "12, 12, true"},
        {"local d = Data.new() return d.getInt('missing'), d.getString('missing')", "0, , false"},
        {"local d = Data.new() d.setBool('b', true) d.setWString('w', '中文') "
         "return d.getBool('b'), d.getWString('w'), d.propertyCount()",
         "true, 中文, 2"},
        {"local d = Data.new() d.setData('t', Data.new('sub')) local s, ok = d.getData('t') "
         "local none, found = d.getData('missing') return s.keyword(), ok, none.isValid(), found",
         "sub, true, false, false"},
        {"local d = Data.new() local src = Data.new('s') d.setData('t', src) src.setKeyword('x') "
         "return d.getData('t').keyword()",
         "s"},
        {"local d = Data.new() return d.setInt('a', 'x'), d.setBool('a', 1), d.propertyCount()",
         "nil, nil, 0"},
        {"local d = Data.new() d.setInt('a', 1) return d.removeProperty('a'), "
         "d.removeProperty('a'), d.removeProperty({})",
         "true, false, false"},
        {"local d = Data.new() d.setInt('a', 1) d.setInt('b', 2) d.clearProperty() "
         "return d.propertyCount()",
         "0"},
        {"local d = Data.new('a') d.setKeyword('b') d.setKeyword(nil) return d.keyword()", "b"},
    };
    expectAll(lua, std::begin(cases), std::end(cases));
}

TEST(ScriptData, TextFormAndDispatchErrors) {
    Snippets lua;
    // writeToString returns a success flag and the text. The text must equal tostring and rebuild
    // the keyword, child and property in another tree.
    EXPECT_EQ(lua.run("local d = Data.new('r') d.push('a').setInt('x', 1) "
                      "local ok, text = d.writeToString() local e = Data.new() "
                      "return ok, text == tostring(d), e.readFromString(text), e.keyword(), "
                      "e.at('a').getInt('x')"),
              "true, true, true, r, 1, true");
    // Looking up a member gives a function already tied to the node, so scripts call it with a dot
    // and pass no self.
    EXPECT_EQ(lua.run("local d = Data.new() d.push('keep') return d.readFromString('{{{'), "
                      "type(d.count)"),
              "false, function");
    // Here expected is only a part of the error message, so these cases are matched with HasSubstr
    // and not through expectAll.
    const Case errors[] = {
        {"local d = Data.new() return d.size", "invalid function Data.size"},
        {"local d = Data.new() return d[1]", "invalid function Data.1"},
        {"local d = Data.new() return d[true]", "invalid Data"},
        {"return getmetatable(Data.new()).__index(1, 'count')", "must be a Data."},
    };
    for (const Case& c : errors) EXPECT_THAT(lua.run(c.code), HasSubstr(c.expected)) << c.code;
    lua_pushinteger(lua.state(), 1);
    // checkData raises a Lua error on a wrong argument, so it has to run inside a C function under
    // lua_pcall. Outside a protected call the error would reach Lua's panic handler.
    lua_pushcfunction(lua.state(), [](lua_State* s) {
        lua::checkData(s, 1);
        return 0;
    });
    // lua_pcall needs the function below its arguments, and the integer was pushed first, so the
    // function is moved beneath it.
    lua_insert(lua.state(), -2);
    ASSERT_NE(lua_pcall(lua.state(), 1, 0, 0), LUA_OK);
    EXPECT_THAT(lua_tostring(lua.state(), -1), HasSubstr("Data expected"));
    lua_pop(lua.state(), 1);
}

// The userdata made by pushDataValue works on the value object itself, so what the script pushes
// and sets shows up in the payload without being written back.
TEST(ScriptData, SharedValueIsChangedInPlace) {
    Snippets lua;
    // The cast gives the null pointer the type kx::Data*, which selects the pointer constructor.
    // The value still holds a tree that accepts children.
    auto* value = new kx::ValueData(static_cast<kx::Data*>(nullptr));
    lua::pushDataValue(lua.state(), value, true);
    lua_setglobal(lua.state(), "shared");
    lua.run("shared.push('fromScript') shared.setInt('n', 4)");
    EXPECT_EQ(value->payload().count(), 1);
    EXPECT_EQ(value->payload().getInt("n", 0), 4);
    lua.run("shared = nil");
    // Clearing the global only makes the userdata unreachable; its reference is dropped when the
    // collector runs, so the count is read after this.
    lua.collect();
    EXPECT_EQ(value->refCount(), 1u);
    value->dec();

    auto* other = new kx::ValueInt(3LL);
    // A value of another kind is pushed as nil and gains no reference, so the count stays at 1 and
    // the caller still has to release it.
    lua::pushDataValue(lua.state(), other, true);
    EXPECT_TRUE(lua_isnil(lua.state(), -1));
    lua_pop(lua.state(), 1);
    EXPECT_EQ(other->refCount(), 1u);
    other->dec();
}

TEST(ScriptData, BoundHandleOfTheEngineFollowsItsNode) {
    Snippets lua;
    auto* tree = new kx::Data("host");
    kx::Data& child = tree->push("child");
    // Binds a handle to a node that the C++ side owns. Script writes reach the node directly, but
    // the handle does not extend its life.
    lua::pushData(lua.state(), &child);
    lua_setglobal(lua.state(), "node");
    EXPECT_EQ(lua.run("node.setInt('v', 7) return node.parent().keyword()"), "host");
    EXPECT_EQ(child.getInt("v", 0), 7);
    // Releasing the root also destroys child, so the C++ reference must not be used from here on.
    // The script handle turns into the nil node and can still be asked.
    kx::Data::release(tree);
    EXPECT_EQ(lua.run("return node.isValid(), node.getInt('v')"), "false, 0, false");
}

// Load and save stay inside the resource root, the alias folders and the configuration folder.
class ScriptDataFiles : public ::testing::Test {
protected:
    // Points the global application settings at temporary folders so that no real resources are
    // touched. The old values are stored first, because kx::appInfo() is shared with the other
    // tests in the process. The resource root is written with a trailing slash, the configuration
    // and alias folders without one.
    void SetUp() override {
        ASSERT_TRUE(root_.isValid() && outside_.isValid() && config_.isValid());
        kx::AppInfo& app = kx::appInfo();
        savedRoot_ = app.resourceRoot;
        savedConfig_ = app.configFolder;
        savedAliases_ = app.resourceAliases;
        app.resourceRoot = (root_.path() + "/").toStdWString();
        app.configFolder = config_.path().toStdWString();
        QDir(root_.path()).mkpath("alias");
        app.resourceAliases[L"res"] = (root_.path() + "/alias").toStdWString();
    }
    // Puts the shared settings back, since later tests would otherwise look in folders that vanish
    // with this fixture.
    void TearDown() override {
        kx::AppInfo& app = kx::appInfo();
        app.resourceRoot = savedRoot_;
        app.configFolder = savedConfig_;
        app.resourceAliases = savedAliases_;
    }

    static std::string text(const QString& path) { return path.toStdString(); }

    // QTemporaryDir deletes its folder when the fixture is destroyed, together with whatever the
    // scripts saved there.
    QTemporaryDir root_;
    QTemporaryDir outside_;
    QTemporaryDir config_;
    std::wstring savedRoot_;
    std::wstring savedConfig_;
    // The comparator is part of the map type and must match the one in AppInfo, or the map could
    // not be saved and restored by assignment.
    std::map<std::wstring, std::wstring, kx::Utf16Less> savedAliases_;
};

// Covers the three accepted ways to name a file: a plain name resolves below the resource root,
// ':res/' goes through the alias folder, and an absolute path works inside the configuration
// folder. The first two are also checked on disk, which proves where the files ended up and not
// just that load finds what save wrote.
TEST_F(ScriptDataFiles, SavesAndLoadsThroughRootsAliasesAndConfigFolder) {
    Snippets lua;
    const std::string config = text(config_.path() + "/c.dat");
    const std::string code =
        "local d = Data.new('r') d.setInt('x', 9) "
        "local s1 = d.save('plain.dat') local s2 = d.save(':res/a.dat') "
        "local s3 = d.save('" +
        config +
        "') "
        "local e = Data.new() local l1 = e.load(':res/a.dat') local x = e.getInt('x') "
        "local l2 = Data.new().load('plain.dat') local l3 = Data.new().load('" +
        config +
        "') "
        "return s1, s2, s3, l1, x, l2, l3";
    EXPECT_EQ(lua.run(code), "true, true, true, true, 9, true, true");
    EXPECT_TRUE(QFile::exists(root_.path() + "/plain.dat"));
    EXPECT_TRUE(QFile::exists(root_.path() + "/alias/a.dat"));
}

TEST_F(ScriptDataFiles, PathsLeadingElsewhereAreRefused) {
    Snippets lua;
    const std::string escape = text(outside_.path() + "/x.dat");
    // The link lies inside the resource root but leads out of it, so judging the name alone would
    // accept it. It can be created before its target exists.
    ASSERT_TRUE(QFile::link(outside_.path() + "/target.dat", root_.path() + "/link.dat"));
    {
        // With the target present and closed again at the end of this block, a refused load cannot
        // be put down to a missing file.
        QFile target(outside_.path() + "/target.dat");
        ASSERT_TRUE(target.open(QIODevice::WriteOnly));
        target.write("t\n{\n}\n");
    }
    // The names leave by an absolute path, by '..' from the root, by '..' from an alias and by a
    // link. The others have no usable target: an unknown alias, an alias without a file name, a
    // folder that does not exist and an empty name. The second name works because both temporary
    // folders are created side by side.
    const std::string names[] = {
        escape,
        "../" + text(QFileInfo(outside_.path()).fileName()) + "/x.dat",
        ":res/../../x.dat",
        ":nosuch/x.dat",
        ":res",
        "link.dat",
        "missingfolder/x.dat",
        "",
    };
    for (const std::string& name : names) {
        EXPECT_EQ(lua.run("local d = Data.new('r') return d.save('" + name + "'), d.load('" + name +
                          "')"),
                  "false, false")
            << name;
    }
    // A false result could still hide a file that was written, so the disk is checked as well.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(escape)));
    // A refused load must leave the tree as it was, so the child pushed before it is still
    // counted.
    EXPECT_EQ(lua.run("local d = Data.new() d.push('keep') d.load('link.dat') return d.count()"),
              "1");
}

}  // namespace
