// The widget agent: it stands for a Qt widget made elsewhere, follows that widget's life
// without ever deleting it, and answers the widget properties by name with its fixed results.

#include <gtest/gtest.h>

#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>

#include "guitestsupport.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"

namespace {

using guitest::call;
using guitest::Made;
using kiv::Order;
using kiv::RESULT;
using kiv::data::Record;

// Each test adopts plain QWidgets into one agent through the named call setWidget, then compares
// what the agent reports with what the widget itself shows. The tests own their widgets through
// unique_ptr, so they decide when Qt destroys one and can tell whether the agent did it first. A
// fresh agent is made for each test, and adopting another widget or null ends its tie to the one
// before. Property calls go through records, with the outcome in the RESULT and the value in the
// record.
class GuiWidgetAgent : public ::testing::Test {
protected:
    // The argument handed over is the address of the local pointer, so a null widget still travels
    // as a valid argument.
    RESULT adopt(QWidget* widget) { return call(agent_.get(), "setWidget", {&widget}); }
    QWidget* held() { return guitest::qtWidget(agent_.get()); }
    RESULT styleSheet(std::string& out) {
        Record values;
        RESULT result = agent_->getProperty("StyleSheet", values, Order::nil());
        values.getValueByName("_style", out);
        return result;
    }

    // Declared before agent_ because members initialise in this order, and Qt needs its
    // application object before a widget is made.
    kiv::IComponent* application_ = guitest::application();
    Made agent_{"kiv.gui.WidgetAgent"};
};

TEST_F(GuiWidgetAgent, FollowsTheForeignWidgetUntilQtDestroysIt) {
    auto first = std::make_unique<QWidget>();
    auto second = std::make_unique<QWidget>();
    ASSERT_EQ(adopt(first.get()), kiv::RESULT_OK);
    EXPECT_EQ(held(), first.get());
    EXPECT_TRUE(agent_->isReady());

    Record style;
    // The CSS comment changes nothing in the look but carries a character outside ASCII, so a
    // wrong conversion between UTF-8 and QString would show.
    style.setValueByName("_style", std::string("QWidget { color: red; } /* 红 */"));
    // Written here in lower case and read back as "StyleSheet": property names match without
    // regard to case.
    ASSERT_EQ(agent_->setProperty("stylesheet", style, Order::nil()), kiv::RESULT_OK);
    EXPECT_EQ(first->styleSheet(), QString::fromUtf8("QWidget { color: red; } /* 红 */"));
    std::string read;
    ASSERT_EQ(styleSheet(read), kiv::RESULT_OK);
    EXPECT_EQ(read, "QWidget { color: red; } /* 红 */");

    // A second widget replaces the first; the first going changes nothing any more.
    ASSERT_EQ(adopt(second.get()), kiv::RESULT_OK);
    first.reset();
    EXPECT_EQ(held(), second.get());

    second.reset();
    EXPECT_EQ(held(), nullptr);
    // With no widget left, reading and writing both answer RESULT_NONE instead of following the
    // old pointer.
    EXPECT_EQ(styleSheet(read), kiv::RESULT_NONE);
    EXPECT_EQ(agent_->setProperty("StyleSheet", style, Order::nil()), kiv::RESULT_NONE);
}

TEST_F(GuiWidgetAgent, NeverDeletesTheWidgetItStandsFor) {
    auto widget = std::make_unique<QWidget>();
    // A QPointer turns null when its object is destroyed, so the check below never reads freed
    // memory.
    QPointer<QWidget> watched = widget.get();
    ASSERT_EQ(adopt(widget.get()), kiv::RESULT_OK);
    // Null is a valid argument that lets the widget go and answers RESULT_OK, unlike an address
    // that is refused.
    ASSERT_EQ(adopt(nullptr), kiv::RESULT_OK);
    EXPECT_EQ(held(), nullptr);
    EXPECT_TRUE(widget->children().isEmpty());  // its watcher went with it

    // Adopted again so that the release happens while a widget is held.
    ASSERT_EQ(adopt(widget.get()), kiv::RESULT_OK);
    agent_.release();
    guitest::spin(20);  // deferred deletions run
    EXPECT_FALSE(watched.isNull());
    EXPECT_TRUE(widget->children().isEmpty());
    widget.reset();  // no agent is told any more
}

TEST_F(GuiWidgetAgent, AnAddressThatIsNoLiveWidgetIsRefused) {
    auto widget = std::make_unique<QWidget>();
    ASSERT_EQ(adopt(widget.get()), kiv::RESULT_OK);
    QObject plain;
    // plain is a live QObject but no widget, so the agent has to reject the address without using
    // it as one. The refusal also leaves the earlier widget in place.
    EXPECT_EQ(adopt(reinterpret_cast<QWidget*>(&plain)), kiv::RESULT_NONE);
    EXPECT_EQ(held(), widget.get());
}

TEST_F(GuiWidgetAgent, WidgetPropertiesAnswerWithoutTouchingTheWidget) {
    auto widget = std::make_unique<QWidget>();
    // No side is zero, so the zeros expected below cannot have come from the widget.
    widget->setGeometry(10, 20, 30, 40);
    ASSERT_EQ(adopt(widget.get()), kiv::RESULT_OK);
    struct Case {
        const char* name;
        const char* key;
        RESULT get;
    };
    // The action's properties and the size hints answer 0; the others 3 with zeros.
    const Case cases[] = {
        {"Id", "_id", kiv::RESULT_NONE},
        {"label", "_label", kiv::RESULT_NONE},
        {"Record", "_record", kiv::RESULT_NONE},
        {"ActionHandle", "_handle", kiv::RESULT_NONE},
        {"SizeHint", "_width", kiv::RESULT_NONE},
        {"Geometry", "_left", kiv::RESULT_OK},
        {"WIDTH", "_width", kiv::RESULT_OK},
        {"Focus", "_focus", kiv::RESULT_OK},
        {"SizePolicy", "_verticalPolicy", kiv::RESULT_OK},
    };
    for (const Case& c : cases) {
        Record out;
        Order order;
        EXPECT_EQ(agent_->getProperty(c.name, out, order), c.get) << c.name;
        // A property answered with RESULT_NONE must also leave the record empty; out is new in
        // each round, so nothing carries over.
        EXPECT_EQ(out.propertyCount() > 0, c.get == kiv::RESULT_OK) << c.name;
        if (c.get == kiv::RESULT_OK) {
            // Starts at -1 so that a key missing from the record fails the check for 0.
            int value = -1;
            out.getValueByName(c.key, value);
            EXPECT_EQ(value, 0) << c.name;
        }
    }
    Record geometry;
    for (const char* key : {"_left", "_top", "_width", "_height"}) {
        geometry.setValueByName(key, 5);
    }
    // The write is accepted but dropped: 5 differs from all four sides, so a write that got
    // through would change the geometry.
    EXPECT_EQ(agent_->setProperty("Geometry", geometry, Order::nil()), kiv::RESULT_OK);
    EXPECT_EQ(widget->geometry(), QRect(10, 20, 30, 40));
    Record label;
    label.setValueByName("_label", std::wstring(L"x"));
    EXPECT_EQ(agent_->setProperty("Label", label, Order::nil()), kiv::RESULT_NONE);
    // An unknown name gets its own result, distinct from the RESULT_NONE of a known property that
    // cannot be set.
    EXPECT_EQ(agent_->setProperty("Visible", label, Order::nil()), kiv::RESULT_NO_PROPERTY);
}

}  // namespace
