// The module debug launch: the runner's command line as a pure function, the launch's
// messages and the recorded start, and the debug tool bar of the open solution.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include <QImage>
#include <QRect>
#include <QSet>

#include "designerapptesting.h"
#include "kiv.designer/iprojectmanager.h"
#include "kiv.designer/project/debuglaunch.h"
#include "kiv.gui/menu/definekinds.h"
#include "kiv.gui/menu/idefines.h"
#include "kiv.gui/menu/iresource.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/runtime/config.h"
#include "kivdeploy/programlauncher.h"
#include "kivtest/bundlecomponenttest.h"
#include "kivtest/programfile.h"

namespace {

using designertest::ApplicationTest;
using kiv::RESULT_OK;
using kiv::designer::AppAction;
using kiv::designer::DebugLaunchValues;
using Arguments = std::vector<std::string>;

// These tests follow a debug launch from a module id to the command that would start the runner.
// The table test checks the argument list alone; the fixture runs the application with a replaced
// program launcher that records each command in started and answers with startAnswer, so no
// process is created through it. Refusals are read from the texts collected in dialogs.shown,
// which the tests clear after the solution is opened. The last tests read the perspective's tool
// bar definitions, first for the debug bar's life with the solution, then for the pictures of its
// buttons.
struct ArgumentCase {
    const char* label;
    DebugLaunchValues values;
    Arguments expected;
};

TEST(DebugRunnerArguments, FollowTheOptionsAndTheGraphicsFolders) {
    // The first three arguments are present in every case, even with empty folders, as
    // "lib=;atelix=;" shows. The graphics argument appears only when at least one of its folders
    // is set, and joins the set ones with semicolons: "/g/sys" alone gives "sys=/g/sys", without a
    // trailing semicolon. A workspace adds a separate "path=" argument at the end.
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
        // The program folder is replaced together with the launcher, so a test decides whether a
        // runner exists by writing one there. The lambda writes into this fixture and must not
        // outlive it.
        kiv::deploy::platform::replaceLauncher(programs, [this](const Arguments& argv) {
            started.push_back(argv);
            return startAnswer;
        });
    }
    void TearDown() override {
        // Takes out the lambda that captured this fixture before its members are destroyed.
        kiv::deploy::platform::replaceLauncher(std::string(), nullptr);
        ApplicationTest::TearDown();
        // Tests store a debugger class under this key; left in place it would carry over into the
        // next test.
        kiv::deleteConfig("kiv.designer.DesignerApplication");
    }
    // Not part of SetUp, so that a test can first see the launch without a runner.
    void installRunner() {
        const std::string runner = programs + "/runner";
        ASSERT_TRUE(kivtest::writeProgramFile(runner, "#!/bin/sh\n"));
    }
    // A solution with the project P of the test bundle, which lists ":lib/P/src/main.jm".
    void openSolutionWithProject(const std::wstring& solution = L"demo") {
        kiv::data::Record answer;
        answer.setValueByName("name", solution);
        answer.setValueByName("path", dir.wfile("ksln"));
        // The answer has to be registered before NewSolution runs, because the action takes the
        // name and path from this dialog. The key is the dialog's module path.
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
    designertest::useDebuggerClass("kiv.designertest.NoDebugger");
    ASSERT_NE(start(), nullptr);
    // Without a solution the call still returns RESULT_OK; a refusal shows in the messages and not
    // in the result. Whatever it reported is dropped by the clear below.
    EXPECT_EQ(app->onStartDebug(L""), RESULT_OK);
    openSolutionWithProject();
    dialogs.shown.clear();
    // The four calls get one step further each time: an empty module id, a module outside the
    // solution, a known module without a runner, and a runner whose start is answered with false.
    // The empty id leaves two adjacent spaces in the first expected message.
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
    // The single entry is the last attempt: the launcher was asked and answered false, while the
    // three earlier refusals came before it was reached.
    ASSERT_EQ(started.size(), 1u);
}

TEST_F(DebugLaunchTest, ARunningSessionIsNotStartedTwice) {
    designertest::writeOptions(dir);
    kiv::data::Record classes;
    classes.setValueByName("debuggerClass", std::string("kiv.designertest.Debugging"));
    // Names a debugger that reports a session in progress. The runner and the module are both in
    // place, so the running session is the one reason left to refuse.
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
    // With the runner installed, the message can only come from the absent solution.
    installRunner();
    app->onStartDebug(L":lib/P/src/main.jm");
    EXPECT_EQ(dialogs.shown, (std::vector<std::string>{"调试:需要先打开调试工程"}));
    EXPECT_TRUE(started.empty());
}

TEST_F(DebugLaunchTest, AModuleOfTheSolutionStartsTheRunnerOfTheProgramFolder) {
    designertest::writeOptions(dir);
    designertest::useDebuggerClass("kiv.designertest.NoDebugger");
    ASSERT_NE(start(), nullptr);
    installRunner();
    openSolutionWithProject();
    dialogs.shown.clear();
    ASSERT_EQ(app->onStartDebug(L":lib/P/src/main.jm"), RESULT_OK);
    EXPECT_TRUE(dialogs.shown.empty());
    ASSERT_EQ(started.size(), 1u);
    const Arguments& argv = started[0];
    // Four is a lower bound, since graphics and workspace arguments may follow; the test leaves
    // those unchecked.
    ASSERT_GE(argv.size(), 4u);
    EXPECT_EQ(argv[0], programs + "/runner");
    EXPECT_EQ(argv[1], ":lib/P/src/main.jm");
    EXPECT_EQ(argv[2], "-debug");
    // "lib=" carries the project location and "atelix=" the folder of the solution.
    EXPECT_EQ(argv[3], "lib=" + dir.file("kprj") + ";atelix=" + dir.file("ksln") + ";");
}

// A debugger that starts the runner gets the command with the access in the runner's
// environment, and the program launcher starts nothing.
TEST_F(DebugLaunchTest, ADebuggerThatStartsTheRunnerGetsTheCommandAndTheAccess) {
    designertest::writeOptions(dir);
    designertest::useDebuggerClass("kiv.designertest.LaunchingDebugger");
    ASSERT_NE(start(), nullptr);
    kivtest::OwnedComponent journal(
        kiv::createComponent(std::string("kiv.designertest.Journal"), nullptr));
    installRunner();
    openSolutionWithProject();
    dialogs.shown.clear();
    // Opening the solution may already have written to the journal; clearing it here leaves the
    // entries of the launch itself.
    kiv::callProcedure(journal.get(), "clear");
    ASSERT_EQ(app->onStartDebug(L":lib/P/src/main.jm"), RESULT_OK);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(started.empty());
    std::vector<std::string> entries;
    kiv::callProcedure(journal.get(), "entries", entries);
    // The project reads its tree when the module is looked up in it.
    entries.erase(std::remove(entries.begin(), entries.end(), "readTree(P)"), entries.end());
    ASSERT_EQ(entries.size(), 1u);
    const std::string& command = entries[0];
    // A reverse search limited to position 0 returns 0 exactly when the text starts with the
    // prefix. The folders after "lib=" are left open.
    EXPECT_EQ(command.rfind("startRunner argument=" + programs +
                                "/runner argument=:lib/P/src/"
                                "main.jm argument=-debug argument=lib=",
                            0),
              0u)
        << command;
    // Searched anywhere in the entry, because the number of arguments before the variables is not
    // fixed here.
    EXPECT_NE(command.find(" variable=KIV_DEBUG_TOKEN=t0k variable=KIV_DEBUG_HOST=127.0.0.1 "
                           "variable=KIV_DEBUG_PORT=4711"),
              std::string::npos)
        << command;
}

// The keywords of the debug tool bar's items, or "none".
std::string debugToolBarItems(kiv::IComponent* perspective) {
    // A missing resource plug, an unknown tool bar and a define of another type all end in "none",
    // so callers compare a single string.
    auto* resource = kiv::gui::IResource::cast(perspective->getPlug("resource"));
    kiv::IComponent* define = nullptr;
    if (resource == nullptr || resource->toolBarDefine("atelix.toolbar.debug", define) != RESULT_OK)
        return "none";
    auto* toolBar = kiv::gui::IToolBarDefine::cast(define);
    if (toolBar == nullptr) return "none";
    kiv::data::Record items;
    toolBar->orderedItems(items);
    std::string out;
    // Every keyword is followed by a space, the last one too, which is why the expected text in
    // the test below ends with one.
    for (unsigned int i = 0; i < items.count(); ++i) out += items.const_at(i).keyword() + " ";
    return out;
}

TEST_F(DebugLaunchTest, TheDebugToolBarComesWithEachOpeningAndGoesWithTheClose) {
    designertest::writeOptions(dir);
    ASSERT_NE(start(), nullptr);
    kivtest::OwnedComponent ui(kiv::createComponent(std::string("kiv.workbenchtest.Ui"), nullptr));
    ASSERT_EQ(app->createActions(nullptr, ui.get()), RESULT_OK);
    EXPECT_EQ(debugToolBarItems(app->perspective()), "none");
    // Five actions and one separator, in the order of the bar.
    const std::string six =
        "atelix.debug.startdebug atelix.debug.stopdebug atelix.toolbar.debug.sp1 "
        "atelix.debug.debugf5 atelix.debug.debugf10 atelix.debug.debugf11 ";
    openSolutionWithProject();
    EXPECT_EQ(debugToolBarItems(app->perspective()), six);
    EXPECT_NE(app->debugToolBar(), nullptr);
    ASSERT_EQ(run(AppAction::CloseSolution), RESULT_OK);
    EXPECT_EQ(debugToolBarItems(app->perspective()), "none");
    EXPECT_EQ(app->debugToolBar(), nullptr);
    // The second opening must give the same six items: leftovers from the first solution would
    // show up as a longer string.
    openSolutionWithProject(L"second");
    EXPECT_EQ(debugToolBarItems(app->perspective()), six);
}

// The picture of an action's icon id: the file the id resolves to among the resources shipped
// in the run tree; null when it resolves to nothing or holds no picture.
QImage actionPicture(const std::string& iconId) {
    std::wstring file;
    // An empty id is caught before the lookup. A file that Qt cannot read also yields a null
    // image, so the caller needs just one check.
    if (iconId.empty() || !kiv::getResourceUrl(kiv::toWString(iconId), file, true)) return {};
    return QImage(QString::fromStdWString(file));
}

// A stand-in picture: what it shows is a rectangle of one flat colour.
bool isFlatRectangle(const QImage& image) {
    QSet<QRgb> colours;
    QRect shown;
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Fully transparent pixels are background; partly transparent ones count, and as
            // colours of their own, since the alpha is part of the value.
            if (qAlpha(pixel) == 0) continue;
            colours.insert(pixel);
            shown |= QRect(x, y, 1, 1);
            ++opaque;
        }
    }
    // One colour is not enough, the bounding rectangle must also be filled. A 10 by 10 block has
    // 100 opaque pixels for an area of 100 and is flat; with 4 pixels missing inside, 96 differs
    // from 100 and it passes as a drawing. A wholly transparent image gives 0 and 0 and counts as
    // flat.
    return colours.size() <= 1 && opaque == shown.width() * shown.height();
}

TEST_F(DebugLaunchTest, EveryToolBarButtonShowsAPictureOfItsOwn) {
    designertest::writeOptions(dir);
    ASSERT_NE(start(), nullptr);
    designertest::useRunTreeLibrary();  // behind the project location the options set
    kivtest::OwnedComponent ui(kiv::createComponent(std::string("kiv.workbenchtest.Ui"), nullptr));
    ASSERT_EQ(app->createActions(nullptr, ui.get()), RESULT_OK);
    openSolutionWithProject();
    auto* resource = kiv::gui::IResource::cast(app->perspective()->getPlug("resource"));
    ASSERT_NE(resource, nullptr);
    std::vector<kiv::IComponent*> bars;
    resource->toolBarDefines(bars);
    // Maps the pixel bytes of each picture to the first button that showed it.
    std::map<QByteArray, std::string> shownBy;
    int buttons = 0;
    for (kiv::IComponent* bar : bars) {
        kiv::data::Record items;
        kiv::gui::IToolBarDefine::cast(bar)->orderedItems(items);
        for (unsigned int i = 0; i < items.count(); ++i) {
            const kiv::data::Record& item = items.const_at(i);
            int type = 0;
            // Separators have no icon and are passed over.
            if (!item.getValueByName("type", type) || type != kiv::gui::kActionEntry) continue;
            const std::string id = item.keyword();
            ++buttons;
            kiv::IComponent* action = nullptr;
            for (const kiv::designer::AppActionRow& row : kiv::designer::kAppActions) {
                // Actions in the application's own table are fetched by their enum value; an id
                // not found there is looked up by name through getAction below.
                if (id == row.id) action = app->action(row.action);
            }
            if (action == nullptr) app->getAction(id, action);
            ASSERT_NE(action, nullptr) << id;
            std::string iconId;
            kiv::callProcedure(action, "getIconId", iconId);
            // One common format makes equal pixels give equal bytes whatever format the files use.
            // With four bytes per pixel the rows have no padding that could differ.
            const QImage picture = actionPicture(iconId).convertToFormat(QImage::Format_ARGB32);
            ASSERT_FALSE(picture.isNull()) << id << " " << iconId;
            EXPECT_FALSE(isFlatRectangle(picture)) << id << " " << iconId;
            const QByteArray bytes(reinterpret_cast<const char*>(picture.constBits()),
                                   static_cast<int>(picture.sizeInBytes()));
            // emplace keeps the earlier entry when the bytes are already present, so seen names
            // the button with the same picture.
            const auto [seen, added] = shownBy.emplace(bytes, id);
            EXPECT_TRUE(added) << id << " looks like " << seen->second;
        }
    }
    // The count also fails the test when the bars come back empty and the loop checked nothing.
    EXPECT_EQ(buttons, 8);  // the project's three and the debug tool bar's five
}

}  // namespace
