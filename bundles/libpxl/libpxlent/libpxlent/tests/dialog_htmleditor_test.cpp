// The rich-text editor dialog.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextTable>
#include <QToolBar>
#include <memory>
#include <string>
#include <vector>

#include "entity_testsupport.h"
#include "libpxlent/dialogs/htmleditor.h"
#include "texteditor_testsupport.h"

using texteditortest::textEditOf;

namespace {

// Builds a fresh HtmlEditor for each test and reaches its parts by object name, so the names of
// actions, tool bars and input fields are part of what the tests fix. Tests load text, call the
// editor's slots directly or press its buttons, then read the result from the text edit, the
// document or the controls. Modal steps block inside exec or a prompt, so their answers have to be
// scheduled beforehand on a timer that the nested event loop serves.
class HtmlEditorTest : public ::testing::Test {
protected:
    // The comma operator runs ensureGuiApplication before the editor is constructed, because Qt
    // widgets need an application object. The reference is bound from owned, which works because
    // owned is declared, and therefore initialised, before editor.
    HtmlEditorTest()
        : owned((entitytest::ensureGuiApplication(), std::make_unique<HtmlEditor>())),
          editor(*owned) {}

    // findChild searches the whole child tree by object name and gives null when nothing matches.
    // Most tests dereference the result at once, so renaming an action in the dialog breaks them
    // here.
    QAction* action(const char* name) { return editor.findChild<QAction*>(QLatin1String(name)); }
    QToolBar* bar(const char* name) { return editor.findChild<QToolBar*>(QLatin1String(name)); }
    QTextEdit* edit() { return textEditOf(editor); }

    std::unique_ptr<HtmlEditor> owned;
    HtmlEditor& editor;
};

TEST_F(HtmlEditorTest, ToolBarsActionsAndIcons) {
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("文本编辑器"));
    EXPECT_EQ(bar("editToolBar")->windowTitle(), QStringLiteral("编辑(&E)"));
    EXPECT_EQ(bar("formatToolBar")->windowTitle(), QStringLiteral("格式(&S)"));
    EXPECT_EQ(bar("insertToolBar")->windowTitle(), QStringLiteral("插入(&I)"));
    struct Row {
        const char* name;
        const char* text;
        const char* tip;
        bool checkable;
    };
    const Row rows[] = {
        {"undo", "撤销", "撤销", false},
        {"redo", "恢复", "恢复", false},
        {"cut", "剪切", "剪切", false},
        {"copy", "复制", "复制", false},
        {"paste", "粘贴", "粘贴", false},
        {"bold", "粗体", "粗体字", true},
        {"italic", "斜体", "斜体字", true},
        {"underline", "下划线", "下划线", true},
        {"color", "颜色", "颜色编辑", false},
        {"left", "左对齐", "左对齐", true},
        {"center", "居中对齐", "居中对齐", true},
        {"right", "右对齐", "右对齐", true},
        {"justify", "两端对齐", "两端对齐", true},
        {"image", "插入图片", "插入图片", false},
        {"table", "插入表格", "插入表格", false},
    };
    // The trace names the row in a failure message. The null check is an assertion because the
    // lines after it dereference the action.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QAction* a = action(row.name);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), QString::fromUtf8(row.text));
        EXPECT_EQ(a->statusTip(), QString::fromUtf8(row.tip));
        EXPECT_EQ(a->isCheckable(), row.checkable);
        EXPECT_FALSE(a->icon().isNull());
    }
    const char* const icons[] = {"find",      "print", "italic", "color", "undo",   "new",
                                 "bold",      "copy",  "open",   "about", "image",  "save",
                                 "underline", "table", "saveAs", "paste", "cut",    "center",
                                 "tohtml",    "redo",  "left",   "right", "justify"};
    for (const char* icon : icons) {
        SCOPED_TRACE(icon);
        // QImage stays null both when the resource path is absent and when the file cannot be
        // decoded, so this covers packaging as well as the picture itself. The list also holds
        // names without an action in the table above, such as find and print.
        QImage image(QStringLiteral(":/HtmlEditor/Resources/%1.png").arg(QLatin1String(icon)));
        EXPECT_FALSE(image.isNull());
    }
    QList<QAction*> format = bar("formatToolBar")->actions();
    // The size is asserted before indexing. The positions then fix the layout: bold comes first, a
    // separator follows at index 3, and the alignment group starts with left at index 6.
    ASSERT_GE(format.size(), 13);
    EXPECT_EQ(format[0], action("bold"));
    EXPECT_TRUE(format[3]->isSeparator());
    EXPECT_EQ(format[6], action("left"));
    auto* sizes = editor.findChild<QComboBox*>(QStringLiteral("sizeCombo"));
    ASSERT_NE(sizes, nullptr);
    EXPECT_EQ(sizes->count(), QFontDatabase::standardSizes().size());
    // Sizes are listed as plain decimal text in the order Qt reports them, which is the same form
    // that FontSizeCom receives as its argument.
    EXPECT_EQ(sizes->itemText(0), QString::number(QFontDatabase::standardSizes().first()));
}

TEST_F(HtmlEditorTest, StandardShortcutsWithoutClashes) {
    EXPECT_EQ(action("copy")->shortcut(), QKeySequence(QKeySequence::Copy));
    EXPECT_EQ(action("paste")->shortcut(), QKeySequence(QKeySequence::Paste));
    EXPECT_EQ(action("undo")->shortcut(), QKeySequence(QKeySequence::Undo));
    // toString gives the portable spelling by default, so these lines pin the actual keys, whereas
    // the comparisons above follow whatever the platform defines as the standard key.
    EXPECT_EQ(action("copy")->shortcut().toString(), QStringLiteral("Ctrl+C"));
    EXPECT_EQ(action("paste")->shortcut().toString(), QStringLiteral("Ctrl+V"));
    EXPECT_EQ(action("undo")->shortcut().toString(), QStringLiteral("Ctrl+Z"));
    // Every sequence belongs to one action only.
    QList<QKeySequence> seen;
    for (QAction* a : editor.findChildren<QAction*>()) {
        // Actions without a shortcut all carry an equal, empty sequence. Without this skip the
        // second such action would be reported as a clash.
        if (a->shortcut().isEmpty()) continue;
        EXPECT_FALSE(seen.contains(a->shortcut())) << a->shortcut().toString().toStdString();
        seen.append(a->shortcut());
    }
}

TEST_F(HtmlEditorTest, PlainFormHidesFormattingAndAnswersPlainText) {
    QFont font;
    font.setPixelSize(17);
    editor.setPlainContent(font, QStringLiteral("<b>not bold</b>\nline 2"));
    // The dialog has not been shown, so isVisible would be false for each bar. isHidden tells
    // whether a bar was hidden explicitly.
    EXPECT_FALSE(bar("editToolBar")->isHidden());
    EXPECT_TRUE(bar("formatToolBar")->isHidden());
    EXPECT_TRUE(bar("insertToolBar")->isHidden());
    EXPECT_EQ(editor.size(), QSize(800, 600));
    EXPECT_EQ(edit()->font().pixelSize(), 17);
    // The tags come back as typed characters, which shows that the plain form does not parse its
    // input as markup.
    EXPECT_EQ(editor.plainText(), QStringLiteral("<b>not bold</b>\nline 2"));

    // Pasted rich text still comes back as plain text.
    edit()->moveCursor(QTextCursor::End);
    edit()->insertHtml(QStringLiteral("<i>rich</i>"));
    EXPECT_EQ(editor.plainText(), QStringLiteral("<b>not bold</b>\nline 2rich"));
}

TEST_F(HtmlEditorTest, FullFormKeepsHtml) {
    editor.setHtml(QStringLiteral("<p><b>bold</b> text</p>"));
    EXPECT_FALSE(bar("formatToolBar")->isHidden());
    EXPECT_EQ(editor.plainText(), QStringLiteral("bold text"));
    // Bold is checked through the weight Qt writes into its exported style. The export is a
    // complete document generated by Qt, so comparing it with the input string would fail.
    EXPECT_TRUE(editor.html().contains(QStringLiteral("font-weight:600")));
}

TEST_F(HtmlEditorTest, OkAcceptsAndCancelRejects) {
    // exec does not return until the dialog closes, so the press is arranged before it. The
    // results 1 and 0 are QDialog's accepted and rejected codes.
    texteditortest::whenEditorShows([](HtmlEditor& e) { texteditortest::press(e, "okButton"); });
    EXPECT_EQ(editor.exec(), 1);
    texteditortest::answerCancel();
    EXPECT_EQ(editor.exec(), 0);
}

TEST_F(HtmlEditorTest, FormattingSlotsMergeIntoTheCurrentFormat) {
    edit()->setPlainText(QStringLiteral("alpha beta"));
    QTextCursor cursor = edit()->textCursor();
    // Position 2 lies inside "alpha", which covers positions 0 to 5; "beta" covers 6 to 10.
    // Nothing is selected, so the slot has to find the word by itself.
    cursor.setPosition(2);
    edit()->setTextCursor(cursor);

    // A family applies to the word under the cursor.
    editor.FontComBox(QStringLiteral("Courier"));
    QTextCursor probe(edit()->document());
    // charFormat describes the character before the cursor. Position 1 therefore reads the first
    // letter of "alpha", and position 8 reads the "e" of "beta", which must keep its family.
    probe.setPosition(1);
    EXPECT_EQ(probe.charFormat().fontFamily(), QStringLiteral("Courier"));
    probe.setPosition(8);
    EXPECT_NE(probe.charFormat().fontFamily(), QStringLiteral("Courier"));

    // A size without selection applies only to what is typed next.
    cursor = edit()->textCursor();
    cursor.clearSelection();
    cursor.movePosition(QTextCursor::End);
    edit()->setTextCursor(cursor);
    editor.FontSizeCom(QStringLiteral("26"));
    edit()->insertPlainText(QStringLiteral("X"));
    // The text had ten characters, so "X" lands at index 10 and is read from position 11. Position
    // 9 reads the "t" of "beta", which was there before the size was set.
    probe.setPosition(11);
    EXPECT_EQ(probe.charFormat().fontPointSize(), 26);
    probe.setPosition(9);
    EXPECT_NE(probe.charFormat().fontPointSize(), 26);

    // setChecked does not emit triggered, so the test calls the slot itself. Bold takes the wanted
    // state from the action: checked gives weight 75, unchecked gives 50.
    action("bold")->setChecked(true);
    editor.Bold();
    EXPECT_EQ(edit()->currentCharFormat().fontWeight(), 75);
    action("bold")->setChecked(false);
    editor.Bold();
    EXPECT_EQ(edit()->currentCharFormat().fontWeight(), 50);
    action("italic")->setChecked(true);
    editor.Italic();
    EXPECT_TRUE(edit()->currentCharFormat().fontItalic());

    editor.ALignment(action("right"));
    EXPECT_EQ(edit()->alignment(), Qt::AlignRight);
    editor.ALignment(action("center"));
    EXPECT_EQ(edit()->alignment(), Qt::AlignCenter);
    // An action that is no alignment action leaves the alignment alone, so the centred setting
    // from the step before must still be there.
    editor.ALignment(action("bold"));
    EXPECT_EQ(edit()->alignment(), Qt::AlignCenter);
}

TEST_F(HtmlEditorTest, CharFormatChangesUpdateTheControls) {
    auto* sizes = editor.findChild<QComboBox*>(QStringLiteral("sizeCombo"));
    auto* families = editor.findChild<QFontComboBox*>(QStringLiteral("fontCombo"));
    ASSERT_TRUE(sizes && families);
    QTextCharFormat format;
    format.setFontPointSize(12);
    // Weight 63 has to light the bold action although it is below Qt 5's Bold value of 75, while
    // the 57 used further down must not.
    format.setFontWeight(63);
    format.setFontItalic(true);
    format.setFontUnderline(true);
    format.setFontFamily(QStringLiteral("no such family at all"));
    editor.showCurrentCharFormatChanged(format);
    EXPECT_EQ(sizes->currentText(), QStringLiteral("12"));
    // An unknown family clears the selection, so the combo does not go on showing the family of an
    // earlier position.
    EXPECT_EQ(families->currentIndex(), -1);
    EXPECT_TRUE(action("bold")->isChecked());
    EXPECT_TRUE(action("italic")->isChecked());
    EXPECT_TRUE(action("underline")->isChecked());

    // The size list holds whole numbers, so 10.5 matches no entry and the combo must drop the 12
    // chosen by the previous call.
    format.setFontPointSize(10.5);
    format.setFontWeight(57);
    format.setFontItalic(false);
    format.setFontUnderline(false);
    editor.showCurrentCharFormatChanged(format);
    EXPECT_EQ(sizes->currentIndex(), -1);
    EXPECT_FALSE(action("bold")->isChecked());
    EXPECT_FALSE(action("italic")->isChecked());
    EXPECT_FALSE(action("underline")->isChecked());
}

// Answers the next integer prompts in turn.
void answerPrompts(std::vector<int> values) {
    // The timer lives on the heap because this function returns before any prompt opens. It fires
    // from the prompt's own event loop while InsertTable is blocked there.
    auto* timer = new QTimer;
    // The remaining answers and the tick count are shared pointers because they must outlive this
    // call and be changed from a lambda whose captures are constant.
    auto left = std::make_shared<std::vector<int>>(std::move(values));
    auto ticks = std::make_shared<int>(0);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, left, ticks]() {
        auto* prompt = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (prompt && !left->empty()) {
            prompt->setIntValue(left->front());
            left->erase(left->begin());
            prompt->accept();
        }
        // The timer stops in the same tick that gives the last answer. Otherwise it gives up after
        // about 1000 ticks of 10 ms, roughly ten seconds, so an unopened prompt does not leave it
        // running.
        if (left->empty() || ++*ticks > 1000) {
            timer->stop();
            // The timer is deleted later rather than at once because this code runs inside its own
            // timeout signal.
            timer->deleteLater();
        }
    });
    timer->start();
}

TEST_F(HtmlEditorTest, InsertTableAsksRowsThenColumns) {
    // Three rows but zero columns: both prompts are accepted, yet no table may be inserted.
    answerPrompts({3, 0});
    editor.InsertTable();
    EXPECT_EQ(edit()->document()->rootFrame()->childFrames().size(), 0);

    answerPrompts({2, 4});
    editor.InsertTable();
    // QTextDocument keeps a table as a child frame of the root frame, so counting child frames
    // counts the inserted tables.
    const auto frames = edit()->document()->rootFrame()->childFrames();
    ASSERT_EQ(frames.size(), 1);
    auto* table = qobject_cast<QTextTable*>(frames.first());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 4);
    EXPECT_EQ(table->format().cellPadding(), 30);
    EXPECT_EQ(table->format().cellSpacing(), 0);
}

TEST_F(HtmlEditorTest, FindSearchesBackwardAndReportsLineAndColumn) {
    edit()->setPlainText(QStringLiteral("abc\nxyz abc\nend"));
    // The search runs backward from the cursor. Starting in the third line it meets the "abc" in
    // block 1 first and the one in block 0 on the next call.
    edit()->moveCursor(QTextCursor::End);
    editor.Find();
    // The search field is looked up after Find has run, since that call is what brings up the
    // search controls.
    auto* line = editor.findChild<QLineEdit*>(QStringLiteral("findEdit"));
    ASSERT_NE(line, nullptr);
    line->setText(QStringLiteral("abc"));
    editor.findNext();
    QLabel* result = nullptr;
    // The result label is recognised by the start of its message, so this lookup has to follow the
    // first findNext, which writes that message.
    for (QLabel* label : editor.findChildren<QLabel*>())
        if (label->text().startsWith(QStringLiteral("查找目标在"))) result = label;
    ASSERT_NE(result, nullptr);
    auto expected = [this]() {
        const QTextCursor c = edit()->textCursor();
        return QStringLiteral("查找目标在,行号:%1 列号:%2!")
            .arg(c.blockNumber())
            .arg(c.columnNumber());
    };
    EXPECT_EQ(edit()->textCursor().blockNumber(), 1);
    EXPECT_EQ(result->text(), expected());
    editor.findNext();
    EXPECT_EQ(edit()->textCursor().blockNumber(), 0);
    EXPECT_EQ(result->text(), expected());
}

}  // namespace
