// The designers' keys: each triggers the enabled menu or tool-bar entry of its action in the
// main window, a disabled entry is left alone, and a key typed into a text editor stays there,
// but for Ctrl+S in a document's plain text editor.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolBar>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "kiv.pxl/actionshortcuts.h"
#include "kiv.pxlt/platform/qtwidgetheaders.h"
#include "kiv.pxlt/script/scintillaedit.h"
#include "kivtest/bundletesting.h"

namespace {

// An entry's action, found the way the GUI bundle's entries are: through the interface cast.
class EntryAction : public QObject, public kiv::Action {
public:
    // The QAction becomes the QObject parent and deletes this object with itself, which is why the
    // fixture can create it with a bare new and keep no pointer.
    EntryAction(QAction* entry, const std::string& id) : QObject(entry) {
        create(id, std::wstring(), nullptr, std::string());
    }
    // The name is compared by content, as equal literals may have different addresses in different
    // libraries. The static_cast matters: Action is the second base, so its address can differ
    // from that of the QObject, and the void pointer must already point at the Action part.
    void* qt_metacast(const char* name) override {
        if (name != nullptr && std::strcmp(name, "kiv_action") == 0)
            return static_cast<kiv::Action*>(this);
        return QObject::qt_metacast(name);
    }
};

class ActionShortcuts : public ::testing::Test {
protected:
    // The tool-bar entries exist before the shortcuts are installed, and the window is active
    // before the canvas takes the focus.
    ActionShortcuts() {
        auto* bar = window_.addToolBar(QStringLiteral("edit"));
        for (const kiv::pxl::ActionKey& row : kiv::pxl::kDesignerActionKeys) {
            QAction* entry = bar->addAction(QString::fromLatin1(row.actionId));
            new EntryAction(entry, row.actionId);
            const std::string id = row.actionId;
            // The id is captured by value because the handler outlives the loop. A first trigger
            // creates the count at 0 and raises it to 1, so an id missing from the map was not
            // triggered.
            QObject::connect(entry, &QAction::triggered, [this, id] { ++triggered_[id]; });
            entries_[id] = entry;
        }
        canvas_ = new QWidget(&window_);
        canvas_->setFocusPolicy(Qt::StrongFocus);
        window_.setCentralWidget(canvas_);
        kiv::pxl::installActionShortcuts(window_);
        window_.show();
        QApplication::setActiveWindow(&window_);
        // EXPECT rather than ASSERT, since ASSERT returns from the function and cannot be used in
        // a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
        canvas_->setFocus();
    }

    // Declared first so that the QApplication exists before window_ is constructed; Qt aborts when
    // a widget is made without one.
    QApplication& application_ = kivtest::testApplication();
    QMainWindow window_;
    QWidget* canvas_ = nullptr;
    std::map<std::string, QAction*> entries_;
    std::map<std::string, int> triggered_;
};

TEST_F(ActionShortcuts, EachKeyTriggersItsActionOnce) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* actionId;
    };
    const Case cases[] = {
        {Qt::Key_Z, Qt::ControlModifier, "kiv.pxlt.pxleditor.undo"},
        {Qt::Key_Y, Qt::ControlModifier, "kiv.pxlt.pxleditor.redo"},
        {Qt::Key_S, Qt::ControlModifier, "application.save"},
        {Qt::Key_C, Qt::ControlModifier, "kiv.pxlt.pxleditor.copy"},
        {Qt::Key_V, Qt::ControlModifier, "kiv.pxlt.pxleditor.paste"},
        {Qt::Key_Delete, Qt::NoModifier, "kiv.pxlt.pxleditor.delete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.actionId);
        triggered_.clear();
        QTest::keyClick(canvas_, c.key, c.modifiers);
        // The whole map is compared, so a second action answering the same key fails as surely as
        // a double trigger.
        EXPECT_EQ(triggered_, (std::map<std::string, int>{{c.actionId, 1}}));
    }
}

TEST_F(ActionShortcuts, ADisabledActionIsNotRun) {
    entries_["kiv.pxlt.pxleditor.undo"]->setEnabled(false);
    QTest::keyClick(canvas_, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(triggered_.empty());
    // The same key works once the entry is enabled again, which shows that the silence before came
    // from the disabled state and not from a missing key.
    entries_["kiv.pxlt.pxleditor.undo"]->setEnabled(true);
    QTest::keyClick(canvas_, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(triggered_["kiv.pxlt.pxleditor.undo"], 1);
}

TEST_F(ActionShortcuts, KeysTypedIntoATextEditorStayThere) {
    auto* text = new QPlainTextEdit(&window_);
    // The window disposes of its former central widget here, so canvas_ must not be used after
    // this call.
    window_.setCentralWidget(text);
    text->show();
    text->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(text->isAncestorOf(QApplication::focusWidget()) || text->hasFocus());
    QTest::keyClicks(text, QStringLiteral("abc"));
    QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(text, Qt::Key_Delete);
    EXPECT_TRUE(triggered_.empty());
    // The cursor stands at the end of the text, where Delete removes nothing, so the difference
    // must come from the undo.
    EXPECT_NE(text->toPlainText(), QStringLiteral("abc")) << "the editor undid the typing";
    // A plain text editor does not save itself: Ctrl+S saves through the window's action.
    const QString typed = text->toPlainText();
    QTest::keyClick(text, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(triggered_, (std::map<std::string, int>{{"application.save", 1}}));
    EXPECT_EQ(text->toPlainText(), typed);
}

// A field being typed into (a property value, a rename) keeps Ctrl+S: nothing is saved before
// its value is taken.
TEST_F(ActionShortcuts, AFieldBeingTypedIntoDoesNotSave) {
    auto* field = new QLineEdit(&window_);
    window_.setCentralWidget(field);
    field->show();
    field->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(field->hasFocus());
    QTest::keyClicks(field, QStringLiteral("12"));
    QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
    // No action ran at all, and the text below is still "12": the shortcut neither saved nor typed
    // a character.
    EXPECT_TRUE(triggered_.empty());
    EXPECT_EQ(field->text(), QStringLiteral("12"));
}

TEST_F(ActionShortcuts, TheScriptEditorGetsItsKeysThoughItClaimsNoneFromTheWindow) {
    auto* code = new kiv::pxlt::ScintillaEdit(&window_);
    window_.setCentralWidget(code);
    code->show();
    code->setFocus();
    QApplication::processEvents();
    // The editor's viewport holds the focus.
    ASSERT_TRUE(QApplication::focusWidget() == code ||
                code->isAncestorOf(QApplication::focusWidget()));
    int saves = 0;
    QObject::connect(code, &kiv::pxlt::ScintillaEdit::saveRequested, [&saves] { ++saves; });
    QTest::keyClicks(code, QStringLiteral("abc"));
    ASSERT_EQ(code->text(), "abc");
    QTest::keyClick(code, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(code->text(), "abc") << "the editor undid the typing";
    QTest::keyClick(code, Qt::Key_S, Qt::ControlModifier);
    // Read together with the empty map below: Ctrl+S reached the editor's own signal once and did
    // not also run the window's save action.
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(triggered_.empty());
}

TEST_F(ActionShortcuts, InstallingTwiceAddsNoSecondKey) {
    // The fixture's constructor made the first installation. Two equal shortcuts in Qt can become
    // ambiguous and run nothing, while two separate handlers could count 2; a count of 1 rules out
    // both.
    kiv::pxl::installActionShortcuts(window_);
    QTest::keyClick(canvas_, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(triggered_["kiv.pxlt.pxleditor.redo"], 1);
}

}  // namespace
