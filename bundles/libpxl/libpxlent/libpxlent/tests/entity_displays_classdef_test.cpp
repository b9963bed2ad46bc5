// The class definitions of the image, LED and LCD entities as the registry reads them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kx/data/data.h"
#include "kx/object/classdefine.h"
#include "kx/value/parametertable.h"

namespace {

using Type = kx::ParameterTable::Type;

// One expected property declaration. The five fields are compared one by one with what the
// registry holds for className and name, and enumName is the empty string for a property tied to
// no enumeration.
struct PropertyRow {
    const char* className;
    const char* name;
    Type type;
    int access;
    const char* enumName;
};

// Access is compared as a whole number, not bit by bit: led's text carries 207 where its siblings
// carry 79, a difference of 128, so changing a single flag in a class definition needs the
// matching change here. Properties that are not listed go unnoticed by the loop that reads this
// table.
const PropertyRow kProperties[] = {
    {"image", "width", kx::ParameterTable::TypeReal, 15, ""},
    {"image", "height", kx::ParameterTable::TypeReal, 15, ""},
    {"image", "url", kx::ParameterTable::TypeString, 527, ""},
    {"image", "mode", kx::ParameterTable::TypeInt, 15, ""},
    {"image", "pen", kx::ParameterTable::TypePen, 15, ""},
    {"eimage", "width", kx::ParameterTable::TypeReal, 15, ""},
    {"eimage", "height", kx::ParameterTable::TypeReal, 15, ""},
    {"eimage", "mode", kx::ParameterTable::TypeInt, 15, ""},
    {"eimage", "pen", kx::ParameterTable::TypePen, 15, ""},
    {"eimage", "image", kx::ParameterTable::TypeString, 3, ""},
    {"lcd", "color", kx::ParameterTable::TypeColor, 79, ""},
    {"lcd", "nullcolor", kx::ParameterTable::TypeColor, 79, ""},
    {"lcd", "italic", kx::ParameterTable::TypeBool, 79, ""},
    {"lcd", "value", kx::ParameterTable::TypeString, 79, ""},
    {"led", "light", kx::ParameterTable::TypeColor, 79, ""},
    {"led", "dark", kx::ParameterTable::TypeColor, 79, ""},
    {"led", "font", kx::ParameterTable::TypeFont, 79, ""},
    {"led", "row", kx::ParameterTable::TypeInt, 79, ""},
    {"led", "col", kx::ParameterTable::TypeInt, 79, ""},
    {"led", "rowOffset", kx::ParameterTable::TypeInt, 79, ""},
    {"led", "colOffset", kx::ParameterTable::TypeInt, 79, ""},
    {"led", "pixelsize", kx::ParameterTable::TypeReal, 79, ""},
    {"led", "padding", kx::ParameterTable::TypeReal, 79, ""},
    {"led", "text", kx::ParameterTable::TypeString, 207, ""},
    {"led", "align_h", kx::ParameterTable::TypeInt, 79, "align_h"},
    {"led", "align_v", kx::ParameterTable::TypeInt, 79, "align_v"},
    {"led", "shape", kx::ParameterTable::TypeInt, 79, "shape"},
};

// Looks a class up by its registered name and gives nullptr when there is none. Only the property
// test checks for that; the other two dereference the result at once, so their class names must be
// registered.
const kx::ClassDefine* find(const char* name) {
    const auto& registry = kx::ClassDefine::classDefineMap();
    const auto it = registry.find(name);
    return it == registry.end() ? nullptr : it->second;
}

TEST(DisplayClassDefinitions, DeclareTheirPropertiesWithTypesAccessAndEnumerations) {
    for (const PropertyRow& row : kProperties) {
        // Names the row in a failure message, for example "image.width", since all rows share the
        // same assertions.
        SCOPED_TRACE(std::string(row.className) + "." + row.name);
        const kx::ClassDefine* definition = find(row.className);
        // The two ASSERT checks end the whole test at the first missing class or property, because
        // nothing after them could be read. The EXPECT checks that follow let one row report
        // several mismatches and the loop go on.
        ASSERT_NE(definition, nullptr);
        const auto& property = definition->findPropertyDefine(row.name);
        ASSERT_TRUE(property.isValid());
        EXPECT_EQ(property.type(), row.type);
        EXPECT_EQ(property.access(), row.access);
        EXPECT_EQ(property.enumName(), row.enumName);
        EXPECT_EQ(property.groupIndex(), 0);
    }
}

TEST(DisplayClassDefinitions, OrdersAsWritten) {
    const std::vector<std::string> lcdOrder = {"color", "nullcolor", "italic", "value"};
    const std::vector<std::string> ledOrder = {"color", "background", "font",  "row",
                                               "col",   "size",       "space", "text"};
    // Vectors compare element by element, so a moved name fails just as a missing one does.
    EXPECT_EQ(find("lcd")->propertyOrder(), lcdOrder);
    EXPECT_EQ(find("led")->propertyOrder(), ledOrder);
    // These classes declare properties but no order, and the empty list is the expected answer.
    EXPECT_TRUE(find("image")->propertyOrder().empty());
    EXPECT_TRUE(find("eimage")->propertyOrder().empty());
}

TEST(DisplayClassDefinitions, LedEnumerationsListTheirEntries) {
    const kx::Data& enums = find("led")->enums();
    struct Row {
        const char* name;
        std::vector<std::string> keys;
    };
    const Row rows[] = {{"align_h", {"LEFT", "CENTER", "RIGHT"}},
                        {"align_v", {"TOP", "CENTER", "BOTTOM"}},
                        {"shape", {"RECTANGLE", "CIRCLE"}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each enumeration is a child node found by its name, holding a type under "t" and one
        // child per entry.
        const kx::Data& entries = enums.const_at(row.name);
        ASSERT_TRUE(entries.isValid());
        std::string type;
        EXPECT_TRUE(entries.getValue("t", type));
        EXPECT_EQ(type, "int");
        // Has to stop the test on a mismatch, because the loop below runs to entries.count() and
        // uses the same index into row.keys.
        ASSERT_EQ(entries.count(), static_cast<int>(row.keys.size()));
        for (int i = 0; i < entries.count(); ++i) {
            std::string key, value;
            EXPECT_TRUE(entries.const_at(i).getValue("k", key));
            EXPECT_TRUE(entries.const_at(i).getValue("v", value));
            EXPECT_EQ(key, row.keys[static_cast<size_t>(i)]);
            // An entry's value is its position written as text: for align_h, LEFT is "0", CENTER
            // "1" and RIGHT "2". Reordering entries in the class would therefore change the
            // numbers behind the keys.
            EXPECT_EQ(value, std::to_string(i));
        }
    }
}

}  // namespace
