// The in-cell editors over the DB view double, driven by the editor host: the factory's keys,
// the shared commit, the placement over a cell, the focus and key rules, the validators and
// the keyboard mark, and the text, choice, check-box and date editors.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringListModel>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QValidator>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "grid3testing.h"
#include "hostededitortest.h"
#include "kiv.grid3/editor/celleditorrules.h"
#include "kiv.grid3/editor/choiceeditors.h"
#include "kiv.grid3/editor/dateeditors.h"
#include "kiv.grid3/editor/texteditors.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/log/log.h"

namespace {

using grid3test::call;
using grid3test::callsOf;
using grid3test::EditorHost;

// Opens editors through host on the items of a DB view double and reads the outcome from two logs:
// host->calls holds what an editor asked of its host, such as "commit 0", "enter 1", "cancel 1" or
// "write 3", and dbView holds the exit requests it received. Both logs grow during a test, so a
// loop that reads the last host call clears that log before each case.
class CellEditorTest : public grid3test::HostedEditorTest {
protected:
    void SetUp() override {
        HostedEditorTest::SetUp();
        hostOnItems();
    }
    // Answers null when the factory makes no editor and also when it makes one of another type, so
    // a null check after it covers both. Reason 2 doesn't toggle a check box and opens a combo
    // box's list without clickEdit, unlike reason 1.
    template <class W>
    W* open(const std::wstring& key, const std::wstring& field, int reason = 2,
            const std::string& record = "r1") {
        return dynamic_cast<W*>(host->open(key, record, field, reason));
    }
    // A refused exit request is listed as well, so the size counts the attempts that reached the
    // view, not the values written.
    std::vector<std::string> exits() { return callsOf(dbView, "commitEdit"); }
    // The event is sent straight to the widget and handled before press returns, so neither a
    // shown window nor the keyboard focus is needed.
    static void press(QWidget* widget, int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
    static void loseFocus(QWidget* widget, Qt::FocusReason reason) {
        QFocusEvent event(QEvent::FocusOut, reason);
        QApplication::sendEvent(widget, &event);
    }
    // A completion double as the owner, answering the editors' request with itself.
    kiv::IComponent* completionOwner(const std::vector<std::string>& candidates) {
        kiv::IComponent* owner = make("kiv.grid3test.CompletionDouble");
        EXPECT_TRUE(kiv::connectSignal(owner,
                                       kiv::EventId("kiv.grid3.signal.edit.requestAutoComplete",
                                                    "#B #C )ZCkiv.gui.feature.AutoComplete"),
                                       owner, "onRequestAutoComplete", false));
        // Must be in place before an editor is opened, since the editor has made its request by
        // the time open returns.
        host->owner = owner;
        call(owner, "offer", candidates);
        return owner;
    }
};

// Factory

TEST_F(CellEditorTest, TheFactoryKnowsTheBuiltInKeys) {
    // The keys are compared in order, so a new built-in key belongs at its alphabetical place in
    // this list.
    const std::vector<std::wstring> expected = {
        L"brush",        L"checkbox", L"color",       L"combobox", L"customcombobox",
        L"date",         L"datetime", L"fieldselect", L"font",     L"lineeditor",
        L"objecteditor", L"pen",      L"plaintext"};
    EXPECT_EQ(host->editorFactories().keys(), expected);
    EXPECT_EQ(host->open(L"unknown", "r1", L"name"), nullptr);
}

TEST_F(CellEditorTest, TheComboBoxesDeclineByTheFieldsKind) {
    // A combo box is made for grade but not for name, and a custom combo box the other way round,
    // so no field of this table is taken by both.
    const struct {
        const wchar_t* key;
        const wchar_t* field;
        bool made;
    } cases[] = {{L"combobox", L"name", false},
                 {L"combobox", L"grade", true},
                 {L"customcombobox", L"grade", false},
                 {L"customcombobox", L"name", true},
                 {L"customcombobox", L"no", true}};
    for (const auto& each : cases) {
        EXPECT_EQ(host->open(each.key, "r1", each.field) != nullptr, each.made)
            << std::string(each.key, each.key + wcslen(each.key));
    }
    // A record field is compound: no custom combo box either.
    kiv::data::Record meta("meta");
    kiv::data::Record& field = meta.push("field");
    field.setValueByName("name", std::wstring(L"bag"));
    field.setValueByName("metameta", std::wstring(L"record"));
    bool loaded = false;
    kiv::getMetaManager().createMetaDefine(L"grid3test.bag", meta, loaded);
    kiv::BTree root;
    kiv::mvc3::IDBView::cast(dbView)->getTree(root);
    root.addFreeNode(L"grid3test.bag", "r3");
    kiv::mvc3::IDBView::cast(dbView)->getTree(root);
    // Without this check a missing cell could be the cause of the null answers below, rather than
    // the kind of its field.
    ASSERT_TRUE(host->cell("r3", L"bag").isValid());
    EXPECT_EQ(host->open(L"customcombobox", "r3", L"bag"), nullptr);
    EXPECT_EQ(host->open(L"combobox", "r3", L"bag"), nullptr);
}

TEST_F(CellEditorTest, ARegisteredCreatorReplacesTheBuiltInOne) {
    int made = 0;
    // The replacement makes another class than the built-in creator, so the cast in open shows
    // which of the two ran. It counts through a reference to made, and so must not be called after
    // the test body ends.
    host->editorFactories().registerCreator(
        L"lineeditor", [&](int reason, G3::IController* controller, const std::wstring& field,
                           const std::string& record, const kiv::BField& cell, QWidget* parent) {
            ++made;
            return new GPlainTextEditor(reason, controller, field, record, cell, parent);
        });
    EXPECT_NE(open<GPlainTextEditor>(L"lineeditor", L"name"), nullptr);
    EXPECT_EQ(made, 1);
}

// Commit

TEST_F(CellEditorTest, CommitRefusesWhatItMayNotWrite) {
    auto* edit = open<GTextEditor>(L"lineeditor", L"no");
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(edit->commit());  // unchanged
    edit->setText("42");
    // A read-only view is refused before any request goes out. Of the five commits in this test
    // only the one refused by the view and the accepted one reach it, which makes the 2 exits
    // counted at the end.
    call(dbView, "turnReadOnly", true);
    EXPECT_FALSE(edit->commit());
    call(dbView, "turnReadOnly", false);
    call(dbView, "refuseExitEdit", true);
    EXPECT_FALSE(edit->commit());
    EXPECT_EQ(edit->startValue.toInt32(), 1);  // refused: the start value stays
    call(dbView, "refuseExitEdit", false);
    EXPECT_TRUE(edit->commit());  // so the next commit tries again
    EXPECT_EQ(grid3test::storedValue<int>(dbView, "r1", L"no"), 42);
    EXPECT_EQ(edit->startValue.toInt32(), 42);
    // The start value has become 42, so the same text now counts as unchanged.
    EXPECT_FALSE(edit->commit());
    EXPECT_EQ(exits().size(), 2u);
}

TEST_F(CellEditorTest, CommitWithoutDataOrAValidValueAnswersFalse) {
    auto* price = open<GTextEditor>(L"lineeditor", L"price");
    ASSERT_NE(price, nullptr);
    price->setText("abc");  // no validator stops a text set directly
    EXPECT_FALSE(price->commit());
    EXPECT_TRUE(exits().empty());

    // A host without a DB view still gets an editor from the factory; only the commit fails, for
    // want of data.
    EditorHost unbound;
    G3::IEditor* edit = unbound.open(L"lineeditor", "r1", L"no");
    ASSERT_NE(edit, nullptr);
    static_cast<GTextEditor*>(edit)->setText("5");
    EXPECT_FALSE(unbound.dbObject()->hasData());
    EXPECT_FALSE(edit->commit());
}

// Clearing the text is a change too: 1 becomes no value, and the start value follows it. Otherwise
// the second commit would compare nothing with 1 and ask to exit again.
TEST_F(CellEditorTest, ACommittedClearedValueBecomesTheStartValue) {
    auto* edit = open<GTextEditor>(L"lineeditor", L"no");
    ASSERT_NE(edit, nullptr);
    edit->clear();
    EXPECT_TRUE(edit->commit());
    EXPECT_FALSE(host->cell("r1", L"no").isValueValid());  // no value under "" was sent
    EXPECT_FALSE(edit->startValue.isValueValid());
    EXPECT_FALSE(edit->commit());
    EXPECT_EQ(exits().size(), 1u);
}

// The reset is made to fall into the middle of the commit: the timer is queued first, the view
// pumps events while it handles the exit request, and updateTree runs there. The request has then
// been sent, yet commit answers false and the start value stays 1.
TEST_F(CellEditorTest, ACommitReportsADataResetDuringTheWrite) {
    auto* edit = open<GTextEditor>(L"lineeditor", L"no");
    ASSERT_NE(edit, nullptr);
    edit->setText("7");
    call(dbView, "pumpDuringExitEdit", true);
    QTimer::singleShot(0, [this] { host->updateTree(); });
    // A negative count is taken as 0. The count doubles as the index of the next record, which is
    // read back below.
    const int before = std::max(kiv::logRecordCountOfChannel(L"Grid3"), 0);
    EXPECT_FALSE(edit->commit());
    EXPECT_EQ(edit->startValue.toInt32(), 1);
    EXPECT_EQ(exits().size(), 1u);
    QElapsedTimer waited;
    waited.start();
    // The record may arrive after commit has returned, so the count is polled every 5 ms for about
    // 3 seconds at most.
    while (kiv::logRecordCountOfChannel(L"Grid3") <= before && waited.elapsed() < 3000) {
        QThread::msleep(5);
    }
    ASSERT_GT(kiv::logRecordCountOfChannel(L"Grid3"), before);
    std::wstring text;
    float level = 0;
    ASSERT_TRUE(kiv::logGetRecordByIndex(L"Grid3", before, text, level));
    // The whole text is compared, the source tag and its number included, so a change to either
    // breaks this test.
    EXPECT_EQ(text, L"[bundles/kiv.grid3/kiv.grid3/GEditor , 46] 数据提交过程中被重置");
    EXPECT_EQ(level, 3.0f);
}

// Placement

TEST_F(CellEditorTest, PlacementShowsOnlyTheVisiblePartOfTheCell) {
    auto* edit = open<GTextEditor>(L"lineeditor", L"name");
    ASSERT_NE(edit, nullptr);
    QFont font;
    font.setPointSize(10);
    // The scale applies to the font: 10 points times 2.83 gives 28.3, and 28 is expected below.
    host->scale = 2.83f;
    const QRect cell(10, 20, 100, 30);
    edit->place(cell, QRect(0, 0, 1, 300), font, nullptr);
    EXPECT_TRUE(edit->isHidden());
    edit->place(cell, QRect(0, 0, 60, 300), font, nullptr);  // half scrolled out
    EXPECT_FALSE(edit->isHidden());
    EXPECT_EQ(edit->geometry(), cell);
    // The widget keeps the cell's full geometry and is cut by a mask in its own coordinates: the
    // view shows x up to 60 and the cell starts at 10, which leaves 50 of its 100 units.
    EXPECT_EQ(edit->mask().boundingRect(), QRect(0, 0, 50, 30));
    EXPECT_EQ(edit->font().pointSize(), 28);
    edit->place(cell, QRect(200, 0, 50, 50), font, nullptr);  // no overlap
    EXPECT_TRUE(edit->isHidden());
}

// Focus and keys

TEST_F(CellEditorTest, FocusRulesKeepOrEndTheEdit) {
    // The line and date editors outlast a switch to another window, the combo box outlasts a
    // popup, as its own list is one, and the check box goes even on a window switch.
    const struct {
        const wchar_t* key;
        const wchar_t* field;
        Qt::FocusReason reason;
        bool ends;
    } cases[] = {
        {L"lineeditor", L"name", Qt::ActiveWindowFocusReason, false},
        {L"lineeditor", L"name", Qt::PopupFocusReason, true},
        {L"lineeditor", L"name", Qt::OtherFocusReason, true},
        {L"date", L"day", Qt::ActiveWindowFocusReason, false},
        {L"combobox", L"grade", Qt::PopupFocusReason, false},
        {L"combobox", L"grade", Qt::ActiveWindowFocusReason, true},
        {L"combobox", L"grade", Qt::OtherFocusReason, true},
        {L"checkbox", L"no", Qt::ActiveWindowFocusReason, true},
    };
    for (const auto& each : cases) {
        host->calls.clear();
        G3::IEditor* editor = host->open(each.key, "r1", each.field);
        ASSERT_NE(editor, nullptr);
        auto* widget = dynamic_cast<QWidget*>(editor);
        // An editor with focus inside it can keep the edit, so focus is given up before the reason
        // is tried.
        widget->clearFocus();
        loseFocus(widget, each.reason);
        const bool ended = !host->calls.empty() && host->calls.back() == "commit 0";
        EXPECT_EQ(ended, each.ends) << each.reason;
        host->closeEditor();
    }
}

TEST_F(CellEditorTest, AFocusedDescendantKeepsTheEdit) {
    QWidget& window = host->parentWidget();
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* box = open<GComboBoxEditor>(L"combobox", L"tint");  // open set: a line edit inside
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->lineEdit(), nullptr);
    box->show();
    box->lineEdit()->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(G3::hasFocusedDescendant(*box));
    // The box is told that it lost the focus while its own line edit holds it, which is what a
    // click into the text does.
    loseFocus(box, Qt::OtherFocusReason);
    EXPECT_TRUE(host->calls.empty() || host->calls.back() != "commit 0");
    box->lineEdit()->clearFocus();
    EXPECT_FALSE(G3::hasFocusedDescendant(*box));
    loseFocus(box, Qt::OtherFocusReason);
    EXPECT_EQ(host->calls.back(), "commit 0");
    window.hide();
}

// A closed editor waits for its deletion; losing the focus then must not end the next edit.
TEST_F(CellEditorTest, AClosedEditorsFocusLossEndsNothing) {
    auto* first = open<GTextEditor>(L"lineeditor", L"name");
    ASSERT_NE(first, nullptr);
    auto* second = open<GDateEditor>(L"date", L"day");  // the host closes the first
    ASSERT_NE(second, nullptr);
    // Drops whatever closing the first editor and opening the second have logged, so an entry
    // found afterwards must come from the focus event.
    host->calls.clear();
    // The first editor can still take an event, as its deferred deletion needs the event loop,
    // which doesn't run here.
    loseFocus(first, Qt::OtherFocusReason);
    EXPECT_TRUE(host->calls.empty());
    EXPECT_EQ(host->editor(), second);
}

// An empty call means that the key must not reach the host at all: the plain text editor keeps
// Return for itself but still passes on Escape.
TEST_F(CellEditorTest, KeysEndOrCancelTheEdit) {
    const struct {
        const wchar_t* key;
        const wchar_t* field;
        int pressed;
        const char* call;
    } cases[] = {
        {L"lineeditor", L"name", Qt::Key_Escape, "cancel 1"},
        {L"lineeditor", L"name", Qt::Key_Return, "enter 1"},
        {L"lineeditor", L"name", Qt::Key_Enter, "enter 1"},
        {L"plaintext", L"name", Qt::Key_Escape, "cancel 1"},
        {L"plaintext", L"name", Qt::Key_Return, ""},
        {L"date", L"day", Qt::Key_Return, "enter 1"},
        {L"datetime", L"stamp", Qt::Key_Escape, "cancel 1"},
        {L"combobox", L"grade", Qt::Key_Enter, "enter 1"},
        {L"checkbox", L"no", Qt::Key_Return, "enter 1"},
    };
    for (const auto& each : cases) {
        host->calls.clear();
        G3::IEditor* editor = host->open(each.key, "r1", each.field);
        ASSERT_NE(editor, nullptr);
        press(dynamic_cast<QWidget*>(editor), each.pressed);
        const std::string last = host->calls.empty() ? "" : host->calls.back();
        EXPECT_EQ(last, each.call) << each.pressed;
        host->closeEditor();
    }
}

TEST_F(CellEditorTest, ReturnInAPlainTextEditorStartsANewLine) {
    auto* edit = open<GPlainTextEditor>(L"plaintext", L"name");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->toPlainText().toStdWString(), L"甲");
    // Puts the break after the character; at the start of the text the result would be a line
    // break and x before it.
    edit->moveCursor(QTextCursor::End);
    press(edit, Qt::Key_Return);
    QTest::keyClicks(edit, "x");
    EXPECT_EQ(edit->toPlainText().toStdWString(), L"甲\nx");
    EXPECT_TRUE(edit->isModified());
}

// Validators and the keyboard mark

TEST_F(CellEditorTest, NumericFieldsGetAValidatorAndTheNumberMark) {
    // Storages 0 to 7 take whole numbers, 9 and 10 fractions, and 11 gets no validator; 8 isn't
    // covered.
    const struct {
        int storage;
        const char* validator;
    } cases[] = {{0, "QIntValidator"},
                 {1, "QIntValidator"},
                 {2, "QIntValidator"},
                 {3, "QIntValidator"},
                 {4, "QIntValidator"},
                 {5, "QIntValidator"},
                 {6, "QIntValidator"},
                 {7, "QIntValidator"},
                 {9, "QDoubleValidator"},
                 {10, "QDoubleValidator"},
                 {11, ""}};
    QObject parent;
    for (const auto& each : cases) {
        QValidator* validator = G3::numericValidator(each.storage, &parent);
        EXPECT_EQ(validator != nullptr ? validator->metaObject()->className() : "",
                  std::string(each.validator))
            << each.storage;
    }
    // The flag is read when an editor is made, so it is switched before an open. A number field is
    // then marked "number", a text field "all", and the check box, which takes no typing, gets
    // noinput.
    host->keyboard = true;
    auto* number = open<GTextEditor>(L"lineeditor", L"no");
    ASSERT_NE(number, nullptr);
    EXPECT_NE(number->validator(), nullptr);
    EXPECT_EQ(number->property("flag").toString(), "number");
    auto* text = open<GTextEditor>(L"lineeditor", L"name");
    EXPECT_EQ(text->validator(), nullptr);
    EXPECT_EQ(text->property("flag").toString(), "all");
    auto* check = open<GCheckBoxEditor>(L"checkbox", L"no");
    EXPECT_TRUE(check->property("noinput").toBool());
    host->keyboard = false;
    auto* plain = open<GTextEditor>(L"lineeditor", L"no");
    EXPECT_FALSE(plain->property("flag").isValid());
}

// Text editor

TEST_F(CellEditorTest, TheOwnersProviderFeedsTheCompletions) {
    kiv::IComponent* owner = completionOwner({"alpha", "alpine", "beta"});
    auto* edit = open<GTextEditor>(L"lineeditor", L"name");
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->hasOwnersProvider());
    EXPECT_EQ(callsOf(owner, "requestAutoComplete"),
              std::vector<std::string>{"requestAutoComplete r1 name"});
    // The model takes the provider's list whole, beta included although it doesn't begin with al.
    edit->setText("al");
    ASSERT_NE(edit->completionModel(), nullptr);
    EXPECT_EQ(edit->completionModel()->stringList(), (QStringList{"alpha", "alpine", "beta"}));
    call(owner, "offer", std::vector<std::string>{});
    edit->setText("zz");
    EXPECT_TRUE(edit->completionModel()->stringList().isEmpty());
    host->closeEditor();
    // Carries out the editor's deferred deletion now, so the look at the owner after it would fail
    // if the editor had released the provider. Two inputs are logged, al and zz; opening the
    // editor adds none.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(callsOf(owner, "onInputChanged").size(), 2u);  // still alive: not released
}

TEST_F(CellEditorTest, ReturnWithAVisibleCompletionListCompletes) {
    completionOwner({"alpha"});
    QWidget& window = host->parentWidget();
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* edit = open<GTextEditor>(L"lineeditor", L"name");
    ASSERT_NE(edit, nullptr);
    edit->show();
    ASSERT_TRUE(edit->hasFocus());  // a focused line edit takes the completer's choice
    edit->setText("a");
    ASSERT_NE(edit->completer(), nullptr);
    edit->completer()->complete();
    QAbstractItemView* list = edit->completer()->popup();
    ASSERT_TRUE(list->isVisible());
    list->setCurrentIndex(edit->completer()->completionModel()->index(0, 0));
    press(list, Qt::Key_Return);  // the completer hands it to the line edit first
    EXPECT_TRUE(host->calls.empty() || host->calls.back() != "enter 1");
    ASSERT_EQ(host->editor(), edit);
    EXPECT_EQ(edit->text(), "alpha");
    edit->completer()->popup()->hide();
    press(edit, Qt::Key_Return);
    EXPECT_EQ(host->calls.back(), "enter 1");
    host->parentWidget().hide();
}

// A change of text is offered to the host at once. A refusal puts back the last accepted text,
// here 1, and not an empty one.
TEST_F(CellEditorTest, ARefusedTypedValueGoesBack) {
    auto* edit = open<GTextEditor>(L"lineeditor", L"no");
    ASSERT_NE(edit, nullptr);
    host->acceptWrites = false;
    edit->setText("9");
    EXPECT_EQ(edit->text(), "1");
    host->acceptWrites = true;
    edit->setText("3");
    EXPECT_EQ(host->calls.back(), "write 3");
    EXPECT_EQ(edit->value()->toInt32(), 3);
}

// Choice editors

TEST_F(CellEditorTest, AClosedSetWritesAPickAtOnce) {
    auto* box = open<GComboBoxEditor>(L"combobox", L"grade");
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->currentText(), "B");  // the cell holds 2
    // The box shows the texts A and B but stores their keys 1 and 2.
    box->setCurrentIndex(0);
    EXPECT_EQ(grid3test::storedValue<std::wstring>(dbView, "r1", L"grade"), L"1");
    EXPECT_EQ(exits().size(), 1u);
    box->setCurrentIndex(1);
    EXPECT_EQ(grid3test::storedValue<std::wstring>(dbView, "r1", L"grade"), L"2");
    EXPECT_EQ(exits().size(), 2u);
}

// Changing the text of an open set only prepares a value; no request goes out until Return ends
// the edit.
TEST_F(CellEditorTest, AnOpenSetWritesWhenTheEditEnds) {
    auto* box = open<GComboBoxEditor>(L"combobox", L"tint");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->currentText(), "blue");
    box->lineEdit()->setText("green");
    EXPECT_TRUE(exits().empty());
    press(box, Qt::Key_Return);
    EXPECT_EQ(grid3test::storedValue<std::wstring>(dbView, "r1", L"tint"), L"green");
}

// Reason 1 opens the list only when the host also says clickEdit; reason 2 opens it without that.
TEST_F(CellEditorTest, TheFirstPlacementOpensTheList) {
    const struct {
        int reason;
        bool clickEdit;
        bool opens;
    } cases[] = {{1, false, false}, {1, true, true}, {2, false, true}};
    host->parentWidget().show();
    for (const auto& each : cases) {
        host->clickEdit = each.clickEdit;
        auto* box = open<GComboBoxEditor>(L"combobox", L"grade", each.reason);
        ASSERT_NE(box, nullptr);
        box->place(QRect(0, 0, 80, 20), QRect(0, 0, 400, 300), QFont(), nullptr);
        EXPECT_EQ(box->view()->isVisible(), each.opens) << each.reason << each.clickEdit;
        box->hidePopup();
        host->closeEditor();
    }
    host->parentWidget().hide();
}

// The empty text has position 2, just past the two listed items, while a text that is not in the
// map gives -1. The two cases must stay apart.
TEST_F(CellEditorTest, TheIndexMapKeepsTheItemPositions) {
    auto* box = open<GComboBoxEditor>(L"combobox", L"grade");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->positionOf(L"A"), 0);
    EXPECT_EQ(box->positionOf(L"B"), 1);
    EXPECT_EQ(box->positionOf(L""), 2);
    EXPECT_EQ(box->positionOf(L"C"), -1);
}

TEST_F(CellEditorTest, ACustomListWithoutTextEntryWritesAtOnce) {
    host->customAnswer = true;
    host->customEntries = {L"x", L"y"};
    host->customEditable = false;
    auto* box = open<GCustomComboxEditor>(L"customcombobox", L"name");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->lineEdit(), nullptr);
    box->setCurrentIndex(1);
    EXPECT_EQ(grid3test::storedValue<std::wstring>(dbView, "r1", L"name"), L"y");
}

TEST_F(CellEditorTest, TheCheckBoxWritesTheOtherValue) {
    // The values 1 and 是 count as checked and turn into 0; the others, even x, count as unchecked
    // and turn into 1.
    const struct {
        const wchar_t* stored;
        const wchar_t* written;
    } cases[] = {{L"1", L"0"}, {L"是", L"0"}, {L"0", L"1"}, {L"x", L"1"}};
    for (const auto& each : cases) {
        kiv::BTree node;
        kiv::mvc3::IDBView::cast(dbView)->findNode("r1", node);
        // The node refers to the view's own data, so this sets the value the editor will find.
        node.setValue(L"name", std::wstring(each.stored));
        auto* check = open<GCheckBoxEditor>(L"checkbox", L"name", 1);  // a click toggles
        ASSERT_NE(check, nullptr);
        EXPECT_EQ(grid3test::storedValue<std::wstring>(dbView, "r1", L"name"), each.written);
        host->closeEditor();
    }
    auto* check = open<GCheckBoxEditor>(L"checkbox", L"no");
    ASSERT_NE(check, nullptr);
    // Opened with reason 2 the box hasn't toggled: the stored 1 becomes 0 by the key and 1 again
    // by the click.
    press(check, Qt::Key_Space);
    EXPECT_EQ(grid3test::storedValue<int>(dbView, "r1", L"no"), 0);
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_EQ(grid3test::storedValue<int>(dbView, "r1", L"no"), 1);
}

// Date editors

TEST_F(CellEditorTest, AnUnchangedDateTimeWritesNothing) {
    auto* stamp = open<GDateTimeEditor>(L"datetime", L"stamp");
    ASSERT_NE(stamp, nullptr);
    EXPECT_EQ(stamp->dateTime(), QDateTime(QDate(2021, 3, 4), QTime(8, 15, 30)));
    EXPECT_FALSE(stamp->isModified());
    // The editor works in whole seconds while the cell holds 123 milliseconds as well, so writing
    // an unchanged value would cut them off. A changed time is written with 0 milliseconds.
    press(stamp, Qt::Key_Return);
    EXPECT_TRUE(exits().empty());
    EXPECT_EQ(grid3test::storedValue<kiv::DateTime>(dbView, "r1", L"stamp").millisecond(), 123);

    stamp = open<GDateTimeEditor>(L"datetime", L"stamp");
    stamp->setTime(QTime(9, 0, 0));
    press(stamp, Qt::Key_Return);
    EXPECT_EQ(grid3test::storedValue<kiv::DateTime>(dbView, "r1", L"stamp"),
              kiv::DateTime(2021, 3, 4, 9, 0, 0, 0));
}

TEST_F(CellEditorTest, AnEmptyDateOpensOnTodayAndWritesOnlyAChange) {
    auto* day = open<GDateEditor>(L"date", L"day", 2, "r2");
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->date(), QDate(2022, 1, 2));
    host->closeEditor();
    kiv::BTree node;
    kiv::mvc3::IDBView::cast(dbView)->findNode("r2", node);
    node.setValue(L"day", kiv::data::Variant::nil());
    ASSERT_FALSE(host->cell("r2", L"day").isValueValid());

    day = open<GDateEditor>(L"date", L"day", 2, "r2");
    EXPECT_EQ(day->date(), QDate::currentDate());
    // Today's date is only shown; leaving it untouched must not turn an empty cell into a dated
    // one.
    EXPECT_FALSE(day->isModified());
    press(day, Qt::Key_Return);
    EXPECT_TRUE(exits().empty());

    day = open<GDateEditor>(L"date", L"day", 2, "r2");
    day->setDate(QDate(2020, 2, 29));
    press(day, Qt::Key_Return);
    EXPECT_EQ(grid3test::storedValue<kiv::Date>(dbView, "r2", L"day"), kiv::Date(2020, 2, 29));
}

TEST_F(CellEditorTest, ARefusedDateSnapsBack) {
    auto* day = open<GDateEditor>(L"date", L"day");
    ASSERT_NE(day, nullptr);
    host->acceptWrites = false;
    // The refused date is undone in the widget and its modified mark with it, so nothing is left
    // for a later Return to write.
    day->setDate(QDate(2000, 1, 1));
    EXPECT_EQ(day->date(), QDate(2021, 3, 4));
    EXPECT_FALSE(day->isModified());
}

}  // namespace
