// The pop-up cell editors over the DB view double with the pop-up double as their module: what
// opens an editor, what the pop-up receives, keys, hand-back, closing, placement and the modal
// dialog.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <string>
#include <vector>

#include "hostededitortest.h"
#include "kiv.grid3/editor/popupeditbridge.h"
#include "kiv.grid3/editor/popupeditors.h"
#include "kiv.grid3/editor/popupplacement.h"
#include "kiv.gui/platform/screen.h"
#include "kiv/component/componentinfo.h"
#include "kiv/store/btable.h"

namespace {

using grid3test::call;
using grid3test::entriesOf;

// Opens editors through the host double instead of a whole grid. Two journals tell what happened:
// host->calls holds what the editor reported, such as "commit 1", and the pop-up double's own
// journal, read by popupCalls, holds what the editor asked of the pop-up.
class PopupEditorTest : public grid3test::HostedEditorTest {
protected:
    void SetUp() override {
        HostedEditorTest::SetUp();
        hostOnItems();
        host->owner = spy;
        // The path only has to look like a module path: the creator below ignores the id it gets
        // and makes the double, so no such file is needed.
        host->define.setValueByName("component", std::wstring(L":lib/选择.jm"));
        // The creator is static and captures this fixture, so TearDown has to clear it; left in
        // place, it would run on a destroyed object in a later test.
        G3::PopupEditBridge::setDefaultCreator([this](const std::string& id) {
            ++created;
            // Each opening replaces the pointer, so answer and popupCalls refer to the latest
            // pop-up only.
            popup = kiv::createComponent(std::string("kiv.grid3test.PopupDouble"), nullptr);
            // Both flags are read when the pop-up is made, so a test has to set them before it
            // opens an editor.
            call(popup, "setModal", modal);
            call(popup, "setSceneless", sceneless);
            return popup;
        });
    }
    void TearDown() override {
        G3::PopupEditBridge::setDefaultCreator(nullptr);
        HostedEditorTest::TearDown();
    }
    // Gives null both when the host opens nothing and when the editor is of another class. The row
    // is fixed to "r1"; tests on other rows call host->open themselves.
    template <class E>
    E* open(const wchar_t* key, const std::wstring& field) {
        return dynamic_cast<E*>(host->open(key, "r1", field));
    }
    static void press(QWidget* widget, int key) {
        // The event carries no text, so it acts as a bare key and types nothing. sendEvent
        // delivers it at once and needs no focus.
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
    void answer(const std::wstring& name, const std::wstring& value) {
        grid3test::answerWith(popup, name, value);
    }
    std::vector<std::string> popupCalls(const std::string& word) {
        return grid3test::callsOf(popup, word);
    }

    int created = 0;
    bool modal = false;
    bool sceneless = false;
    kiv::IComponent* popup = nullptr;
};

// Three cases must be refused: a component id that is not a path, an empty component, and a proper
// path in a host without data. The zero count shows that they are refused before a pop-up is
// created, not after.
TEST_F(PopupEditorTest, OnlyAModulePathWithDataOpensAPopup) {
    host->define.setValueByName("component", std::wstring(L"kiv.grid3test.PopupDouble"));
    EXPECT_EQ(host->open(L"fieldselect", "r1", L"code"), nullptr);
    EXPECT_EQ(host->open(L"objecteditor", "r1", L"code"), nullptr);
    host->define.setValueByName("component", std::wstring());
    EXPECT_EQ(host->open(L"fieldselect", "r1", L"code"), nullptr);
    EXPECT_EQ(created, 0);

    // A fresh host that hostOnItems has not bound to the DB view; its path is valid, so only the
    // missing data can be the reason for the refusal.
    grid3test::EditorHost unbound;
    unbound.define.setValueByName("component", std::wstring(L":lib/选择.jm"));
    EXPECT_EQ(unbound.open(L"fieldselect", "r1", L"code"), nullptr);
    EXPECT_EQ(created, 0);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(PopupEditorTest, AFieldSelectHandsTheCellToThePopup) {
    // "popupfield" changes the name under which the pop-up gets the value: the cell is "code", yet
    // the pop-up sees "pick".
    host->define.setValueByName("popupfield", std::wstring(L"pick"));
    auto* editor = open<GFieldSelectEditor>(L"fieldselect", L"code");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->popupField(), L"pick");
    EXPECT_TRUE(editor->lineEdit()->isReadOnly());  // "opened" is false
    EXPECT_EQ(editor->lineEdit()->text(), "c1");
    // The journal gives the key, the field, the value under the empty name and the value under the
    // field's name. A field select has no object key, so the first and third are empty, which
    // explains the two spaces; "pick" carries the cell's text c1.
    EXPECT_EQ(popupCalls("onInit"), std::vector<std::string>{"onInit  pick ''= pick=c1"});
    // The shown text goes to the filter on opening even though the line edit is read-only; an
    // object editor does not do this.
    EXPECT_EQ(popupCalls("onTextFilter"), std::vector<std::string>{"onTextFilter c1"});
    EXPECT_TRUE(editor->isConnected());
    EXPECT_TRUE(editor->isInline());
}

TEST_F(PopupEditorTest, KeysGoToThePopupAndEndTheEdit) {
    auto* editor = open<GFieldSelectEditor>(L"fieldselect", L"code");
    ASSERT_NE(editor, nullptr);
    press(editor->lineEdit(), Qt::Key_Down);
    press(editor->lineEdit(), Qt::Key_Return);
    // Both keys reach the pop-up, in order. 16777237 is Qt::Key_Down; 16777221 is Qt::Key_Enter,
    // one above the Qt::Key_Return that was pressed, so the pop-up is expected to see Enter for
    // Return.
    EXPECT_EQ(
        popupCalls("onEditorKeyPressed"),
        (std::vector<std::string>{"onEditorKeyPressed 16777237", "onEditorKeyPressed 16777221"}));
    EXPECT_EQ(host->calls.back(), "enter 1");
    EXPECT_EQ(host->editor(), nullptr);
    // Return has ended the first edit, so Escape needs a new editor, and with it a new pop-up.
    editor = open<GFieldSelectEditor>(L"fieldselect", L"code");
    press(editor->lineEdit(), Qt::Key_Escape);
    EXPECT_EQ(host->calls.back(), "cancel 1");
}

TEST_F(PopupEditorTest, AnAcceptedHandBackIsWritten) {
    auto* editor = open<GFieldSelectEditor>(L"fieldselect", L"code");
    ASSERT_NE(editor, nullptr);
    // popupValueChanged carries no value; the editor asks the pop-up for it, so the answer has to
    // be set first.
    answer(L"code", L"c9");
    editor->popupValueChanged();
    EXPECT_EQ(editor->lineEdit()->text(), "c9");
    kiv::IComponent* closing = popup;
    editor->popupRequestClose(true);
    EXPECT_EQ(host->calls.back(), "commit 1");
    EXPECT_EQ(grid3test::storedValue<std::wstring>(dbView, "r1", L"code"), L"c9");
    // One onGetValue for the value change and one for the accepting close: the editor fetches the
    // value again when it closes instead of relying on the text it shows.
    EXPECT_EQ(grid3test::callsOf(closing, "onGetValue").size(), 2u);  // released a turn later
    // Runs the pending deletions and then the remaining events, so the old editor and pop-up are
    // dealt with before the next opening. processEvents alone does not promise to carry out
    // deferred deletions outside an event loop.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();

    editor = open<GFieldSelectEditor>(L"fieldselect", L"code");
    editor->popupRequestClose(false);
    EXPECT_EQ(host->calls.back(), "cancel 1");
    // Still c9 from the first edit: a refused close writes nothing.
    EXPECT_EQ(grid3test::storedValue<std::wstring>(dbView, "r1", L"code"), L"c9");
}

TEST_F(PopupEditorTest, ThePopupOpensNextToThePlacedEditor) {
    QWidget& window = host->parentWidget();
    // The window has to be shown first, as a child of a hidden window never counts as visible.
    window.show();
    auto* field = open<GFieldSelectEditor>(L"fieldselect", L"code");
    ASSERT_NE(field, nullptr);
    const QRect cell(20, 30, 120, 24);
    field->place(cell, window.rect(), QFont(), nullptr);
    ASSERT_NE(field->bridge()->window(), nullptr);
    QWidget* shown = field->bridge()->window();
    EXPECT_TRUE(shown->isVisible());
    // The line edit is one pixel smaller than the cell each way, 120x24 giving 119x23, while the
    // mask below keeps the full cell size, shifted by one pixel.
    EXPECT_EQ(field->lineEdit()->geometry(), QRect(0, 0, 119, 23));
    EXPECT_EQ(field->mask().boundingRect(), QRect(1, 1, 120, 24));
    // The line edit's rectangle in global coordinates, since the pop-up is a window placed on the
    // screen and not within the parent.
    const QRect anchor(field->lineEdit()->mapToGlobal(QPoint(0, 0)), field->lineEdit()->size());
    const QRect screen = kiv::gui::platform::availableGeometryAt(anchor.center());
    // The expectation calls placePopup itself, so this checks which anchor, size and screen area
    // the editor passes, not the placement rule.
    EXPECT_EQ(shown->geometry(), G3::placePopup(anchor, shown->size(), screen));
    // The clip covers only the pixel at the origin and the cell starts at (20, 30), so nothing of
    // the cell is visible; the pop-up has to vanish along with its editor.
    field->place(cell, QRect(0, 0, 1, 1), QFont(), nullptr);
    EXPECT_TRUE(field->isHidden());
    EXPECT_FALSE(shown->isVisible());
    host->closeEditor();

    auto* object = open<GObjectEditor>(L"objecteditor", L"code");
    ASSERT_NE(object, nullptr);
    object->place(cell, window.rect(), QFont(), nullptr);
    EXPECT_EQ(host->editor(), object);  // the closed field select's focus loss ends nothing
    // An object editor leaves the lowest 60 pixels of the screen area unused: an area 800 high
    // counts as 740, with its top unchanged. The anchor is reused because the cell is the same.
    QRect shorter = screen;
    shorter.setHeight(screen.height() - 60);
    shown = object->bridge()->window();
    EXPECT_EQ(shown->geometry(), G3::placePopup(anchor, shown->size(), shorter));
    window.hide();
}

TEST_F(PopupEditorTest, AnObjectEditorKeepsTheChosenKey) {
    host->define.setValueByName("opened", true);
    auto* editor = open<GObjectEditor>(L"objecteditor", L"code");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->objectIdText(), "c1");
    // Unlike a field select, an object editor passes a key: c1 comes first and again under the
    // empty name, and "code" holds the shown text, which is the same here.
    EXPECT_EQ(popupCalls("onInit"), std::vector<std::string>{"onInit c1 code ''=c1 code=c1"});
    EXPECT_FALSE(editor->isModified());
    // An invalid value stands for "nothing to write", so an unchanged key does not touch the
    // record.
    EXPECT_FALSE(editor->value()->isValid());  // the same key: nothing to write
    answer(L"code", L"c7");
    editor->popupValueChanged();
    EXPECT_EQ(editor->lineEdit()->text(), "c7");
    EXPECT_TRUE(editor->isModified());
    editor->popupRequestClose(false);  // not modal: ends with commit all the same
    EXPECT_EQ(host->calls.back(), "commit 1");
    EXPECT_EQ(grid3test::storedValue<std::wstring>(dbView, "r1", L"code"), L"c7");
}

TEST_F(PopupEditorTest, AnAcceptWithoutAValueKeepsTheFieldSelectOpen) {
    auto* editor = open<GFieldSelectEditor>(L"fieldselect", L"code");
    ASSERT_NE(editor, nullptr);
    // Drops what opening may have logged, so that the emptiness check covers the close request
    // alone.
    host->calls.clear();
    editor->popupRequestClose(true);  // the pop-up hands back nothing
    EXPECT_TRUE(host->calls.empty());
    EXPECT_EQ(host->editor(), editor);
    EXPECT_EQ(editor->lineEdit()->text(), "c1");
    EXPECT_TRUE(editor->isConnected());
}

// Keys routed from the grid are typed into the line edit, which takes them only when "opened";
// typed text goes to the pop-up's filter and becomes the key.
TEST_F(PopupEditorTest, RoutedKeysAreTypedOnlyIntoAnOpenedObjectEditor) {
    for (const bool opened : {true, false}) {
        host->define.setValueByName("opened", opened);
        auto* editor = open<GObjectEditor>(L"objecteditor", L"code");
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->lineEdit()->isReadOnly(), !opened);
        host->calls.clear();
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
        // The key counts as handled in both rounds, even when the read-only line edit ignores it.
        EXPECT_TRUE(editor->onKeyEvent(&typed));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // Return routed this way is taken too but does not end the edit, unlike a Return sent
        // straight to a field select's line edit.
        EXPECT_TRUE(editor->onKeyEvent(&enter));
        QKeyEvent atEditor(QEvent::KeyPress, Qt::Key_Y, Qt::NoModifier, "y");
        QApplication::sendEvent(editor, &atEditor);  // a key at the editor goes to the line
        EXPECT_TRUE(host->calls.empty()) << opened;
        // The first typed key replaces the shown c1 instead of extending it: x and then y give
        // "xy", not "c1xy".
        EXPECT_EQ(editor->lineEdit()->text(), opened ? "xy" : "c1");
        // The filter gets the whole text after each key, not just the new character, and the text
        // shown on opening is not sent.
        EXPECT_EQ(popupCalls("onTextFilter"),
                  opened ? (std::vector<std::string>{"onTextFilter x", "onTextFilter xy"})
                         : std::vector<std::string>{});
        EXPECT_EQ(editor->isModified(), opened);
        if (opened) {
            EXPECT_EQ(editor->value()->toString(), "xy");
        }
        host->closeEditor();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// "grid3test.meta.party" ("title") and "grid3test.meta.deal" (a single reference "party" to a
// party, "qty"), registered once.
const std::wstring& dealMeta() {
    // A function-local static runs its initialiser once per process, so the definitions are
    // registered by the first test that needs them and later calls only return the id.
    static const std::wstring id = [] {
        bool loaded = false;
        kiv::data::Record party("meta");
        kiv::data::Record& title = party.push("field");
        title.setValueByName("name", std::wstring(L"title"));
        title.setValueByName("metameta", std::wstring(L"wstring"));
        // The party is registered before the deal, whose reference names it by this id.
        kiv::getMetaManager().createMetaDefine(L"grid3test.meta.party", party, loaded);
        kiv::data::Record deal("meta");
        kiv::data::Record& reference = deal.push("singlereference");
        reference.setValueByName("name", std::wstring(L"party"));
        reference.setValueByName("meta", std::wstring(L"grid3test.meta.party"));
        kiv::data::Record& qty = deal.push("field");
        qty.setValueByName("name", std::wstring(L"qty"));
        qty.setValueByName("metameta", std::wstring(L"int32"));
        kiv::getMetaManager().createMetaDefine(L"grid3test.meta.deal", deal, loaded);
        return std::wstring(L"grid3test.meta.deal");
    }();
    return id;
}

// A deal "d1" of the party "p1" in the DB view double, the parties p1 (North) and p2 (South)
// in a table of their own.
class DottedObjectEditorTest : public PopupEditorTest {
protected:
    void SetUp() override {
        PopupEditorTest::SetUp();
        for (kiv::BTable* table : {&parties, &deals}) table->create(kiv::BTABLE_BASE);
        const std::wstring& deal = dealMeta();  // registers the party's meta definition too
        ASSERT_TRUE(parties.setMetaDefine(L"grid3test.meta.party"));
        ASSERT_TRUE(deals.setMetaDefine(deal));
        // The order of the ids gives the row numbers used below: p1 is row 0 and p2 is row 1.
        ASSERT_TRUE(parties.createByIdArray({"p1", "p2"}));
        ASSERT_TRUE(parties.setValue(0, L"title", std::wstring(L"North")));
        ASSERT_TRUE(parties.setValue(1, L"title", std::wstring(L"South")));
        ASSERT_TRUE(deals.createByIdArray({"d1"}));
        // Ties the "party" column to the parties table, which lets a dotted path be followed: d1
        // holds p1, p1 is row 0 there, and its title is North.
        ASSERT_TRUE(deals.setObjectField(L"party", parties));
        ASSERT_TRUE(deals.setValue(0, L"party", std::string("p1")));
        kiv::mvc3::IDBView* view = kiv::mvc3::IDBView::cast(dbView);
        kiv::BTree root;
        view->getTree(root);
        // Puts d1 into the view's tree, so that the tests can open an editor on that id.
        root.addNodeByTableObject(deals, "d1");
        view->getTree(root);
    }

    // Declared before the deals, so it is destroyed after them and the table their column refers
    // to outlives them.
    kiv::BTable parties;
    kiv::BTable deals;
};

TEST_F(DottedObjectEditorTest, TheLineEditShowsTheReferencedObjectsField) {
    auto* editor = dynamic_cast<GObjectEditor*>(host->open(L"objecteditor", "d1", L"party.title"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->objectIdText(), "p1");
    // Only the path's first step goes to the pop-up as the field: "party" with the key p1, and
    // under its name the text North that the rest of the path leads to.
    EXPECT_EQ(popupCalls("onInit"), std::vector<std::string>{"onInit p1 party ''=p1 party=North"});
    EXPECT_EQ(editor->lineEdit()->text(), QString::fromUtf8("North"));
    EXPECT_FALSE(editor->isModified());

    // The order matters: p2 changes the text, p9 is in no table and blanks it, and p1 returns to
    // the opening key, which the unmodified check after the loop depends on.
    const struct {
        const wchar_t* key;
        const char* shown;
    } handBacks[] = {{L"p2", "South"}, {L"p9", ""}, {L"p1", "North"}};
    for (const auto& handBack : handBacks) {
        answer(L"party", handBack.key);
        editor->popupValueChanged();
        EXPECT_EQ(editor->lineEdit()->text(), QString::fromUtf8(handBack.shown)) << handBack.shown;
    }
    EXPECT_TRUE(popupCalls("onTextFilter").empty());  // not opened: shown texts filter nothing
    EXPECT_FALSE(editor->isModified());               // back at the key it opened with
    answer(L"party", L"p2");
    editor->popupValueChanged();
    EXPECT_TRUE(editor->isModified());
    // What gets written is the key p2, not the South that the line edit shows.
    EXPECT_EQ(editor->value()->toString(), "p2");
}

TEST_F(DottedObjectEditorTest, APathThatLeadsToNoFieldKeepsTheShownText) {
    auto* editor =
        dynamic_cast<GObjectEditor*>(host->open(L"objecteditor", "d1", L"party.missing"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->objectIdText(), "p1");
    // A marker text, so that any rewrite by the editor would show. A path without a field leaves
    // it alone, whereas an unknown key on a valid path clears the text.
    editor->lineEdit()->setText("kept");
    answer(L"party", L"p2");
    editor->popupValueChanged();
    EXPECT_EQ(editor->lineEdit()->text(), "kept");
    // The key has changed from p1 to p2, and that alone decides; the text plays no part.
    EXPECT_TRUE(editor->isModified());
}

TEST_F(PopupEditorTest, AModalObjectEditorEndsByTheDialogsResult) {
    modal = true;
    for (const bool accept : {true, false}) {
        host->calls.clear();
        bool busy = false;
        // Has to be armed before the open call, which runs the dialog's own event loop and returns
        // only when the dialog ends. The timer fires inside that loop, so the locals captured by
        // reference are still alive.
        QTimer::singleShot(0, [&] {
            G3::IEditor* editor = host->editor();
            ASSERT_NE(editor, nullptr);
            busy = editor->isBusy();
            EXPECT_FALSE(editor->isInline());
            editor->popupRequestClose(accept);
        });
        host->open(L"objecteditor", "r1", L"code");
        // Also proves that the timer ran during the dialog, as the flag starts out false.
        EXPECT_TRUE(busy);
        ASSERT_FALSE(host->calls.empty());
        // In a modal pop-up a refusal really cancels, while the non-modal object editor commits
        // either way.
        EXPECT_EQ(host->calls.back(), accept ? "commit 1" : "cancel 1");
        EXPECT_EQ(host->editor(), nullptr);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// A close request ends the dialog; the edit ends only once the dialog has returned.
TEST_F(PopupEditorTest, AModalFieldSelectEndsItsDialogBeforeTheEdit) {
    modal = true;
    for (const bool accept : {true, false}) {
        host->calls.clear();
        // The placeholder makes the emptiness check below fail if the timer never ran; only the
        // copy taken inside the dialog can empty it.
        std::vector<std::string> callsInDialog{"not run"};
        QTimer::singleShot(0, [&] {
            G3::IEditor* editor = host->editor();
            ASSERT_NE(editor, nullptr);
            EXPECT_TRUE(editor->isBusy());
            answer(L"code", L"c5");
            editor->popupRequestClose(accept);
            // Copied right after the close request, while the dialog's loop is still on the stack;
            // an entry here would mean that the edit had ended too early.
            callsInDialog = host->calls;
        });
        host->open(L"fieldselect", "r1", L"code");
        EXPECT_TRUE(callsInDialog.empty()) << accept;
        ASSERT_FALSE(host->calls.empty());
        EXPECT_EQ(host->calls.back(), accept ? "commit 1" : "cancel 1");
        EXPECT_EQ(host->editor(), nullptr);
        // The accepting round comes first and writes c5; the cancelled round then leaves it as it
        // is.
        EXPECT_EQ(grid3test::storedValue<std::wstring>(dbView, "r1", L"code"), L"c5");
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

TEST_F(PopupEditorTest, AModalPopupWithoutASceneLeavesTheEditOpen) {
    modal = true;
    sceneless = true;
    for (const wchar_t* key : {L"objecteditor", L"fieldselect"}) {
        host->calls.clear();
        // No timer is needed here: without a scene no dialog runs, so the call returns straight
        // away with the editor still open and not busy. In the second round it replaces the editor
        // left by the first.
        G3::IEditor* editor = host->open(key, "r1", L"code");
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(host->editor(), editor);
        EXPECT_TRUE(host->calls.empty());
        EXPECT_FALSE(editor->isBusy());
    }
}

}  // namespace
