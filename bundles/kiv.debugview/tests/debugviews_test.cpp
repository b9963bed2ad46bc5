// The debug views as the workbench makes them dock views: the procedures it asks for, their
// Chinese titles, and the rows they are given shown in their list under the focus unit.

#include <gtest/gtest.h>

#include <QListWidget>
#include <string>

#include "kiv.gui/container/ifocus.h"
#include "kiv.gui/widget/nativewidget.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kivtest/bundletesting.h"

namespace {

using kiv::callProcedure;
using kiv::RESULT_OK;

// One run of the suite. The test body is the same for each view, so a row holds only what differs:
// the class to create and the exact title expected.
struct ViewCase {
    const char* classId;
    const wchar_t* title;
};

class DebugViews : public ::testing::TestWithParam<ViewCase> {
protected:
    // Qt needs an application object before a widget can be made, so the application is set up
    // before the component whose createView builds one.
    void SetUp() override {
        kivtest::useRunTreeBundles();
        kivtest::testApplication();
        // Created with no parent, so the fixture holds the reference and gives it back in
        // TearDown.
        view_ = kiv::createComponent(std::string(GetParam().classId), nullptr);
        ASSERT_NE(view_, nullptr);
    }
    // googletest calls this even after a failed assertion in SetUp, so view_ may still be null
    // here.
    void TearDown() override {
        if (view_ != nullptr) view_->release();
    }
    // Goes from the view's "focusUnit" plug to the native widget behind it. Null when there is no
    // focus unit or its widget is not a QListWidget.
    QListWidget* list() {
        auto* unit = kiv::gui::IFocusUnit::cast(view_->getPlug("focusUnit"));
        if (unit == nullptr) return nullptr;
        return qobject_cast<QListWidget*>(kiv::gui::nativeWidget(unit->widget()));
    }

    kiv::IComponent* view_ = nullptr;
};

TEST_P(DebugViews, AreDockViewsWithTheirTitleAndShowTheRowsTheyAreGiven) {
    for (const char* procedure : {"createView", "getTitle", "getDockArea", "show"}) {
        EXPECT_TRUE(view_->supportKpc(procedure)) << procedure;
    }
    std::wstring title;
    ASSERT_EQ(callProcedure(view_, "getTitle", title), RESULT_OK);
    EXPECT_EQ(title, GetParam().title);

    // Rows given before the view exists show once it is made, and later ones replace them.
    kiv::data::Record rows("rows");
    rows.push("row").setValueByName("text", std::wstring(L"第一行"));
    ASSERT_EQ(callProcedure(view_, "setRows", rows), RESULT_OK);
    ASSERT_EQ(callProcedure(view_, "createView"), RESULT_OK);
    // The pointer is kept across the second setRows, so the view must refill this same list and
    // not build a new one.
    QListWidget* shown = list();
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->count(), 1);
    EXPECT_EQ(shown->item(0)->text(), QStringLiteral("第一行"));
    kiv::data::Record two("rows");
    two.push("row").setValueByName("text", std::wstring(L"a = 1"));
    two.push("row").setValueByName("text", std::wstring(L"b = \"x\""));
    ASSERT_EQ(callProcedure(view_, "setRows", two), RESULT_OK);
    ASSERT_EQ(shown->count(), 2);
    EXPECT_EQ(shown->item(1)->text(), QStringLiteral("b = \"x\""));
    // Reads back the two rows given last; a count of 3 would mean the first row had been kept.
    kiv::data::Record back;
    ASSERT_EQ(callProcedure(view_, "rows", back), RESULT_OK);
    EXPECT_EQ(back.count(), 2u);
}

INSTANTIATE_TEST_SUITE_P(, DebugViews,
                         ::testing::Values(ViewCase{"kiv.debugview.StackView", L"调用堆栈"},
                                           ViewCase{"kiv.debugview.VariableView", L"变量"},
                                           ViewCase{"kiv.debugview.OutputView", L"调试输出"},
                                           ViewCase{"kiv.debugview.BreakPointView", L"断点"}));

}  // namespace
