// From a new solution to a debugged and deleted UI module: the application with its solution
// manager, a real application project, the scripted dialogs and a recording launcher.

#include <filesystem>
#include <fstream>

#include "designerapptesting.h"
#include "designerprojecttesting.h"
#include "kiv.designer/ids.h"
#include "kiv.designer/iprojectmanager.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kivdeploy/programlauncher.h"
#include "kivtest/callrecorder.h"
#include "kivtest/programfile.h"

namespace {

using kiv::RESULT_OK;
using Argv = std::vector<std::string>;
namespace fs = std::filesystem;

// Takes one UI module through its whole life in a single test, each step using what the one before
// left: the solution gives a working folder, the project created there gets a file, and that file
// is debugged and then deleted. The fixture puts its own scripted dialogs and launcher in place of
// the shared ones, so no dialog waits for a user and no program is run. Both replacements point
// into the fixture and are taken back in TearDown.
class ProjectEndToEndTest : public designertest::ApplicationTest {
protected:
    void SetUp() override {
        ApplicationTest::SetUp();
        kiv::designer::setProjectInteraction(&ui);
        // The runner is started by the program launcher, which records it.
        designertest::useDebuggerClass("kiv.designertest.NoDebugger");
        programs = dir.file("bin");
        fs::create_directories(programs);
        ASSERT_TRUE(kivtest::writeProgramFile(programs + "/runner", "#!/bin/sh\n"));
        // Returning true reports a successful start, while the arguments are only kept in
        // `started`.
        kiv::deploy::platform::replaceLauncher(programs, [this](const Argv& argv) {
            started.push_back(argv);
            return true;
        });
    }
    void TearDown() override {
        // The project goes first, while the interaction and the application it was plugged into
        // are still there.
        project.reset();
        kiv::deploy::platform::replaceLauncher(std::string(), nullptr);
        kiv::designer::setProjectInteraction(nullptr);
        ApplicationTest::TearDown();
        kiv::deleteConfig("kiv.designer.DesignerApplication");
    }

    designertest::ScriptedInteraction ui;
    std::string programs;
    std::vector<Argv> started;
    std::unique_ptr<kiv::IComponent, Releaser> project;
};

TEST_F(ProjectEndToEndTest, AModuleIsCreatedDebuggedAndDeleted) {
    ASSERT_EQ(startWithNewSolution(L"demo"), RESULT_OK);
    auto* manager = kiv::designer::IProjectManager::cast(app->getProjectManager());
    ASSERT_NE(manager, nullptr);
    std::wstring location;
    ASSERT_EQ(manager->getWorkingLocation(location), RESULT_OK);
    EXPECT_EQ(location, dir.wfile("kprj"));
    fs::create_directories(dir.file("kprj"));

    // The project, made here so that it answers through the scripted interaction.
    kiv::MetaObject* meta =
        kiv::ComponentFactory::instance().findMetaObject(kiv::designer::kDefaultProjectClass);
    ASSERT_NE(meta, nullptr);
    // `project` takes over the reference on the next line; `jasko` stays a plain pointer to the
    // same object.
    auto* jasko = new kiv::designer::JaskoProjectImpl(meta, nullptr);
    project.reset(jasko);
    ASSERT_TRUE(jasko->installPlugToSlot("ProjectManager", manager));
    ASSERT_EQ(jasko->create(L"P"), RESULT_OK);
    // The name has to be queued before createFile asks for it.
    ui.names.push_back(L"main.jm");
    kiv::data::Record made;
    // "0" is the project's root node, so the new file becomes its first child, "0.0", the path
    // used below for debugging and deleting.
    ASSERT_EQ(jasko->createFile(L"jm", "0", made), RESULT_OK);
    ASSERT_EQ(jasko->updateSolution(), RESULT_OK);
    std::vector<std::wstring> modules;
    manager->getResourceUrls(L"jm", modules);
    EXPECT_EQ(modules, (std::vector<std::wstring>{L":lib/P/main.jm"}));

    // Debugging announces the module; the application's launch starts the runner with it.
    kivtest::CallRecorder listener;
    const kiv::EventId debugStart("kiv.script.feature.notify.debug.start", "#C");
    ASSERT_TRUE(listener.addNotifySlot("onStartDebug", debugStart));
    // With the application disconnected, the notification reaches the listener alone; the launch
    // is then called directly, which keeps `started` at exactly one entry.
    kiv::disconnectNotify(debugStart, app.get());
    ASSERT_TRUE(kiv::connectNotify(debugStart, &listener, "onStartDebug", false));
    ASSERT_EQ(jasko->debugUIModule("0.0"), RESULT_OK);
    kiv::disconnectNotify(debugStart, &listener);
    ASSERT_EQ(listener.callsOf("onStartDebug"),
              (std::vector<std::string>{"onStartDebug(:lib/P/main.jm)"}));
    ASSERT_EQ(app->onStartDebug(L":lib/P/main.jm"), RESULT_OK);
    ASSERT_EQ(started.size(), 1u);
    // Guards the range of four taken next; further arguments are not compared.
    ASSERT_GE(started[0].size(), 4u);
    EXPECT_EQ(Argv(started[0].begin(), started[0].begin() + 4),
              (Argv{programs + "/runner", ":lib/P/main.jm", "-debug",
                    "lib=" + dir.file("kprj") + ";atelix=" + dir.file("ksln") + ";"}));

    // Deleting takes the file and its node.
    bool done = false;
    std::wstring message;
    ASSERT_EQ(jasko->deleteFile("0.0", done, message), RESULT_OK);
    EXPECT_TRUE(done);
    EXPECT_FALSE(fs::exists(dir.file("kprj/P/main.jm")));
    kiv::data::Record stored;
    // Read back from disk, so the removal must have been saved and not just made in memory.
    ASSERT_TRUE(stored.loadFromRecordFile(dir.wfile("kprj/P/P.kprj")));
    EXPECT_EQ(stored.const_at(0u).count(), 0u);
}

}  // namespace
