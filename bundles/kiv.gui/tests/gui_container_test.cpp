// Containers and layouts: the kind of box layout and the order in which existing children enter
// it, spacing kept only while the kind stays, colour texts, and every class's properties set
// before it is placed and read back after.

#include <gtest/gtest.h>

#include <QBoxLayout>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "guitestsupport.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace {

using guitest::call;
using guitest::Made;
using guitest::qtWidget;
using guitest::Values;
using kiv::Order;
using kiv::data::Record;

// The children of a container in the order its box layout holds them.
std::vector<QWidget*> laidOut(kiv::IComponent* container) {
    std::vector<QWidget*> order;
    QLayout* layout = qtWidget(container)->layout();
    for (int i = 0; layout != nullptr && i < layout->count(); ++i) {
        order.push_back(layout->itemAt(i)->widget());
    }
    return order;
}

class GuiContainer : public ::testing::Test {
protected:
    kiv::IComponent* application_ = guitest::application();
    Made container_{"kiv.gui.WidgetContainer"};
};

TEST_F(GuiContainer, ChildrenEnterANewBoxInTheOrderOfXPlusYEarlierChildrenWinningTies) {
    // Positions in child order; the last two tie with the first and third.
    const std::vector<QPoint> positions = {{0, 0}, {100, 0}, {50, 0}, {0, 0}, {25, 25}};
    std::vector<std::unique_ptr<Made>> children;
    for (const QPoint& at : positions) {
        children.push_back(std::make_unique<Made>("kiv.gui.Widget", container_.get()));
        qtWidget(children.back()->get())->move(at);
    }
    ASSERT_EQ(container_->setProperty("LayoutType", Values("_type", 1).record, Order::nil()), 3);
    // Keys 0, 100, 50, 0 -> 1, 50 -> 51: the first child, the tied one, the third, its tie, the
    // second.
    const std::vector<int> expected = {0, 3, 2, 4, 1};
    const std::vector<QWidget*> order = laidOut(container_.get());
    ASSERT_EQ(order.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(order[i], qtWidget(children[expected[i]]->get())) << "place " << i;
    }
    EXPECT_NE(qobject_cast<QHBoxLayout*>(qtWidget(container_.get())->layout()), nullptr);
}

TEST_F(GuiContainer, SpacingStaysWithTheSameKindAndGoesWithAnother) {
    Record out;
    EXPECT_EQ(container_->getProperty("Spacing", out, Order::nil()), 0);  // no layout yet
    ASSERT_EQ(container_->setProperty("layouttype", Values("_type", 1).record, Order::nil()), 3);
    ASSERT_EQ(container_->setProperty("Spacing", Values("_spacing", 12u).record, Order::nil()), 3);
    ASSERT_EQ(container_->setProperty("LayoutType", Values("_type", 1).record, Order::nil()), 3);
    ASSERT_EQ(container_->getProperty("Spacing", out, Order::nil()), 3);
    EXPECT_EQ(out.getValueByName("_spacing").toUInt32(), 12u);
    ASSERT_EQ(container_->setProperty("LayoutType", Values("_type", 2).record, Order::nil()), 3);
    ASSERT_EQ(container_->getProperty("Spacing", out, Order::nil()), 3);
    EXPECT_NE(out.getValueByName("_spacing").toUInt32(), 12u);
    ASSERT_EQ(container_->getProperty("LayoutType", out, Order::nil()), 3);
    EXPECT_EQ(out.getValueByName("_type").toInt32(), 2);
    EXPECT_EQ(container_->setProperty("LayoutType", Values("_type", 7).record, Order::nil()), 3);
    EXPECT_EQ(qtWidget(container_.get())->layout(), nullptr);
    EXPECT_EQ(container_->getProperty("Spacing", out, Order::nil()), 0);
}

// Under the sanitizers: no layout or component is deleted twice, none is left behind.
TEST_F(GuiContainer, ChangingTheKindAgainAndAgainFreesEachOldLayoutOnce) {
    Made child("kiv.gui.Widget", container_.get());
    for (int round = 0; round < 20; ++round) {
        ASSERT_EQ(container_->setProperty("LayoutType", Values("_type", 1 + round % 2).record,
                                          Order::nil()),
                  3);
        ASSERT_EQ(laidOut(container_.get()), std::vector<QWidget*>{qtWidget(child.get())});
    }
    guitest::spin(20);
    EXPECT_EQ(qtWidget(container_.get())->findChildren<QLayout*>().size(), 1);
}

struct ColorCase {
    const char* text;
    const char* background;  // as read back
    const char* button;      // as an as-button colour reads back
};

TEST_F(GuiContainer, ColourTextsReadBackInTheirTwoForms) {
    const ColorCase cases[] = {
        {"255,0,0,128", "255,0,0,128", "255,0,0,128"},
        {"300,0,0", "44,0,0", "44,0,0"},
        {"1,2", "0,0,0,0", ""},
        {" 10, 20, 30", "10,20,30", "10,20,30"},
        {"1,2,3,0", "1,2,3,0", ""},
    };
    for (const ColorCase& c : cases) {
        Record out;
        ASSERT_EQ(
            container_->setProperty("BackgroundColor", Values("_color", std::string(c.text)).record,
                                    Order::nil()),
            3);
        ASSERT_EQ(container_->getProperty("backgroundcolor", out, Order::nil()), 3);
        EXPECT_EQ(out.getValueByName("_color").toString(), c.background) << c.text;

        Record button;
        button.setValueByName("_asbutton", true);
        button.setValueByName("_borderBkColor", std::string(c.text));
        button.setValueByName("_borderColor", std::string("0,0,0"));
        button.setValueByName("_borderWidth", 2);
        ASSERT_EQ(container_->setProperty("AsButton", button, Order::nil()), 3);
        ASSERT_EQ(container_->getProperty("AsButton", out, Order::nil()), 3);
        EXPECT_EQ(out.getValueByName("_borderBkColor").toString(), c.button) << c.text;
        EXPECT_EQ(out.getValueByName("_borderColor").toString(), "0,0,0");
    }
    Record three;
    three.setValueByName("_asbutton", true);
    EXPECT_EQ(container_->setProperty("AsButton", three, Order::nil()), 0);  // set whole only
}

TEST_F(GuiContainer, ABackgroundImageThatDoesNotLoadChangesNothing) {
    Record out;
    EXPECT_EQ(container_->setProperty("BackgroundImage",
                                      Values("_url", std::wstring(L":nowhere/none.png")).record,
                                      Order::nil()),
              0);
    ASSERT_EQ(container_->getProperty("BackgroundImage", out, Order::nil()), 3);
    EXPECT_EQ(out.getValueByName("_url").toWString(), L"");
    EXPECT_EQ(container_->setProperty("BackgroundImage", Values("_url", std::wstring()).record,
                                      Order::nil()),
              3);
}

TEST(GuiBoxLayout, KnowsOnlyItsFourPropertiesAndTakesNestedLayouts) {
    guitest::application();
    Made outer("kiv.gui.VLayout");
    Made inner("kiv.gui.HLayout");
    EXPECT_EQ(
        outer->setProperty("Label", Values("_label", std::wstring(L"x")).record, Order::nil()), 17);
    Record geometry;
    const char* keys[] = {"_left", "_top", "_width", "_height"};
    const int values[] = {10, 20, 300, 40};
    for (int i = 0; i < 4; ++i) geometry.setValueByName(keys[i], values[i]);
    ASSERT_EQ(outer->setProperty("Geometry", geometry, Order::nil()), 3);
    Record out;
    ASSERT_EQ(outer->getProperty("geometry", out, Order::nil()), 3);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(out.getValueByName(keys[i]).toInt32(), values[i]);
    kiv::IComponent* nested = inner.get();
    int stretch = 1;
    EXPECT_EQ(call(outer.get(), "addLayout", {&nested, &stretch}), 3);
    int index = 0;
    EXPECT_EQ(call(outer.get(), "removeItem", {&index}), 3);
    int count = -1;
    EXPECT_EQ(call(outer.get(), "count", {&count}), 3);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(call(outer.get(), "removeItem", {&index}), 0);
}

// One property of one class: the record set before the component is placed, and what a read
// after placing it must give.
struct PlacedCase {
    const char* classId;
    const char* property;
    const char* key;
    kiv::data::Variant value;
};

TEST(GuiContainerProperties, SetBeforePlacementAndReadBackAfter) {
    guitest::application();
    const PlacedCase cases[] = {
        {"kiv.gui.Frame", "FrameShape", "_shape", kiv::data::Variant(6)},
        {"kiv.gui.Frame", "LineWidth", "_lineWidth", kiv::data::Variant(3)},
        {"kiv.gui.FrameContainer", "FrameShadow", "_shadow", kiv::data::Variant(48)},
        {"kiv.gui.FrameContainer", "LayoutDirection", "_direction", kiv::data::Variant(1)},
        {"kiv.gui.ScrollArea", "VerticalScrollBarPolicy", "_verticalScrollBarPolicy",
         kiv::data::Variant(1)},
        {"kiv.gui.ScrollArea", "Alignment", "_alignment", kiv::data::Variant(0x84)},
        {"kiv.gui.GroupBox", "Title", "_title", kiv::data::Variant(std::wstring(L"组"))},
        {"kiv.gui.GroupBox", "Alignment", "_halignment", kiv::data::Variant(4)},
        {"kiv.gui.Splitter", "HandleWidth", "_width", kiv::data::Variant(9)},
        {"kiv.gui.Splitter", "OrientationType", "_orientationType", kiv::data::Variant(2)},
        {"kiv.gui.ToolBox", "MidLineWidth", "_midLineWidth", kiv::data::Variant(2)},
        {"kiv.gui.StackedWidget", "Label", "_label", kiv::data::Variant(std::wstring(L"s"))},
        {"kiv.gui.TabWidget", "TabPosition", "_tabPosition", kiv::data::Variant(2)},
        {"kiv.gui.TabWidget", "Expanding", "_expanding", kiv::data::Variant(false)},
        {"kiv.gui.Tab", "Shape", "_shape", kiv::data::Variant(1)},
        {"kiv.gui.WidgetContainer", "BackgroundColor", "_color",
         kiv::data::Variant(std::string("1,2,3"))},
        {"kiv.gui.ModuleView", "ModuleId", "_id", kiv::data::Variant(std::string("m1"))},
        {"kiv.gui.FocusUnit", "EventHandler", "_handler", kiv::data::Variant(42ull)},
    };
    Made window("kiv.gui.WidgetContainer");
    for (const PlacedCase& c : cases) {
        Made made(c.classId);
        ASSERT_NE(made.get(), nullptr) << c.classId;
        Record in;
        in.setValueByName(c.key, c.value);
        EXPECT_EQ(made->setProperty(c.property, in, Order::nil()), 3)
            << c.classId << " " << c.property;
        if (qtWidget(made.get()) != nullptr) {
            kiv::IComponent* parent = window.get();
            ASSERT_EQ(call(made.get(), "createWidget", {&parent}), 3) << c.classId;
            EXPECT_EQ(qtWidget(made.get())->parentWidget(), qtWidget(window.get()));
        }
        Record out;
        Order order;
        ASSERT_EQ(made->getProperty(c.property, out, order), 3) << c.classId << " " << c.property;
        EXPECT_EQ(out.getValueByName(c.key).compare(c.value), 0) << c.classId << " " << c.property;
        EXPECT_EQ(order.string(), c.key);
    }
}

}  // namespace
