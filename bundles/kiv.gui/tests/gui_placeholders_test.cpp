// The placeholder value components: every property they list is accepted and answered, nothing
// is kept, unlisted names are unknown.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "guitestsupport.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace {

using guitest::Made;
using kiv::Order;
using kiv::data::Record;
using kiv::data::Variant;

struct Case {
    const char* classId;
    const char* property;
    const char* key;
    Variant value;
    int set;  // the answer of a set with the key present
    int get;  // the answer of a get (3 writes 0 under the key)
};

TEST(GuiPlaceholders, ListedPropertiesAnswerAndKeepNothing) {
    guitest::application();
    const Case cases[] = {
        {"kiv.gui.Pen", "Brush", "_brush", Variant(77ULL), 3, 3},
        {"kiv.gui.Pen", "Color", "_color", Variant(0xff00ffu), 3, 3},
        {"kiv.gui.Pen", "penstyle", "_penStyle", Variant(2), 3, 3},
        {"kiv.gui.Pen", "WIDTH", "_width", Variant(5), 3, 3},
        {"kiv.gui.Brush", "Color", "_color", Variant(12u), 3, 3},
        {"kiv.gui.Brush", "Style", "_brushStyle", Variant(1), 3, 3},
        {"kiv.gui.Brush", "Image", "_image", Variant(9ULL), 3, 17},
        {"kiv.gui.DateTime", "Time", "_time", Variant(123456ULL), 3, 3},
        {"kiv.gui.DateTime", "Date", "_date", Variant(20261218ULL), 3, 3},
        {"kiv.gui.Time", "Time", "_time", Variant(1ULL), 17, 17},
        {"kiv.gui.Date", "Date", "_date", Variant(1ULL), 17, 17},
        {"kiv.gui.GradientLinear", "Color", "_color", Variant(1u), 17, 17},
        {"kiv.gui.Pen", "Style", "_brushStyle", Variant(1), 17, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.classId) + " " + c.property);
        Made component(c.classId);
        ASSERT_NE(component.get(), nullptr);
        Record in;
        in.setValueByName(c.key, c.value);
        EXPECT_EQ(component->setProperty(c.property, in, Order::nil()), c.set);
        Record out;
        Order order;
        EXPECT_EQ(component->getProperty(c.property, out, order), c.get);
        if (c.get == 3) {
            EXPECT_EQ(out.getValueByName(c.key).toUInt64(), 0u);  // the set value is not kept
            EXPECT_EQ(order.getItem(0, ""), c.key);
        } else {
            EXPECT_EQ(out.count(), 0u);
            EXPECT_EQ(order.count(), 0);
        }
    }
}

TEST(GuiPlaceholders, ASetWithoutItsKeyDoesNothing) {
    guitest::application();
    Made pen("kiv.gui.Pen");
    Record other;
    other.setValueByName("_color", 1u);
    EXPECT_EQ(pen->setProperty("width", other, Order::nil()), 0);
    Made dateTime("kiv.gui.DateTime");
    EXPECT_EQ(dateTime->setProperty("Date", Record(), Order::nil()), 0);
}

TEST(GuiPlaceholders, EachAnswersToItsInterface) {
    guitest::application();
    const std::pair<const char*, const char*> classes[] = {
        {"kiv.gui.Pen", "kiv.gui.IPen"},
        {"kiv.gui.Brush", "kiv.gui.IBrush"},
        {"kiv.gui.DateTime", "kiv.gui.IDateTime"},
        {"kiv.gui.Time", "kiv.gui.ITime"},
        {"kiv.gui.Date", "kiv.gui.IDate"},
        {"kiv.gui.GradientLinear", "kiv.gui.IGradientLinear"},
    };
    for (const auto& [classId, interfaceId] : classes) {
        Made component(classId);
        ASSERT_NE(component.get(), nullptr) << classId;
        EXPECT_NE(component->as(interfaceId), nullptr) << classId;
        EXPECT_EQ(component->as("kiv.gui.IWidget"), nullptr) << classId;
    }
}

}  // namespace
