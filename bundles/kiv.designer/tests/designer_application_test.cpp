// The designer application with scripted dialogs: its actions and their enabling, the options
// gate over the fourteen actions, the menus and the project tool bar, getAction, the recent
// lists and the solution commands.

#include <gtest/gtest.h>

#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "designerapptesting.h"
#include "kiv.designer/application/applicationactions.h"
#include "kiv.gui/menu/idefines.h"
#include "kiv.gui/menu/iresource.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/feature.h"
#include "kiv/resources/resourcepath.h"
#include "kx/base/resource.h"

namespace {

using designertest::ApplicationTest;
using designertest::writeOptions;
using kiv::IComponent;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::designer::AppAction;
using kiv::designer::AppActionFlags;
using kiv::designer::kAppActions;

// The enabling over every combination of the four flags.
TEST(DesignerActionEnabling, FollowsTheSolutionAndTheEditors) {
    for (int bits = 0; bits < 16; ++bits) {
        AppActionFlags flags;
        flags.solutionOpen = (bits & 1) != 0;
        flags.editorOpen = (bits & 2) != 0;
        flags.currentEditorModified = (bits & 4) != 0;
        flags.anyEditorModified = (bits & 8) != 0;
        const auto is = [&flags](AppAction action) {
            return kiv::designer::isAppActionEnabled(action, flags);
        };
        SCOPED_TRACE(bits);
        EXPECT_EQ(is(AppAction::NewSolution), !flags.solutionOpen);
        EXPECT_EQ(is(AppAction::OpenSolution), !flags.solutionOpen);
        EXPECT_EQ(is(AppAction::NewProject), flags.solutionOpen);
        EXPECT_EQ(is(AppAction::AddProject), flags.solutionOpen);
        EXPECT_EQ(is(AppAction::CloseSolution), flags.solutionOpen);
        EXPECT_EQ(is(AppAction::Close), flags.editorOpen);
        // A module opened alone saves as well.
        EXPECT_EQ(is(AppAction::Save), flags.currentEditorModified);
        EXPECT_EQ(is(AppAction::SaveAll), flags.anyEditorModified);
        for (AppAction always : {AppAction::NewAppSolution, AppAction::OpenFile, AppAction::Options,
                                 AppAction::Quit, AppAction::About, AppAction::DeveloperGuide}) {
            EXPECT_TRUE(is(always));
        }
    }
}

TEST_F(ApplicationTest, StartsWithItsActionsAndLooksUpTheFourIdsItKnows) {
    writeOptions(dir);
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(dialogs.optionDialogs, 0);
    for (const kiv::designer::AppActionRow& row : kAppActions) {
        IComponent* action = app->action(row.action);
        ASSERT_NE(action, nullptr) << row.id;
        std::string id;
        std::wstring label;
        std::string icon;
        kiv::callProcedure(action, "getId", id);
        kiv::callProcedure(action, "getLabel", label);
        kiv::callProcedure(action, "getIconId", icon);
        EXPECT_EQ(id, row.id);
        EXPECT_EQ(label, row.label) << row.id;
        EXPECT_EQ(icon, row.icon) << row.id;
    }
    EXPECT_TRUE(enabled(AppAction::NewSolution));
    EXPECT_FALSE(enabled(AppAction::CloseSolution));
    EXPECT_FALSE(enabled(AppAction::Save));

    IComponent* found = nullptr;
    EXPECT_EQ(app->getAction("atelix.file.new.newkprj", found), RESULT_OK);
    EXPECT_EQ(found, own(AppAction::NewProject));
    EXPECT_EQ(app->getAction("atelix.file.open.openksln", found), RESULT_OK);
    EXPECT_EQ(found, own(AppAction::OpenSolution));
    // Other ids are the solution manager's.
    found = nullptr;
    EXPECT_EQ(app->getAction("atelix.solution.option", found), RESULT_OK);
    EXPECT_NE(found, nullptr);
    EXPECT_EQ(app->getAction("atelix.file.open.openkprj", found), RESULT_NONE);
    std::string guid;
    EXPECT_EQ(app->getId(guid), RESULT_OK);
    EXPECT_EQ(guid, "02D58C8E-3FB1-448a-8D35-FFE816DBE0EC");
}

// Without the three locations the start opens the option dialog, and every gated command opens
// it again; quit, options, developer guide and about are not gated.
TEST_F(ApplicationTest, IncompleteOptionsOpenTheOptionDialogBeforeEveryGatedCommand) {
    Record partial;
    partial.setValueByName("kprj", dir.wfile("kprj"));
    partial.setValueByName("cprj", std::wstring(L"C:\\work\\cprj"));
    kiv::writeConfig("kiv.designer.option", partial);
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(dialogs.optionDialogs, 1);
    // "ksln" is missing, yet the other two locations are taken, with forward slashes.
    EXPECT_EQ(app->options().bundleLocation(), L"C:/work/cprj");
    EXPECT_EQ(app->options().projectLocation(), dir.wfile("kprj"));

    const AppAction gated[] = {
        AppAction::NewSolution, AppAction::NewAppSolution, AppAction::OpenSolution,
        AppAction::OpenFile,    AppAction::NewProject,     AppAction::AddProject,
        AppAction::Close,       AppAction::Save,           AppAction::SaveAll};
    for (AppAction action : gated) {
        const int before = dialogs.optionDialogs;
        run(action);
        EXPECT_EQ(dialogs.optionDialogs, before + 1) << static_cast<int>(action);
        EXPECT_TRUE(dialogs.dialogs.empty());
    }
    const int before = dialogs.optionDialogs;
    run(AppAction::DeveloperGuide);
    run(AppAction::About);
    EXPECT_EQ(dialogs.optionDialogs, before);
    EXPECT_EQ(dialogs.previews, std::vector<std::string>{":lib/atelix/帮助/开发指南.pdf"});
    run(AppAction::Options);
    EXPECT_EQ(dialogs.optionDialogs, before + 1);

    // A dialog that completes the options lets the command go on.
    dialogs.answerOptions = true;
    dialogs.optionAnswer.copyFrom(partial, true);
    dialogs.optionAnswer.setValueByName("ksln", dir.wfile("ksln"));
    run(AppAction::NewSolution);
    EXPECT_EQ(dialogs.dialogs, std::vector<std::string>{"新建解决方案"});
    EXPECT_EQ(app->options().solutionLocation(), dir.wfile("ksln"));
}

// The main menu and the project tool bar as one ordered record.
std::string describe(const Record& node, const std::string& indent = "") {
    std::string out;
    for (unsigned int i = 0; i < node.count(); ++i) {
        const Record& child = node.const_at(i);
        std::wstring title;
        child.getValueByName("title", title);
        out += indent + child.keyword() + (title.empty() ? "" : "=" + kiv::toString(title)) + "\n";
        out += describe(child, indent + "  ");
    }
    return out;
}

std::string menusAndToolBar(IComponent* perspective) {
    auto* resource = kiv::gui::IResource::cast(perspective->getPlug("resource"));
    if (resource == nullptr) return "no resource";
    IComponent* menuDefine = nullptr;
    IComponent* toolBarDefine = nullptr;
    resource->menuDefine(std::string(), menuDefine);
    resource->toolBarDefine("kiv.designer.toolbar.project", toolBarDefine);
    auto* menu = kiv::gui::IMenuDefine::cast(menuDefine);
    auto* toolBar = kiv::gui::IToolBarDefine::cast(toolBarDefine);
    if (menu == nullptr || toolBar == nullptr) return "no menu or tool bar";
    Record items;
    toolBar->orderedItems(items);
    std::string out = describe(menu->rawDefine()) + "toolbar:";
    for (unsigned int i = 0; i < items.count(); ++i) out += " " + items.const_at(i).keyword();
    bool moveable = false;
    toolBar->moveable(moveable);
    return out + (moveable ? " moveable" : "");
}

constexpr const char* kFileMenuHead =
    "file=文件\n"
    "  new=新建\n"
    "    atelix.file.new.newksln\n"
    "    atelix.file.new.newappstartprj\n"
    "    atelix.file.open.openkprj\n"
    "  atelix.file.sp1\n"
    "  open=打开文件\n"
    "    atelix.file.open.openksln\n"
    "    atelix.file.open.addkprj\n"
    "    atelix.file.open.openfile\n"
    "  atelix.file.sp2\n"
    "  atelix.file.close\n"
    "  atelix.file.closeksln\n";
constexpr const char* kFileMenuTail =
    "  atelix.file.sp3\n"
    "  atelix.file.save\n"
    "  atelix.file.saveall\n"
    "  atelix.file.sp4\n"
    "  atelix.file.option\n"
    "  atelix.file.quit\n"
    "solution=解决方案\n"
    "  atelix.solution.option\n"
    "debug=调试\n"
    "  atelix.debug.startdebug\n"
    "  atelix.debug.stopdebug\n"
    "  atelix.debug.sp1\n"
    "  atelix.debug.debugf10\n"
    "  atelix.debug.debugf11\n"
    "  atelix.debug.debugf5\n"
    "help=帮助\n"
    "  atelix.help.developerGuide\n"
    "  atelix.help.about\n"
    "toolbar: atelix.file.open.openksln kiv.designer.file.sp2 atelix.file.save "
    "atelix.file.saveall moveable";

// The options dialog files the locations page under the designer's own name, as its navigator
// shows the path.
TEST_F(ApplicationTest, TheLocationsPageIsFiledUnderTheDesignersName) {
    writeOptions(dir);
    ASSERT_NE(start(), nullptr);
    kiv::Component manager(kiv::createComponent(std::string("kiv.tmk2.OptionManager"), nullptr));
    ASSERT_TRUE(manager.isValid());
    std::wstring shipped;
    kiv::callProcedure(manager.component(), "getContentModule", shipped);
    // The content module of the test bundle notes the pages the manager registers with it.
    std::wstring recording = L"kiv.tmktest.OptionsContent";
    kiv::callProcedure(manager.component(), "setContentModule", recording);
    kiv::Component journal(kiv::createComponent(std::string("kiv.tmktest.Journal"), nullptr));
    std::vector<std::string> registered;
    kiv::callProcedure(journal.component(), "takeJournal", registered);
    kiv::Feature content("kiv.tmk2.feature.OptionManagerModule", nullptr);
    EXPECT_EQ(kiv::callProcedure(manager.component(), "attachOptionModule", content),
              kiv::RESULT_OK);
    content.release();
    kiv::callProcedure(manager.component(), "setContentModule", shipped);
    registered.clear();
    kiv::callProcedure(journal.component(), "takeJournal", registered);
    const std::string page = "register 应用设计器.设计工程 :lib/atelix/选项配置/设计工程位置.jm";
    EXPECT_NE(std::find(registered.begin(), registered.end(), page), registered.end())
        << ::testing::PrintToString(registered);
}

TEST_F(ApplicationTest, BuildsTheMenusAndTheProjectToolBar) {
    writeOptions(dir);
    ASSERT_NE(start(), nullptr);
    kivtest::OwnedComponent ui(kiv::createComponent(std::string("kiv.workbenchtest.Ui"), nullptr));
    ASSERT_NE(ui, nullptr);
    ASSERT_EQ(app->createActions(nullptr, ui.get()), RESULT_OK);
    // Both recent lists empty: no recent sub-menus.
    EXPECT_EQ(menusAndToolBar(app->perspective()), std::string(kFileMenuHead) + kFileMenuTail);
}

// A solution file of the name in the folder, as the manager writes one.
std::string writeSolution(const std::string& folder, const std::string& name) {
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/" + name + ".ksln";
    std::ofstream(path) << "Solution{\n\twstring kslnurl=\"" << path << "\"\n\twstring name=\""
                        << name << "\"\n\tstring version=\"1.0.0\"\n\n\tProjects{}\n}\n";
    return path;
}

TEST_F(ApplicationTest, RecentListsKeepTwentySolutionsAndDropWhatIsGone) {
    writeOptions(dir);
    ASSERT_NE(start(), nullptr);
    std::vector<std::string> paths;
    for (int i = 0; i < 21; ++i) {
        paths.push_back(writeSolution(dir.file("s"), "s" + std::to_string(i)));
        dialogs.files.push_back(kiv::toWString(paths.back()));
        ASSERT_EQ(app->openSolutionWithDialog(), RESULT_OK) << i;
    }
    // The same url again neither moves nor adds.
    dialogs.files.push_back(kiv::toWString(paths[5]));
    ASSERT_EQ(app->openSolutionWithDialog(), RESULT_OK);
    Record recent;
    kiv::readConfig("atelix.recent", recent);
    const Record& solutions = recent.const_atPath("recentopened/solutions");
    ASSERT_EQ(solutions.count(), 20u);
    std::wstring newest;
    std::wstring oldest;
    solutions.const_at(0).getValueByName("url", newest);
    solutions.const_at(19).getValueByName("url", oldest);
    EXPECT_EQ(newest, kiv::toWString(paths[20]));
    EXPECT_EQ(oldest, kiv::toWString(paths[1]));

    // A vanished solution and an unresolvable file leave the lists when the menus are built.
    std::filesystem::remove(paths[20]);
    Record& files = recent.atPath("recentopened/files", true);
    Record& gone = files.push("file");
    gone.setValueByName("name", std::wstring(L"gone"));
    gone.setValueByName("url", std::wstring(L":nowhere/gone.jm"));
    gone.setValueByName("type", std::wstring(L"jm"));
    kiv::writeConfig("atelix.recent", recent);
    kivtest::OwnedComponent ui(kiv::createComponent(std::string("kiv.workbenchtest.Ui"), nullptr));
    ASSERT_EQ(app->createActions(nullptr, ui.get()), RESULT_OK);
    Record pruned;
    kiv::readConfig("atelix.recent", pruned);
    EXPECT_EQ(pruned.const_atPath("recentopened/solutions").count(), 19u);
    EXPECT_EQ(pruned.const_atPath("recentopened/files").count(), 0u);
    const std::string menus = menusAndToolBar(app->perspective());
    EXPECT_NE(menus.find("  atelix.file.recent.sp1\n  recentsolution=最近的解决方案\n"),
              std::string::npos)
        << menus;
}

TEST_F(ApplicationTest, OpeningByDialogAsksFirstAndKeepsTheSolutionWhenCancelled) {
    writeOptions(dir);
    ASSERT_NE(start(), nullptr);
    const std::string first = writeSolution(dir.file("a"), "a");
    dialogs.files.push_back(kiv::toWString(first));
    ASSERT_EQ(run(AppAction::OpenSolution), RESULT_OK);
    EXPECT_TRUE(app->flags().solutionOpen);
    EXPECT_EQ(app->currentSolutionFile(), kiv::toWString(first));
    EXPECT_TRUE(enabled(AppAction::CloseSolution));
    EXPECT_FALSE(enabled(AppAction::OpenSolution));

    // Cancelled, or a file that is no solution: the open one stays.
    EXPECT_EQ(app->openSolutionWithDialog(), RESULT_NONE);
    dialogs.files.push_back(dir.wfile("a/missing.ksln"));
    EXPECT_EQ(app->openSolutionWithDialog(), RESULT_NONE);
    EXPECT_TRUE(app->flags().solutionOpen);
    EXPECT_EQ(app->currentSolutionFile(), kiv::toWString(first));

    // By url: the resolved path is compared, so the same file under its path does nothing.
    app->openSolutionUrl(kiv::toWString(first));
    EXPECT_EQ(app->currentSolutionFile(), kiv::toWString(first));
    const std::string second = writeSolution(dir.file("b"), "b");
    app->openSolutionUrl(dir.wfile("b/nothing.txt"));
    EXPECT_EQ(app->currentSolutionFile(), kiv::toWString(first));
    app->openSolutionUrl(kiv::toWString(second));
    EXPECT_EQ(app->currentSolutionFile(), kiv::toWString(second));

    ASSERT_EQ(run(AppAction::CloseSolution), RESULT_OK);
    EXPECT_FALSE(app->flags().solutionOpen);
    EXPECT_TRUE(app->currentSolutionFile().empty());
    EXPECT_TRUE(enabled(AppAction::NewSolution));
}

TEST_F(ApplicationTest, ANewSolutionIsNamedInItsFolderAndRemembered) {
    writeOptions(dir);
    ASSERT_NE(start(), nullptr);
    Record answer;
    answer.setValueByName("name", std::wstring(L"演示"));
    answer.setValueByName("path", dir.wfile("ksln"));
    dialogs.answers[L":lib/atelix/工程管理视图/新建解决方案.jm"].copyFrom(answer, true);
    ASSERT_EQ(run(AppAction::NewSolution), RESULT_OK);
    const std::wstring file = dir.wfile("ksln") + L"/演示.ksln";
    EXPECT_EQ(app->currentSolutionFile(), file);
    EXPECT_TRUE(std::filesystem::exists(dir.file("ksln/演示.ksln")));
    Record recent;
    kiv::readConfig("atelix.recent", recent);
    std::wstring url;
    recent.const_atPath("recentopened/solutions").const_at(0).getValueByName("url", url);
    EXPECT_EQ(url, file);

    // A name that is no folder name changes nothing and says why.
    ASSERT_EQ(run(AppAction::CloseSolution), RESULT_OK);
    dialogs.shown.clear();
    for (const std::wstring& refused :
         {std::wstring(L"a/b"), std::wstring(L".."), std::wstring()}) {
        answer.setValueByName("name", refused);
        dialogs.answers[L":lib/atelix/工程管理视图/新建解决方案.jm"].copyFrom(answer, true);
        ASSERT_EQ(run(AppAction::NewSolution), RESULT_OK);
        EXPECT_FALSE(app->flags().solutionOpen);
    }
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[0].rfind("错误:“a/b”不能用作解决方案名称", 0), 0u) << dialogs.shown[0];
    EXPECT_EQ(dialogs.shown[1].rfind("错误:“..”不能用作解决方案名称", 0), 0u) << dialogs.shown[1];
    EXPECT_EQ(dialogs.shown[2], "错误:请输入解决方案名称。");
}

TEST_F(ApplicationTest, WithoutASolutionLocationTheSolutionCommandsSaySo) {
    Record option;
    option.setValueByName("kprj", dir.wfile("kprj"));
    option.setValueByName("cprj", dir.wfile("cprj"));
    kiv::writeConfig("kiv.designer.option", option);
    ASSERT_NE(start(), nullptr);
    // The gate lets the commands through once the record is complete, while the kept location
    // stays empty until the options load again.
    EXPECT_EQ(app->openSolutionWithDialog(), RESULT_OK);
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{"错误:请先在选项卡中配置J+工程存储位置"});
}

// The application solution: made before anything closes, the open solution closed only after
// success, a console application opening its folder alone.
TEST_F(ApplicationTest, ANewApplicationIsMadeBeforeTheOpenSolutionCloses) {
    writeOptions(dir);
    ASSERT_NE(start(), nullptr);
    const std::string open = writeSolution(dir.file("a"), "a");
    dialogs.files.push_back(kiv::toWString(open));
    ASSERT_EQ(app->openSolutionWithDialog(), RESULT_OK);
    const std::wstring module = L":lib/atelix/启动工程管理/新建启动工程解决方案.jm";
    const auto answer = [&](const wchar_t* name, const wchar_t* type) {
        Record& record = dialogs.answers[module];
        record.setValueByName("name", std::wstring(name));
        record.setValueByName("path", std::wstring(L"/src"));
        record.setValueByName("type", std::wstring(type));
    };

    // An unknown kind does nothing at all.
    answer(L"Other", L"qtapp");
    ASSERT_EQ(run(AppAction::NewAppSolution), RESULT_OK);
    EXPECT_TRUE(app->flags().solutionOpen);
    EXPECT_TRUE(dialogs.folders.empty());

    // A creator failure (the project folder exists) leaves the solution open and says why.
    std::filesystem::create_directories(dir.file("kprj/Taken"));
    answer(L"Taken", L"dialogapp");
    ASSERT_EQ(run(AppAction::NewAppSolution), RESULT_OK);
    EXPECT_TRUE(app->flags().solutionOpen);
    EXPECT_EQ(dialogs.shown,
              std::vector<std::string>{"box 信息:" + dir.file("kprj") + "/Taken已存在"});
    EXPECT_FALSE(std::filesystem::exists(dir.file("cprj/Taken")));

    // A console application: its source folder, the old solution closed, only the folder opened.
    answer(L"Con", L"consoleapp");
    ASSERT_EQ(run(AppAction::NewAppSolution), RESULT_OK);
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("cprj/Con/Con")));
    EXPECT_FALSE(app->flags().solutionOpen);
    EXPECT_EQ(dialogs.folders, std::vector<std::string>{dir.file("cprj") + "/Con/Con"});
}

// A new application solution is offered again among the recent solutions at the next start;
// a folder no opener takes is named in a box.
TEST_F(ApplicationTest, ANewApplicationSolutionReopensFromTheRecentMenuAfterARestart) {
    writeOptions(dir);
    // The shipped dialog application's templates, found through ":lib".
    std::filesystem::create_directories(dir.file("kprj/templates_qt5"));
    std::filesystem::copy(std::string(KIV_SOURCE_DIR) +
                              "/bundles/launcher/runtree/share/kivlib/templates_qt5/dialogApp",
                          dir.file("kprj/templates_qt5/dialogApp"),
                          std::filesystem::copy_options::recursive);
    ASSERT_NE(start(), nullptr);
    dialogs.foldersOpen = false;
    Record& answer = dialogs.answers[L":lib/atelix/启动工程管理/新建启动工程解决方案.jm"];
    answer.setValueByName("name", std::wstring(L"Dlg"));
    answer.setValueByName("path", std::wstring(L"/src"));
    answer.setValueByName("type", std::wstring(L"dialogapp"));
    ASSERT_EQ(run(AppAction::NewAppSolution), RESULT_OK);
    ASSERT_TRUE(app->flags().solutionOpen) << (dialogs.shown.empty() ? "" : dialogs.shown[0]);
    const std::wstring solution = app->currentSolutionFile();
    EXPECT_EQ(solution, dir.wfile("ksln") + L"/Dlg/Dlg.ksln");
    const std::string folder = dir.file("cprj") + "/Dlg/Dlg";
    EXPECT_EQ(dialogs.folders, std::vector<std::string>{folder});
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{"box 信息:未能打开文件夹：" + folder});
    ASSERT_EQ(run(AppAction::CloseSolution), RESULT_OK);

    // A console application opens no solution and lists none.
    answer.setValueByName("name", std::wstring(L"Con"));
    answer.setValueByName("type", std::wstring(L"consoleapp"));
    dialogs.foldersOpen = true;
    ASSERT_EQ(run(AppAction::NewAppSolution), RESULT_OK);
    EXPECT_EQ(dialogs.shown.size(), 1u);

    app.reset();
    ASSERT_NE(start(), nullptr);
    kivtest::OwnedComponent ui(kiv::createComponent(std::string("kiv.workbenchtest.Ui"), nullptr));
    ASSERT_EQ(app->createActions(nullptr, ui.get()), RESULT_OK);
    ASSERT_EQ(app->recentActions().size(), 1u);
    IComponent* recent = app->recentActions().begin()->second;
    std::wstring label;
    kiv::callProcedure(recent, "getLabel", label);
    EXPECT_EQ(label, L"Dlg");
    EXPECT_EQ(app->onActionExec(kiv::Feature("kiv.common.feature.Action", recent)), RESULT_OK);
    EXPECT_TRUE(app->flags().solutionOpen);
    EXPECT_EQ(app->currentSolutionFile(), solution);
}

TEST_F(ApplicationTest, NewProjectAndAddProjectReportTheManagersRefusal) {
    writeOptions(dir);
    ASSERT_NE(start(), nullptr);
    // A project the manager cannot open (the double refuses names beginning with "bad").
    dialogs.files.push_back(dir.wfile("kprj/bad/bad.kprj"));
    EXPECT_EQ(
        app->onActionExec(kiv::Feature("kiv.common.feature.Action", own(AppAction::AddProject))),
        RESULT_NONE);
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{"错误:"});
    // A cancelled file dialog says nothing.
    EXPECT_EQ(run(AppAction::AddProject), RESULT_NONE);
    EXPECT_EQ(dialogs.shown.size(), 1u);
    // An operation that is neither "new" nor "import" does nothing.
    Record answer;
    answer.setValueByName("name", std::wstring(L"p"));
    answer.setValueByName("operation", std::wstring(L"copy"));
    dialogs.answers[L":lib/atelix/工程管理视图/新建J+工程.jm"].copyFrom(answer, true);
    EXPECT_EQ(run(AppAction::NewProject), RESULT_OK);
    EXPECT_EQ(dialogs.dialogs, std::vector<std::string>{"新建J+工程"});
    EXPECT_EQ(dialogs.shown.size(), 1u);
    // A new project's name that is no folder name reaches no manager and says why.
    answer.setValueByName("name", std::wstring(L"../p"));
    answer.setValueByName("operation", std::wstring(L"new"));
    dialogs.answers[L":lib/atelix/工程管理视图/新建J+工程.jm"].copyFrom(answer, true);
    EXPECT_EQ(run(AppAction::NewProject), RESULT_OK);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].rfind("警告:“../p”不能用作J+工程名称", 0), 0u) << dialogs.shown[1];
    EXPECT_FALSE(std::filesystem::exists(dir.file("p")));
}

// In process, as a user would: a new solution through the dialog, closed, then reopened from
// the recent menu by its action.
TEST_F(ApplicationTest, ASolutionMadeClosedAndReopenedFromTheRecentMenu) {
    writeOptions(dir);
    ASSERT_NE(start(), nullptr);
    Record answer;
    answer.setValueByName("name", std::wstring(L"demo"));
    answer.setValueByName("path", dir.wfile("ksln"));
    dialogs.answers[L":lib/atelix/工程管理视图/新建解决方案.jm"].copyFrom(answer, true);
    ASSERT_EQ(run(AppAction::NewSolution), RESULT_OK);
    ASSERT_EQ(run(AppAction::CloseSolution), RESULT_OK);
    ASSERT_FALSE(app->flags().solutionOpen);

    kivtest::OwnedComponent ui(kiv::createComponent(std::string("kiv.workbenchtest.Ui"), nullptr));
    ASSERT_EQ(app->createActions(nullptr, ui.get()), RESULT_OK);
    ASSERT_EQ(app->recentActions().size(), 1u);
    IComponent* recent = app->recentActions().begin()->second;
    std::wstring label;
    kiv::callProcedure(recent, "getLabel", label);
    EXPECT_EQ(label, L"demo");
    EXPECT_EQ(app->onActionExec(kiv::Feature("kiv.common.feature.Action", recent)), RESULT_OK);
    EXPECT_TRUE(app->flags().solutionOpen);
    EXPECT_EQ(app->currentSolutionFile(), dir.wfile("ksln") + L"/demo.ksln");
    EXPECT_FALSE(enabled(AppAction::NewSolution));
}

// Each load puts the J+ project location in force as the folder of ":lib" and tells the
// solution manager; a name that would shadow the shipped library is refused.
TEST_F(ApplicationTest, TheProjectLocationIsTheFolderOfLib) {
    writeOptions(dir);
    std::filesystem::create_directories(dir.file("kprj/p"));
    std::ofstream(dir.file("kprj/p/p.kprj")) << "Project{}\n";
    ASSERT_NE(start(), nullptr);
    std::wstring resolved;
    ASSERT_TRUE(kiv::getResourceUrl(L":lib/p/p.kprj", resolved, true));
    EXPECT_EQ(resolved, dir.wfile("kprj/p/p.kprj"));
    std::wstring working;
    kiv::callProcedure(app->getProjectManager(), "getWorkingLocation", working);
    EXPECT_EQ(working, dir.wfile("kprj"));

    // Another location on the next load replaces the folder.
    Record option;
    option.setValueByName("ksln", dir.wfile("ksln"));
    option.setValueByName("kprj", dir.wfile("other"));
    option.setValueByName("cprj", dir.wfile("cprj"));
    dialogs.answerOptions = true;
    dialogs.optionAnswer.copyFrom(option, true);
    run(AppAction::Options);
    EXPECT_EQ(app->options().projectLocation(), dir.wfile("other"));
    // The graphics library's folders are passed on as written.
    std::filesystem::create_directories(dir.file("pxl lib"));
    std::ofstream(dir.file("pxl lib/a.pxl")) << "";
    option.setValueByName("pxltlib", dir.wfile("pxl lib"));
    option.setValueByName("pxlprj", dir.wfile("pxl lib"));
    dialogs.optionAnswer.copyFrom(option, true);
    run(AppAction::Options);
    EXPECT_TRUE(kx::getResourceUrl(L":lib/a.pxl", resolved));
    EXPECT_EQ(resolved, dir.wfile("pxl lib/a.pxl"));
    EXPECT_TRUE(kx::getResourceUrl(L":prj/a.pxl", resolved));
    EXPECT_FALSE(kiv::getResourceUrl(L":lib/p/p.kprj", resolved, true) &&
                 resolved == dir.wfile("kprj/p/p.kprj"));
}

// The solution explorer gets the solution manager and the application when the workbench makes
// it, and gives them back when it goes; a view of another kind gets nothing.
TEST_F(ApplicationTest, TheSolutionExplorerIsHookedUpAndUnhooked) {
    writeOptions(dir);
    ASSERT_NE(start(), nullptr);
    kivtest::OwnedComponent journal(
        kiv::createComponent(std::string("kiv.designertest.Journal"), nullptr));
    kiv::callProcedure(journal.get(), "clear");
    kivtest::OwnedComponent view(
        kiv::createComponent(std::string("kiv.designertest.ProjectView"), nullptr));
    ASSERT_NE(view, nullptr);
    const kiv::Feature feature("kiv.workbench.feature.View", view.get());
    const std::string explorer = "32109E8D-4251-4ae9-BA65-32E3CBCEFABB";
    EXPECT_EQ(app->layoutPerspective(explorer, feature), RESULT_OK);
    EXPECT_EQ(app->layoutPerspective("7A981B62-B7F1-4701-9155-68D050879DE4", feature), RESULT_OK);
    // The explorer handed out no tree: no node opens.
    EXPECT_EQ(app->openProjectNode("0.0"), RESULT_NONE);
    EXPECT_EQ(app->reserved28(explorer, feature), RESULT_OK);
    std::vector<std::string> entries;
    kiv::callProcedure(journal.get(), "entries", entries);
    EXPECT_EQ(entries,
              (std::vector<std::string>{
                  "view.plug(ProjectManager,manager)", "view.plug(Application,application)",
                  "view.unplug(ProjectManager,manager)", "view.unplug(Application,application)"}));
}

// ":lib" is the J+ project location first, then the shipped designer library (the program
// folder's "jask/kproject"); a new solution may not take the name of a top folder of that
// library.
TEST_F(ApplicationTest, TheShippedLibraryIsTheSecondFolderOfLibAndItsNamesAreRefused) {
    kiv::ResourcePathSet& paths = kiv::ResourcePathSet::instance();
    const std::wstring base = paths.baseFolder();
    std::filesystem::create_directories(dir.file("program/jask"));
    std::filesystem::create_symlink(
        std::string(KIV_SOURCE_DIR) + "/bundles/launcher/runtree/share/kivlib",
        dir.file("program/jask/kproject"));
    paths.setBaseFolder(dir.wfile("program"));
    writeOptions(dir);
    ASSERT_NE(start(), nullptr);
    std::wstring resolved;
    EXPECT_TRUE(kiv::getResourceUrl(L":lib/atelix/选项配置/解决方案配置.jm", resolved, true));

    Record answer;
    answer.setValueByName("name", std::wstring(L"atelix"));
    answer.setValueByName("path", dir.wfile("ksln"));
    dialogs.answers[L":lib/atelix/工程管理视图/新建解决方案.jm"].copyFrom(answer, true);
    EXPECT_EQ(run(AppAction::NewSolution), RESULT_OK);
    EXPECT_FALSE(app->flags().solutionOpen);
    EXPECT_FALSE(std::filesystem::exists(dir.file("ksln/atelix.ksln")));
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().rfind("错误:“atelix”不能用作解决方案名称", 0), 0u);
    app.reset();
    paths.setBaseFolder(base);
}

// The editor callbacks over the workbench's counts (the real workbench, no editor open), and the
// project-open notification's path.
TEST_F(ApplicationTest, EditorCallbacksAndTheProjectOpenPathSetTheFlags) {
    writeOptions(dir);
    ASSERT_NE(start(), nullptr);
    kivtest::OwnedComponent action(kiv::createComponent(std::string("kiv.common.Action"), nullptr));
    const kiv::Feature editor("kiv.common.feature.Action", action.get());
    ASSERT_TRUE(editor.isValid());
    app->onEditorCreated(editor, L"", Record());
    EXPECT_TRUE(enabled(AppAction::Close));
    // No editor left: close, save and save all go off whatever the solution.
    app->onEditorRemoved();
    EXPECT_FALSE(enabled(AppAction::Close));
    EXPECT_FALSE(enabled(AppAction::Save));
    EXPECT_FALSE(enabled(AppAction::SaveAll));
    app->onEditorActivated(kiv::Feature("kiv.workbench.feature.Editor", nullptr));
    EXPECT_FALSE(app->flags().editorOpen);

    Record none;
    EXPECT_EQ(app->onProjectOpen(none), RESULT_OK);
    Record notASolution;
    notASolution.setValueByName("path", dir.wfile("ksln"));
    EXPECT_EQ(app->onProjectOpen(notASolution), RESULT_OK);
    EXPECT_FALSE(app->flags().solutionOpen);
    Record solution;
    solution.setValueByName("path", kiv::toWString(writeSolution(dir.file("n"), "n")));
    EXPECT_EQ(app->onProjectOpen(solution), RESULT_OK);
    EXPECT_TRUE(app->flags().solutionOpen);
    EXPECT_EQ(app->currentSolutionFile(), dir.wfile("n/n.ksln"));
}

// The desktop form over Qt's opener: the offscreen platform opens no folder, so it answers
// false, and Qt's warning about it stays off standard error while other messages go on.
std::vector<std::string>& qtMessages() {
    static std::vector<std::string> messages;
    return messages;
}

void recordQtMessage(QtMsgType, const QMessageLogContext&, const QString& text) {
    qtMessages().push_back(text.toStdString());
}

TEST(DesignerDesktopForm, AFolderNoOpenerTakesAnswersFalseAndQtStaysQuiet) {
    designertest::qtApplication();
    kiv::designer::setDesignerDialogs(nullptr);
    kivtest::TempDir dir;
    qtMessages().clear();
    const QtMessageHandler before = qInstallMessageHandler(recordQtMessage);
    const bool opened = kiv::designer::designerDialogs().openFolder(dir.wfile("app"));
    qWarning("after");
    qInstallMessageHandler(before);
    EXPECT_FALSE(opened);
    EXPECT_EQ(qtMessages(), std::vector<std::string>{"after"});
}

}  // namespace
