/*
 * Checks the life of class definitions: how names are registered and freed, how lookups climb from
 * child to parent, and how drawing files become classes. Constructing a ClassDefine puts it in one
 * map shared by the whole process, and destroying it takes the name out again, so the tests hold
 * definitions in unique_ptr and use names of their own. Drawing files are written to a temporary
 * folder behind the alias cdtest and loaded through kx::loadClassDefine. The recording tests
 * bracket such loads with begin and end calls and compare the lists of requested and failed files.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "classdef_testsupport.h"
#include "kivtest/tempdir.h"
#include "kx/base/encoding.h"
#include "kx/base/resource.h"
#include "kx/base/urlrecord.h"
#include "kx/model/blockref.h"
#include "kx/object/classdefine.h"
#include "log_testsupport.h"

using basetest::LogCatcher;
using classdeftest::makeClass;
using classdeftest::makeTestObject;
using classdeftest::TestObject;
using kx::ClassDefine;
using kx::ParameterTable;

namespace {

// Looks the name up with find, so asking never adds an entry. A missing name gives nullptr.
ClassDefine* registered(const std::string& name) {
    const auto& map = ClassDefine::classDefineMap();
    const auto it = map.find(name);
    return it == map.end() ? nullptr : it->second;
}

bool contains(const std::wstring& text, const std::wstring& part) {
    return text.find(part) != std::wstring::npos;
}

// A folder under a registered alias, for drawing files used as classes. The classes its files
// became go with it, so a later folder's files are read again.
class ClassFolder {
public:
    // Registering the alias again points it at this object's folder, so only one ClassFolder can
    // be in use at a time.
    ClassFolder() { kx::appendResourceAlias(L"cdtest", kx::toWString(dir_.path())); }
    ~ClassFolder() {
        // The alias is pointed at a path that does not exist, so that later loads through it
        // cannot reach this folder.
        kx::appendResourceAlias(L"cdtest", L"/nonexistent-cdtest");
        // The definitions are gathered first and deleted afterwards, because deleting one removes
        // its entry from the very map being walked.
        std::vector<ClassDefine*> loaded;
        for (const auto& [name, definition] : ClassDefine::classDefineMap())
            if (name.rfind(":cdtest/", 0) == 0) loaded.push_back(definition);
        for (ClassDefine* definition : loaded) delete definition;
    }

    const std::string& path() const { return dir_.path(); }
    void write(const std::string& file, const std::string& text) {
        // The stream is a temporary, so the file is closed and complete when write returns. Binary
        // mode keeps line ends as they were given.
        std::ofstream(dir_.path() + "/" + file, std::ios::binary) << text;
    }

private:
    kivtest::TempDir dir_;
};

}  // namespace

TEST(ClassDefineRegistry, FirstDefinitionOfANameWins) {
    auto first = makeClass("cdt.dup", "", "", makeTestObject);
    // Both definitions have a factory, so the refusal to create below can only come from the
    // second one not being registered.
    auto second = makeClass("cdt.dup", "", "", makeTestObject);
    EXPECT_EQ(registered("cdt.dup"), first.get());
    EXPECT_TRUE(first->isRegistered());
    EXPECT_FALSE(second->isRegistered());
    EXPECT_EQ(second->create(nullptr), nullptr);

    std::unique_ptr<kx::DbObject> object(kx::createObject("cdt.dup", nullptr));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->classDefine(), first.get());

    // The loser never takes the name over, and the winner's departure frees it.
    first.reset();
    EXPECT_EQ(registered("cdt.dup"), nullptr);
    second.reset();
    EXPECT_EQ(registered("cdt.dup"), nullptr);
}

TEST(ClassDefineRegistry, CreateObjectNeedsARegisteredClassWithAFactory) {
    auto abstract = makeClass("cdt.abstract", "", "");
    // Having no factory is what makes a class an interface: it is registered, but no object can be
    // made from it.
    EXPECT_TRUE(abstract->isInterface());
    EXPECT_EQ(kx::createObject("cdt.abstract", nullptr), nullptr);
    EXPECT_EQ(kx::createObject("cdt.nosuchclass", nullptr), nullptr);
    EXPECT_EQ(kx::createObject("CDT.ABSTRACT", nullptr), nullptr);
}

TEST(ClassDefineRegistry, NilDefinition) {
    // none() is a shared object that stands for no class, so calls that would change it must leave
    // it as it was.
    ClassDefine& nil = ClassDefine::none();
    EXPECT_FALSE(nil.isValid());
    EXPECT_EQ(nil.description(), L"空类型");
    EXPECT_EQ(registered(""), nullptr);
    kx::Data tree;
    ASSERT_TRUE(tree.readFromString("r{ interface{ properties{ a{ type=\"int\" } } } }"));
    EXPECT_FALSE(nil.generateInterface(tree));
    EXPECT_TRUE(nil.propertyDefine().empty());
    nil.inc(nullptr);
    // The count is still 0 after inc, so the shared object is never counted.
    EXPECT_EQ(nil.refCount(), 0);
}

TEST(ClassDefineRegistry, ConstructionDefaults) {
    ClassDefine c("cdt.defaults", "cdt.someparent", L"标签", true, L":sys/icons/x.png", nullptr,
                  L"说明", L"版权", "", false);
    EXPECT_EQ(c.perfix(), "cdt.defaults");
    EXPECT_EQ(c.parantName(), "cdt.someparent");
    EXPECT_EQ(c.label(), L"标签");
    EXPECT_TRUE(c.autoName());
    EXPECT_TRUE(c.isSingleton());
    EXPECT_FALSE(c.editMode());
    EXPECT_EQ(c.color(), QColor(0, 0, 0, 0));
    EXPECT_TRUE(c.empty());
    EXPECT_EQ(c.entityName(), "cdt.defaults");
    // A line of -1 means that the piece has no place in a generated script yet.
    EXPECT_EQ(c.customCode().line, -1);
    ClassDefine drawing("cdt.drawing", "insert", L"", false, L"", nullptr, L"", L"", "", false);
    // A class directly under insert gives the parent's name here, while the class above gives its
    // own.
    EXPECT_EQ(drawing.entityName(), "insert");
}

TEST(ClassDefineRegistry, UnreadableTextIsLoggedAndLeavesAnEmptyRegisteredClass) {
    LogCatcher log;
    auto broken = makeClass("cdt.broken", "", "root{ interface{ ");
    // Text that cannot be read does not stop registration: the name is taken, by a class without
    // any definitions.
    EXPECT_EQ(registered("cdt.broken"), broken.get());
    EXPECT_TRUE(broken->empty());
    // Only the last line is compared, so other lines may come before the one that names the class.
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines().back().category, L"CLASS");
    EXPECT_EQ(log.lines().back().level, 1);
    EXPECT_TRUE(contains(log.lines().back().text, L"错误的对象定义: cdt.broken"))
        << log.lines().back().text;
    // The message has to begin with a bracket, ahead of the text checked above.
    EXPECT_EQ(log.lines().back().text.rfind(L"[", 0), 0u);
}

TEST(ClassDefineRegistry, LookupsClimbTheChainAndRespectHiddenNames) {
    auto root = makeClass("cdt.root", "", R"d(r{ interface{
        properties{ a{ type="int" } b{ type="int" } c{ type="int" } bound{ type="int"; access=256 } }
        services{ open{} close{} }
    } })d");
    // ignore hides inherited names only. b disappears for the child, while c is hidden in the
    // parent and then defined again with another type, so the child's own c is the one found.
    auto child = makeClass("cdt.child", "cdt.root", R"d(r{ interface{
        properties{ ignore="b,c"; c{ type="string" } }
        services{ ignore="close" }
    } })d");

    EXPECT_EQ(&child->parent(), root.get());
    EXPECT_EQ(child->findPropertyDefine("a").owner(), root.get());
    EXPECT_FALSE(child->findPropertyDefine("b").isValid());
    EXPECT_EQ(child->findPropertyDefine("c").type(), ParameterTable::TypeString);
    EXPECT_FALSE(child->findPropertyDefine("nothing").isValid());
    EXPECT_TRUE(child->findServiceDefine("open").isValid());
    EXPECT_FALSE(child->findServiceDefine("close").isValid());
    // Hiding belongs to the child's view; the parent keeps its service.
    EXPECT_TRUE(root->findServiceDefine("close").isValid());

    // bindable climbs the chain and finds the parent's bound, while supportDataBindDefine looks at
    // the class's own properties, of which the child has just c.
    EXPECT_TRUE(child->bindable());
    EXPECT_FALSE(child->supportDataBindDefine());
    EXPECT_TRUE(root->supportDataBindDefine());

    ClassDefine::PropertyDefineMap all;
    EXPECT_TRUE(child->getAllPropertyDefine(all));
    EXPECT_EQ(all.size(), 3u);  // a, bound and the child's own c
    EXPECT_EQ(all.at("c")->owner(), child.get());
    EXPECT_EQ(all.count("b"), 0u);

    std::vector<std::string> classes;
    std::vector<ClassDefine::TableRefMap> tables;
    // The two lists run in parallel, parents first: tables[0] belongs to cdt.root and tables[1] to
    // cdt.child. Names hidden by the child are already left out of the parent's table, and the
    // child's ignore entry does not count as a service.
    EXPECT_TRUE(child->getAllMethodDefine(classes, tables));
    EXPECT_EQ(classes, (std::vector<std::string>{"cdt.root", "cdt.child"}));
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0].count("open"), 1u);
    EXPECT_EQ(tables[0].count("close"), 0u);
    EXPECT_TRUE(tables[1].empty());
}

TEST(ClassDefineRegistry, InheritFromNamesEvenAnUnregisteredParent) {
    auto orphan = makeClass("cdt.orphan", "cdt.notregistered", "");
    // A class inherits from itself. The parent's name is enough for the next check, even though no
    // such class is registered and parent() gives the nil definition.
    EXPECT_TRUE(orphan->inheritFrom("cdt.orphan"));
    EXPECT_TRUE(orphan->inheritFrom("cdt.notregistered"));
    EXPECT_FALSE(orphan->inheritFrom("cdt.other"));
    EXPECT_FALSE(orphan->parent().isValid());

    // A parent registered later is found on the next walk.
    auto late = makeClass("cdt.notregistered", "cdt.grand", "");
    // The failed search above was not remembered. Once the name is registered the link is made,
    // and the walk goes on from there to cdt.grand, again by name alone.
    EXPECT_EQ(&orphan->parent(), late.get());
    EXPECT_TRUE(orphan->inheritFrom("cdt.grand"));
    // late was declared after orphan and would be destroyed before it, so the child is freed by
    // hand to go ahead of its parent.
    orphan.reset();
}

TEST(ClassDefineRegistry, AFreedParentLeavesNoDanglingLink) {
    auto parent = std::make_unique<ClassDefine>(
        "cdt.freedparent", "", L"", false, L"", nullptr, L"", L"",
        R"d(r{ interface{ properties{ p{ type="int" } } } })d", false);
    auto child = makeClass("cdt.freedchild", "cdt.freedparent", "");
    // This lookup makes the child link to its parent, which is the link that must be dropped when
    // the parent is freed.
    ASSERT_TRUE(child->findPropertyDefine("p").isValid());
    parent.reset();
    EXPECT_FALSE(child->parent().isValid());
    EXPECT_FALSE(child->findPropertyDefine("p").isValid());
    // The walk must also end quietly at a link that has been dropped.
    EXPECT_FALSE(child->inheritFrom("cdt.other"));
}

TEST(ClassDefineRegistry, QualifiedTypeNames) {
    auto owner = makeClass("cdt.typeowner", "", R"d(r{ define{ signals{
        changed{ value{ type="int" } when{ type="datetime"; access=1 } }
    } } })d");
    // A qualified name is the class, then @, then the type. The result is a reference into the
    // class's own table, so it is good only while the class keeps that definition.
    const ParameterTable& found = kx::getSignalType("cdt.typeowner@changed");
    ASSERT_TRUE(found.isValid());
    ASSERT_EQ(found.count(), 2);
    EXPECT_EQ(found.at(1).type, ParameterTable::TypeDateTime);
    // On the class itself a leading @ means one of its own types. The same text given to the free
    // function below fails, as there is no class to ask.
    EXPECT_EQ(&owner->findSignalType("@changed", true), &found);

    // Covers an empty type, an empty class, a dot in place of @, classes that are not registered,
    // a type that the class lacks and an empty name.
    for (const char* name : {"cdt.typeowner@", "@changed", "cdt.typeowner.changed", "a@",
                             "cdt.typeowner@nothing", "cdt.unknown@changed", ""}) {
        EXPECT_FALSE(kx::getSignalType(name).isValid()) << name;
        EXPECT_FALSE(kx::getNotifyType(name).isValid()) << name;
    }
}

TEST(ClassDefineRegistry, DrawingFilesLoadAsClassesOnlyThroughAliases) {
    ClassFolder folder;
    folder.write("valve.pxl", R"d(r{
        define{ label="阀门"; icon=":sys/valve.png"; autoname=true;
                signals{ opened{ how{ type="int" } } } }
        interface{ properties{ open{ type="bool" } } }
    })d");
    folder.write("bad.pxl", R"d(r{ interface{ properties{ broken{ type="nothing" } } } })d");

    kx::beginRecordResourceUrl();
    ClassDefine* valve = kx::loadClassDefine(":cdtest/valve.pxl");
    ASSERT_NE(valve, nullptr);
    // The second load returns the kept definition, which is also why the file shows up once in the
    // list below.
    EXPECT_EQ(kx::loadClassDefine(":cdtest/valve.pxl"), valve);
    EXPECT_EQ(valve->label(), L"阀门");
    EXPECT_EQ(valve->iconUrl(), L":sys/valve.png");
    EXPECT_TRUE(valve->autoName());
    // The file names no parent; a class made from a drawing file is put under insert.
    EXPECT_EQ(valve->parantName(), "insert");
    EXPECT_EQ(valve->findPropertyDefine("open").type(), ParameterTable::TypeBool);

    // This file can be read, but its property has a type that does not exist. The definition is
    // given up and its name is not left in the registry.
    EXPECT_EQ(kx::loadClassDefine(":cdtest/bad.pxl"), nullptr);
    EXPECT_EQ(registered(":cdtest/bad.pxl"), nullptr);
    EXPECT_EQ(kx::loadClassDefine(":cdtest/missing.pxl"), nullptr);
    std::list<std::wstring> requested, failed;
    kx::endRecordResourceUrl(requested, failed);
    // A file that was read counts as requested even when its definition then fails.
    EXPECT_EQ(requested, (std::list<std::wstring>{L":cdtest/bad.pxl", L":cdtest/valve.pxl"}));
    // The lists come out sorted and not in the order of loading. bad.pxl stands in both, since it
    // was read and then failed, while missing.pxl was never read and is only in this one. The icon
    // named by valve.pxl is in neither.
    EXPECT_EQ(failed, (std::list<std::wstring>{L":cdtest/bad.pxl", L":cdtest/missing.pxl"}));

    // A qualified type whose class is not registered loads the drawing first.
    folder.write("pump.pxl", R"d(r{ define{ signals{ ran{ speed{ type="real" } } } } })d");
    // No recording is open at this point, so the next one can show that a class loaded outside a
    // recording is still listed.
    EXPECT_TRUE(kx::getSignalType(":cdtest/pump.pxl@ran").isValid());
    EXPECT_NE(registered(":cdtest/pump.pxl"), nullptr);

    // A later recording lists the drawing classes kept from before as it lists a first read;
    // a built-in class is no file to list.
    kx::beginRecordResourceUrl();
    EXPECT_EQ(kx::loadClassDefine(":cdtest/valve.pxl"), valve);
    EXPECT_TRUE(kx::getSignalType(":cdtest/pump.pxl@ran").isValid());
    EXPECT_NE(kx::loadClassDefine("object"), nullptr);
    std::list<std::wstring> again, failedAgain;
    kx::endRecordResourceUrl(again, failedAgain);
    EXPECT_EQ(again, (std::list<std::wstring>{L":cdtest/pump.pxl", L":cdtest/valve.pxl"}));
    EXPECT_TRUE(failedAgain.empty());

    // Names that are not alias URLs inside their folder are refused.
    LogCatcher log;
    // In turn: a path that climbs out of the folder, an alias nobody registered, an alias with no
    // file, a name without an alias and a backslash where the slash belongs.
    for (const std::string& name :
         {std::string(":cdtest/../valve.pxl"), std::string(":nosuchalias/valve.pxl"),
          std::string(":cdtest"), std::string("valve.pxl"), std::string(":cdtest\\valve.pxl")}) {
        EXPECT_EQ(kx::loadClassDefine(name), nullptr) << name;
    }
    EXPECT_FALSE(log.lines().empty());
}

// A kept class's interface signal types come from classes read with it the first time; every
// later recording lists them again, also when two classes name each other's types.
TEST(ClassDefineRegistry, AKeptClassListsItsInterfaceSignalTypeClasses) {
    // listed holds the expected files in sorted order, and asDrawing chooses between opening
    // gauge.pxl as a drawing and loading it as a class.
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        std::list<std::wstring> listed;
        bool asDrawing = false;
    };
    const std::pair<std::string, std::string> typeFile = {
        "types.pxl", R"d(r{ define{ signals{ ran{ speed{ type="real" } } } } })d"};
    const std::pair<std::string, std::string> gaugeFile = {
        "gauge.pxl", R"d(r{ interface{ signals{ changed{ type=":cdtest/types.pxl@ran" } } } })d"};
    // The cases go from one step, gauge to types, over two steps, gauge to types to base, to a
    // circle in which gauge and types name each other. The circle must end, with both files listed
    // once.
    const Case cases[] = {
        {"TypeFile", {typeFile, gaugeFile}, {L":cdtest/gauge.pxl", L":cdtest/types.pxl"}},
        {"TypeFileOfTheTypeFile",
         {{"base.pxl", R"d(r{ define{ signals{ ran{ speed{ type="real" } } } } })d"},
          {"types.pxl", R"d(r{ define{ signals{ ran{ speed{ type="real" } } } })d"
                        R"d( interface{ signals{ done{ type=":cdtest/base.pxl@ran" } } } })d"},
          {"gauge.pxl",
           R"d(r{ interface{ signals{ changed{ type=":cdtest/types.pxl@ran" } } } })d"}},
         {L":cdtest/base.pxl", L":cdtest/gauge.pxl", L":cdtest/types.pxl"}},
        {"EachOthersTypes",
         {{"types.pxl", R"d(r{ define{ signals{ ran{ speed{ type="real" } } } })d"
                        R"d( interface{ signals{ back{ type=":cdtest/gauge.pxl@moved" } } } })d"},
          {"gauge.pxl", R"d(r{ define{ signals{ moved{ speed{ type="real" } } } })d"
                        R"d( interface{ signals{ changed{ type=":cdtest/types.pxl@ran" } } } })d"}},
         {L":cdtest/gauge.pxl", L":cdtest/types.pxl"}},
        {"TypeFileOfADrawing",
         {typeFile, gaugeFile},
         {L":cdtest/gauge.pxl", L":cdtest/types.pxl"},
         true},
    };
    for (const Case& c : cases) {
        // A new folder for each case, since the cases reuse file names with other contents. Its
        // destructor drops the classes so that the next case reads its own files.
        ClassFolder folder;
        for (const auto& [file, text] : c.files) folder.write(file, text);
        // The first run reads the files, while the second and third meet classes that were kept.
        // All three must give the same list.
        for (int run = 0; run < 3; ++run) {
            kx::beginRecordResourceUrl();
            if (c.asDrawing) {
                // Opened as a drawing, as an insert or a model open does.
                kx::BlockRef& block = kx::acquireBlock(":cdtest/gauge.pxl", nullptr, nullptr);
                ASSERT_TRUE(block.isValid()) << c.name;
                // Hands back what acquireBlock gave. The class itself stays registered for the
                // next run, as it is named by an alias.
                block.release();
            } else {
                ClassDefine* gauge = kx::loadClassDefine(":cdtest/gauge.pxl");
                ASSERT_NE(gauge, nullptr) << c.name;
                EXPECT_TRUE(gauge->findSignalDefine("changed", true).isValid()) << c.name;
            }
            std::list<std::wstring> requested, failed;
            kx::endRecordResourceUrl(requested, failed);
            EXPECT_EQ(requested, c.listed) << c.name << " run " << run;
            EXPECT_TRUE(failed.empty()) << c.name << " run " << run;
        }
    }
}

TEST(ClassDefineRegistry, DecFreesDrawingClassesUnlessNamedByAlias) {
    // Held by a raw pointer because dec itself frees the definition; a unique_ptr would free it a
    // second time.
    auto* plain =
        new ClassDefine("cdt.counted", "insert", L"", false, L"", nullptr, L"", L"", "", false);
    plain->inc(nullptr);
    plain->inc(nullptr);
    plain->dec(nullptr);
    // Two inc calls and one dec leave a count of 1, so the class is still there. The next dec
    // brings it to 0 and frees it.
    EXPECT_EQ(registered("cdt.counted"), plain);
    plain->dec(nullptr);
    EXPECT_EQ(registered("cdt.counted"), nullptr);

    auto* aliased =
        new ClassDefine(":cdt/kept.pxl", "insert", L"", false, L"", nullptr, L"", L"", "", false);
    aliased->inc(nullptr);
    aliased->dec(nullptr);
    // The count is back at 0, but a name that begins with an alias keeps the class for later
    // loads.
    EXPECT_EQ(registered(":cdt/kept.pxl"), aliased);
    // Edit mode lifts that exception: the same inc and dec now free the class.
    aliased->setEditMode(true);
    aliased->inc(nullptr);
    aliased->dec(nullptr);
    EXPECT_EQ(registered(":cdt/kept.pxl"), nullptr);

    // A built-in definition is static storage and is never freed by its count.
    ClassDefine builtIn("cdt.builtin", "", L"", false, L"", nullptr, L"", L"", "", true);
    // This object lives on the stack, so a dec that deleted it would be an error in itself.
    builtIn.dec(nullptr);
    EXPECT_EQ(registered("cdt.builtin"), &builtIn);
}

TEST(ClassDefineRegistry, RenameOnlyForEditedDrawingClasses) {
    auto edited = makeClass("/tmp/cdt-edited.pxl", "insert", "");
    // The parent is insert, but without edit mode the rename is refused and the name stays.
    EXPECT_FALSE(edited->rename("/tmp/cdt-renamed.pxl"));
    edited->setEditMode(true);
    EXPECT_TRUE(edited->rename("/tmp/cdt-renamed.pxl"));
    // The registry entry moves: the new name leads to the same object and the old name is free.
    EXPECT_EQ(registered("/tmp/cdt-renamed.pxl"), edited.get());
    EXPECT_EQ(registered("/tmp/cdt-edited.pxl"), nullptr);

    auto taken = makeClass("/tmp/cdt-taken.pxl", "", "");
    // A name already held by another class is refused, and its holder is not disturbed.
    EXPECT_FALSE(edited->rename("/tmp/cdt-taken.pxl"));
    EXPECT_EQ(registered("/tmp/cdt-taken.pxl"), taken.get());

    auto plain = makeClass("cdt.plainclass", "", "");
    plain->setEditMode(true);
    // Edit mode alone is not enough, since this class does not come from a drawing.
    EXPECT_FALSE(plain->rename("cdt.other"));
}

// checkCode returns the number of lines left after trimming and puts the trimmed text in out.
// Blank lines in front are kept, so that "\n\nx" counts 3, and a carriage return between two lines
// is kept as well.
TEST(ClassDefineRegistry, CheckCodeTrimsTrailingBlankLines) {
    struct Case {
        std::string code;
        int lines;
        std::string trimmed;
    } cases[] = {
        {"return 1\n\n  \t\r\n", 1, "return 1"},
        {"a = 1\r\nb = 2\n", 2, "a = 1\r\nb = 2"},
        {"\n\nx", 3, "\n\nx"},
        {"", 0, ""},
        {" \t\r\n ", 0, ""},
    };
    for (const Case& c : cases) {
        // The old content shows that out is overwritten, also when nothing is left of the code.
        std::string out = "old";
        EXPECT_EQ(ClassDefine::checkCode(c.code, out), c.lines) << c.code;
        EXPECT_EQ(out, c.trimmed);
    }
}

TEST(ClassDefineRegistry, PropertyOrderMergesResolvedParents) {
    auto base = makeClass("cdt.orderbase", "", R"d(r{ interface{ properties{
        order="x,y,z"; x{ type="int" } y{ type="int" } z{ type="int" } } } })d");
    auto derived = makeClass("cdt.orderderived", "cdt.orderbase", "");
    derived->findPropertyDefine("x");  // resolves the parent link
    kx::Data tree;
    ASSERT_TRUE(
        tree.readFromString(R"d(r{ interface{ properties{ order="w,y"; w{ type="int" } } } })d"));
    ASSERT_TRUE(derived->generateInterface(tree));
    // The class's own names come first, then those of the parent that are not there yet: w,y
    // followed by x,y,z gives w, y, x, z.
    EXPECT_EQ(derived->propertyOrder(), (std::vector<std::string>{"w", "y", "x", "z"}));
}

TEST(ClassDefineRegistry, EventTypesOfClasses) {
    auto typed = makeClass("cdt.events", "", R"d(r{ define{
        signals{ b{} a{} } notifies{ n{ v{ type="string" } } } } })d");
    auto drawingClass =
        makeClass("cdt.eventsdrawing", "insert", R"d(r{ define{ signals{ s{} } } })d");
    kx::Data own("x");
    // The call must replace what the tree held: with this entry left in, the count below would be
    // 3.
    own.push("stale");
    EXPECT_TRUE(typed->getAllEventType(own));
    ASSERT_EQ(own.count(), 2);
    EXPECT_EQ(own.const_at(0).keyword(), "signal");
    // The types are sorted by name: the class declares b before a.
    EXPECT_EQ(own.const_at(0).const_at(0).keyword(), "a");
    EXPECT_EQ(own.const_at(1).const_at(0).keyword(), "n");

    kx::Data all("all");
    kx::getAllEventTypeOfBuildInObject(all);
    EXPECT_TRUE(all.const_at("cdt.events").isValid());
    // Classes under insert are left out even when they define signals.
    EXPECT_FALSE(all.const_at("cdt.eventsdrawing").isValid());
    EXPECT_EQ(all.const_at("cdt.events").count(), 2);
}

TEST(ClassDefineRegistry, ReloadRegeneratesTheClassRegisteredUnderTheAlias) {
    ClassFolder folder;
    folder.write("panel.pxl", R"d(r{ interface{ properties{ old{ type="int" } } } })d");
    ClassDefine* aliased = kx::loadClassDefine(":cdtest/panel.pxl");
    ASSERT_NE(aliased, nullptr);

    // Static, so that the lambda can store into it without a capture.
    static ClassDefine* reloadedClass = nullptr;
    // A reference to the slot in the shared services, so assigning to it changes the hook for the
    // whole process. The old value is put back right after the call.
    auto& hook = kx::libraryServices().reloadDrawingsOfClass;
    const auto previous = hook;
    hook = [](ClassDefine* definition, const kx::Data&) {
        reloadedClass = definition;
        return true;
    };
    const std::string path = folder.path() + "/panel.pxl";
    // The edited class is registered under the plain file path, while the class loaded before has
    // the alias name. The reload has to get from the one to the other.
    auto edited = makeClass(path, "insert", "");
    folder.write("panel.pxl", R"d(r{ interface{ properties{ fresh{ type="int" } } } })d");
    EXPECT_TRUE(edited->reloadPxl());
    hook = previous;

    // The hook receives the alias class and not the edited one, and that class now has the
    // properties of the new text in place of the old ones.
    EXPECT_EQ(reloadedClass, aliased);
    EXPECT_TRUE(aliased->findPropertyDefine("fresh").isValid());
    EXPECT_FALSE(aliased->findPropertyDefine("old").isValid());

    // Refused, because no alias folder contains this path. The next one is refused because its
    // class is not under insert.
    auto outside = makeClass("/nonexistent-cdtest/x.pxl", "insert", "");
    EXPECT_FALSE(outside->reloadPxl());
    auto notDrawing = makeClass(path + ".other", "", "");
    EXPECT_FALSE(notDrawing->reloadPxl());
}
