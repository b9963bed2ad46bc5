// The component designer's docks on a drawing, offscreen, in a child process of its own user:
// the property grid, the object tree and the script model fill their docks at any window size.

#include <gtest/gtest.h>

#include <QDockWidget>
#include <QLayout>
#include <QMainWindow>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kivtest/designerscenario.h"
#include "kivtest/designerusers.h"
#include "kivtest/privateuser.h"
#include "pxlt/componentdesigner.h"

namespace {

const std::string kDockRunFolder = KIV_RUN_DIR;
constexpr const char* kDockDrawingVariable = "KIV_TEST_DOCK_DRAWING";

const char* const kDockDrawing = R"(r{ define{ singleton=false; }
  content{ rectangle{ id="r1"; base={ x=40; y=10 } width=20; height=20; }
           text{ id="t1"; base={ x=10; y=60 } text="待机"; } } })";

QMainWindow* shownMainWindow() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<QMainWindow*>(top);
        if (window != nullptr && window->isVisible()) return window;
    }
    return nullptr;
}

QDockWidget* dockTitled(QMainWindow* window, const QString& title) {
    for (QDockWidget* dock : window->findChildren<QDockWidget*>()) {
        if (dock->isVisible() && dock->windowTitle() == title) return dock;
    }
    return nullptr;
}

// The record grid a dock's module placed in its scene: the record tree view's widget, or the
// widget in the middle of the dock (the sheet-grid record view of the property grid).
QWidget* gridOf(QDockWidget* dock) {
    for (QWidget* child : dock->findChildren<QWidget*>()) {
        if (child->isVisible() &&
            std::string(child->metaObject()->className()) == "kiv::grid::KivGridView") {
            return child;
        }
    }
    QWidget* content = dock->widget();
    return content->childAt(content->width() / 2, content->height() / 2);
}

// The dock's grid covers its scene, and the scene the dock's content.
bool fillsItsDock(QDockWidget* dock) {
    QWidget* grid = gridOf(dock);
    QWidget* scene = grid != nullptr ? grid->parentWidget() : nullptr;
    return scene != nullptr && grid->geometry() == scene->rect() &&
           scene->size() == dock->widget()->size();
}

void theDocksFillTheirPlace(const std::string& drawing) {
    ASSERT_TRUE(kivtest::openInWorkbench(L"pxl", drawing));
    QMainWindow* window = shownMainWindow();
    ASSERT_NE(window, nullptr);
    const std::vector<QString> titles = {QStringLiteral("图元属性"), QStringLiteral("图元对象树"),
                                         QStringLiteral("脚本模型")};
    // The docks of the opened editor show on a later turn of the event loop.
    QList<QDockWidget*> docks;
    kivtest::serveUntil([&] {
        docks.clear();
        for (const QString& title : titles) docks.append(dockTitled(window, title));
        return !docks.contains(nullptr);
    });
    ASSERT_FALSE(docks.contains(nullptr));
    // The docks as a user drags them: wider than the modules made their scenes, then narrower.
    for (const int width : {520, 420, 240}) {
        SCOPED_TRACE(width);
        window->resize(1600, 1000);
        window->resizeDocks(docks, {width, width, width}, Qt::Horizontal);
        // The docks take the new sizes now, then the modules follow them.
        window->layout()->activate();
        kivtest::serveUntil([&] { return std::all_of(docks.begin(), docks.end(), fillsItsDock); });
        for (const QString& title : titles) {
            SCOPED_TRACE(title.toStdString());
            QDockWidget* dock = dockTitled(window, title);
            QWidget* grid = gridOf(dock);
            ASSERT_NE(grid, nullptr);
            QWidget* scene = grid->parentWidget();
            ASSERT_NE(scene, nullptr);
            EXPECT_EQ(grid->geometry(), scene->rect());
            // The scene itself is the dock's whole content.
            EXPECT_EQ(scene->size(), dock->widget()->size());
            EXPECT_NE(scene->width(), 300);
        }
    }
}

// The child's part: the designer run with the scenario.
TEST(ComponentDesignerDocks, ScenarioInTheDesigner) {
    if (!kivtest::isDesignerScenarioChild()) GTEST_SKIP() << "the child's part of the scenario";
    const char* drawing = std::getenv(kDockDrawingVariable);
    ASSERT_NE(drawing, nullptr);
    const std::string path = drawing;
    EXPECT_EQ(kivtest::runDesignerScenario(&kiv::pxltdesigner::runDesigner,
                                           kivtest::scenarioProgramPath(),
                                           [path] { theDocksFillTheirPlace(path); }),
              0);
}

TEST(ComponentDesignerDocks, ThePropertyObjectAndScriptDocksFillTheirPlaceAtAnySize) {
    if (kivtest::isDesignerScenarioChild()) GTEST_SKIP() << "the parent's part";
    kivtest::PrivateUser user;
    kivtest::writeComponentDesignerLibraryFolders(user);
    for (const char* folder : {"library/lib", "library/sys", "drawings"}) {
        std::filesystem::create_directories(user.data().file(folder));
    }
    const std::string drawing = user.data().file("drawings/标签.pxl");
    std::ofstream(drawing) << kDockDrawing;
    kivtest::ProgramReplica replica(kDockRunFolder, "pxlt", kDockRunFolder + "/../../../examples");
    ASSERT_TRUE(replica.isValid());
    EXPECT_EQ(kivtest::runScenarioChild(replica, user.data().path(),
                                        "ComponentDesignerDocks.ScenarioInTheDesigner",
                                        {{kDockDrawingVariable, drawing}}),
              0);
}

}  // namespace
