// The data-bound line edit made by id over the DB view doubles: when it is read-only, what a
// keystroke asks and writes, the end and the cancelling of an edit, and its own properties.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "grid3testing.h"
#include "kiv.grid3/idblineedit.h"
#include "kiv.grid3/widget/uidblineedit.h"
#include "kiv.gui/widget/widgetevents.h"
#include "kiv.mvc3/idbview.h"
#include "kiv/base/textutils.h"
#include "kiv/component/action.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/store/bfield.h"
#include "kiv/store/btree.h"

namespace {

using kiv::IComponent;
using kiv::Order;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::grid3::IDBLineEdit;

// Drives one line edit component through its Qt widget and checks three places after each step:
// the text shown, the value stored in record "r1" and the journal of calls the DB view double
// received. SetUp makes the component unbound; a test that wants data calls bindItems and then
// sets a field name, which picks the value shown and written. Keystrokes go in as Qt test events,
// while the end or the cancel of an edit comes from the widget, the component or the view. Table
// tests that need a fresh start per row call releaseAll and SetUp again, so the journal holds that
// row's calls alone.
class DBLineEditTest : public grid3test::Grid3Test {
public:
    // Also called by hand inside the table loops. It replaces component and edit but leaves dbView
    // as it was, so after a repeated SetUp dbView and the helpers built on it may be used again
    // only once bindItems has run.
    void SetUp() override {
        Grid3Test::SetUp();
        edit = makeAs<IDBLineEdit>("kiv.grid3.DBLineEdit", component);
        // A fatal assertion leaves just the function it stands in. When a test calls SetUp itself,
        // a failure here returns to that test's loop, which goes on with a null edit.
        ASSERT_NE(edit, nullptr);
    }
    // Plugs a data view whose DB view holds the items, the cursor on "r1".
    void bindItems(bool viewReadOnly = false) { dbView = plugItems(component, viewReadOnly); }
    // Reaches the view's side of an edit, for ending or cancelling it from there. Needs bindItems
    // first, as dbView is null until then.
    kiv::mvc3::IDBView* view() { return kiv::mvc3::IDBView::cast(dbView); }
    // Asked anew on each call because the table loops replace the component. The cast adjusts no
    // address, so owner() has to hand out the address of the QLineEdit itself.
    QLineEdit* widget() { return reinterpret_cast<QLineEdit*>(component->owner()); }
    std::wstring shown() { return widget()->text().toStdWString(); }
    // The DB view's journal entries that begin with the word.
    std::vector<std::string> calls(const std::string& word) {
        return grid3test::callsOf(dbView, word);
    }
    // Moves the cursor to the end first, so the keys append to the stored text: "ab" typed into
    // "甲" gives "甲ab". The keys are sent one by one, and each is an edit of its own.
    void typeInto(const QString& keys) {
        widget()->setCursorPosition(widget()->text().size());
        QTest::keyClicks(widget(), keys);
    }
    // Delivers the event straight to the widget and returns once it is handled. The widget needs
    // no real focus, and the call can be repeated to imitate a second loss.
    void loseFocus() {
        QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
        QApplication::sendEvent(widget(), &out);
    }

    IComponent* component = nullptr;
    IDBLineEdit* edit = nullptr;
    IComponent* dbView = nullptr;
};

TEST_F(DBLineEditTest, ReadOnlyMatrix) {
    struct Case {
        const char* what;
        bool own;
        const wchar_t* field;
        bool viewReadOnly;
        bool disabled;
        bool bound;
        const wchar_t* popupField;
        bool opened;
        bool readOnly;
    };
    // Most rows differ from the first, editable one in a single condition, which shows that one
    // reason is enough to lock the input. A field without a bound view is locked, whereas having
    // no field at all leaves the input free, bound or not, unless its own flag is set.
    const Case cases[] = {
        {"editable field", false, L"name", false, false, true, L"", true, false},
        {"own flag", true, L"name", false, false, true, L"", true, true},
        {"field not editable", false, L"code", false, false, true, L"", true, true},
        {"field not in the table", false, L"nothing", false, false, true, L"", true, true},
        {"view read-only", false, L"name", true, false, true, L"", true, true},
        {"action disabled", false, L"name", false, true, true, L"", true, true},
        {"no field, bound", false, L"", false, false, true, L"", true, false},
        {"no field, nothing bound", false, L"", false, false, false, L"", true, false},
        {"no field, own flag", true, L"", false, false, false, L"", true, true},
        {"field, nothing bound", false, L"name", false, false, false, L"", true, true},
        {"pop-up field, not opened", false, L"name", false, false, true, L"id", false, true},
        {"pop-up field, opened", false, L"name", false, false, true, L"id", true, false},
    };
    for (const Case& c : cases) {
        // Starts the row with a new component, so that no flag, field or plug of the row before
        // can decide the result.
        releaseAll();
        SetUp();
        if (c.bound) bindItems(c.viewReadOnly);
        // Set in all rows, mostly with an empty field. The module alone must not lock the input; a
        // named pop-up field does so until setOpened(true).
        edit->setPopupSetting(c.popupField, L"m.jm");
        edit->setOpened(c.opened);
        edit->setFieldName(c.field);
        edit->setReadOnly(c.own);
        // The last of the setters. The state checked below has to be the sum of all of them, not
        // the answer of whichever ran last: the own-flag row enables the action here and must
        // still be read-only.
        edit->setEnabled(!c.disabled);
        EXPECT_EQ(widget()->isReadOnly(), c.readOnly) << c.what;
        // A redraw works the state out again and must reach the same answer, in the unbound rows
        // too.
        edit->onDataViewRedraw();
        EXPECT_EQ(widget()->isReadOnly(), c.readOnly) << c.what << ", after a refresh";
    }
}

TEST_F(DBLineEditTest, EachAcceptedKeystrokeAsksTheViewAndIsStored) {
    bindItems();
    edit->setFieldName(L"no");
    EXPECT_EQ(shown(), L"1");
    // Emptying the text by code rather than by a key still counts as an edit and makes the first
    // of the three requests below.
    widget()->clear();
    // "1" and "12" are accepted and stored in turn. The "a" is turned away by the number input
    // before the view is asked, so there is no fourth request.
    typeInto(QStringLiteral("12a"));
    EXPECT_EQ(shown(), L"12");
    // The emptied field, then "1" and "12".
    EXPECT_EQ(calls("requestEditing"),
              (std::vector<std::string>{"requestEditing r1 no", "requestEditing r1 no",
                                        "requestEditing r1 no"}));
    EXPECT_EQ(grid3test::storedValue<int>(dbView, "r1", L"no"), 12);
    EXPECT_TRUE(calls("commitEdit").empty());  // not final while typing
}

TEST_F(DBLineEditTest, ARefusedRequestRejectsTheKey) {
    bindItems();
    edit->setFieldName(L"name");
    // The double still records a request it refuses, which is why one journal entry is expected
    // although the text and the record keep "甲".
    grid3test::call(dbView, "refuseEditing", true);
    typeInto(QStringLiteral("x"));
    EXPECT_EQ(shown(), L"甲");
    EXPECT_EQ(calls("requestEditing").size(), 1u);
    EXPECT_EQ(grid3test::storedValue<std::wstring>(dbView, "r1", L"name"), L"甲");
    edit->endEdit();
    EXPECT_TRUE(calls("commitEdit").empty());  // nothing was pending
}

TEST_F(DBLineEditTest, ARefreshShowsTheValueAndAsksNothing) {
    bindItems();
    edit->setFieldName(L"name");
    // Moves the cursor to the second record; the next call announces the move to the line edit.
    // Putting the new value into the widget changes its text too, and that change must not be
    // taken for typing, or moving through records would ask for edits.
    kiv::mvc3::IDBView::cast(dbView)->selectObject("r2", L"");
    dbView->kpc("notifyCursorChange", kiv::ProcArgs().data());
    EXPECT_EQ(shown(), L"乙");
    EXPECT_TRUE(calls("requestEditing").empty());
}

TEST_F(DBLineEditTest, TheEndOfAnEditHandsTheLastTextOverOnce) {
    struct Case {
        const char* how;
        // A plain function pointer, so the lambdas capture nothing and get the fixture passed in.
        // They run inside a class derived from the fixture and reach its members through a
        // DBLineEditTest reference, which is why those members are public.
        void (*end)(DBLineEditTest&);
    };
    const Case cases[] = {
        {"the view's endEdit", [](DBLineEditTest& t) { t.view()->endEdit(); }},
        {"a focus loss", [](DBLineEditTest& t) { t.loseFocus(); }},
        {"Return", [](DBLineEditTest& t) { QTest::keyClick(t.widget(), Qt::Key_Return); }},
    };
    for (const Case& c : cases) {
        releaseAll();
        SetUp();
        bindItems();
        edit->setFieldName(L"name");
        typeInto(QStringLiteral("ab"));
        c.end(*this);
        // The same end a second time finds no edit pending and must stay silent. Two keystrokes
        // and two ends thus give a single commitEdit entry.
        c.end(*this);
        EXPECT_EQ(calls("commitEdit"), std::vector<std::string>{"commitEdit r1 name"}) << c.how;
        EXPECT_EQ(grid3test::storedValue<std::wstring>(dbView, "r1", L"name"), L"甲ab") << c.how;
    }
}

TEST_F(DBLineEditTest, CancelEditRestoresTheStoredValue) {
    bindItems();
    edit->setFieldName(L"name");
    typeInto(QStringLiteral("ab"));
    // The typed text is already in the record before the edit ends, so cancelling has to write the
    // old value back and not merely redraw the widget.
    ASSERT_EQ(grid3test::storedValue<std::wstring>(dbView, "r1", L"name"), L"甲ab");
    view()->cancelEdit();
    EXPECT_EQ(grid3test::storedValue<std::wstring>(dbView, "r1", L"name"), L"甲");
    EXPECT_EQ(shown(), L"甲");
    // A focus loss would commit a pending edit. After the cancel there is none, although text was
    // typed before.
    loseFocus();
    EXPECT_TRUE(calls("commitEdit").empty());  // the cancelled edit is over
}

// A number input emptied or holding what is no number yet leaves its field without a value, so
// that the record never keeps a value the input no longer shows; the end of the edit shows the
// empty field and hands it over, and a cancel brings the old value back.
TEST_F(DBLineEditTest, AnUnfinishedNumberLeavesTheFieldWithoutAValue) {
    struct Case {
        const char* what;
        const wchar_t* field;
        const char* keys;  // typed over the whole text; empty: Backspace
        void (*end)(DBLineEditTest&);
    };
    // "-" and "1e" are beginnings of a number: the input lets them stand while typing, but they
    // give no value to store. Both field kinds are run, and the ends are spread over focus loss,
    // Return and the view's endEdit.
    const Case cases[] = {
        {"an emptied integer, focus loss", L"no", "", [](DBLineEditTest& t) { t.loseFocus(); }},
        {"an emptied integer, the view's endEdit", L"no", "",
         [](DBLineEditTest& t) { t.view()->endEdit(); }},
        {"a sign alone", L"no", "-", [](DBLineEditTest& t) { t.loseFocus(); }},
        {"a sign alone, Return", L"no", "-",
         [](DBLineEditTest& t) { QTest::keyClick(t.widget(), Qt::Key_Return); }},
        {"an emptied decimal", L"price", "", [](DBLineEditTest& t) { t.loseFocus(); }},
        {"an unfinished exponent", L"price", "1e", [](DBLineEditTest& t) { t.view()->endEdit(); }},
    };
    // Reads the node from the view and not from the widget. A value that cannot be fetched and one
    // that is fetched but invalid both count as none.
    auto hasValue = [this](const std::wstring& field) {
        kiv::BTree node;
        kiv::BField value;
        view()->findNode("r1", node);
        return node.getValue(field, value) && value.isValueValid();
    };
    for (const Case& c : cases) {
        releaseAll();
        SetUp();
        bindItems();
        edit->setFieldName(c.field);
        // Makes sure there is a value to lose; otherwise the later checks for a missing value
        // would pass without any typing.
        ASSERT_TRUE(hasValue(c.field)) << c.what;
        // With the whole text selected, the first key replaces it: "1" becomes "-" and not "1-".
        widget()->selectAll();
        // Typing an empty string would send no key at all, so these rows delete the selection with
        // Backspace.
        if (*c.keys == '\0') {
            QTest::keyClick(widget(), Qt::Key_Backspace);
        } else {
            QTest::keyClicks(widget(), QString::fromLatin1(c.keys));
        }
        // Text and record differ at this point: "1e" stays visible while the field has already
        // lost its value.
        EXPECT_EQ(shown(), kiv::toWString(c.keys)) << c.what;
        EXPECT_FALSE(hasValue(c.field)) << c.what << ": written while typing";
        c.end(*this);
        // The end redraws from the record, so a leftover "-" or "1e" disappears. In the emptied
        // rows the text was empty before.
        EXPECT_EQ(shown(), L"") << c.what << ": shows what is stored";
        EXPECT_FALSE(hasValue(c.field)) << c.what;
        // A field left without a value is still a change, and it is handed over once like any
        // other.
        EXPECT_EQ(calls("commitEdit"),
                  std::vector<std::string>{"commitEdit r1 " + kiv::toString(c.field)})
            << c.what;
    }

    // Typing on after a sign writes the number; a cancel puts the old one back.
    releaseAll();
    // One edit passes through several states here: "-" stores nothing, "-3" stores -3, and
    // emptying the input removes the value again.
    SetUp();
    bindItems();
    edit->setFieldName(L"no");
    widget()->selectAll();
    QTest::keyClicks(widget(), QStringLiteral("-"));
    ASSERT_FALSE(hasValue(L"no"));
    QTest::keyClicks(widget(), QStringLiteral("3"));
    EXPECT_EQ(grid3test::storedValue<int>(dbView, "r1", L"no"), -3);
    widget()->selectAll();
    QTest::keyClick(widget(), Qt::Key_Backspace);
    ASSERT_FALSE(hasValue(L"no"));
    // Brings back 1, the value from before the edit began, and not -3, the last number stored on
    // the way.
    view()->cancelEdit();
    EXPECT_EQ(grid3test::storedValue<int>(dbView, "r1", L"no"), 1);
    EXPECT_EQ(shown(), L"1");
}

TEST_F(DBLineEditTest, WithoutAFieldItIsAFreeTextInput) {
    bindItems();
    // A view is bound but no field is named, so the typed text belongs to no record and neither
    // the keys nor the focus loss may reach the view.
    typeInto(QStringLiteral("free"));
    EXPECT_EQ(shown(), L"free");
    loseFocus();
    EXPECT_TRUE(calls("requestEditing").empty());
    EXPECT_TRUE(calls("commitEdit").empty());
}

TEST_F(DBLineEditTest, KeyboardKinds) {
    struct Case {
        int kind;
        QVariant flag;
    };
    // The rows share one component, so their order matters: 5 follows 2 and has to remove the
    // "all" left on the widget. The kind itself is kept and reads back as 5 although it sets no
    // flag.
    const Case cases[] = {
        {1, QStringLiteral("number")}, {2, QStringLiteral("all")}, {5, QVariant()}};
    for (const Case& c : cases) {
        Record values;
        values.setValueByName("_keyboard", c.kind);
        ASSERT_EQ(component->setProperty("Keyboard", values, Order()), RESULT_OK);
        EXPECT_EQ(widget()->property("flag"), c.flag) << c.kind;
        Record out;
        Order order;
        ASSERT_EQ(component->getProperty("Keyboard", out, order), RESULT_OK);
        int kind = 0;
        out.getValueByName("_keyboard", kind);
        EXPECT_EQ(kind, c.kind);
    }
}

TEST_F(DBLineEditTest, AlignmentAddsVerticalCentring) {
    Record values;
    values.setValueByName("_halignment", 4);
    ASSERT_EQ(component->setProperty("Alignment", values, Order()), RESULT_OK);
    // The widget gets both bits, 4 | 0x80 = 132, and the property must read back as the 4 that was
    // set, without the added vertical part.
    EXPECT_EQ(static_cast<int>(widget()->alignment()), 4 | 0x80);
    Record out;
    Order order;
    ASSERT_EQ(component->getProperty("Alignment", out, order), RESULT_OK);
    int alignment = 0;
    out.getValueByName("_halignment", alignment);
    EXPECT_EQ(alignment, 4);
}

TEST_F(DBLineEditTest, LabelAndTextAreOneText) {
    Record values;
    values.setValueByName("_text", std::wstring(L"abc"));
    ASSERT_EQ(component->setProperty("text", values, Order()), RESULT_OK);
    Record out;
    Order order;
    // Written under "text" and read under "Label"; further down the label is set and the text
    // read, so both directions are covered.
    ASSERT_EQ(component->getProperty("Label", out, order), RESULT_OK);
    std::wstring label;
    out.getValueByName("_label", label);
    EXPECT_EQ(label, L"abc");
    edit->setLabel(L"def");
    std::wstring text;
    edit->text(text);
    EXPECT_EQ(text, L"def");
}

TEST_F(DBLineEditTest, TheOwnPropertiesAndTheirKeys) {
    Record only;
    only.setValueByName("_fieldName", std::wstring(L"id"));
    // The setting is refused while the module is missing. The same record gets that key next, so
    // the second call carries both.
    EXPECT_EQ(component->setProperty("PopupSetting", only, Order()), RESULT_NONE);
    only.setValueByName("_module", std::wstring(L":lib/pick.jm"));
    EXPECT_EQ(component->setProperty("PopupSetting", only, Order()), RESULT_OK);
    Record out;
    Order order;
    ASSERT_EQ(component->getProperty("PopupSetting", out, order), RESULT_OK);
    std::wstring field;
    std::wstring module;
    out.getValueByName("_fieldName", field);
    out.getValueByName("_module", module);
    EXPECT_EQ(field, L"id");
    EXPECT_EQ(module, L":lib/pick.jm");

    Record readOnly;
    // Keys are matched by exact case, so this spelling counts as missing and the property is
    // refused.
    readOnly.setValueByName("_readonly", true);  // the key is "_readOnly"
    EXPECT_EQ(component->setProperty("ReadOnly", readOnly, Order()), RESULT_NONE);
    Record mask;
    mask.setValueByName("_mask", std::wstring(L"999"));
    EXPECT_EQ(component->setProperty("InputMask", mask, Order()), RESULT_OK);
    // The mask is accepted as a property but does not reach Qt's own input mask on the widget.
    EXPECT_TRUE(widget()->inputMask().isEmpty());
}

TEST_F(DBLineEditTest, OnlyAValidatorComponentIsTakenAsValidator) {
    IComponent* label = make("kiv.grid3.DBLabel");  // owns a QLabel, no QValidator
    IComponent* noWidget = make("kiv.grid3test.DBView");
    // Compared with the validator found here rather than with null, since the point is that a
    // refused call leaves the current one in place.
    const QValidator* before = widget()->validator();
    EXPECT_EQ(edit->setValidator(nullptr), RESULT_NONE);
    EXPECT_EQ(edit->setValidator(label), RESULT_NONE);
    EXPECT_EQ(edit->setValidator(noWidget), RESULT_NONE);
    EXPECT_EQ(widget()->validator(), before);
}

// Tool tip, enabled and visible go into the action too, so re-attaching the action applies the
// current values, not stale ones.
TEST_F(DBLineEditTest, ToolTipEnabledAndVisibleAreMirroredIntoTheAction) {
    ASSERT_EQ(edit->setToolTip(L"tip"), RESULT_OK);
    ASSERT_EQ(edit->setEnabled(false), RESULT_OK);
    kiv::Action* action = kiv::gui::boundAction(*static_cast<kiv::grid3::UiDbLineEdit*>(widget()));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->tooltip(), L"tip");
    EXPECT_FALSE(action->enabled());
    // Changes the widget behind the action's back. Attaching the action again must overwrite both
    // values with "tip" and disabled, which works because the setters above stored them in the
    // action.
    widget()->setToolTip(QStringLiteral("stale"));
    widget()->setEnabled(true);
    action->onAttached();
    EXPECT_EQ(widget()->toolTip().toStdWString(), L"tip");
    EXPECT_FALSE(widget()->isEnabled());
}

TEST_F(DBLineEditTest, WithoutItsWidget) {
    // The component outlives its widget from here on, so widget() must not be used again. Calls
    // that need the widget answer RESULT_NONE, while the keyboard kind is kept without it and the
    // view's notifications still answer RESULT_OK.
    delete widget();
    std::wstring text;
    EXPECT_EQ(edit->text(text), RESULT_NONE);
    EXPECT_EQ(edit->setFieldName(L"name"), RESULT_NONE);
    EXPECT_EQ(edit->setKeyboard(1), RESULT_OK);
    int kind = 0;
    EXPECT_EQ(edit->keyboard(kind), RESULT_OK);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(edit->onDataViewCursorChange("r1"), RESULT_OK);
    EXPECT_EQ(edit->endEdit(), RESULT_OK);
    EXPECT_EQ(edit->cancelEdit(), RESULT_OK);
}

// The completion slot beside the data view's: a provider without the feature empties it, and a
// removal naming it or none empties it whatever it gives; the data view goes by its own rules.
TEST_F(DBLineEditTest, TheAutoCompleteSlotTakesProvidersAndEmptiesByName) {
    // Stranger is a real component without the completion feature; None stands for a null plug.
    enum class Plug { Provider, Stranger, None };
    // The value of installed is what the install call returns, and held is whether the slot then
    // has the plug. They differ for a stranger, whose install reports true while the slot stays
    // empty.
    struct Case {
        const char* installAs;
        Plug plug;
        bool installed;
        bool held;
        const char* removeAs;
        bool givesProvider;
        bool emptied;
        bool dataViewKept;
    };
    // An empty removal name addresses both slots. Completion is emptied even when a provider is
    // given, but the data view goes only when null is given, since the provider is not its plug.
    // Installing and removing match the slot name by exact case.
    const Case cases[] = {
        {"AutoComplete", Plug::Provider, true, true, "AutoComplete", false, true, true},
        {"AutoComplete", Plug::Provider, true, true, "", true, true, true},
        {"AutoComplete", Plug::Provider, true, true, "", false, true, false},
        {"AutoComplete", Plug::Provider, true, true, "autocomplete", false, false, true},
        {"AutoComplete", Plug::Provider, true, true, "DataView", false, false, false},
        {"AutoComplete", Plug::Stranger, true, false, "", false, true, false},
        {"AutoComplete", Plug::None, false, false, "AutoComplete", false, true, true},
        {"autocomplete", Plug::Provider, false, false, "AutoComplete", true, true, true},
    };
    for (const Case& c : cases) {
        const std::string label = std::string(c.installAs) + " / '" + c.removeAs + "'";
        // A line edit of its own for each row, with a data view plugged in, so that the effect of
        // a removal on the second slot can be seen.
        IComponent* line = make("kiv.grid3.DBLineEdit");
        plugItems(line);
        IComponent* provider = make("kiv.gui.UrlAutoComplete");
        IComponent* plug = c.plug == Plug::Provider   ? provider
                           : c.plug == Plug::Stranger ? make("kiv.grid3test.DBView")
                                                      : nullptr;
        EXPECT_EQ(line->installPlugToSlot(c.installAs, plug), c.installed) << label;
        std::vector<IComponent*> plugs;
        // Unlike installing and removing, this lookup accepts the name in capitals. An empty slot
        // gives a list with one null entry, not an empty list.
        ASSERT_TRUE(line->getPlugs("AUTOCOMPLETE", plugs)) << label;
        EXPECT_EQ(plugs, std::vector<IComponent*>{c.held ? plug : nullptr}) << label;
        EXPECT_EQ(line->getPlug("AutoComplete"), c.held ? plug : nullptr) << label;
        line->uninstallPlugFromSlot(c.removeAs, c.givesProvider ? provider : nullptr);
        // The plug survives in two rows: the removal spelled in lower case and the one naming
        // "DataView".
        EXPECT_EQ(line->getPlug("AutoComplete"), c.held && !c.emptied ? plug : nullptr) << label;
        EXPECT_EQ(line->getPlug("DataView") != nullptr, c.dataViewKept) << label;
    }
}

}  // namespace
