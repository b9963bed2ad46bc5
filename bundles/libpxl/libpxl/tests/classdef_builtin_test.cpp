// The library's own classes: registration values, the class tree, the inherited interface and
// what objects of the built-in classes store.

#include <gtest/gtest.h>

#include <QPointF>
#include <memory>
#include <string>
#include <vector>

#include "kx/entity/curve.h"
#include "kx/entity/dbinsert.h"
#include "kx/entity/set.h"
#include "kx/object/classdefine.h"
#include "kx/value/variable.h"

namespace {

using kx::ClassDefine;
using kx::ParameterTable;

// One row of expected registration values. An empty parent marks the top of the tree, and abstract
// classes are the ones createObject must refuse.
struct BuiltIn {
    const char* name;
    const char* parent;
    const wchar_t* description;
    const wchar_t* icon;
    bool abstract;
};

const BuiltIn kBuiltIns[] = {
    {"object", "", L"基类", L":sys/icons/object.png", true},
    {"entity", "object", L"实体基类", L":sys/icons/entity.png", true},
    {"ecs", "entity", L"实体基类", L":sys/icons/wcs.png", true},
    {"design", "entity", L"设计辅助基类", L":sys/icons/design.png", true},
    {"set", "ecs", L"实体基类", L":sys/icons/set.png", false},
    {"insert", "ecs", L"块引用", L":sys/icons/insert.png", false},
    {"curve", "entity", L"自由线段", L":sys/icons/curve.png", false},
};

// Looks a class up by name and returns the registered definition itself, not a copy, so tests can
// compare addresses to prove identity. An unknown name gives ClassDefine::none(), which callers
// recognise through isValid() rather than through a null pointer.
ClassDefine& builtIn(const std::string& name) {
    const auto& map = ClassDefine::classDefineMap();
    const auto it = map.find(name);
    return it == map.end() ? ClassDefine::none() : *it->second;
}

TEST(ClassDefBuiltInTest, RegistrationValues) {
    for (const BuiltIn& expected : kBuiltIns) {
        SCOPED_TRACE(expected.name);
        ClassDefine& definition = builtIn(expected.name);
        // Stops the test at a class that is not registered, before its values are compared with
        // those of none().
        ASSERT_TRUE(definition.isValid());
        EXPECT_EQ(definition.parantName(), expected.parent);
        // The label is the class name widened character by character, which is enough because the
        // names are plain ASCII.
        EXPECT_EQ(definition.label(),
                  std::wstring(definition.name().begin(), definition.name().end()));
        EXPECT_EQ(definition.description(), expected.description);
        EXPECT_EQ(definition.iconUrl(), expected.icon);
        EXPECT_EQ(definition.copyright(), ClassDefine::builtInCopyright());
        // Built-in classes use their own name here.
        EXPECT_EQ(definition.perfix(), expected.name);
        EXPECT_FALSE(definition.autoName());
        EXPECT_FALSE(definition.isSingleton());
        EXPECT_FALSE(definition.editMode());
        EXPECT_EQ(definition.isInterface(), expected.abstract);
        // Holds for "object" as well, so a class counts as inheriting from itself.
        EXPECT_TRUE(definition.inheritFrom("object"));
        EXPECT_EQ(definition.vm(), nullptr);
    }
    // The top class answers with an invalid definition instead of a null reference, so code
    // climbing the tree can stop on isValid().
    EXPECT_FALSE(builtIn("object").parent().isValid());
    EXPECT_EQ(&builtIn("design").parent(), &builtIn("entity"));
    // Three steps up: set, ecs, entity, object.
    EXPECT_EQ(&builtIn("set").parent().parent().parent(), &builtIn("object"));
}

TEST(ClassDefBuiltInTest, AbstractClassesCreateNothingConcreteOnesTheirObject) {
    for (const char* name : {"object", "entity", "ecs", "design"}) {
        EXPECT_EQ(kx::createObject(name, nullptr), nullptr) << name;
    }
    // The caller owns the created object, hence the unique_ptr.
    std::unique_ptr<kx::DbObject> set(kx::createObject("set", nullptr));
    // dynamic_cast of a null pointer gives null, so this one check covers both a failed creation
    // and an object of the wrong type. It has to stop the test, because the next line dereferences
    // the object.
    ASSERT_NE(dynamic_cast<kx::DbSet*>(set.get()), nullptr);
    // The object must point to the registered definition itself, not to an equal one.
    EXPECT_EQ(set->classDefine(), &builtIn("set"));
    std::unique_ptr<kx::DbObject> curve(kx::createObject("curve", nullptr));
    ASSERT_NE(dynamic_cast<kx::DbCurve*>(curve.get()), nullptr);
    EXPECT_EQ(curve->classDefine(), &builtIn("curve"));
    std::unique_ptr<kx::DbObject> insert(kx::createObject("insert", nullptr));
    EXPECT_NE(dynamic_cast<kx::DbInsert*>(insert.get()), nullptr);
}

TEST(ClassDefBuiltInTest, BuiltInNamesCannotBeTaken) {
    // Construction is also the attempt to register. The name is taken, so the new definition stays
    // outside the map, and its interface with the single property x must not reach the existing
    // class.
    ClassDefine impostor("entity", "", L"entity", false, L"", nullptr, L"", L"",
                         R"d(entity{ interface{ properties{ x{ type="int" } } } })d", false);
    EXPECT_FALSE(impostor.isRegistered());
    ClassDefine& kept = builtIn("entity");
    // The first definition must be intact: it still has its own property and has not gained x.
    EXPECT_TRUE(kept.findPropertyDefine("enable").isValid());
    EXPECT_FALSE(kept.findPropertyDefine("x").isValid());
    // The refused attempt must not leave an invalid entry behind in the map.
    for (const auto& entry : ClassDefine::classDefineMap()) EXPECT_TRUE(entry.second->isValid());
}

// Each property as the class chain answers it: type, access and category.
TEST(ClassDefBuiltInTest, PropertiesThroughTheChain) {
    // className is the class that is asked and owner the class that declares the property. Where
    // they differ, the answer has to come from further up the tree.
    struct Case {
        const char* className;
        const char* property;
        ParameterTable::Type type;
        uint16_t access;
        uint8_t category;
        const char* owner;
    };
    // For example, ecs does not declare id, nor does entity, so the search ends at object.
    // design.base and ecs.base are separate properties with different access and category, because
    // design derives from entity and not from ecs.
    const Case cases[] = {
        {"object", "id", ParameterTable::TypeString, 15, 1, "object"},
        {"object", "index", ParameterTable::TypeInt, 12, 1, "object"},
        {"object", "bind", ParameterTable::TypeData, 3, 1, "object"},
        {"entity", "enable", ParameterTable::TypeBool, 79, 1, "entity"},
        {"entity", "visible", ParameterTable::TypeBool, 79, 1, "entity"},
        {"entity", "opacity", ParameterTable::TypeInt, 79, 1, "entity"},
        {"ecs", "base", ParameterTable::TypePoint, 79, 2, "ecs"},
        {"ecs", "angle", ParameterTable::TypeReal, 79, 2, "ecs"},
        {"ecs", "scale_x", ParameterTable::TypeReal, 79, 2, "ecs"},
        {"ecs", "scale_y", ParameterTable::TypeReal, 79, 2, "ecs"},
        {"ecs", "id", ParameterTable::TypeString, 15, 1, "object"},
        {"design", "base", ParameterTable::TypePoint, 15, 3, "design"},
        {"design", "id", ParameterTable::TypeString, 15, 1, "object"},
        {"set", "clip", ParameterTable::TypeBool, 15, 1, "set"},
        {"set", "angle", ParameterTable::TypeReal, 79, 2, "ecs"},
        {"set", "enable", ParameterTable::TypeBool, 79, 1, "entity"},
        {"insert", "block", ParameterTable::TypeString, 515, 0, "insert"},
        {"insert", "base", ParameterTable::TypePoint, 79, 2, "ecs"},
        {"curve", "pen", ParameterTable::TypePen, 79, 3, "curve"},
        {"curve", "visible", ParameterTable::TypeBool, 79, 1, "entity"},
    };
    for (const Case& c : cases) {
        // Names the failing pair, such as "set.angle", in each message of this round.
        SCOPED_TRACE(std::string(c.className) + "." + c.property);
        const ClassDefine::Property& property = builtIn(c.className).findPropertyDefine(c.property);
        ASSERT_TRUE(property.isValid());
        EXPECT_EQ(property.type(), c.type);
        EXPECT_EQ(property.access(), c.access);
        EXPECT_EQ(property.groupIndex(), c.category);
        // Inherited properties are not copied into the derived class: the definition found still
        // names the class that declared it.
        EXPECT_EQ(property.owner(), &builtIn(c.owner));
    }
    // The order lists a class's own properties, without inherited ones: ecs shows its four and
    // none of the three from entity. They are not sorted by name, as "visible" stands before
    // "opacity".
    EXPECT_EQ(builtIn("entity").propertyOrder(),
              (std::vector<std::string>{"enable", "visible", "opacity"}));
    EXPECT_EQ(builtIn("ecs").propertyOrder(),
              (std::vector<std::string>{"base", "angle", "scale_x", "scale_y"}));
    // The order is empty although id, index and bind can be found on object, so it must not be
    // taken for a full list of properties.
    EXPECT_TRUE(builtIn("object").propertyOrder().empty());
}

TEST(ClassDefBuiltInTest, DesignHidesEntityPropertiesAndMostSignals) {
    ClassDefine& design = builtIn("design");
    // These are declared by entity, the parent of design, so the lookup has to stop at design
    // instead of climbing on.
    for (const char* hidden : {"enable", "visible", "opacity"})
        EXPECT_FALSE(design.findPropertyDefine(hidden).isValid()) << hidden;
    ClassDefine::PropertyDefineMap all;
    // The collected map has to respect the hiding too. Four names remain: base from design itself,
    // and bind, id and index from object, two levels up. The expected list is in name order, which
    // is how the map is walked.
    design.getAllPropertyDefine(all);
    std::vector<std::string> names;
    for (const auto& entry : all) names.push_back(entry.first);
    EXPECT_EQ(names, (std::vector<std::string>{"base", "bind", "id", "index"}));

    // Hiding works by name: enablechanged can still be found although the property enable is
    // hidden.
    for (const char* kept : {"enablechanged", "mousewheel"})
        EXPECT_TRUE(design.findSignalDefine(kept).isValid()) << kept;
    for (const char* hidden :
         {"click", "dbclick", "mousepress", "mouserelease", "mousemove", "enter", "leave"}) {
        EXPECT_FALSE(design.findSignalDefine(hidden).isValid()) << hidden;
        // ecs shares the parent entity, so finding the signal there proves that design hides it
        // for itself and does not remove it from entity.
        EXPECT_TRUE(builtIn("ecs").findSignalDefine(hidden).isValid()) << hidden;
    }
}

TEST(ClassDefBuiltInTest, EntitySignalsCarryTheirParameters) {
    struct Case {
        const char* signal;
        std::vector<std::string> names;
        std::vector<ParameterTable::Type> types;
    };
    const auto O = ParameterTable::TypeObject;
    const auto P = ParameterTable::TypePoint;
    const auto I = ParameterTable::TypeInt;
    const Case cases[] = {
        {"enablechanged", {}, {}},
        {"click", {"sender", "pos", "viewpos", "key"}, {O, P, P, I}},
        {"dbclick", {"sender", "pos", "viewpos"}, {O, P, P}},
        {"mousepress", {"sender", "pos", "viewpos", "key"}, {O, P, P, I}},
        {"mouserelease", {"sender", "pos", "viewpos", "key"}, {O, P, P, I}},
        {"mousemove", {"sender", "pos", "viewpos", "key"}, {O, P, P, I}},
        {"mousewheel", {"sender", "pos", "viewpos", "delta", "key"}, {O, P, P, I, I}},
        {"enter", {"sender", "pos", "viewpos"}, {O, P, P}},
        {"leave", {"sender"}, {O}},
    };
    // The signals belong to entity and are looked up through curve, so each one also tests
    // inheritance.
    ClassDefine& curve = builtIn("curve");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signal);
        // A signal is looked up in two ways, as a type and as a definition. Both must be found for
        // each name.
        const ParameterTable& type = curve.findSignalType(c.signal, false);
        ASSERT_TRUE(type.isValid());
        EXPECT_TRUE(type.isPublic());
        const ParameterTable& signal = curve.findSignalDefine(c.signal);
        ASSERT_TRUE(signal.isValid());
        // Must stop the test on a mismatch, because the loop below uses the signal's count to
        // index the expected vectors. It also covers enablechanged, which has no parameters and
        // skips the loop.
        ASSERT_EQ(signal.count(), static_cast<int>(c.names.size()));
        for (int i = 0; i < signal.count(); ++i) {
            EXPECT_EQ(signal.at(i).name, c.names[i]);
            EXPECT_EQ(signal.at(i).type, c.types[i]);
            EXPECT_EQ(signal.at(i).access, 0);
        }
    }
    // The global lookup takes class and signal joined by "@".
    EXPECT_TRUE(kx::getSignalType("entity@click").isValid());
    // Inheritance runs downwards: object, the parent of entity, does not know its signals.
    EXPECT_FALSE(builtIn("object").findSignalDefine("click").isValid());
}

// A set writes its own id, frame and entity values (those off their defaults) to drawing data
// and reads them back; the index is never stored.
TEST(ClassDefBuiltInTest, SetStoresInheritedProperties) {
    std::unique_ptr<kx::DbObject> made(kx::createObject("set", nullptr));
    auto* set = dynamic_cast<kx::DbSet*>(made.get());
    ASSERT_NE(set, nullptr);
    // The values come from every level of the chain: id from object, visible and opacity from
    // entity, the frame from ecs and clip from set. scale_y is not touched, so it is missing from
    // the stored names checked below.
    set->setId("panel");
    set->setBase(QPointF(12.5, -3));
    set->setAngle(30);
    set->setScaleX(2);
    set->setVisible(false);
    set->setOpacity(100);
    set->setClip(true);

    kx::Data node("set");
    ASSERT_TRUE(set->classDefine()->writeObject(set, node, false));
    for (const char* stored : {"id", "base", "angle", "scale_x", "visible", "opacity", "clip"})
        EXPECT_TRUE(node.getValue(stored).isValid()) << stored;
    EXPECT_FALSE(node.getValue("index").isValid());
    std::string id;
    // The typed getValue reports whether it could deliver the value, so a failed read is not
    // mistaken for the initial one.
    ASSERT_TRUE(node.getValue("id", id));
    EXPECT_EQ(id, "panel");
    double angle = 0;
    ASSERT_TRUE(node.getValue("angle", angle));
    EXPECT_DOUBLE_EQ(angle, 30);

    // A fresh object, so the values checked below can only have come from the node.
    std::unique_ptr<kx::DbObject> again(kx::createObject("set", nullptr));
    auto* copy = dynamic_cast<kx::DbSet*>(again.get());
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(copy->classDefine()->readObject(copy, node));
    EXPECT_EQ(copy->id(), "panel");
    EXPECT_EQ(copy->base(), QPointF(12.5, -3));
    EXPECT_DOUBLE_EQ(copy->angle(), 30);
    EXPECT_DOUBLE_EQ(copy->scaleX(), 2);
    EXPECT_FALSE(copy->isVisible());
    // Converted to int so that a mismatch is compared and printed as a number.
    EXPECT_EQ(static_cast<int>(copy->opacity()), 100);
    EXPECT_TRUE(copy->clip());
}

}  // namespace
