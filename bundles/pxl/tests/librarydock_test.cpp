// The left docks of pxl, offscreen: the program's whole start in a child process of its own user.
// At the first start, with no stored window places, the library browser below the project view
// gets an even share of the column and shows its open page; the split the user then makes is
// the one the next start shows.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDockWidget>
#include <QMainWindow>

#include <cstdlib>
#include <string>

#include "kivtest/designerscenario.h"
#include "kivtest/privateuser.h"
#include "pxl/designerlauncher.h"

namespace {

const std::string kDockRunFolder = KIV_RUN_DIR;
const std::string kDockExamples = kDockRunFolder + "/../../../examples";
constexpr const char* kDockStartVariable = "KIV_TEST_DOCK_START";
// The library dock's height the user gives it at the first start, and a tolerance for the
// splitter's rounding.
constexpr int kUserLibraryHeight = 120;
constexpr int kSplitterSlack = 8;

QDockWidget* dockTitled(const char* title) {
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* dock = qobject_cast<QDockWidget*>(widget);
        if (dock != nullptr && dock->isVisible() && dock->windowTitle() == QString::fromUtf8(title))
            return dock;
    }
    return nullptr;
}

QWidget* openLibraryPage(QDockWidget* library) {
    QWidget* box = nullptr;
    for (QWidget* child : library->findChildren<QWidget*>()) {
        if (std::string(child->metaObject()->className()) == "kiv::pxlt::VToolBox") box = child;
    }
    return box;
}

void checkTheLeftDocks(bool firstStart) {
    QDockWidget* project = nullptr;
    QDockWidget* library = nullptr;
    ASSERT_TRUE(kivtest::serveUntil([&] {
        project = dockTitled("PXL工程");
        library = dockTitled("图元库管理");
        return project != nullptr && library != nullptr;
    }));
    kivtest::serveEvents(300);
    auto* window = qobject_cast<QMainWindow*>(library->window());
    ASSERT_NE(window, nullptr);
    if (!firstStart) {
        EXPECT_NEAR(library->height(), kUserLibraryHeight, kSplitterSlack);
        return;
    }
    EXPECT_NEAR(library->height(), project->height(), kSplitterSlack);
    QWidget* box = openLibraryPage(library);
    ASSERT_NE(box, nullptr);
    // The page buttons and the open page's first row of symbols.
    EXPECT_GE(box->height(), box->minimumSizeHint().height());
    window->resizeDocks(
        {project, library},
        {project->height() + library->height() - kUserLibraryHeight, kUserLibraryHeight},
        Qt::Vertical);
    kivtest::serveEvents(200);
    EXPECT_NEAR(library->height(), kUserLibraryHeight, kSplitterSlack);
}

TEST(LibraryDock, ScenarioInTheDesigner) {
    if (!kivtest::isDesignerScenarioChild()) GTEST_SKIP() << "the child's part of the scenario";
    const char* start = std::getenv(kDockStartVariable);
    ASSERT_NE(start, nullptr);
    const bool first = std::string(start) == "first";
    EXPECT_EQ(
        kivtest::runDesignerScenario(&kiv::pxldesigner::runDesigner, kivtest::scenarioProgramPath(),
                                     [first] { checkTheLeftDocks(first); }),
        0);
}

TEST(LibraryDock, AFirstStartSharesTheLeftColumnAndTheNextKeepsTheUsersSplit) {
    if (kivtest::isDesignerScenarioChild()) GTEST_SKIP() << "the parent's part";
    kivtest::PrivateUser user;
    kivtest::ProgramReplica replica(kDockRunFolder, "pxl", kDockExamples);
    ASSERT_TRUE(replica.isValid());
    for (const char* start : {"first", "next"}) {
        SCOPED_TRACE(start);
        EXPECT_EQ(kivtest::runScenarioChild(replica, user.data().path(),
                                            "LibraryDock.ScenarioInTheDesigner",
                                            {{kDockStartVariable, start}}),
                  0);
    }
}

}  // namespace
