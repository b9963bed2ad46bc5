// The bundle's three widget components and their Qt widgets: either side may go first without
// a double delete or a call into what went (AddressSanitizer), and another handle of the
// widget's action reaches the component while it lives, and nothing once it is gone.

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>

#include "kiv.gui/widget/nativewidget.h"
#include "kiv/component/action.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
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
};

constexpr const char* kWidgetClasses[] = {"kiv.pxlt.PXLEditWidget", "kiv.pxlt.ScintillaEditWidget",
                                          "kiv.pxlt.PxlView"};

TEST_F(WidgetBindingTest, TheQtWidgetMayGoFirst) {
    for (const char* id : kWidgetClasses) {
        SCOPED_TRACE(id);
        IComponent* component = kiv::createComponent(id, nullptr);
        ASSERT_NE(component, nullptr);
        QPointer<QWidget> ui = kiv::gui::nativeWidget(component);
        ASSERT_FALSE(ui.isNull());
        kiv::Action* action = actionOf(component);
        ASSERT_NE(action, nullptr);
        kiv::Action other(action);
        other.setLabel(L"共享");
        EXPECT_EQ(ui->windowTitle(), QString::fromUtf8("共享"));

        delete ui.data();
        EXPECT_EQ(kiv::gui::nativeWidget(component), nullptr);
        other.setLabel(L"无窗口");  // reaches the component, which has no widget to show it
        other.setEnabled(false);
        component->release();  // schedules nothing and deletes nothing twice
        other.setLabel(L"已释放");  // nobody left to tell
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(WidgetBindingTest, TheComponentMayGoFirst) {
    for (const char* id : kWidgetClasses) {
        SCOPED_TRACE(id);
        IComponent* component = kiv::createComponent(id, nullptr);
        ASSERT_NE(component, nullptr);
        QPointer<QWidget> ui = kiv::gui::nativeWidget(component);
        ASSERT_FALSE(ui.isNull());
        component->release();
        // Scheduled, no longer pointing back: deleting it now touches nothing freed.
        ASSERT_FALSE(ui.isNull());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(ui.isNull());
    }
}

}  // namespace
