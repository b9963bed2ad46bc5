#include <gtest/gtest.h>

#include "kx/object/classdefine.h"
#include "kx/value/parametertable.h"

namespace {

using kx::ParameterTable;
using Property = kx::ParameterTable::Property;

TEST(ObjectParameterTable, TypeNamesAreMatchedWithoutRegardToCase) {
    const struct {
        const char* name;
        ParameterTable::Type type;
    } cases[] = {
        {"int", ParameterTable::TypeInt},           {"Int", ParameterTable::TypeInt},
        {"DATETIME", ParameterTable::TypeDateTime}, {"object", ParameterTable::TypeObject},
        {"Brush", ParameterTable::TypeBrush},       {"none", ParameterTable::TypeNone},
        {"integer", ParameterTable::TypeNone},      {"", ParameterTable::TypeNone},
    };
    for (const auto& c : cases) EXPECT_EQ(ParameterTable::getValueType(c.name), c.type) << c.name;
    for (int t = 0; t <= ParameterTable::TypeObject; ++t) {
        const auto type = static_cast<ParameterTable::Type>(t);
        EXPECT_EQ(ParameterTable::getValueType(ParameterTable::getValueTypeName(type)), type);
    }
}

TEST(ObjectParameterTable, OnlyEqualTypesOrNumbersAreCompatible) {
    EXPECT_TRUE(
        ParameterTable::isTypeCompatible(ParameterTable::TypeInt, ParameterTable::TypeBool));
    EXPECT_TRUE(
        ParameterTable::isTypeCompatible(ParameterTable::TypeReal, ParameterTable::TypeInt));
    EXPECT_TRUE(
        ParameterTable::isTypeCompatible(ParameterTable::TypeColor, ParameterTable::TypeColor));
    EXPECT_FALSE(
        ParameterTable::isTypeCompatible(ParameterTable::TypeInt, ParameterTable::TypeString));
    EXPECT_FALSE(
        ParameterTable::isTypeCompatible(ParameterTable::TypeNone, ParameterTable::TypeInt));
}

TEST(ObjectParameterTable, TrailingItemsStayAtTheEnd) {
    ParameterTable table;
    ASSERT_TRUE(table.append("sender", ParameterTable::TypeObject, 0));
    ASSERT_TRUE(table.append("pos", ParameterTable::TypePoint, 1));
    EXPECT_FALSE(table.append("key", ParameterTable::TypeInt, 0));
    EXPECT_FALSE(table.append("flags", ParameterTable::TypeInt, 2));
    ASSERT_EQ(table.count(), 2);
    EXPECT_TRUE(table.append("more", ParameterTable::TypeInt, 3));
    ASSERT_EQ(table.count(), 3);
    EXPECT_EQ(table.at(0).name, "sender");
    EXPECT_EQ(table.at(1).type, ParameterTable::TypePoint);
    EXPECT_EQ(table.at(2).access, 3);
}

TEST(ObjectParameterTable, OutOfRangeGivesTheNoneItem) {
    ParameterTable table;
    table.append("a", ParameterTable::TypeInt, 0);
    for (int index : {-1, 1, 100}) {
        EXPECT_TRUE(table.at(index).name.empty());
        EXPECT_EQ(table.at(index).type, ParameterTable::TypeNone);
    }
}

TEST(ObjectParameterTable, FlagsOfANewTableAndTheirSetters) {
    ParameterTable table;
    EXPECT_TRUE(table.isPublic());
    EXPECT_TRUE(table.needLoad());
    EXPECT_FALSE(table.isDelegate());
    EXPECT_TRUE(ParameterTable(true).isDelegate());

    table.setPublic(false);
    table.setNeedLoad(false);
    table.setDelegate(true);
    EXPECT_FALSE(table.isPublic());
    EXPECT_FALSE(table.needLoad());
    EXPECT_TRUE(table.isDelegate());
    table.setPublic(true);
    table.setNeedLoad(true);
    EXPECT_TRUE(table.isPublic());
    EXPECT_TRUE(table.needLoad());
}

TEST(ObjectParameterTable, TheNoneTableNeverChanges) {
    auto& none = const_cast<ParameterTable&>(ParameterTable::none());
    EXPECT_FALSE(none.isValid());
    EXPECT_FALSE(none.append("a", ParameterTable::TypeInt, 0));
    none.setPublic(false);
    none.setNeedLoad(false);
    none.setDelegate(true);
    none.setFullType("x");
    ParameterTable other;
    other.append("b", ParameterTable::TypeInt, 0);
    none.set(other);
    EXPECT_EQ(none.count(), 0);
    EXPECT_TRUE(none.isPublic());
    EXPECT_TRUE(none.needLoad());
    EXPECT_FALSE(none.isDelegate());
    EXPECT_TRUE(none.fullType().empty());
}

TEST(ObjectParameterTable, CopiesAreDeep) {
    ParameterTable table(true);
    table.append("a", ParameterTable::TypeInt, 0);
    table.setFullType("gauge@changed");
    table.setNeedLoad(false);

    ParameterTable copy(table);
    table.setFullType("");
    table.clear();
    EXPECT_EQ(copy.fullType(), "gauge@changed");
    EXPECT_EQ(copy.count(), 1);
    EXPECT_TRUE(copy.isDelegate());
    EXPECT_FALSE(copy.needLoad());
    EXPECT_TRUE(table.fullType().empty());

    ParameterTable assigned;
    assigned = copy;
    copy.setFullType("other");
    EXPECT_EQ(assigned.fullType(), "gauge@changed");
    EXPECT_EQ(assigned.at(0).name, "a");
}

TEST(ObjectParameterTable, PropertyGroupsAreNamedUpToFour) {
    const std::wstring names[] = {L"扩展信息", L"基本信息", L"几何信息", L"样式信息",
                                  L"绑定信息", L"",         L"",         L""};
    for (int group = 0; group < 8; ++group) {
        Property property(kx::ClassDefine::none(), "p", ParameterTable::TypeInt, 15,
                          static_cast<uint16_t>(group), false, "");
        EXPECT_EQ(property.group(), names[group]) << group;
    }
}

TEST(ObjectParameterTable, PropertyCopyLosesItsOwnerAndMappingFollowsTheSource) {
    kx::ClassDefine& owner = kx::ClassDefine::none();
    Property source(owner, "width", ParameterTable::TypeReal, 0x86, 2, true, "widths");
    EXPECT_TRUE(source.isValid());
    EXPECT_EQ(source.owner(), &owner);

    Property copy(source);
    EXPECT_EQ(copy.owner(), nullptr);
    EXPECT_EQ(copy.name(), "width");
    EXPECT_EQ(copy.access(), 0x86);

    Property mapped(owner, "w", ParameterTable::TypeInt, 15, 0, false, "");
    mapped.mapTo("panel.rect1", "width");
    mapped.mapTo("other", "height");  // only the first mapping counts
    mapped.mapTo(source);
    EXPECT_EQ(mapped.mappedEntity(), "panel.rect1");
    EXPECT_EQ(mapped.mappedProperty(), "width");
    EXPECT_EQ(mapped.type(), ParameterTable::TypeReal);
    EXPECT_EQ(mapped.access(), 0x86);
    EXPECT_EQ(mapped.group(), L"几何信息");
    EXPECT_TRUE(mapped.hasEnum());
    EXPECT_EQ(mapped.enumName(), "widths");
    EXPECT_EQ(mapped.mappedClass(), &owner);

    // Mapping onto a mapped property takes that property's mapped class.
    Property second(owner, "w2", ParameterTable::TypeInt, 15, 0, false, "");
    second.mapTo(copy);
    EXPECT_EQ(second.mappedClass(), nullptr);
    Property third(owner, "w3", ParameterTable::TypeInt, 15, 0, false, "");
    third.mapTo(mapped);
    EXPECT_EQ(third.mappedClass(), &owner);
    EXPECT_FALSE(Property::none().isValid());
}

}  // namespace
