// The four button components: what a click and a toggle send and how often the action runs,
// the button properties by name, and the checked state shared through the action.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <string>
#include <vector>

#include "guitestsupport.h"
#include "kiv.gui/signals.h"
#include "kiv/component/action.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"

namespace {

using guitest::heard;
using guitest::Made;
using guitest::qtWidget;
using kiv::Order;
using kiv::RESULT;
using kiv::data::Record;
using Texts = std::vector<std::wstring>;
namespace gui = kiv::gui;

// The result is null both when the component has no Qt widget yet and when its widget is no
// button, so a test that is not sure of the widget has to check before it uses the pointer.
QAbstractButton* buttonOf(kiv::IComponent* component) {
    return qobject_cast<QAbstractButton*>(qtWidget(component));
}

// Connects the spy in two steps: three signals through the common helper, then the action run,
// which goes to the spy's own slot onActionExec. An ASSERT in a helper leaves the helper and not
// the test, so after a failed connection the test runs on and its expected texts are missing as
// well.
void listen(kiv::IComponent* sender, kiv::IComponent* spy) {
    ASSERT_TRUE(guitest::listen(
        sender, spy,
        {gui::kButtonClickedSignal, gui::kButtonToggledSignal, gui::kDataChangedSignal}));
    ASSERT_TRUE(kiv::connectSignal(
        sender, kiv::EventId(gui::kActionExecSignal.id, gui::kActionExecSignal.key), spy,
        "onActionExec", false));
}

// Reaches the action behind a component by its handle: the property gives a number, and the number
// is looked up. The result is null when the component has no ActionHandle property; if the record
// lacks the key, the lookup is made with 0.
kiv::Action* actionOf(kiv::IComponent* widget) {
    Record out;
    if (widget->getProperty("ActionHandle", out, Order::nil()) != kiv::RESULT_OK) return nullptr;
    unsigned long long number = 0;
    out.getValueByName("_handle", number);
    return kiv::findActionHandle(number);
}

// The application is declared before the spy because members are initialised in the order they are
// declared. gtest builds a new fixture for each test, so texts noted in one test do not reach the
// next.
class GuiButtons : public ::testing::Test {
protected:
    kiv::IComponent* application_ = guitest::application();
    Made spy_{"kiv.guitest.Spy"};
};

TEST_F(GuiButtons, AClickSendsTheClassesSignalsInOrderAndRunsTheActionOnce) {
    struct Case {
        const char* classId;
        bool checkable;
        Texts expected;
        bool actionChecked;
    };
    // The order of the texts is part of the check: toggled, then the check box's dataChanged, then
    // the action run, then clicked. A button that is not checkable skips toggled. The number after
    // clicked differs by class: the checkable push button and the check box send 1, while the
    // radio and command link buttons send 0 although the same click has checked them.
    const Case cases[] = {
        {"kiv.gui.Button", false, {L"exec kiv.gui.Button", L"button.clicked 0"}, false},
        {"kiv.gui.Button",
         true,
         {L"button.toggled 1", L"exec kiv.gui.Button", L"button.clicked 1"},
         true},
        {"kiv.gui.CheckBox",
         true,
         {L"button.toggled 1", L"editor.dataChanged kiv.gui.CheckBox", L"exec kiv.gui.CheckBox",
          L"button.clicked 1"},
         true},
        {"kiv.gui.RadioButton",
         true,
         {L"button.toggled 1", L"exec kiv.gui.RadioButton", L"button.clicked 0"},
         true},
        {"kiv.gui.CommandLinkButton",
         true,
         {L"button.toggled 1", L"exec kiv.gui.CommandLinkButton", L"button.clicked 0"},
         true},
        {"kiv.gui.CommandLinkButton",
         false,
         {L"exec kiv.gui.CommandLinkButton", L"button.clicked 0"},
         false},
    };
    for (const Case& c : cases) {
        Made button(c.classId);
        kiv::IComponent* none = nullptr;
        guitest::call(button.get(), "create", {&none});
        // Has to stop the test here, since the click below goes through this pointer.
        ASSERT_NE(buttonOf(button.get()), nullptr) << c.classId;
        // The row is const, so its flag is copied into a variable whose address can be passed as
        // an argument.
        bool checkable = c.checkable;
        ASSERT_EQ(guitest::call(button.get(), "setCheckable", {&checkable}), kiv::RESULT_OK);
        listen(button.get(), spy_.get());
        // The spy serves all rows. Without this the texts of the row before, and any sent while
        // connecting, would stand in front of this row's.
        guitest::call(spy_.get(), "clear");
        buttonOf(button.get())->click();
        EXPECT_EQ(heard(spy_.get()), c.expected) << c.classId << " " << c.checkable;
        kiv::Action* action = actionOf(button.get());
        ASSERT_NE(action, nullptr);
        // The action must have followed the button: one click turns an unchecked checkable button
        // on, and leaves the state false where the button is not checkable.
        EXPECT_EQ(action->checked(), c.actionChecked) << c.classId;
    }
}

// A tristate box moves from unchecked to partly checked on its first click, a state that a plain
// yes or no cannot carry. The two signals answer it differently: Qt counts the box as checked, so
// toggled sends 1, while clicked sends 0.
TEST_F(GuiButtons, APartlyCheckedBoxSendsClickedWithFalse) {
    Made box("kiv.gui.CheckBox");
    auto* ui = qobject_cast<QCheckBox*>(qtWidget(box.get()));
    ASSERT_NE(ui, nullptr);
    ui->setTristate(true);
    listen(box.get(), spy_.get());
    guitest::call(spy_.get(), "clear");
    ui->click();  // unchecked -> partly checked
    EXPECT_EQ(ui->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(heard(spy_.get()), (Texts{L"button.toggled 1", L"editor.dataChanged kiv.gui.CheckBox",
                                        L"exec kiv.gui.CheckBox", L"button.clicked 0"}));
}

TEST_F(GuiButtons, ProgrammaticTogglesFollowTheActionWithoutRunningItTwice) {
    Made box("kiv.gui.CheckBox");
    listen(box.get(), spy_.get());
    kiv::Action* action = actionOf(box.get());
    ASSERT_NE(action, nullptr);
    // Built from the box's action and not from nothing, so what is set through this holder has to
    // show on the button as well.
    kiv::Action other(action);  // another holder of the same action
    other.setCheckable(true);
    guitest::call(spy_.get(), "clear");
    other.setChecked(true);
    EXPECT_TRUE(buttonOf(box.get())->isChecked());
    // There is no exec text: checking through the action moves the button and reports the change,
    // but does not count as a run.
    EXPECT_EQ(heard(spy_.get()),
              (Texts{L"button.toggled 1", L"editor.dataChanged kiv.gui.CheckBox"}));
    other.setLabel(L"Open");
    other.setEnabled(false);
    EXPECT_EQ(buttonOf(box.get())->text(), QString("Open"));
    EXPECT_FALSE(buttonOf(box.get())->isEnabled());
    other.destroy();
}

// The command link button has no Qt button until create is called, so its properties have nothing
// but the action to go to. The test sets both flags first, reads them from the action, and then
// checks that create copies them to the new button.
TEST_F(GuiButtons, CheckedSetBeforeTheQtButtonExistsIsKeptInTheAction) {
    Made link("kiv.gui.CommandLinkButton");
    ASSERT_EQ(qtWidget(link.get()), nullptr);
    EXPECT_TRUE(link->isReady());
    Record values;
    // One record carries both keys, and a setter picks its own from it, so the same record serves
    // both calls below.
    values.setValueByName("_checkable", true);
    values.setValueByName("_checked", true);
    // RESULT_NONE here reports that no Qt button took the value. It does not mean that the value
    // was dropped, as the action holds both flags afterwards.
    EXPECT_EQ(link->setProperty("checkable", values, Order::nil()), kiv::RESULT_NONE);
    EXPECT_EQ(link->setProperty("CHECKED", values, Order::nil()), kiv::RESULT_NONE);
    kiv::Action* action = actionOf(link.get());
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->checked());
    EXPECT_TRUE(action->checkable());
    // The Qt button made later takes the action's state.
    kiv::IComponent* none = nullptr;
    ASSERT_EQ(guitest::call(link.get(), "create", {&none}), kiv::RESULT_OK);
    EXPECT_TRUE(buttonOf(link.get())->isCheckable());
    EXPECT_TRUE(buttonOf(link.get())->isChecked());
}

// One row: a property set from a record and read back, with the answers.
struct PropertyCase {
    const char* classId;
    // Matched in any case, so the rows mix spellings such as DEFAULT and layoutdirection.
    const char* name;
    const char* key;
    int value;  // written as int32, read back as the getter's kind
    // RESULT_NONE means that the class has the property but refused the value, as with the menu
    // number 12345; RESULT_NO_PROPERTY means that the class does not know the name for writing.
    RESULT set;
    // Kept apart from the set answer because some properties can be written and not read: Menu on
    // the push button and AutoRepeat on the command link button answer OK and then NO_PROPERTY.
    RESULT get;
};

TEST_F(GuiButtons, PropertiesByNameAnswerPerClass) {
    const PropertyCase cases[] = {
        {"kiv.gui.Button", "flat", "_flat", 1, kiv::RESULT_OK, kiv::RESULT_OK},
        {"kiv.gui.Button", "DEFAULT", "_default", 1, kiv::RESULT_OK, kiv::RESULT_OK},
        {"kiv.gui.Button", "Menu", "_menu", 0, kiv::RESULT_OK, kiv::RESULT_NO_PROPERTY},
        {"kiv.gui.Button", "Menu", "_menu", 12345, kiv::RESULT_NONE, kiv::RESULT_NO_PROPERTY},
        {"kiv.gui.Button", "IconSize", "_width", 16, kiv::RESULT_NO_PROPERTY,
         kiv::RESULT_NO_PROPERTY},
        {"kiv.gui.Button", "LayoutDirection", "_direction", 1, kiv::RESULT_NO_PROPERTY,
         kiv::RESULT_NO_PROPERTY},
        {"kiv.gui.CheckBox", "layoutdirection", "_direction", 1, kiv::RESULT_OK, kiv::RESULT_OK},
        {"kiv.gui.CheckBox", "Flat", "_flat", 1, kiv::RESULT_NO_PROPERTY, kiv::RESULT_NO_PROPERTY},
        {"kiv.gui.RadioButton", "LayoutDirection", "_direction", 1, kiv::RESULT_OK, kiv::RESULT_OK},
        {"kiv.gui.RadioButton", "Menu", "_menu", 0, kiv::RESULT_NO_PROPERTY,
         kiv::RESULT_NO_PROPERTY},
        {"kiv.gui.CommandLinkButton", "AutoRepeat", "_autoRepeat", 1, kiv::RESULT_OK,
         kiv::RESULT_NO_PROPERTY},
        {"kiv.gui.CommandLinkButton", "autoRepeatDelay", "_autoRepeatDelay", 300, kiv::RESULT_OK,
         kiv::RESULT_NO_PROPERTY},
        {"kiv.gui.CommandLinkButton", "AutoDefault", "_autoDefault", 1, kiv::RESULT_OK,
         kiv::RESULT_OK},
        {"kiv.gui.CommandLinkButton", "Default", "_default", 1, kiv::RESULT_OK, kiv::RESULT_OK},
    };
    for (const PropertyCase& c : cases) {
        Made button(c.classId);
        kiv::IComponent* none = nullptr;
        guitest::call(button.get(), "create", {&none});
        Record values;
        // Flags are written as the integer 1 too, so the setters have to convert. Flat goes in as
        // 1, is held as a flag, and is read back into an int as 1 again.
        values.setValueByName(c.key, c.value);
        EXPECT_EQ(button->setProperty(c.name, values, Order::nil()), c.set)
            << c.classId << " " << c.name;
        Record out;
        Order order;
        EXPECT_EQ(button->getProperty(c.name, out, order), c.get) << c.classId << " " << c.name;
        if (c.get != kiv::RESULT_OK) continue;
        // No row expects -1, so a getter that writes nothing cannot pass by chance.
        int got = -1;
        EXPECT_TRUE(out.getValueByName(c.key, got));
        EXPECT_EQ(got, c.value) << c.classId << " " << c.name;
        // The getter notes its key in the order in the key's own spelling: a read of DEFAULT still
        // leaves _default here.
        EXPECT_EQ(order.string(), c.key);
    }
}

// Neither button stands in a dialog, where Qt would turn autoDefault on by itself. A true value on
// the push button can therefore come from setting Default, and the command link button shows that
// its setter leaves the flag alone.
TEST_F(GuiButtons, DefaultTurnsAutoDefaultOnOnlyOnThePushButton) {
    Made push("kiv.gui.Button");
    Made link("kiv.gui.CommandLinkButton");
    kiv::IComponent* none = nullptr;
    guitest::call(link.get(), "create", {&none});
    Record values;
    values.setValueByName("_default", true);
    ASSERT_EQ(push->setProperty("Default", values, Order::nil()), kiv::RESULT_OK);
    ASSERT_EQ(link->setProperty("Default", values, Order::nil()), kiv::RESULT_OK);
    EXPECT_TRUE(qobject_cast<QPushButton*>(qtWidget(push.get()))->autoDefault());
    EXPECT_FALSE(qobject_cast<QPushButton*>(qtWidget(link.get()))->autoDefault());
}

TEST_F(GuiButtons, IconSizeNeedsBothKeysAndTheLabelIsTheButtonText) {
    Made link("kiv.gui.CommandLinkButton");
    kiv::IComponent* none = nullptr;
    guitest::call(link.get(), "create", {&none});
    Record width;
    width.setValueByName("_width", 20);
    // The width alone is refused as a whole and not applied in part. The same record is accepted
    // once the height has been added to it.
    EXPECT_EQ(link->setProperty("IconSize", width, Order::nil()), kiv::RESULT_NONE);
    width.setValueByName("_height", 22);
    EXPECT_EQ(link->setProperty("IconSize", width, Order::nil()), kiv::RESULT_OK);
    EXPECT_EQ(buttonOf(link.get())->iconSize(), QSize(20, 22));

    Made push("kiv.gui.Button");
    Record label;
    label.setValueByName("_label", std::wstring(L"确定"));
    // One call has two effects, the text on the Qt button and the label in the action, and both
    // are checked because createWithText below separates them again.
    ASSERT_EQ(push->setProperty("Label", label, Order::nil()), kiv::RESULT_OK);
    EXPECT_EQ(buttonOf(push.get())->text(), QString::fromUtf8("确定"));
    EXPECT_EQ(actionOf(push.get())->label(), L"确定");
    std::wstring text;
    // createWithText changes the text only.
    std::wstring other = L"Other";
    ASSERT_EQ(guitest::call(push.get(), "createWithText", {&none, &other}), kiv::RESULT_OK);
    EXPECT_EQ(buttonOf(push.get())->text(), QString("Other"));
    EXPECT_EQ(actionOf(push.get())->label(), L"确定");
    Record icon;
    icon.setValueByName("_iconId", std::string("kiv.gui.no_such_icon"));
    // An id without an icon answers RESULT_NONE, yet the id itself is kept and can be read back
    // below.
    EXPECT_EQ(push->setProperty("IconId", icon, Order::nil()), kiv::RESULT_NONE);
    Record iconOut;
    EXPECT_EQ(push->getProperty("IconId", iconOut, Order::nil()), kiv::RESULT_OK);
    std::string iconId;
    iconOut.getValueByName("_iconId", iconId);
    EXPECT_EQ(iconId, "kiv.gui.no_such_icon");
}

}  // namespace
