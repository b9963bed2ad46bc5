// The commands that place texts, pictures, LCDs and LEDs, driven by clicks and dialog answers on
// a view; each creation is undone and redone.

#include <QFile>
#include <QFileDialog>
#include <QFont>
#include <QFontMetricsF>
#include <QInputDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTextEdit>

#include "classdef_testsupport.h"
#include "kivtest/filechoice.h"
#include "kx/base/encoding.h"
#include "kx/value/themecolor.h"
#include "libpxlent/entities/image.h"
#include "libpxlent/entities/text.h"
#include "texteditor_testsupport.h"
#include "viewcommand_testsupport.h"

namespace {

using commandtest::CommandFixture;
using kx::DbObject;

// Input and dialog answers are queued before run, which returns once the command has ended. The
// helpers then look at the drawing and the undo stack.
class InsertCommand : public CommandFixture {
protected:
    void typeText(const QString& text, bool accept) {
        // The captures are copies because the dialog opens after this function has returned. The
        // text is filled in even when the dialog is rejected, which shows that a cancelled text is
        // dropped.
        answer<QInputDialog>([text, accept](QInputDialog& dialog) {
            dialog.setTextValue(text);
            if (accept) {
                dialog.accept();
            } else {
                dialog.reject();
            }
        });
    }

    // Expects exactly one object of the class, recorded as the command's undo step.
    DbObject* onlyCreated(const std::string& className, const std::string& command) {
        const std::vector<DbObject*> made = objectsOf(className);
        // EXPECT is used because ASSERT macros need a function returning void. The result is null
        // when nothing was made, so a caller should check it before use.
        EXPECT_EQ(made.size(), 1u);
        // The undo step carries the command's label, not its registered name, so both are passed
        // through labelOf.
        EXPECT_EQ(lastUndo(), "命令:" + kx::toString(kx::Command::labelOf(command)));
        return made.empty() ? nullptr : made[0];
    }

    // The first check runs after the undo and the second after the redo. It fits a test that holds
    // one object of the class, since the undone state must hold none.
    void expectUndoRedo(const std::string& className) {
        undoRedo([&] { EXPECT_TRUE(objectsOf(className).empty()); },
                 [&] { EXPECT_EQ(objectsOf(className).size(), 1u); });
    }

    // Dialogs load fonts that fontconfig keeps to the end of the process.
    commandtest::LeakCheckPause fonts_;
};

TEST_F(InsertCommand, TextFontFitsTheDraggedHeight) {
    click({0, 0});
    click({300, 40});
    typeText(QStringLiteral("你好"), true);
    EXPECT_EQ(run("text"), kx::CommandDone);
    DbObject* text = onlyCreated("text", "text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(valueOf<QPointF>(text, "base"), QPointF(0, 0));
    // The drag is 40 high, and the fitted font gets a pixel size of 36, a little below that
    // height.
    EXPECT_EQ(valueOf<QFont>(text, "font").pixelSize(), 36);
    EXPECT_EQ(valueOf<std::string>(text, "text"), "你好");
    expectUndoRedo("text");
}

// The second corner lies above the first, so the height is 0 - 40 = -40 and no font can be fitted
// to it. The base stays on the first click and does not move to the upper corner.
TEST_F(InsertCommand, TextDraggedUpwardsKeepsTheDefaultFontSize) {
    click({0, 40});
    click({300, 0});
    typeText(QStringLiteral("abc"), true);
    EXPECT_EQ(run("text"), kx::CommandDone);
    DbObject* text = onlyCreated("text", "text");
    EXPECT_EQ(valueOf<QPointF>(text, "base"), QPointF(0, 40));
    // Compared with a default QFont rather than a number, because the default depends on the
    // platform and pixelSize() is -1 for a font sized in points.
    EXPECT_EQ(valueOf<QFont>(text, "font").pixelSize(), QFont().pixelSize());
}

// A text placed with one click has no box of its own: the box fits every later text.
TEST_F(InsertCommand, TextPlacedWithOneClickFitsEveryLaterText) {
    // Both corners fall on the same point, so the drag has neither width nor height and the text
    // gets no size of its own.
    click({10, 10});
    click({10, 10});
    typeText(QStringLiteral("10"), true);
    EXPECT_EQ(run("text"), kx::CommandDone);
    auto* text = dynamic_cast<kx::DbText*>(onlyCreated("text", "text"));
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->hasOwnSize());
    text->set("text", kx::Variable("108.5"));
    const QFontMetricsF metrics(valueOf<QFont>(text, "font"));
    // The box is measured from the current text and font. Had it kept the size for "10", the
    // longer "108.5" would not fit it.
    EXPECT_EQ(text->boxSize(), metrics.boundingRect(QStringLiteral("108.5")).size());
}

TEST_F(InsertCommand, TextWithoutContentAddsNothing) {
    // Two ways to give no content: accepting an empty text, and rejecting a dialog that holds one.
    for (const bool accept : {true, false}) {
        click({0, 0});
        click({300, 40});
        typeText(accept ? QString() : QStringLiteral("discarded"), accept);
        EXPECT_EQ(run("text"), kx::CommandFailed) << accept;
        EXPECT_EQ(block_->count(), 0) << accept;
        EXPECT_EQ(undoCount(), 0u) << accept;
    }
}

TEST_F(InsertCommand, MultiLineTextDraggedBackwardsKeepsItsStartAndPositiveSize) {
    click({300, 200});
    click({100, 50});
    texteditortest::answerPlain(QStringLiteral("第一行\n第二行"));
    EXPECT_EQ(run("mtext"), kx::CommandDone);
    DbObject* text = onlyCreated("mtext", "mtext");
    ASSERT_NE(text, nullptr);
    // The base is the first click even though the drag runs to the upper left. The sizes are
    // absolute: |100 - 300| = 200 and |50 - 200| = 150.
    EXPECT_EQ(valueOf<QPointF>(text, "base"), QPointF(300, 200));
    EXPECT_DOUBLE_EQ(valueOf<double>(text, "width"), 200);
    EXPECT_DOUBLE_EQ(valueOf<double>(text, "height"), 150);
    EXPECT_EQ(valueOf<std::string>(text, "text"), "第一行\n第二行");
    expectUndoRedo("mtext");
}

TEST_F(InsertCommand, EditorCancelledOrEmptyAddsNothing) {
    struct Case {
        const char* command;
        bool cancel;
    };
    for (const Case& c : {Case{"mtext", true}, Case{"mtext", false}, Case{"rtext", true}}) {
        click({10, 10});
        // "mtext" takes two corners before its editor opens, "rtext" a single point.
        if (std::string(c.command) == "mtext") click({100, 100});
        if (c.cancel) {
            texteditortest::answerCancel();
        } else {
            texteditortest::answerPlain(QString());
        }
        EXPECT_EQ(run(c.command), kx::CommandFailed) << c.command;
        EXPECT_EQ(block_->count(), 0) << c.command;
        EXPECT_EQ(undoCount(), 0u) << c.command;
    }
}

TEST_F(InsertCommand, RichTextTakesTheEditorsHtml) {
    click({50, 60});
    texteditortest::whenEditorShows([](HtmlEditor& editor) {
        texteditortest::textEditOf(editor)->setHtml(QStringLiteral("<b>粗体</b>"));
        texteditortest::press(editor, "okButton");
    });
    EXPECT_EQ(run("rtext"), kx::CommandDone);
    DbObject* text = onlyCreated("rtext", "rtext");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(valueOf<QPointF>(text, "base"), QPointF(50, 60));
    // The editor returns a whole HTML document with inline styles, in which the <b> typed above
    // becomes a font-weight. The checks therefore look for fragments and do not compare the full
    // string.
    const QString html = QString::fromStdString(valueOf<std::string>(text, "text"));
    EXPECT_TRUE(html.contains(QStringLiteral("<html>"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("粗体")));
    EXPECT_TRUE(html.contains(QStringLiteral("font-weight")));
    expectUndoRedo("rtext");
}

TEST_F(InsertCommand, ImageDraggedRightToLeftGetsPositiveSizes) {
    // The folder is deleted with this object, so it has to outlive the dialog and the undo and
    // redo below.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("picture.png"));
    QImage(4, 4, QImage::Format_ARGB32).save(file);
    click({200, 150});
    click({50, 30});
    answer<QFileDialog>(
        [file](QFileDialog& dialog) { kivtest::chooseFileAndAccept(dialog, file); });
    EXPECT_EQ(run("image"), kx::CommandDone);
    DbObject* image = onlyCreated("image", "image");
    ASSERT_NE(image, nullptr);
    // Unlike "mtext", a picture moves its base to the upper left corner: min(200, 50) = 50 and
    // min(150, 30) = 30. The sizes are 200 - 50 = 150 and 150 - 30 = 120.
    EXPECT_EQ(valueOf<QPointF>(image, "base"), QPointF(50, 30));
    EXPECT_DOUBLE_EQ(valueOf<double>(image, "width"), 150);
    EXPECT_DOUBLE_EQ(valueOf<double>(image, "height"), 120);
    EXPECT_EQ(valueOf<long long>(image, "mode"), 2);
    // The frame is switched off explicitly, so a new picture has no outline.
    EXPECT_EQ(valueOf<kx::KxPen>(image, "pen").pen().style(), Qt::NoPen);
    EXPECT_EQ(valueOf<std::string>(image, "url"), file.toStdString());
    expectUndoRedo("image");
}

TEST_F(InsertCommand, ImageFileDialogCancelledAddsNothing) {
    click({0, 0});
    click({100, 100});
    // The file is asked for after both corners, so cancelling here must also discard the dragged
    // rectangle.
    answer<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(run("image"), kx::CommandFailed);
    EXPECT_EQ(block_->count(), 0);
    EXPECT_EQ(undoCount(), 0u);
}

TEST_F(InsertCommand, SvgWithoutAClassSaysItIsUnavailable) {
    // The class map is shared by the whole process. An "svg" class left behind by another test
    // would make the run below wait for points that are not queued.
    ASSERT_EQ(kx::ClassDefine::classDefineMap().count("svg"), 0u);
    handler_.clear();
    EXPECT_EQ(run("svg"), kx::CommandFailed);
    EXPECT_EQ(block_->count(), 0);
    ASSERT_FALSE(handler_.messages.empty());
    // The last message must say that the command is unavailable and name the missing class.
    const std::wstring& shown = handler_.messages.back();
    EXPECT_NE(shown.find(L"不可用"), std::wstring::npos);
    EXPECT_NE(shown.find(L"svg"), std::wstring::npos);
}

TEST_F(InsertCommand, SvgRunsWhenAHostRegisteredTheClass) {
    // A host's picture class under the name "svg".
    auto svgClass = classdeftest::makeClass(
        "svg", "image", "r{ }",
        [](kx::ClassDefine* define, kx::IObjectContainer* container) -> kx::DbObject* {
            // The factory makes an ordinary DbImage, so the "url" and "base" properties read below
            // exist under the "svg" class name too.
            return new kx::DbImage(define, container);
        });
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("drawing.svg"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    // Closing flushes the text to disk before the dialog has to find the file.
    out.close();
    click({0, 0});
    click({100, 80});
    QString caption;
    answer<QFileDialog>([file, &caption](QFileDialog& dialog) {
        caption = dialog.windowTitle();
        kivtest::chooseFileAndAccept(dialog, file);
    });
    EXPECT_EQ(run("svg"), kx::CommandDone);
    // The title of the file dialog contains the class name.
    EXPECT_EQ(caption, QStringLiteral("选择svg文件"));
    DbObject* svg = onlyCreated("svg", "svg");
    EXPECT_EQ(valueOf<std::string>(svg, "url"), file.toStdString());
    EXPECT_EQ(valueOf<QPointF>(svg, "base"), QPointF(0, 0));
    ASSERT_TRUE(model_.undo());
    EXPECT_TRUE(objectsOf("svg").empty());
}

TEST_F(InsertCommand, AViewClosedDuringTheDialogLeavesTheDrawingAlone) {
    click({0, 0});
    click({300, 40});
    answer<QInputDialog>([this](QInputDialog& dialog) {
        // The view goes away while the dialog is still open, and the dialog is then accepted with
        // a valid text. The failure can thus come only from the closed view, not from missing
        // content.
        closeView();
        dialog.setTextValue(QStringLiteral("late"));
        dialog.accept();
    });
    EXPECT_EQ(run("text"), kx::CommandFailed);
    EXPECT_EQ(block_->count(), 0);
    EXPECT_EQ(undoCount(), 0u);
}

TEST_F(InsertCommand, LcdAndLedNeedOnePointInAnyEditor) {
    // Neither checks the editing mode.
    entitytest::useEditor(*view_, "DefaultEditor");
    click({40, 50});
    EXPECT_EQ(run("lcd"), kx::CommandDone);
    DbObject* lcd = onlyCreated("lcd", "lcd");
    EXPECT_EQ(valueOf<QPointF>(lcd, "base"), QPointF(40, 50));
    expectUndoRedo("lcd");

    // The LCD is back in the drawing after the redo. It does not disturb the next check, which
    // counts objects of class "led" alone.
    click({70, 80});
    EXPECT_EQ(run("led"), kx::CommandDone);
    DbObject* led = onlyCreated("led", "led");
    EXPECT_EQ(valueOf<QPointF>(led, "base"), QPointF(70, 80));
    // No dialog asks for a text, so a new LED starts with this one.
    EXPECT_EQ(valueOf<std::string>(led, "text"), "LED Label");
    expectUndoRedo("led");
}

TEST_F(InsertCommand, ARightClickOnTheFirstPointEndsWithoutChange) {
    for (const char* name : {"text", "mtext", "rtext", "image", "lcd", "led"}) {
        // Each of these commands asks for a point before it opens any dialog, so no dialog answer
        // is needed.
        rightClick(kx::WaitPoint);
        EXPECT_EQ(run(name), kx::CommandFailed) << name;
        EXPECT_EQ(block_->count(), 0) << name;
        EXPECT_EQ(undoCount(), 0u) << name;
    }
    // Escape on the second corner.
    click({0, 0});
    // The click is used up by the first wait, so this Escape reaches the wait for the second
    // corner. The command ends before the text dialog opens.
    escape(kx::WaitPoint);
    EXPECT_EQ(run("text"), kx::CommandFailed);
    EXPECT_EQ(block_->count(), 0);
}

TEST_F(InsertCommand, ModeCheckRefusesOutsideSelectionAndGripEditing) {
    entitytest::useEditor(*view_, "DefaultEditor");
    // "svg" belongs here although this test registers no such class: the mode is checked before
    // the class is looked up, so the same box appears.
    for (const char* name : {"text", "mtext", "rtext", "image", "svg"}) {
        QString title;
        QString text;
        answer<QMessageBox>([&](QMessageBox& box) {
            title = box.windowTitle();
            text = box.text();
            box.accept();
        });
        EXPECT_EQ(run(name), kx::CommandFailed) << name;
        EXPECT_EQ(title, QStringLiteral("当前模式拒绝执行命令")) << name;
        // Only the start of the message is compared, with the command's label filled in.
        EXPECT_TRUE(text.contains(QStringLiteral("命令 '%1' 仅支持")
                                      .arg(QString::fromStdWString(kx::Command::labelOf(name)))))
            << text.toStdString();
        EXPECT_EQ(block_->count(), 0);
    }
    // The grip editor allows them.
    entitytest::useEditor(*view_, "GripEditor");
    // Exactly the input that "text" needs to finish, which shows that the check lets it through.
    click({0, 0});
    click({300, 40});
    typeText(QStringLiteral("x"), true);
    EXPECT_EQ(run("text"), kx::CommandDone);
}

}  // namespace
