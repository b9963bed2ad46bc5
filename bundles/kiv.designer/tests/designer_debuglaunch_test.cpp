// The module debug launch: the runner's command line as a pure function, the launch's
// messages and the recorded start, and the debug tool bar of the open solution.

#include <filesystem>
#include <fstream>

#include "designerapptesting.h"
#include "kiv.designer/iprojectmanager.h"
#include "kiv.designer/project/debuglaunch.h"
#include "kiv.gui/menu/idefines.h"
#include "kiv.gui/menu/iresource.h"
#include "kiv/runtime/config.h"
#include "kivdeploy/programlauncher.h"
#include "kivtest/bundlecomponenttest.h"

namespace {

using designertest::ApplicationTest;
using kiv::RESULT_OK;
using kiv::designer::AppAction;
using kiv::designer::DebugLaunchValues;
using Arguments = std::vector<std::string>;

struct ArgumentCase {
    const char* label;
    DebugLaunchValues values;
    Arguments expected;
};

TEST(DebugRunnerArguments, FollowTheOptionsAndTheGraphicsFolders) {
    const ArgumentCase cases[] = {
        {"options unset", {L":lib/P/ui/main.jm"}, {":lib/P/ui/main.jm", "-debug", "lib=;atelix=;"}},
        {"only sys",
         {L":lib/P/m.jm", L"/k", L"/s", L"", L"/g/sys"},
         {":lib/P/m.jm", "-debug", "lib=/k;atelix=/s;", "sys=/g/sys"}},
        {"all three",
         {L":lib/P/m.jm", L"/k", L"/s", L"/g/lib", L"/g/sys", L"/g/prj"},
         {":lib/P/m.jm", "-debug", "lib=/k;atelix=/s;", "lib=/g/lib;sys=/g/sys;prj=/g/prj"}},
        {"workspace",
         {L":lib/甲/m.jm", L"/k", L"", L"", L"", L"/g/prj", L"/ws"},
         {":lib/甲/m.jm", "-debug", "lib=/k;atelix=;", "prj=/g/prj",
          "path=/ws/kivcomponent/bundles/linux/release/"}},
    };
    for (const ArgumentCase& c : cases) {
        EXPECT_EQ(kiv::designer::debugRunnerArguments(c.values), c.expected) << c.label;
    }
}

class DebugLaunchTest : public ApplicationTest {
protected:
    void SetUp() override {
        ApplicationTest::SetUp();
        programs = dir.file("bin");
        std::filesystem::create_directories(programs);
        kiv::deploy::platform::replaceLauncher(programs, [this](const Arguments& argv) {
            started.push_back(argv);
            return startAnswer;
        });
    }
    void TearDown() override {
        kiv::deploy::platform::replaceLauncher(std::string(), nullptr);
        ApplicationTest::TearDown();
        kiv::deleteConfig("kiv.designer.DesignerApplication");
    }
    void installRunner() {
        const std::string runner = programs + "/runner";
        std::ofstream(runner) << "#!/bin/sh\n";
        std::filesystem::permissions(runner, std::filesystem::perms::owner_all);
    }
    // A solution with the project P of the test bundle, which lists ":lib/P/src/main.jm".
    void openSolutionWithProject(const std::wstring& solution = L"demo") {
        kiv::data::Record answer;
        answer.setValueByName("name", solution);
        answer.setValueByName("path", dir.wfile("ksln"));
        dialogs.answers[L":lib/atelix/工程管理视图/新建解决方案.jm"].copyFrom(answer, true);
        ASSERT_EQ(run(AppAction::NewSolution), RESULT_OK);
        auto* manager = kiv::designer::IProjectManager::cast(app->getProjectManager());
        ASSERT_NE(manager, nullptr);
        std::wstring message;
        ASSERT_EQ(manager->newProject(L"P", message), RESULT_OK);
    }

    std::string programs;
    std::vector<Arguments> started;
    bool startAnswer = true;
};

TEST_F(DebugLaunchTest, EachRefusalSaysWhyAndStartsNothing) {
    designertest::writeOptions(dir);
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(app->onStartDebug(L""), RESULT_OK);
    openSolutionWithProject();
    dialogs.shown.clear();
    app->onStartDebug(L"");
    app->onStartDebug(L":lib/Q/src/main.jm");
    app->onStartDebug(L":lib/P/src/main.jm");  // no runner in the program folder
    installRunner();
    startAnswer = false;
    app->onStartDebug(L":lib/P/src/main.jm");
    EXPECT_EQ(dialogs.shown,
              (std::vector<std::string>{"调试:未能找到  对应模块",
                                        "调试:未能找到 :lib/Q/src/main.jm 对应模块",
                                        "调试:未能找到runner", "调试:启动runner失败"}));
    ASSERT_EQ(started.size(), 1u);
}

TEST_F(DebugLaunchTest, ARunningSessionIsNotStartedTwice) {
    designertest::writeOptions(dir);
    kiv::data::Record classes;
    classes.setValueByName("debuggerClass", std::string("kiv.designertest.Debugging"));
    kiv::writeConfig("kiv.designer.DesignerApplication", classes);
    ASSERT_NE(start(), nullptr);
    installRunner();
    openSolutionWithProject();
    dialogs.shown.clear();
    app->onStartDebug(L":lib/P/src/main.jm");
    EXPECT_EQ(dialogs.shown, (std::vector<std::string>{"调试:已经在调试状态"}));
    EXPECT_TRUE(started.empty());
}

TEST_F(DebugLaunchTest, NoSolutionMeansNoDebugProject) {
    designertest::writeOptions(dir);
    ASSERT_NE(start(), nullptr);
    installRunner();
    app->onStartDebug(L":lib/P/src/main.jm");
    EXPECT_EQ(dialogs.shown, (std::vector<std::string>{"调试:需要先打开调试工程"}));
    EXPECT_TRUE(started.empty());
}

TEST_F(DebugLaunchTest, AModuleOfTheSolutionStartsTheRunnerOfTheProgramFolder) {
    designertest::writeOptions(dir);
    ASSERT_NE(start(), nullptr);
    installRunner();
    openSolutionWithProject();
    dialogs.shown.clear();
    ASSERT_EQ(app->onStartDebug(L":lib/P/src/main.jm"), RESULT_OK);
    EXPECT_TRUE(dialogs.shown.empty());
    ASSERT_EQ(started.size(), 1u);
    const Arguments& argv = started[0];
    ASSERT_GE(argv.size(), 4u);
    EXPECT_EQ(argv[0], programs + "/runner");
    EXPECT_EQ(argv[1], ":lib/P/src/main.jm");
    EXPECT_EQ(argv[2], "-debug");
    EXPECT_EQ(argv[3], "lib=" + dir.file("kprj") + ";atelix=" + dir.file("ksln") + ";");
}

// The keywords of the debug tool bar's items, or "none".
std::string debugToolBarItems(kiv::IComponent* perspective) {
    auto* resource = kiv::gui::IResource::cast(perspective->getPlug("resource"));
    kiv::IComponent* define = nullptr;
    if (resource == nullptr || resource->toolBarDefine("atelix.toolbar.debug", define) != RESULT_OK)
        return "none";
    auto* toolBar = kiv::gui::IToolBarDefine::cast(define);
    if (toolBar == nullptr) return "none";
    kiv::data::Record items;
    toolBar->orderedItems(items);
    std::string out;
    for (unsigned int i = 0; i < items.count(); ++i) out += items.const_at(i).keyword() + " ";
    return out;
}

TEST_F(DebugLaunchTest, TheDebugToolBarComesWithEachOpeningAndGoesWithTheClose) {
    designertest::writeOptions(dir);
    ASSERT_NE(start(), nullptr);
    kivtest::OwnedComponent ui(kiv::createComponent(std::string("kiv.workbenchtest.Ui"), nullptr));
    ASSERT_EQ(app->createActions(nullptr, ui.get()), RESULT_OK);
    EXPECT_EQ(debugToolBarItems(app->perspective()), "none");
    const std::string six =
        "atelix.debug.startdebug atelix.debug.stopdebug atelix.toolbar.debug.sp1 "
        "atelix.debug.debugf5 atelix.debug.debugf10 atelix.debug.debugf11 ";
    openSolutionWithProject();
    EXPECT_EQ(debugToolBarItems(app->perspective()), six);
    EXPECT_NE(app->debugToolBar(), nullptr);
    ASSERT_EQ(run(AppAction::CloseSolution), RESULT_OK);
    EXPECT_EQ(debugToolBarItems(app->perspective()), "none");
    EXPECT_EQ(app->debugToolBar(), nullptr);
    openSolutionWithProject(L"second");
    EXPECT_EQ(debugToolBarItems(app->perspective()), six);
}

}  // namespace
