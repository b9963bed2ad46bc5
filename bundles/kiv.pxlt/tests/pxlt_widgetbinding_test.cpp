// The bundle's three widget components and their Qt widgets: either side may go first without
// a double delete or a call into what went (AddressSanitizer), another handle of the widget's
// action reaches the component while it lives and nothing once it is gone, and a shared action
// joined later shows its values in the widget.

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <string>

#include "kiv.gui/widget/nativewidget.h"
#include "kiv/component/action.h"
#include "kiv/component/feature.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kivtest/kpccall.h"
#include "pxlttesting.h"

namespace {

using kiv::IComponent;

kiv::Action* actionOf(IComponent* widget) {
    kiv::data::Record out;
    kiv::Order order;
    if (widget->getProperty("ActionHandle", out, order) != kiv::RESULT_OK) return nullptr;
    unsigned long long number = 0;
    out.getValueByName("_handle", number);
    return kiv::findActionHandle(number);
}

class WidgetBindingTest : public pxlttest::PxltComponentTest {
protected:
    void SetUp() override {
        pxlttest::qtApplication();
        PxltComponentTest::SetUp();
        make("kiv.pxlt.PxlUtil");
    }
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PxltComponentTest::TearDown();
    }
    // Made by id, with its Qt widget; the test releases it.
    static IComponent* made(const char* id, QPointer<QWidget>& ui) {
        IComponent* component = kiv::createComponent(id, nullptr);
        EXPECT_NE(component, nullptr);
        ui = component != nullptr ? kiv::gui::nativeWidget(component) : nullptr;
        EXPECT_FALSE(ui.isNull());
        if (component != nullptr && ui.isNull()) {
            component->release();
            return nullptr;
        }
        return component;
    }
};

constexpr const char* kWidgetClasses[] = {"kiv.pxlt.PXLEditWidget", "kiv.pxlt.ScintillaEditWidget",
                                          "kiv.pxlt.PxlView"};

TEST_F(WidgetBindingTest, TheQtWidgetMayGoFirst) {
    for (const char* id : kWidgetClasses) {
        SCOPED_TRACE(id);
        QPointer<QWidget> ui;
        IComponent* component = made(id, ui);
        ASSERT_NE(component, nullptr);
        kiv::Action* action = actionOf(component);
        ASSERT_NE(action, nullptr);
        kiv::Action other(action);
        other.setLabel(L"共享");
        EXPECT_EQ(ui->windowTitle(), QString::fromUtf8("共享"));

        delete ui.data();
        EXPECT_EQ(kiv::gui::nativeWidget(component), nullptr);
        other.setLabel(L"无窗口");  // reaches the component, which has no widget to show it
        other.setEnabled(false);
        component->release();       // schedules nothing and deletes nothing twice
        other.setLabel(L"已释放");  // nobody left to tell
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(WidgetBindingTest, TheComponentMayGoFirst) {
    for (const char* id : kWidgetClasses) {
        SCOPED_TRACE(id);
        QPointer<QWidget> ui;
        IComponent* component = made(id, ui);
        ASSERT_NE(component, nullptr);
        component->release();
        // Scheduled, no longer pointing back: deleting it now touches nothing freed.
        ASSERT_FALSE(ui.isNull());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(ui.isNull());
    }
}

// Joining a shared action, the widget shows the values the action already has.
TEST_F(WidgetBindingTest, AJoinedActionsValuesAreReplayedIntoTheWidget) {
    for (const char* id : kWidgetClasses) {
        SCOPED_TRACE(id);
        IComponent* shared = make("kiv.common.Action");
        ASSERT_NE(shared, nullptr);
        std::wstring label = L"共享动作";
        bool off = false;
        ASSERT_EQ(kivtest::call(shared, "setLabel", label), kiv::RESULT_OK);
        ASSERT_EQ(kivtest::call(shared, "setEnabled", off), kiv::RESULT_OK);
        ASSERT_EQ(kivtest::call(shared, "setVisiable", off), kiv::RESULT_OK);
        QPointer<QWidget> ui;
        IComponent* component = made(id, ui);
        ASSERT_NE(component, nullptr);
        ui->show();
        kiv::Feature feature("kiv.common.feature.Action", shared);
        ASSERT_TRUE(feature.isValid());
        EXPECT_EQ(kivtest::call(component, "setActionFeature", feature), kiv::RESULT_OK);
        EXPECT_EQ(ui->windowTitle(), QString::fromUtf8("共享动作"));
        EXPECT_FALSE(ui->isEnabled());
        EXPECT_TRUE(ui->isHidden());
        component->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
