/*
 * Checks how a ClassDefine moves property values between Data trees and live objects: reading,
 * writing, differences, snapshots, cloning, listing for the property editor and resolving mapped
 * properties. The fixture registers a small family of classes, and the objects are made by class
 * name through kx::createObject, so a definition has to outlive the objects made from it. The test
 * objects note attempted writes in writes and keep the results in values, which is where the tests
 * look for order and outcome. Text goes in through readObject and comes back through writeObject,
 * readObjectFields or clone.
 */
#include <gtest/gtest.h>

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "classdef_testsupport.h"
#include "kx/base/urlrecord.h"
#include "kx/edit/propertyeditor.h"
#include "kx/object/classdefine.h"
#include "log_testsupport.h"

using basetest::LogCatcher;
using classdeftest::makeClass;
using classdeftest::makeTestObject;
using classdeftest::makeTestSet;
using classdeftest::TestObject;
using classdeftest::TestSet;
using kx::ClassDefine;
using kx::Data;
using kx::Variable;

namespace {

// "base" stores x and url, shows note only in the editor and snapshots; "shape" adds y (stored)
// and tag (snapshot extra only).
class ClassDefineObjects : public ::testing::Test {
protected:
    // base gets no factory and serves only as a parent, while shape and group get one and can be
    // created by name. group adds no properties, so it shows just those of base. x names no access
    // and keeps the default, which the mapping test reads back as 15. gtest builds a new fixture
    // for each test, and the old definitions must be gone by then, because the first holder of a
    // name keeps it.
    ClassDefineObjects()
        : base_(makeClass("cdt.obj.base", "", R"d(r{ interface{ properties{
              x{ type="int" }
              url{ type="string"; access=515 }
              note{ type="string"; access=12 }
          } } })d")),
          shape_(makeClass("cdt.obj.shape", "cdt.obj.base", R"d(r{ interface{ properties{
              y{ type="real"; access=7 }
              tag{ type="string"; access=8 }
          } } })d",
                           makeTestObject)),
          group_(makeClass("cdt.obj.group", "cdt.obj.base", "", makeTestSet)) {}

    // at() throws for a name that was never set, which gtest reports as a failure. A value that
    // cannot be read as a number also fails the test, but the caller goes on with v.
    static long long intOf(const TestObject& object, const std::string& name) {
        long long v = 0;
        EXPECT_TRUE(object.values.at(name).get(v)) << name;
        return v;
    }

    // The cast holds because makeTestObject is the factory given to shape. The caller owns the
    // object.
    std::unique_ptr<TestObject> newShape() {
        return std::unique_ptr<TestObject>(
            static_cast<TestObject*>(kx::createObject("cdt.obj.shape", nullptr)));
    }

    std::unique_ptr<ClassDefine> base_;
    std::unique_ptr<ClassDefine> shape_;
    std::unique_ptr<ClassDefine> group_;
};

// Never returns null: EXPECT lets a failed parse go on with the tree as it stands, and ASSERT
// cannot be used in a function that returns a value.
std::unique_ptr<Data> parsed(const char* text) {
    auto tree = std::make_unique<Data>();
    EXPECT_TRUE(tree->readFromString(text)) << text;
    return tree;
}

}  // namespace

TEST_F(ClassDefineObjects, ReadAppliesDefinedValuesParentsFirst) {
    auto shape = newShape();
    Data data;
    ASSERT_TRUE(data.readFromString(
        R"d(shape{ x=7; y=2.5; url=":img/a.png"; note="n"; tag="t"; unknown=1 })d"));
    // URLs are collected only between begin and end, so the read has to happen inside this pair.
    kx::beginRecordResourceUrl();
    EXPECT_TRUE(shape_->readObject(shape.get(), data));
    std::list<std::wstring> requested, failed;
    kx::endRecordResourceUrl(requested, failed);

    // Inside one class the names are applied alphabetically, not in the order of the text: note,
    // url, x from base, then tag, y from shape.
    EXPECT_EQ(shape->writes, (std::vector<std::string>{"note", "url", "x", "tag", "y"}));
    EXPECT_EQ(intOf(*shape, "x"), 7);
    EXPECT_EQ(shape->values.count("unknown"), 0u);
    // Of the three string properties that were set, only url reaches the list.
    EXPECT_EQ(requested, (std::list<std::wstring>{L":img/a.png"}));
}

TEST_F(ClassDefineObjects, WriteThenReadRoundTripsStoredPropertiesOnly) {
    auto shape = newShape();
    std::unique_ptr<Data> input =
        parsed(R"d(s{ x=3; y=0.1; url="u"; note="shown"; tag="extra" })d");
    shape_->readObject(shape.get(), *input);

    Data saved("shape");
    EXPECT_TRUE(shape_->writeObject(shape.get(), saved, true));
    EXPECT_EQ(saved.propertyCount(), 3);  // x, y, url: note and tag are not stored
    EXPECT_EQ(saved.getInt("x", 0), 3);
    // Plain equality is meant here: the double must come through unrounded.
    EXPECT_EQ(saved.getReal("y", 0), 0.1);
    EXPECT_EQ(saved.count(), 0);  // not a set: no content

    auto copy = newShape();
    shape_->readObject(copy.get(), saved);
    Data again("shape");
    // false here and true above must give equal trees, as a shape has no members that the flag
    // could add.
    shape_->writeObject(copy.get(), again, false);
    EXPECT_TRUE(Data::compare(saved, again, true));
}

TEST_F(ClassDefineObjects, SnapshotsTakeExtraFieldsOnlyWhenAsked) {
    auto shape = newShape();
    shape_->readObject(shape.get(), *parsed(R"d(s{ x=1; note="n"; tag="t" })d"));
    // url and y were never given a value, so neither list has them. The map keeps its keys sorted,
    // which fixes the expected order.
    struct Case {
        bool extra;
        std::vector<std::string> names;
    } cases[] = {{false, {"x"}}, {true, {"note", "tag", "x"}}};
    for (const Case& c : cases) {
        std::map<std::string, Variable*> fields;
        EXPECT_TRUE(shape_->readObjectFields(shape.get(), kx::PRR_NORMAL, 0, c.extra, fields));
        std::vector<std::string> names;
        for (auto& [name, value] : fields) {
            names.push_back(name);
            // The Variables in the map belong to the caller.
            delete value;
        }
        EXPECT_EQ(names, c.names) << c.extra;
    }
    std::map<std::string, Variable*> none;
    EXPECT_FALSE(shape_->readObjectFields(nullptr, kx::PRR_NORMAL, 0, true, none));
}

TEST_F(ClassDefineObjects, DifferenceKeepsOldOrNewValuesOfChangedProperties) {
    auto shape = newShape();
    shape_->readObject(shape.get(), *parsed(R"d(s{ x=1; y=2.0; url="a" })d"));
    Data base("base");
    shape_->writeObject(shape.get(), base, false);

    Data unchanged("d");
    // No difference is still a success, with an empty result.
    EXPECT_TRUE(shape_->writeObjectDifference(base, shape.get(), unchanged, false));
    EXPECT_EQ(unchanged.propertyCount(), 0);

    shape_->readObject(shape.get(), *parsed(R"d(s{ x=5; url="b" })d"));
    base.removeProperty("url");  // a property the base never had
    Data earlier("d");
    // false asks for the old values. x went from 1 to 5 and gives 1; url changed too, but base has
    // no value left to give; y is still 2.0 and is left out.
    shape_->writeObjectDifference(base, shape.get(), earlier, false);
    EXPECT_EQ(earlier.propertyCount(), 1);
    EXPECT_EQ(earlier.getInt("x", 0), 1);

    Data later("d");
    // true asks for the new values, so url now counts as well: the object can supply b although
    // base has nothing to compare it with.
    shape_->writeObjectDifference(base, shape.get(), later, true);
    EXPECT_EQ(later.propertyCount(), 2);
    EXPECT_EQ(later.getInt("x", 0), 5);
    EXPECT_EQ(later.getString("url", ""), "b");
}

TEST_F(ClassDefineObjects, SetsWriteTheirMembersUnderContent) {
    std::unique_ptr<TestSet> group(
        static_cast<TestSet*>(kx::createObject("cdt.obj.group", nullptr)));
    ASSERT_NE(group, nullptr);
    auto member = newShape();
    shape_->readObject(member.get(), *parsed("s{ x=4 }"));
    // The set takes the member over, hence release().
    group->append(member.release(), false);
    group->append(kx::createObject("cdt.obj.group", nullptr), false);

    Data flat("group");
    // Without the content flag a set is written as if it had no members.
    group_->writeObject(group.get(), flat, false);
    EXPECT_FALSE(flat.const_at("content").isValid());

    Data nested("group");
    group_->writeObject(group.get(), nested, true);
    const Data& content = nested.const_at("content");
    ASSERT_EQ(content.count(), 2);
    EXPECT_EQ(content.const_at(0).keyword(), "cdt.obj.shape");
    EXPECT_EQ(content.const_at(0).getInt("x", 0), 4);
    EXPECT_EQ(content.const_at(1).keyword(), "cdt.obj.group");
}

TEST_F(ClassDefineObjects, ClonesCopyStoredValuesAndMembers) {
    std::unique_ptr<TestSet> group(
        static_cast<TestSet*>(kx::createObject("cdt.obj.group", nullptr)));
    group->values["x"] = Variable(9LL);
    auto member = newShape();
    shape_->readObject(member.get(), *parsed(R"d(s{ x=2; y=1.5; note="not stored" })d"));
    group->append(member.release(), false);

    kx::DbObjectReader out;
    ASSERT_TRUE(ClassDefine::clone(group.get(), out));
    // After a successful clone the new object is the caller's to free.
    std::unique_ptr<TestSet> copy(static_cast<TestSet*>(out.object()));
    EXPECT_EQ(intOf(*copy, "x"), 9);
    ASSERT_EQ(copy->members.size(), 1u);
    auto* copiedMember = static_cast<TestObject*>(copy->members[0]);
    EXPECT_EQ(intOf(*copiedMember, "x"), 2);
    // The source member does hold note, but cloning carries stored properties only.
    EXPECT_EQ(copiedMember->values.count("note"), 0u);
    EXPECT_FALSE(ClassDefine::clone(nullptr, out));
}

TEST_F(ClassDefineObjects, CloneOfASetWithAnUncreatableMemberLeavesNothing) {
    LogCatcher log;
    // A member whose class is not the registered one of its name cannot be created.
    auto stray = makeClass("cdt.obj.shape", "", "", makeTestObject);
    // Declared after stray so that it is destroyed first: its second member points at that
    // definition.
    std::unique_ptr<TestSet> group(
        static_cast<TestSet*>(kx::createObject("cdt.obj.group", nullptr)));
    group->append(newShape().release(), false);
    // Built with new, because creating by this name would lead to the fixture's shape_ and not to
    // stray.
    group->append(new TestObject(stray.get(), nullptr), false);

    kx::DbObjectReader out;
    EXPECT_FALSE(ClassDefine::clone(group.get(), out));
    // The first member can be cloned, yet the failure of the second drops the whole copy and not
    // just that member.
    EXPECT_FALSE(out.isValid());
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines().back().text.find(L"创建对象错误: cdt.obj.shape"), std::wstring::npos);
    EXPECT_EQ(log.lines().back().category, L"CLASS");
}

TEST_F(ClassDefineObjects, RefusedClonePropertiesAreLogged) {
    auto refusing = makeClass("cdt.obj.refusing", "", R"d(r{ interface{ properties{
        bad{ type="int" } good{ type="int" } } } })d",
                              makeTestObject);
    std::unique_ptr<TestObject> object(
        static_cast<TestObject*>(kx::createObject("cdt.obj.refusing", nullptr)));
    // Put straight into the map, since the object refuses a normal write of bad.
    object->values["bad"] = Variable(1LL);
    object->values["good"] = Variable(2LL);
    LogCatcher log;
    kx::DbObjectReader out;
    ASSERT_TRUE(ClassDefine::clone(object.get(), out));
    std::unique_ptr<kx::DbObject> copy(out.object());
    // A refused property costs one log line, not the clone: the call succeeds and good still
    // arrives with 2.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find(L"克隆属性错误: cdt.obj.refusing.bad"), std::wstring::npos);
    EXPECT_EQ(intOf(*static_cast<TestObject*>(copy.get()), "good"), 2);
}

TEST_F(ClassDefineObjects, PropertyEditorGetsShownPropertiesParentsFirst) {
    struct RecordingEditor : kx::PropertyEditor {
        std::vector<std::string> rows;
        bool append(kx::DbObject*, const kx::ParameterTable::Property& property) override {
            rows.push_back(property.name());
            return true;
        }
    } editor;
    auto shape = newShape();
    EXPECT_TRUE(shape_->writeToPropertyEditor(editor, shape.get()));
    // url, with access 515, and tag, with access 8, must not be offered to the editor.
    EXPECT_EQ(editor.rows, (std::vector<std::string>{"note", "x", "y"}));
}

TEST_F(ClassDefineObjects, InsertsApplyNothingWithoutABlock) {
    // A drawing class: its objects are inserts.
    auto drawing = makeClass("cdt.obj.drawing", "insert", R"d(r{ interface{ properties{
        block{ type="string" } level{ type="int" } bad{ type="int" } } } })d",
                             makeTestObject);
    std::unique_ptr<TestObject> insert(
        static_cast<TestObject*>(kx::createObject("cdt.obj.drawing", nullptr)));
    // level is defined and its value is valid, but with no block in the tree even this write is
    // held back.
    drawing->readObject(insert.get(), *parsed("i{ level=3 }"));
    EXPECT_TRUE(insert->writes.empty());

    LogCatcher log;
    drawing->readObject(insert.get(),
                        *parsed(R"d(i{ level=3; block=":lib/a.pxl"; bad=1; other=2 })d"));
    // block goes first, ahead of the alphabetical order that the others keep. bad is listed
    // although setting it fails, because the object notes the attempt, and other is skipped as the
    // class does not define it.
    EXPECT_EQ(insert->writes, (std::vector<std::string>{"block", "bad", "level"}));
    ASSERT_EQ(log.lines().size(), 1u);
    // The i in the message is the keyword of the tree that was read.
    EXPECT_NE(log.lines()[0].text.find(L"设置i属性 bad 失败"), std::wstring::npos)
        << log.lines()[0].text;
    EXPECT_EQ(log.lines()[0].category, L"BlockRef");
}

TEST_F(ClassDefineObjects, MappedPropertiesResolveOnceAgainstTheDrawing) {
    // A map names an object by its id and then a property of it. Here level resolves, lost names
    // an object that is not in the drawing, and wrong names a property that gauge does not have.
    auto panel = makeClass("cdt.obj.panel", "", R"d(r{ interface{ properties{
        level{ map="gauge.x"; access=271 }
        lost{ map="nobody.x" }
        wrong{ map="gauge.nothing" } } } })d");
    std::unique_ptr<TestSet> drawing(
        static_cast<TestSet*>(kx::createObject("cdt.obj.group", nullptr)));
    auto gauge = newShape();
    ASSERT_TRUE(gauge->setId("gauge"));
    drawing->append(gauge.release(), false);

    LogCatcher log;
    // The call reports success even though two of the three mappings fail.
    EXPECT_TRUE(panel->initMappedProperty(*drawing));
    const auto& level = panel->findPropertyDefine("level");
    EXPECT_EQ(level.type(), kx::ParameterTable::TypeInt);
    // x declares no access, so its default of 15 replaces the 271 written for level.
    EXPECT_EQ(level.access(), 15);  // taken from the target
    // gauge is a shape, but the class kept is the one that declares x.
    EXPECT_EQ(level.mappedClass(), base_.get());
    EXPECT_EQ(panel->findPropertyDefine("lost").type(), kx::ParameterTable::TypeNone);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[0].text.find(L"映射属性 lost.x 错误, 找不到实体"), std::wstring::npos);
    EXPECT_NE(log.lines()[1].text.find(L"映射属性 wrong.nothing 错误, 找不到属性"),
              std::wstring::npos);
    EXPECT_EQ(log.lines()[0].level, 2);

    EXPECT_TRUE(panel->initMappedProperty(*drawing));
    // The count stays at 2, so mappings that failed once are not reported again.
    EXPECT_EQ(log.lines().size(), 2u);
}
