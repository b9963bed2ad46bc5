// The navigator bar offscreen: its five buttons as made, bound to a main or child list's
// actions, and let go when the list is unplugged.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLayout>
#include <QWidget>
#include <string>
#include <vector>

#include "kiv.gui/widget/nativewidget.h"
#include "kiv.mvc/view/navigatorimpl.h"
#include "kiv/component/action.h"
#include "screentesting.h"

namespace {

using kiv::RESULT_OK;
using kiv::mvc::DBNavigatorImpl;

// Position on the bar and button index are two different numberings. Query stands first on the
// bar, while kActions has it last, at index 4; loops over positions go through this table, loops
// over kActions use the index directly.
const std::vector<int> kShownOrder = {DBNavigatorImpl::kQueryButton, DBNavigatorImpl::kNewButton,
                                      DBNavigatorImpl::kDeleteButton, DBNavigatorImpl::kSaveButton,
                                      DBNavigatorImpl::kCancelButton};
// The list's action each button shares, by button index.
const char* const kActions[] = {"insert", "delete", "save", "cancel", "query"};

QWidget* qtWidgetOf(kiv::IComponent* component) {
    return kiv::gui::nativeObject<QWidget>(component, kiv::gui::IWidget::kInterfaceId);
}

class NavigatorTest : public mvctest::ScreenTest {
protected:
    DBNavigatorImpl* bar() {
        auto* made = dynamic_cast<DBNavigatorImpl*>(make("kiv.mvc.DBNavigator"));
        EXPECT_NE(made, nullptr);
        return made;
    }
    // Null when the component has no Qt widget or the widget is not a button.
    static QAbstractButton* qtButton(DBNavigatorImpl* bar, int index) {
        return qobject_cast<QAbstractButton*>(qtWidgetOf(bar->button(index)));
    }
    // Has the list fill a local action and reads its state at that moment, so it has to be asked
    // again after each updateActions.
    static bool enabledAction(kiv::mvc::IBusinessObjectList* list, const char* name) {
        kiv::Action probe;
        list->getAction(name, &probe);
        return probe.enabled();
    }
};

TEST_F(NavigatorTest, ANewBarShowsFiveDisabledButtonsInItsOrder) {
    DBNavigatorImpl* navigator = bar();
    QWidget* widget = qtWidgetOf(navigator->widget());
    ASSERT_NE(widget, nullptr);
    // Equal maximum and minimum fix the bar's height at 35, whatever its layout would prefer.
    EXPECT_EQ(widget->maximumHeight(), 35);
    EXPECT_EQ(widget->minimumHeight(), 35);
    ASSERT_NE(widget->layout(), nullptr);
    EXPECT_EQ(widget->layout()->contentsMargins(), QMargins(9, 2, 9, 2));
    const std::vector<QString> captions = {QStringLiteral("查询"), QStringLiteral("添加"),
                                           QStringLiteral("删除"), QStringLiteral("保存"),
                                           QStringLiteral("取消")};
    // Here i is the position on the bar: captions and layout items are taken by i, the button
    // itself by kShownOrder[i].
    for (std::size_t i = 0; i < kShownOrder.size(); ++i) {
        QAbstractButton* button = qtButton(navigator, kShownOrder[i]);
        ASSERT_NE(button, nullptr) << i;
        EXPECT_EQ(widget->layout()->itemAt(static_cast<int>(i))->widget(), button) << i;
        // No list is plugged yet, so there is no action that could enable a button.
        EXPECT_FALSE(button->isEnabled()) << i;
        EXPECT_EQ(button->text(), captions[i]);
        EXPECT_FALSE(button->icon().isNull()) << i;
    }
    EXPECT_EQ(navigator->getPlug("widget"), navigator->widget());
    EXPECT_EQ(navigator->getPlug("anything"), nullptr);
}

TEST_F(NavigatorTest, AMainListsActionStateDrivesTheButtons) {
    DBNavigatorImpl* navigator = bar();
    kiv::mvc::BusinessObjectListImpl* list = filledList(2);
    ASSERT_TRUE(navigator->installPlugToSlot("_dataSet", list));
    std::wstring module;
    list->getQueryDialogModule(module);
    EXPECT_EQ(module, L"m:");
    // The expected value is read from the list's own action, not written down, so the test holds
    // for whatever the two states enable. Going through two states shows that the buttons follow a
    // change and not just the first state.
    for (int state : {2, 3}) {
        list->updateActions(state);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(qtButton(navigator, i)->isEnabled(), enabledAction(list, kActions[i]))
                << kActions[i] << " in state " << state;
        }
    }
}

TEST_F(NavigatorTest, AChildListHidesQuerySaveAndCancel) {
    DBNavigatorImpl* navigator = bar();
    // Stands for the lines of an order, edited as part of it: only adding and deleting remain on
    // the bar.
    kiv::mvc::BusinessObjectListImpl* child = newList("lines", "Line", "lines");
    ASSERT_TRUE(navigator->installPlugToSlot("_dataSet", child));
    for (int i = 0; i < 5; ++i) {
        const bool shown = i == DBNavigatorImpl::kNewButton || i == DBNavigatorImpl::kDeleteButton;
        // isHidden tells whether the button itself was hidden. isVisible would be false for all
        // five as long as the bar is not on screen.
        EXPECT_EQ(!qtButton(navigator, i)->isHidden(), shown) << kActions[i];
    }
    bool visible = true;
    EXPECT_EQ(navigator->getSaveVisiable(visible), RESULT_OK);
}

// Unplugged, the buttons no longer follow the list; plugged again, they do.
TEST_F(NavigatorTest, UnpluggingTheListLetsTheButtonsGo) {
    DBNavigatorImpl* navigator = bar();
    kiv::mvc::BusinessObjectListImpl* list = filledList(2);
    ASSERT_TRUE(navigator->installPlugToSlot("_dataSet", list));
    list->updateActions(2);
    // Sets the baseline: the list's query action and its button are both enabled in state 2.
    // Without this, the disabled buttons further down would prove nothing.
    ASSERT_TRUE(enabledAction(list, "query"));
    ASSERT_TRUE(qtButton(navigator, DBNavigatorImpl::kQueryButton)->isEnabled());
    navigator->uninstallPlugFromSlot("_dataSet", list);
    // The list changes to 3 and back to 2, where query was enabled a moment ago. A button still
    // tied to its action would be enabled again by the second call.
    list->updateActions(3);
    list->updateActions(2);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(qtButton(navigator, i)->isEnabled()) << kActions[i];
    // Letting go of the action must not take the caption with it.
    EXPECT_EQ(qtButton(navigator, DBNavigatorImpl::kQueryButton)->text(), QStringLiteral("查询"));
    ASSERT_TRUE(navigator->installPlugToSlot("_dataSet", list));
    // The state is set again after plugging, so the button has an update to follow.
    list->updateActions(2);
    EXPECT_TRUE(qtButton(navigator, DBNavigatorImpl::kQueryButton)->isEnabled());
}

// Shows when the lookup happens: a manager without a dataset name finds nothing, setting the name
// afterwards does not search again, and plugging the same manager once more finds the list
// registered as "orders".
TEST_F(NavigatorTest, TheDataSetIsLookedUpWhenTheManagerIsPlugged) {
    DBNavigatorImpl* navigator = bar();
    kiv::IComponent* manager = managerOf(filledList(1));
    ASSERT_TRUE(navigator->installPlugToSlot("BusinessObjectListManager", manager));
    EXPECT_FALSE(navigator->isReady());
    navigator->setDataset("orders");
    EXPECT_FALSE(navigator->isReady());
    ASSERT_TRUE(navigator->installPlugToSlot("BusinessObjectListManager", manager));
    EXPECT_TRUE(navigator->isReady());
}

TEST_F(NavigatorTest, TheBarDrawsItselfIntoAnImage) {
    DBNavigatorImpl* navigator = bar();
    kiv::IComponent* image = nullptr;
    // The height 35 is the fixed height of the bar.
    EXPECT_EQ(navigator->renderImage(300, 35, 0, image), RESULT_OK);
    EXPECT_NE(image, nullptr);
    // The image belongs to the caller, who has to release it. The null check is needed because
    // EXPECT_NE lets the test run on.
    if (image != nullptr) image->release();
}

}  // namespace
