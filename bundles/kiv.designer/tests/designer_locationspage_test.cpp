// The locations page of the options: a browse button beside each of its four locations; its own
// 确定 and 取消 stay hidden inside the options dialog, which has a pair of its own, and show when
// the page is run as a dialog by itself.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QSet>
#include <QString>
#include <QWidget>
#include <string>
#include <vector>

#include "designermanagertesting.h"
#include "kiv/component/procedurecall.h"
#include "kiv/module/modulecreation.h"

namespace {

using kiv::IComponent;

class LocationsPageTest : public kivtest::BundleComponentTest {
protected:
    void prepareBundles() override {
        designertest::qtApplication();
        designertest::useBundles();
        designertest::useRunTreeLibrary();
    }
    void SetUp() override {
        BundleComponentTest::SetUp();
        ASSERT_NE(kiv::createComponent(std::string("kiv.gui.Application"), nullptr), nullptr);
        // Widgets other tests left are not the page's.
        const QWidgetList widgets = QApplication::allWidgets();
        before = QSet<QWidget*>(widgets.begin(), widgets.end());
        page = kiv::createModule(std::wstring(L":lib/atelix/选项配置/设计工程位置.jm"), nullptr);
        ASSERT_NE(page, nullptr);
        kiv::callProcedure(page, "activeModule");
        kiv::callProcedure(page, "runModule");
    }
    void TearDown() override {
        if (page != nullptr) page->release();
        // The page's widgets go before the next test counts buttons.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        BundleComponentTest::TearDown();
    }
    // The page's buttons with that text.
    std::vector<QPushButton*> buttons(const wchar_t* text) const {
        std::vector<QPushButton*> found;
        for (QWidget* widget : QApplication::allWidgets()) {
            auto* button = before.contains(widget) ? nullptr : qobject_cast<QPushButton*>(widget);
            if (button != nullptr && button->text() == QString::fromWCharArray(text)) {
                found.push_back(button);
            }
        }
        return found;
    }

    QSet<QWidget*> before;
    IComponent* page = nullptr;
};

TEST_F(LocationsPageTest, EachLocationHasABrowseButton) {
    EXPECT_EQ(buttons(L"浏览...").size(), 4u);
}

TEST_F(LocationsPageTest, ItsOwnButtonsShowOnlyWhenItIsADialogByItself) {
    for (const wchar_t* text : {L"确定", L"取消"}) {
        ASSERT_EQ(buttons(text).size(), 1u);
        EXPECT_TRUE(buttons(text).front()->isHidden()) << "a second pair in the options dialog";
    }
    EXPECT_EQ(kiv::callProcedure(page, "showAsDialog"), kiv::RESULT_OK);
    for (const wchar_t* text : {L"确定", L"取消"}) {
        EXPECT_FALSE(buttons(text).front()->isHidden());
    }
}

}  // namespace
