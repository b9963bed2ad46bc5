// The application road in the assembled desktop, offscreen: a solution made, an application
// project and a UI module added through the solution explorer's context menus, a label and a
// button placed through the UI editor's view, a property set through the property view, saved,
// opened again by a double click in the explorer and saved to the same bytes; the module then
// runs in the real module runner's sequence, whose window shows the label's text.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDockWidget>
#include <QDrag>
#include <QDropEvent>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QString>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "designerroadtesting.h"
#include "designerviewtesting.h"
#include "kiv.designer/views/componentpropertyviewimpl.h"
#include "kiv.designer/views/editordesign.h"
#include "kiv.designer/views/paletteviewimpl.h"
#include "kiv.designer/views/signalpage.h"
#include "kiv.designer/views/uieditorimpl.h"
#include "kiv.designer/views/uitreeviewimpl.h"
#include "kiv.grid/idatamodel.h"
#include "kiv.grid/igrid.h"
#include "kiv.grid/iviewmodel.h"
#include "kiv.gui/design/idesignwidgets.h"
#include "kiv.gui/design/iuiview.h"
#include "kiv.gui/iteminfo.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv/component/eventid.h"
#include "kiv/component/procargs.h"
#include "kiv/data/recordref.h"
#include "kiv/log/log.h"
#include "kivtest/childprocess.h"
#include "kivtest/dialoganswer.h"
#include "kivtest/menuanswer.h"
#include "kivtest/runnerwindow.h"

namespace {

using kiv::RESULT_OK;
using kiv::data::Record;

class RoadEndToEndTest : public designertest::RoadTest {
protected:
    // The tab widget of the editor's pages (module view, UI view, Script).
    static QTabWidget* designPages(kiv::designer::UIEditorImpl& editor) {
        return qobject_cast<QTabWidget*>(qtWidgetOf(editor.designWidget()));
    }
    // The palette's tool of that label pressed and its drag dropped on the editor's canvas, as
    // Qt delivers a drag: the offscreen platform ends a drag at once, and the drag object lives
    // on until the next turn. False when no drag started or the canvas refused the drop.
    bool dropTool(kiv::designer::UIEditorImpl& editor, const std::wstring& tool) {
        auto* palette = dynamic_cast<kiv::designer::PaletteViewImpl*>(view(kPaletteGuid));
        if (palette == nullptr) return false;
        QWidget* item = nullptr;
        for (kiv::IComponent* entry : palette->items()) {
            std::wstring label;
            if (auto* widget = kiv::gui::IWidget::cast(entry)) widget->label(label);
            if (label == tool) item = qtWidgetOf(entry);
        }
        QWidget* canvas = qtWidgetOf(editor.uiView());
        if (item == nullptr || canvas == nullptr) return false;
        QTest::mousePress(item, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        auto* drag = item->findChild<QDrag*>();
        if (drag == nullptr || drag->mimeData() == nullptr || drag->pixmap().isNull()) {
            ADD_FAILURE() << "the press started no drag with a picture";
            return false;
        }
        const QMimeData* mime = drag->mimeData();
        const QPoint at(60, 40);
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(at, actions, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &enter);
        QDragMoveEvent move(at, actions, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &move);
        QDropEvent dropped(at, actions, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &dropped);
        QTest::mouseRelease(item, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        turn();
        return enter.isAccepted() && dropped.isAccepted();
    }
    static bool holdsKeyword(const Record& record, const std::string& keyword) {
        if (record.keyword() == keyword) return true;
        for (unsigned i = 0; i < record.count(); ++i) {
            if (holdsKeyword(record.const_at(i), keyword)) return true;
        }
        return false;
    }
    static QDockWidget* dockTitled(const QString& title) {
        for (QWidget* widget : QApplication::allWidgets()) {
            // The shown desktop's dock, not one of an earlier desktop's windows.
            auto* dock = qobject_cast<QDockWidget*>(widget);
            if (dock != nullptr && dock->windowTitle() == title && dock->isVisible()) return dock;
        }
        return nullptr;
    }
    static int darkPixels(const QImage& image) {
        int dark = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qGray(image.pixel(x, y)) < 96) ++dark;
            }
        }
        return dark;
    }
    static kiv::IComponent* place(kiv::designer::UIEditorImpl& editor, const std::string& id,
                                  const char* classId, const std::wstring& text, int top) {
        auto* view = kiv::gui::IUiView::cast(editor.uiView());
        if (view == nullptr) return nullptr;
        Record properties;
        properties.setValueByName("id", id);
        properties.push("Label").setValueByName("_label", text);
        properties.push("Geometry")
            .setValueByName("_left", 16)
            .setValueByName("_top", top)
            .setValueByName("_width", 120)
            .setValueByName("_height", 24);
        kiv::gui::ItemInfo what;
        what.classId = classId;
        kiv::IComponent* made = nullptr;
        return view->addComponent("scene." + id, what, properties, -1, made) == RESULT_OK ? made
                                                                                          : nullptr;
    }
};

TEST_F(RoadEndToEndTest, AModuleDesignedThroughTheExplorerAndTheEditorSavesTheSameBytesAndRuns) {
    ASSERT_NE(startDesktop(), nullptr);
    ASSERT_EQ(newSolution(L"demo"), RESULT_OK);
    turn();
    ASSERT_NE(recordView(), nullptr);

    // The solution node's 新建J+工程 makes the application project in the library's dialog
    // (menu commands run in the bundle, with its real dialogs).
    {
        kivtest::DialogAnswer answer({"app"}, "确定");
        choose(rowOf(L"demo"), L"新建J+工程");
        // Only the name is typed; importing an old folder instead is a check box.
        EXPECT_EQ(answer.shown(), QStringList{QString()});
    }
    ASSERT_FALSE(rowOf(L"app").empty()) << "the explorer shows the new project";

    // The project node's 创建J+模块 makes the module and opens it in the UI editor.
    {
        kivtest::DialogAnswer answer({"main"}, "确定");
        choose(rowOf(L"app"), L"创建J+模块");
    }
    ASSERT_FALSE(rowOf(L"main.jm").empty());
    const std::wstring url = L":lib/app/main.jm";
    kiv::designer::UIEditorImpl* editor = editorOf(url);
    ASSERT_NE(editor, nullptr) << "the new module opened in a UI editor";

    ASSERT_NE(place(*editor, "title", "kiv.gui.Label", L"标题", 16), nullptr);
    ASSERT_NE(place(*editor, "ok", "kiv.gui.Button", L"确定", 56), nullptr);
    turn();
    auto* properties =
        dynamic_cast<kiv::designer::ComponentPropertyViewImpl*>(view(kPropertyViewGuid));
    ASSERT_NE(properties, nullptr);
    Record label("Label");
    label.setValueByName("_label", std::wstring(L"欢迎使用"));
    ASSERT_EQ(properties->setPropertyValue("scene.title", label), RESULT_OK);
    editor->onSaveAction(nullptr);
    const std::string file = dir.file("kprj/app/main.jm");
    const std::string saved = designertest::fileText(file);
    ASSERT_NE(saved.find("欢迎使用"), std::string::npos) << saved;
    EXPECT_NE(saved.find("kiv.gui.Button"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("ActionHandle"), std::string::npos) << saved;

    // Closed, opened again by a double click on its node: saving writes the same bytes.
    ASSERT_EQ(hub->closeAllEditors(false), RESULT_OK);
    turn();
    activate(rowOf(L"main.jm"));
    kiv::designer::UIEditorImpl* reopened = editorOf(url);
    ASSERT_NE(reopened, nullptr) << "the double click opened the module";
    ASSERT_EQ(reopened->save(), RESULT_OK);
    EXPECT_EQ(designertest::fileText(file), saved);

    // The module runs in the module runner, whose window shows the label's text.
    const std::string run = KIV_RUN_DIR;
    const std::string shown = kivtest::labelsShownByRunner(
        KIV_RUNNER_TESTS, run, dir.file("runnerdata"),
        "RunnerWindow.ChildRunsTheModuleAndReadsItsLabels",
        {":lib/app/main.jm", "lib=" + dir.file("kprj") + ";atelix=" + run + "/share/kivlib/atelix;",
         "lib=" + run + "/share/pxllib;sys=" + run + "/share/pxlsys"});
    EXPECT_NE(shown.find("欢迎使用"), std::string::npos)
        << shown << kivtest::readWholeFile(dir.file("runnerdata/runner/runner.log"));
}

// What a user sees after picking an object in the object tree or on the canvas: the property
// view lists the object's properties, the label's text among them.
TEST_F(RoadEndToEndTest, TheSelectedObjectsPropertiesShowInThePropertyView) {
    ASSERT_NE(startDesktop(), nullptr);
    ASSERT_EQ(newSolution(L"demo"), RESULT_OK);
    turn();
    {
        kivtest::DialogAnswer answer({"app"}, "确定");
        choose(rowOf(L"demo"), L"新建J+工程");
    }
    {
        kivtest::DialogAnswer answer({"main"}, "确定");
        choose(rowOf(L"app"), L"创建J+模块");
    }
    kiv::designer::UIEditorImpl* editor = editorOf(L":lib/app/main.jm");
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(place(*editor, "title", "kiv.gui.Label", L"标题", 16), nullptr);
    turn();
    auto* properties =
        dynamic_cast<kiv::designer::ComponentPropertyViewImpl*>(view(kPropertyViewGuid));
    ASSERT_NE(properties, nullptr);
    auto* model = kiv::grid::IDataModel::cast(properties->propertyGrid());
    ASSERT_NE(model, nullptr);
    kiv::Feature shown;
    ASSERT_EQ(hub->requestGetEditor(app.get(), L"jm", L":lib/app/main.jm", shown), RESULT_OK);
    auto* design = kiv::gui::IDesignWidget::cast(kiv::designer::designWidgetOfEditor(shown));
    ASSERT_NE(design, nullptr);
    const auto rowsShown = [&] {
        std::vector<std::string> rows;
        int count = 0;
        model->rowCount(nullptr, count);
        for (int i = 1; i < count; ++i) {
            kiv::data::RecordRef row;
            if (model->rowObject(nullptr, i, row) == RESULT_OK)
                rows.push_back(row.record().keyword());
        }
        return rows;
    };
    for (const char* path : {"scene", "scene.title"}) {
        SCOPED_TRACE(path);
        design->select(path);
        turn();
        EXPECT_FALSE(rowsShown().empty());
    }
    const std::vector<std::string> rows = rowsShown();
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Label"), rows.end());
    // The dock shows them: its grid paints text.
    QDockWidget* dock = dockTitled(QStringLiteral("属性"));
    ASSERT_NE(dock, nullptr);
    ASSERT_NE(dock->widget(), nullptr);
    dock->resize(300, 400);
    turn();
    const QImage image = dock->widget()->grab().toImage();
    EXPECT_GT(darkPixels(image), 40) << dock->widget()->metaObject()->className() << " "
                                     << image.width() << "x" << image.height();
}

// The log view shows a channel's lines: those kept from before the desktop opened and those
// written while it runs.
TEST_F(RoadEndToEndTest, TheLogViewShowsTheLinesOfEachChannel) {
    kiv::logWriteRecord(L"designer", L"打开之前的一行", 3, true);
    ASSERT_NE(startDesktop(), nullptr);
    turn();
    kiv::logWriteRecord(L"designer", L"运行中的一行", 3);
    turn();
    QDockWidget* dock = dockTitled(QStringLiteral("日志"));
    ASSERT_NE(dock, nullptr);
    auto* tabs = dock->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    QString shown;
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabText(i) != QStringLiteral("设计器")) continue;
        if (auto* page = qobject_cast<QTextEdit*>(tabs->widget(i))) shown = page->toPlainText();
    }
    EXPECT_TRUE(shown.contains(QStringLiteral("打开之前的一行"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("运行中的一行"))) << shown.toStdString();
}

// The explorer's name column is as wide as its view: a module's name two levels down is shown
// whole.
TEST_F(RoadEndToEndTest, TheExplorersNameColumnFillsItsView) {
    ASSERT_NE(startDesktop(), nullptr);
    ASSERT_EQ(newSolution(L"demo"), RESULT_OK);
    turn();
    {
        kivtest::DialogAnswer answer({"app"}, "确定");
        choose(rowOf(L"demo"), L"新建J+工程");
    }
    {
        kivtest::DialogAnswer answer({"main"}, "确定");
        choose(rowOf(L"app"), L"创建J+模块");
    }
    ASSERT_FALSE(rowOf(L"main.jm").empty());
    turn();
    float width = 0;
    float height = 0;
    ASSERT_EQ(kiv::callProcedure(recordView(), "viewSize", width, height), RESULT_OK);
    Record sizes;
    ASSERT_EQ(kiv::callProcedure(recordView(), "sizes", sizes), RESULT_OK);
    float column = 0;
    sizes.getValueByName("defaultsize", column);
    std::string text;
    sizes.getValueByName("sizes", text);
    EXPECT_GT(column, width * 0.8f) << width << " " << column << " [" << text << "]";
    EXPECT_LE(column, width);
    // Widened by the user, the column follows.
    QDockWidget* dock = dockTitled(QStringLiteral("解决方案资源浏览器"));
    ASSERT_NE(dock, nullptr);
    dock->resize(dock->width() * 2, dock->height());
    turn();
    float wider = 0;
    ASSERT_EQ(kiv::callProcedure(recordView(), "viewSize", wider, height), RESULT_OK);
    ASSERT_GT(wider, width * 1.5f);
    Record after;
    ASSERT_EQ(kiv::callProcedure(recordView(), "sizes", after), RESULT_OK);
    after.getValueByName("defaultsize", column);
    EXPECT_GT(column, wider * 0.8f) << wider << " " << column;
    EXPECT_LE(column, wider);
}

// A tool pressed in the palette starts a drag carrying the tool's widget and picture; dropped
// on the editor's canvas, it places that widget.
TEST_F(RoadEndToEndTest, AToolDraggedFromThePaletteOntoTheCanvasPlacesItsWidget) {
    makeModule();
    kiv::designer::UIEditorImpl* editor = editorOf(L":lib/app/main.jm");
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(dropTool(*editor, L"标签"));
    ASSERT_EQ(editor->save(), RESULT_OK);
    const std::string saved = designertest::fileText(dir.file("kprj/app/main.jm"));
    EXPECT_NE(saved.find("label1"), std::string::npos) << saved;
    EXPECT_NE(saved.find("kiv.gui.Label"), std::string::npos) << saved;
}

// The palette's label and buttons come with their tool's text, not a class's English sample:
// in the drag picture and placed, and the module keeps it as the widget's label.
TEST_F(RoadEndToEndTest, ThePlacedLabelAndButtonsShowTheirToolsText) {
    makeModule();
    kiv::designer::UIEditorImpl* editor = editorOf(L":lib/app/main.jm");
    ASSERT_NE(editor, nullptr);
    const std::wstring tools[] = {L"标签", L"按钮", L"复选框", L"单选按钮"};
    for (const std::wstring& tool : tools) ASSERT_TRUE(dropTool(*editor, tool));
    ASSERT_EQ(editor->save(), RESULT_OK);
    const std::string saved = designertest::fileText(dir.file("kprj/app/main.jm"));
    for (const std::wstring& tool : tools) {
        EXPECT_NE(saved.find("_label=\"" + kiv::toString(tool) + "\""), std::string::npos)
            << kiv::toString(tool) << "\n"
            << saved;
    }
    for (const char* sample : {"\"Label\"", "\"Button\"", "\"Check Box\"", "\"RadioButton\""}) {
        EXPECT_EQ(saved.find(sample), std::string::npos) << sample << "\n" << saved;
    }
}

// A module reopened alone (as from the recent files, no solution open) saves its edits to its
// own file through the save action, and the action follows the edit.
TEST_F(RoadEndToEndTest, AModuleOpenedWithoutItsSolutionSavesItsEdits) {
    makeModule();
    ASSERT_EQ(run(kiv::designer::AppAction::CloseSolution), RESULT_OK);
    ASSERT_FALSE(app->flags().solutionOpen);
    Record parameters;
    parameters.setValueByName("title", std::wstring(L"main.jm"));
    ASSERT_EQ(hub->openDocument(L"jm", L":lib/app/main.jm", parameters), RESULT_OK);
    turn();
    kiv::designer::UIEditorImpl* editor = editorOf(L":lib/app/main.jm");
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(enabled(kiv::designer::AppAction::Save));
    ASSERT_TRUE(dropTool(*editor, L"标签"));
    turn();
    EXPECT_TRUE(enabled(kiv::designer::AppAction::Save));
    EXPECT_TRUE(enabled(kiv::designer::AppAction::SaveAll));

    ASSERT_EQ(run(kiv::designer::AppAction::Save), RESULT_OK);
    turn();
    const std::string saved = designertest::fileText(dir.file("kprj/app/main.jm"));
    EXPECT_NE(saved.find("kiv.gui.Label"), std::string::npos) << saved;
    bool changed = true;
    editor->getChanged(changed);
    EXPECT_FALSE(changed);
    EXPECT_FALSE(enabled(kiv::designer::AppAction::Save));
}

// A placed widget leaves the module modified, whichever page is in front afterwards (the object
// tree reads the module page's definition when the Script page shows).
TEST_F(RoadEndToEndTest, AnUnsavedDesignStaysModifiedWhenTheScriptPageShows) {
    makeModule();
    kiv::designer::UIEditorImpl* editor = editorOf(L":lib/app/main.jm");
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(dropTool(*editor, L"按钮"));
    bool changed = false;
    ASSERT_EQ(editor->getChanged(changed), RESULT_OK);
    ASSERT_TRUE(changed);
    QTabWidget* tabs = designPages(*editor);
    ASSERT_NE(tabs, nullptr);
    for (int page : {2, 0, 1}) {
        SCOPED_TRACE(page);
        tabs->setCurrentIndex(page);
        turn();
        ASSERT_EQ(editor->getChanged(changed), RESULT_OK);
        EXPECT_TRUE(changed);
    }
}

// Ctrl+S in the editor's window saves the current module as the tool bar's save does, from the
// canvas as from another page of the editor; a one-line field keeps the key.
TEST_F(RoadEndToEndTest, CtrlSInTheEditorWindowSavesTheModule) {
    makeModule();
    kiv::designer::UIEditorImpl* editor = editorOf(L":lib/app/main.jm");
    ASSERT_NE(editor, nullptr);
    QTabWidget* tabs = designPages(*editor);
    QWidget* canvas = qtWidgetOf(editor->uiView());
    ASSERT_NE(tabs, nullptr);
    ASSERT_NE(canvas, nullptr);
    QWidget* window = tabs->window();
    window->show();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const std::string file = dir.file("kprj/app/main.jm");
    const auto changed = [editor] {
        bool out = false;
        editor->getChanged(out);
        return out;
    };

    QLineEdit field(window);
    field.show();
    ASSERT_TRUE(dropTool(*editor, L"按钮"));
    turn();
    ASSERT_TRUE(changed());
    field.setFocus();
    QTest::keyClick(&field, Qt::Key_S, Qt::ControlModifier);
    turn();
    EXPECT_TRUE(changed()) << "the field keeps the key";
    EXPECT_EQ(designertest::fileText(file).find("kiv.gui.Button"), std::string::npos);

    const struct {
        const char* where;
        int page;
        QWidget* focus;
        const wchar_t* tool;
        const char* placed;
    } cases[] = {
        {"the canvas", 1, canvas, L"按钮", "kiv.gui.Button"},
        {"the module view page", 0, tabs, L"标签", "kiv.gui.Label"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        if (c.focus != canvas) ASSERT_TRUE(dropTool(*editor, c.tool));
        tabs->setCurrentIndex(c.page);
        turn();
        ASSERT_TRUE(changed());
        c.focus->setFocus();
        QTest::keyClick(c.focus, Qt::Key_S, Qt::ControlModifier);
        turn();
        EXPECT_FALSE(changed());
        EXPECT_NE(designertest::fileText(file).find(c.placed), std::string::npos);
    }
}

// Ctrl+S with the focus on the module view's canvas saves once: the file removed between the
// press and the release does not come back.
TEST_F(RoadEndToEndTest, CtrlSOnTheModuleCanvasSavesOnce) {
    makeModule();
    kiv::designer::UIEditorImpl* editor = editorOf(L":lib/app/main.jm");
    ASSERT_NE(editor, nullptr);
    QTabWidget* tabs = designPages(*editor);
    ASSERT_NE(tabs, nullptr);
    QWidget* window = tabs->window();
    window->show();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const std::string file = dir.file("kprj/app/main.jm");
    ASSERT_TRUE(dropTool(*editor, L"标签"));
    tabs->setCurrentIndex(0);
    turn();
    QWidget* canvas = nullptr;
    for (QWidget* w : tabs->widget(0)->findChildren<QWidget*>())
        if (w->inherits("kiv::gui::UiModel")) canvas = w;
    ASSERT_NE(canvas, nullptr);
    canvas->setFocus();
    turn();
    bool changed = false;
    editor->getChanged(changed);
    ASSERT_TRUE(changed);
    QTest::keyPress(canvas, Qt::Key_S, Qt::ControlModifier);
    ASSERT_NE(designertest::fileText(file).find("kiv.gui.Label"), std::string::npos)
        << "press saved";
    std::remove(file.c_str());
    QTest::keyRelease(canvas, Qt::Key_S, Qt::ControlModifier);
    turn();
    EXPECT_EQ(designertest::fileText(file), std::string()) << "saved a second time on the release";
}

// Typing on the Script page marks the module modified; saving clears the mark and writes the
// text, and the next edit marks it again.
TEST_F(RoadEndToEndTest, AnEditedScriptMarksTheModuleModifiedUntilSaved) {
    makeModule();
    kiv::designer::UIEditorImpl* editor = editorOf(L":lib/app/main.jm");
    ASSERT_NE(editor, nullptr);
    QTabWidget* tabs = designPages(*editor);
    QWidget* script = qtWidgetOf(editor->designWidget()->getPlug("scriptEditor"));
    ASSERT_NE(tabs, nullptr);
    ASSERT_NE(script, nullptr);
    tabs->setCurrentWidget(script);
    turn();
    bool changed = true;
    ASSERT_EQ(editor->getChanged(changed), RESULT_OK);
    ASSERT_FALSE(changed);
    QTest::keyClicks(script, "local a = 1");
    turn();
    ASSERT_EQ(editor->getChanged(changed), RESULT_OK);
    EXPECT_TRUE(changed);
    editor->onSaveAction(nullptr);
    turn();
    ASSERT_EQ(editor->getChanged(changed), RESULT_OK);
    EXPECT_FALSE(changed);
    EXPECT_NE(designertest::fileText(dir.file("kprj/app/main.jm")).find("local a = 1"),
              std::string::npos);
    QTest::keyClicks(script, "0");
    turn();
    ASSERT_EQ(editor->getChanged(changed), RESULT_OK);
    EXPECT_TRUE(changed);
}

// The UI object tree lists the module's objects on every page: the scene with the placed
// widget, never the definition's own sections.
TEST_F(RoadEndToEndTest, TheObjectTreeListsTheModulesObjectsOnEveryPage) {
    makeModule();
    kiv::designer::UIEditorImpl* editor = editorOf(L":lib/app/main.jm");
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(dropTool(*editor, L"标签"));
    ASSERT_TRUE(dropTool(*editor, L"按钮"));
    auto* tree = dynamic_cast<kiv::designer::UITreeViewImpl*>(view(kUiTreeGuid));
    ASSERT_NE(tree, nullptr);
    QTabWidget* tabs = designPages(*editor);
    ASSERT_NE(tabs, nullptr);
    for (int page : {2, 0, 1}) {
        SCOPED_TRACE(page);
        tabs->setCurrentIndex(page);
        turn();
        const Record& shown = tree->treeRecord();
        std::vector<std::string> top;
        for (unsigned i = 0; i < shown.count(); ++i) top.push_back(shown.const_at(i).keyword());
        EXPECT_EQ(top, std::vector<std::string>{"scene"});
        EXPECT_TRUE(holdsKeyword(shown, "label1")) << "the placed label is below the scene";
        EXPECT_TRUE(holdsKeyword(shown, "button1")) << "and so is the button placed after it";
    }
}

// A button's click wired to a script function from the property view's page of signals: the
// double click on the signal makes the function and shows it on the Script page, the saved
// module keeps the wiring, and the module made from that file runs the function on a click.
TEST_F(RoadEndToEndTest, AButtonsClickIsWiredToAScriptFunctionThatRunsInTheSavedModule) {
    makeModule();
    const std::wstring url = L":lib/app/main.jm";
    kiv::designer::UIEditorImpl* editor = editorOf(url);
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(place(*editor, "title", "kiv.gui.Label", L"标题", 16), nullptr);
    ASSERT_NE(place(*editor, "ok", "kiv.gui.Button", L"确定", 56), nullptr);
    turn();
    auto* properties =
        dynamic_cast<kiv::designer::ComponentPropertyViewImpl*>(view(kPropertyViewGuid));
    ASSERT_NE(properties, nullptr);
    kiv::designer::SignalPage* page = properties->signalPage();
    ASSERT_NE(page, nullptr);
    // The page stands beside the grid in the property view's dock.
    QDockWidget* dock = dockTitled(QStringLiteral("属性"));
    ASSERT_NE(dock, nullptr);
    auto* pages = dock->findChild<QTabWidget*>();
    ASSERT_NE(pages, nullptr);
    int signalsTab = -1;
    for (int i = 0; i < pages->count(); ++i) {
        if (pages->tabText(i) == QStringLiteral("事件") && pages->widget(i)->isAncestorOf(page))
            signalsTab = i;
    }
    ASSERT_GE(signalsTab, 0);
    pages->setCurrentIndex(signalsTab);

    kiv::Feature shown;
    ASSERT_EQ(hub->requestGetEditor(app.get(), L"jm", url, shown), RESULT_OK);
    auto* design = kiv::gui::IDesignWidget::cast(kiv::designer::designWidgetOfEditor(shown));
    ASSERT_NE(design, nullptr);
    const std::string clicked = "kiv.gui.signal.button.clicked";
    const auto clickedRow = [&]() -> QTreeWidgetItem* {
        for (int i = 0; i < page->topLevelItemCount(); ++i) {
            if (page->topLevelItem(i)->toolTip(0).toStdString() == clicked)
                return page->topLevelItem(i);
        }
        return nullptr;
    };
    design->select("scene.title");
    turn();
    EXPECT_EQ(clickedRow(), nullptr) << "a label has no click";
    design->select("scene.ok");
    turn();
    QTreeWidgetItem* row = clickedRow();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(0), QStringLiteral("clicked"));
    EXPECT_EQ(row->text(1), QString());

    page->scrollToItem(row);
    const QPoint at = page->visualItemRect(row).center();
    // As the user does it: the press of the first click picks the row, the second the double.
    QTest::mouseClick(page->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(page->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    turn();
    row = clickedRow();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(1), QStringLiteral("ok_clicked"));
    QTabWidget* tabs = designPages(*editor);
    ASSERT_NE(tabs, nullptr);
    QWidget* script = qtWidgetOf(editor->designWidget()->getPlug("scriptEditor"));
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(tabs->currentWidget(), script) << "the Script page shows the new function";
    bool changed = false;
    editor->getChanged(changed);
    EXPECT_TRUE(changed);
    // The caret is in the function's body: the user writes it there.
    QTest::keyClicks(script, "m.member.title.setLabel('done')");
    editor->onSaveAction(nullptr);
    turn();
    const std::string saved = designertest::fileText(dir.file("kprj/app/main.jm"));
    EXPECT_NE(saved.find("ok_clicked{"), std::string::npos) << saved;
    EXPECT_NE(saved.find("string sender=\"ok\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("function ok_clicked(m, ...)\nm.member.title.setLabel('done')\nend"),
              std::string::npos)
        << saved;

    // Made from the saved file, the module calls the function when its button is clicked.
    kiv::IComponent* module = kiv::createComponent(std::string(":lib/app/main.jm"), nullptr);
    ASSERT_NE(module, nullptr);
    kiv::IComponent* button = nullptr;
    kiv::IComponent* title = nullptr;
    std::string path = "scene.ok";
    ASSERT_EQ(kiv::callProcedure(module, "getComponentByPath", path, button), RESULT_OK);
    path = "scene.title";
    ASSERT_EQ(kiv::callProcedure(module, "getComponentByPath", path, title), RESULT_OK);
    auto* pushed = qobject_cast<QAbstractButton*>(qtWidgetOf(button));
    ASSERT_NE(pushed, nullptr);
    std::wstring text;
    kiv::gui::IWidget::cast(title)->label(text);
    EXPECT_EQ(text, L"标题");
    pushed->click();
    turn();
    kiv::gui::IWidget::cast(title)->label(text);
    EXPECT_EQ(text, L"done");
    module->release();
}

}  // namespace
