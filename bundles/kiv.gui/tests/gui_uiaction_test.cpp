// The bridge between a QAction and a kiv::Action: the QAction shows the action's state, follows
// its changes, runs it when triggered, and goes when the action's creator destroys it; a
// button sharing the same action follows too, without loops.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QPointer>
#include <memory>
#include <string>

#include "guitestsupport.h"
#include "kiv.gui/menu/uiaction.h"
#include "kiv/component/action.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"

namespace {

using guitest::Made;
using kiv::gui::UiAction;

// The creator of an action, counting its runs.
class CountingOpenAction : public kiv::Action {
public:
    CountingOpenAction() { create("open", L"Open", nullptr, ""); }
    ~CountingOpenAction() override {
        if (actionValid()) destroy();
    }
    void onRun() override { ++runs; }
    int runs = 0;
};

class Shell : public kiv::gui::IUiActionShell {
public:
    void detachAction() override { ++detached; }
    int detached = 0;
};

class GuiUiAction : public ::testing::Test {
protected:
    kiv::IComponent* application_ = guitest::application();
    CountingOpenAction action_;
};

TEST_F(GuiUiAction, TheQActionShowsTheLabelWithABlankOnEachSideAndFollowsChanges) {
    auto qaction = std::make_unique<QAction>();
    action_.setTooltip(L"tip");
    action_.setEnabled(false);
    new UiAction(qaction.get(), &action_, nullptr, nullptr);
    EXPECT_EQ(qaction->text(), QString(" Open "));
    EXPECT_EQ(qaction->toolTip(), QString("tip"));
    EXPECT_FALSE(qaction->isEnabled());
    action_.setLabel(L"Close");
    action_.setEnabled(true);
    EXPECT_EQ(qaction->text(), QString(" Close "));
    EXPECT_TRUE(qaction->isEnabled());
    // Not checkable: a checked change leaves it alone; a later visibility change too.
    action_.setChecked(true);
    EXPECT_FALSE(qaction->isChecked());
    action_.setVisible(false);
    EXPECT_TRUE(qaction->isVisible());
}

TEST_F(GuiUiAction, TriggeringRunsTheActionAndACheckableOneCarriesItsStateFirst) {
    auto plain = std::make_unique<QAction>();
    new UiAction(plain.get(), &action_, nullptr, nullptr);
    action_.setCheckable(true);  // made checkable after the build: still triggered() only
    EXPECT_TRUE(plain->isCheckable());
    plain->trigger();
    EXPECT_EQ(action_.runs, 1);
    EXPECT_FALSE(action_.checked());

    auto checkable = std::make_unique<QAction>();
    new UiAction(checkable.get(), &action_, nullptr, nullptr);
    EXPECT_TRUE(checkable->isCheckable());
    checkable->trigger();
    EXPECT_EQ(action_.runs, 2);
    EXPECT_TRUE(action_.checked());
    EXPECT_TRUE(plain->isChecked());  // announced to the other handles
    // The cast by name reaches the action from the QObject.
    QObject* bridge = checkable->children().value(0);
    ASSERT_NE(bridge, nullptr);
    kiv::Action* found = qobject_cast<kiv::Action*>(bridge);
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(found->is(&action_));
}

TEST_F(GuiUiAction, DestroyingTheActionRemovesTheQActionAndTheShellIsTold) {
    auto* qaction = new QAction();
    QPointer<QAction> watch(qaction);
    Shell shell;
    new UiAction(qaction, &action_, nullptr, &shell);
    action_.destroy();
    ASSERT_TRUE(guitest::waitUntil([&] { return watch.isNull(); }));
    EXPECT_EQ(shell.detached, 1);

    // The QAction going first leaves the action alive.
    CountingOpenAction second;
    auto* other = new QAction();
    new UiAction(other, &second, nullptr, nullptr);
    delete other;
    EXPECT_TRUE(second.actionValid());
    second.setLabel(L"still");
    EXPECT_EQ(second.label(), L"still");
}

TEST_F(GuiUiAction, AButtonAndAMenuEntrySharingOneActionFollowEachOther) {
    Made button("kiv.gui.Button");
    Made spy("kiv.guitest.Spy");
    ASSERT_TRUE(kiv::connectSignal(
        button.get(),
        kiv::EventId("kiv.common.feature.signal.action.exec", "~ZCkiv.common.feature.Action"),
        spy.get(), "onActionExec", false));
    bool checkable = true;
    ASSERT_EQ(guitest::call(button.get(), "setCheckable", {&checkable}), kiv::RESULT_OK);
    kiv::data::Record out;
    ASSERT_EQ(button->getProperty("ActionHandle", out, kiv::Order::nil()), kiv::RESULT_OK);
    unsigned long long number = 0;
    out.getValueByName("_handle", number);
    kiv::Action* shared = kiv::findActionHandle(number);
    ASSERT_NE(shared, nullptr);

    auto qaction = std::make_unique<QAction>();
    new UiAction(qaction.get(), shared, nullptr, nullptr);
    kiv::Action other(shared);  // a third holder, e.g. a script's handle
    auto* qtButton = qobject_cast<QAbstractButton*>(guitest::qtWidget(button.get()));
    ASSERT_NE(qtButton, nullptr);

    other.setLabel(L"Save");
    other.setEnabled(false);
    EXPECT_EQ(qtButton->text(), QString("Save"));
    EXPECT_FALSE(qtButton->isEnabled());
    EXPECT_EQ(qaction->text(), QString(" Save "));
    EXPECT_FALSE(qaction->isEnabled());
    other.setEnabled(true);

    qaction->trigger();  // checkable: checked, then one run
    EXPECT_TRUE(qtButton->isChecked());
    EXPECT_EQ(guitest::countRecords(spy.get(), L"exec kiv.gui.Button"), 1);
    qtButton->click();  // unchecks through the button, one more run
    EXPECT_FALSE(qaction->isChecked());
    EXPECT_EQ(guitest::countRecords(spy.get(), L"exec kiv.gui.Button"), 2);
}

}  // namespace
