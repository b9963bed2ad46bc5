// Workspace roots, workspaces and the IDE configuration on temporary trees: a configuration
// under a temporary ":kiv", the run tree's workspace template and symbol library, scripted
// boxes, and the real deploy worker whose items are served on this thread.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "deployowner.h"
#include "jasktesting.h"
#include "kiv.jask/systemdeploythread.h"
#include "kiv.jask/workspaces.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/tempdir.h"
#include "launcher/vconfig.h"
#include "scripteddialogs.h"
#include "signaljournal.h"

namespace {

namespace fs = std::filesystem;
using kiv::data::Record;
using kiv::jask::Workspaces;

// Stands in for the widgets Workspaces reports to. Each call is only stored, and the tests read
// the public members directly.
class RecordingOutputs : public kiv::jask::WorkspaceOutputs {
public:
    bool log = true;
    std::vector<std::wstring> lines;
    std::vector<int> progress;
    int refreshes = 0;
    // The thread is kept beside the value so that a test can check where configureChanged was
    // called, not just that it was.
    std::vector<std::pair<int, std::thread::id>> changes;

    bool hasLog() const override { return log; }
    void appendLog(const std::wstring& line) override { lines.push_back(line); }
    // Earlier lines are dropped for good, so has() finds only what was logged since the last
    // clear.
    void clearLog() override { lines.clear(); }
    void setProgress(int percent) override { progress.push_back(percent); }
    void refreshModule() override { ++refreshes; }
    void configureChanged(int value) override {
        changes.emplace_back(value, std::this_thread::get_id());
    }

    // Compares whole lines, so a caller has to include the trailing newline where the logged line
    // has one.
    bool has(const std::wstring& line) const {
        for (const std::wstring& seen : lines) {
            if (seen == line) return true;
        }
        return false;
    }
    // Drops the thread ids so that a test can compare the order of signals with a plain vector
    // such as {1}.
    std::vector<int> changeValues() const {
        std::vector<int> values;
        for (const auto& change : changes) values.push_back(change.first);
        return values;
    }
};

// The lookup's result is dropped, so a caller cannot tell a missing key from an empty text. A test
// that needs the difference calls getValueByName itself.
std::wstring textValue(const Record& record, const char* key) {
    std::wstring value;
    record.getValueByName(key, value);
    return value;
}

// Gives each test its own temporary tree with a configuration already in place. Jobs go from
// Workspaces to the worker, and the resulting items come back through owner to
// Workspaces::onRunLater, which happens only while a test calls serveJobs.
class WorkspaceUtility : public ::testing::Test {
protected:
    void SetUp() override {
        jasktest::useBundles();
        base = fs::path(dir.path());
        config = base / "kiv";
        fs::create_directories(config);
        kiv::appendResourceAlias(L"kiv", jasktest::wide(config));
        kiv::appendResourceAlias(L"lib", jasktest::runTreeShare() + L"/share/kivlib");
        kiv::appendResourcePath(jasktest::runTreeShare() + L"/bin/", L"run tree programs");
        // Only the path is set here. The folder does not exist until a test or a job makes it,
        // which is how the missing-root cases arise.
        root = base / "roots";
        writeConfiguration(jasktest::wide(root), L"/ide");
        // Made once the bundles are on the path: it makes the template engine of one.
        worker = std::make_unique<kiv::jask::SystemDeployThread>();
        // Items are recorded first and then handed to Workspaces, as its owner would do. The
        // handler dereferences workspaces, so that object has to exist whenever items are served.
        owner.runLater = [this](const std::list<kiv::data::Variant>& items) {
            deployed.take(items);
            workspaces->onRunLater(items);
        };
        // Every job passes through this function, so submitted shows whether a call started work
        // even when the job is never served.
        workspaces = std::make_unique<Workspaces>(outputs, dialogs,
                                                  [this](const Record& job, const Record& values) {
                                                      ++submitted;
                                                      worker->submit(job, values, &owner);
                                                  });
    }
    // Workspaces goes first because its submit function uses the worker. The worker follows while
    // the owner it posts to is still alive.
    void TearDown() override {
        workspaces.reset();
        worker.reset();
    }

    // Besides the two texts, the file gets the child records "aliases" and "bundles", which
    // Workspaces has to carry through its rewrites. Tests check this with count() == 2.
    void writeConfiguration(const std::wstring& rootValue, const std::wstring& ide) {
        Record file("atelix");
        file.setValueByName("root", rootValue, true);
        file.setValueByName("atelix", ide, true);
        file.push("aliases").push("alias").setValueByName("name", std::wstring(L"plant"), true);
        file.push("bundles").push("bundle").setValueByName("path", std::wstring(L"/b"), true);
        ASSERT_TRUE(file.writeToRecordFile(jasktest::wide(config / "atelix.cfg")));
    }
    // A fatal assertion here ends only this helper, so the calling test carries on with whatever
    // out holds.
    void loadConfiguration(Record& out) {
        ASSERT_TRUE(out.loadFromRecordFile(jasktest::wide(config / "atelix.cfg")));
    }
    void serveJobs() { jasktest::serveUntilIdle(host, *worker); }

    kivtest::TempDir dir;
    fs::path base;
    fs::path config;
    fs::path root;
    kivtest::RunLaterHost host;
    jasktest::SignalJournal owner;
    jasktest::DeployLines deployed;
    RecordingOutputs outputs;
    jasktest::ScriptedDialogs dialogs;
    std::unique_ptr<kiv::jask::SystemDeployThread> worker;
    int submitted = 0;
    std::unique_ptr<Workspaces> workspaces;
};

TEST_F(WorkspaceUtility, ARootIsMadeAWorkspaceCreatedListedAndSwitched) {
    // The file stores "/ide" and the path given is "\ide". Only the root question is expected
    // below, so a difference in separators alone must not count as a new IDE folder.
    workspaces->setAtelixPath(L"\\ide");
    dialogs.answers = {true};
    Record list;
    EXPECT_EQ(workspaces->loadWorkspaces(list), 3);
    EXPECT_TRUE(dialogs.asked.size() == 1 && dialogs.asked[0] == L"信息|工作空间根目录：" +
                                                                     jasktest::wide(root) +
                                                                     L" 不存在，是否创建？");
    // Copying the symbol library is a job, so its files can be checked only after the jobs are
    // served.
    serveJobs();
    EXPECT_TRUE(fs::exists(root / "pxltlib/基础图元/说明.txt"));
    EXPECT_TRUE(outputs.has(L"当前图元库位置：" + jasktest::wide(root / "pxltlib") + L"\n"));

    // A successful creation must leave the caller's message alone. The marker text is checked
    // again after the job.
    std::wstring message = L"untouched";
    ASSERT_EQ(workspaces->createWorkspace(jasktest::wide(root), L"plant", message), 3);
    serveJobs();
    Record rootFile;
    ASSERT_TRUE(rootFile.loadFromRecordFile(jasktest::wide(root / ".root")));
    EXPECT_EQ(textValue(rootFile, "workspace"), L"plant");
    Record written;
    loadConfiguration(written);
    const fs::path plant = root / "plant";
    EXPECT_EQ(textValue(written, "root"), jasktest::wide(root));
    EXPECT_EQ(textValue(written, "workspace"), L"plant");
    EXPECT_EQ(textValue(written, "atelix"), L"/ide");
    // The library belongs to the root and is shared by its workspaces, while the project folders
    // that follow lie under the workspace itself.
    EXPECT_EQ(textValue(written, "pxltlib"), jasktest::wide(root / "pxltlib"));
    EXPECT_EQ(textValue(written, "ksln"), jasktest::wide(plant / "ksln"));
    EXPECT_EQ(textValue(written, "kprj"), jasktest::wide(plant / "kproject"));
    EXPECT_EQ(textValue(written, "cprj"), jasktest::wide(plant / "kivcomponent/bundles"));
    EXPECT_EQ(textValue(written, "pxlprj"), jasktest::wide(plant / "pxlproject"));
    EXPECT_EQ(textValue(written, "bundlesdefine"),
              jasktest::wide(plant / "kivcomponent/bundlesdefine"));
    EXPECT_EQ(textValue(written, "tulkprj"), jasktest::wide(plant / "tulkproject"));
    // "aliases" and "bundles" are still there, so the rewrite changed keys without dropping the
    // child records.
    EXPECT_EQ(written.count(), 2u);
    EXPECT_TRUE(fs::exists(plant / ".ws"));
    EXPECT_TRUE(fs::exists(plant / "readme.txt"));
    EXPECT_EQ(outputs.progress.back(), 100);
    ASSERT_EQ(outputs.changeValues(), std::vector<int>{1});
    // The copying is the worker's task, but the signal has to come from the thread that serves the
    // items.
    EXPECT_EQ(outputs.changes[0].second, std::this_thread::get_id());
    EXPECT_EQ(outputs.refreshes, 1);
    EXPECT_EQ(message, L"untouched");

    // Cleared so that the next comparison sees one call's signals: creating gives 1, loading gives
    // 0 and switching gives 2.
    outputs.changes.clear();
    Record again;
    EXPECT_EQ(workspaces->loadWorkspaces(again), 3);
    EXPECT_EQ(textValue(again, "workspace"), L"plant");
    // The library folder lies beside plant under the same root, yet it must not be listed as a
    // workspace.
    ASSERT_EQ(again.count(), 1u);
    EXPECT_EQ(again.at(0u).keyword(), "plant");
    EXPECT_EQ(textValue(again.at(0u), "path"), jasktest::wide(plant));
    EXPECT_EQ(outputs.changeValues(), std::vector<int>{0});

    outputs.changes.clear();
    EXPECT_EQ(workspaces->switchWorkspace(jasktest::wide(root), L"plant"), 3);
    EXPECT_EQ(outputs.changeValues(), std::vector<int>{2});
    std::wstring currentRoot;
    std::wstring currentName;
    EXPECT_EQ(workspaces->currentWorkspace(currentRoot, currentName), 3);
    EXPECT_EQ(currentName, L"plant");

    // Reads the file back with the launcher's own class, so the keys written by Workspaces have to
    // be those the launcher looks up.
    kiv::launcher::VConfig ide(jasktest::wide(config / "atelix.cfg"));
    EXPECT_TRUE(ide.isLoaded());
    EXPECT_EQ(ide.workspaceFolder(), jasktest::wide(plant));
}

TEST_F(WorkspaceUtility, CreatingRefusesWhatWouldLeaveTheRoot) {
    fs::create_directories(root / "existing");
    struct Case {
        std::wstring root;
        std::wstring name;
        std::wstring message;
    };
    // A refused name replaces the caller's message, while a refused root leaves "kept" in place
    // and is reported through the log or a box instead.
    const Case cases[] = {
        {jasktest::wide(root), L"existing", L"工作空间已存在"},
        {jasktest::wide(root), L"../x", L"工作空间名称不合法：../x"},
        {jasktest::wide(root), L"a/b", L"工作空间名称不合法：a/b"},
        {jasktest::wide(root), L"..", L"工作空间名称不合法：.."},
        {jasktest::wide(root), L"  ", L"工作空间名称不合法：  "},
        {L"", L"plant", L"kept"},
        {L"   ", L"plant", L"kept"},
        {jasktest::wide(base / "missing"), L"plant", L"kept"},
    };
    for (const Case& c : cases) {
        std::wstring message = L"kept";
        EXPECT_EQ(workspaces->createWorkspace(c.root, c.name, message), 0);
        EXPECT_EQ(message, c.message);
    }
    EXPECT_EQ(submitted, 0);
    // The root is base/roots, so "../x" would have landed in base/x.
    EXPECT_FALSE(fs::exists(base / "x"));
    EXPECT_TRUE(outputs.has(L"错误：创建工作空间plant时，工作空间根目录为空！。"));
    // The missing root is the last case in the table, which is why its box is the last one shown.
    EXPECT_EQ(dialogs.shown.back(), L"错误|工作空间根目录:" + jasktest::wide(base / "missing") +
                                        L"不存在，请先选择工作空间根目录。");
}

TEST_F(WorkspaceUtility, AnUnwritableRootFileStartsNoJob) {
    // Permission bits do not stop the superuser, so the write would succeed and the test would
    // prove nothing.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
    fs::create_directories(root);
    ::chmod(root.c_str(), 0555);
    std::wstring message;
    // The root is read-only just for this call. The mode is restored before the checks, so the
    // temporary tree can be removed whatever they find.
    EXPECT_EQ(workspaces->createWorkspace(jasktest::wide(root), L"plant", message), 0);
    ::chmod(root.c_str(), 0755);
    EXPECT_EQ(message, L"更新.root配置文件失败！");
    EXPECT_EQ(submitted, 0);
}

TEST_F(WorkspaceUtility, SwitchingToAMissingWorkspaceSignalsNothing) {
    fs::create_directories(root);
    EXPECT_EQ(workspaces->switchWorkspace(jasktest::wide(root), L"gone"), 0);
    EXPECT_EQ(workspaces->switchWorkspace(jasktest::wide(base / "nowhere"), L"plant"), 0);
    // The root's ".." is an existing folder, so this refusal has to come from the name and not
    // from a failed lookup.
    EXPECT_EQ(workspaces->switchWorkspace(jasktest::wide(root), L".."), 0);
    EXPECT_TRUE(outputs.changes.empty());
    // The target is checked before anything is recorded, so a failed switch leaves no .root
    // behind.
    EXPECT_FALSE(fs::exists(root / ".root"));
}

TEST_F(WorkspaceUtility, TheRootIsSetOnlyWhenItChanges) {
    fs::create_directories(root);
    std::wstring message;
    // The configuration already holds this root, so the call returns 3 at once, with no message
    // and no job.
    EXPECT_EQ(workspaces->setWorkspaceRoot(jasktest::wide(root), message), 3);
    EXPECT_TRUE(message.empty());
    EXPECT_EQ(submitted, 0);

    const fs::path other = base / "other";
    // Here 0 does not mean failure: the new root is written and a job is submitted. A blank root
    // further down returns 0 as well, so callers have to look at the message or the log.
    EXPECT_EQ(workspaces->setWorkspaceRoot(jasktest::wide(other), message), 0);
    EXPECT_EQ(message, L"设置工作空间根目录为：" + jasktest::wide(other) + L"\n");
    EXPECT_TRUE(outputs.has(message));
    Record written;
    loadConfiguration(written);
    EXPECT_EQ(textValue(written, "root"), jasktest::wide(other));
    EXPECT_EQ(submitted, 1);
    serveJobs();
    EXPECT_TRUE(fs::exists(other / "pxltlib/管道/说明.txt"));

    EXPECT_EQ(workspaces->setWorkspaceRoot(L"   ", message), 0);
    EXPECT_TRUE(outputs.has(L"错误，根目录为空"));
}

TEST_F(WorkspaceUtility, TheIdeFolderIsAskedAboutOnlyOnceGiven) {
    // With the root in place, any question asked in this test can only be about the IDE folder.
    fs::create_directories(root);
    Record list;
    workspaces->loadWorkspaces(list);
    EXPECT_TRUE(dialogs.asked.empty());
    workspaces->setAtelixPath(L"/ide");
    workspaces->loadWorkspaces(list);
    EXPECT_TRUE(dialogs.asked.empty());
    // This is the first path that differs from the stored "/ide", so it is the first to raise a
    // question. The yes answer then has it written to the file.
    workspaces->setAtelixPath(L"/new/ide");
    dialogs.answers = {true};
    workspaces->loadWorkspaces(list);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    Record written;
    loadConfiguration(written);
    EXPECT_EQ(textValue(written, "atelix"), L"/new/ide");
    EXPECT_EQ(written.count(), 2u);
}

TEST_F(WorkspaceUtility, WithoutATextEditOnlyTheRootIsListed) {
    // Without a log the call returns early in effect: the root is missing, as in the first test,
    // but it is neither asked about nor created.
    outputs.log = false;
    Record list;
    EXPECT_EQ(workspaces->loadWorkspaces(list), 3);
    EXPECT_EQ(textValue(list, "root"), jasktest::wide(root));
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_FALSE(fs::exists(root));
}

TEST_F(WorkspaceUtility, ARootFileNamingAGoneWorkspaceIsReported) {
    fs::create_directories(root / "a");
    fs::create_directories(root / "b");
    // An empty .ws is enough to make "a" a workspace. Folder "b" has none and is left out of the
    // list.
    std::ofstream(root / "a/.ws") << "";
    Record rootFile;
    rootFile.setValueByName("workspace", std::wstring(L"gone"), true);
    ASSERT_TRUE(rootFile.writeToRecordFile(jasktest::wide(root / ".root")));
    Record list;
    EXPECT_EQ(workspaces->loadWorkspaces(list), 3);
    EXPECT_TRUE(outputs.has(L"设置的工作空间gone不存在，请重新设置"));
    std::wstring workspace;
    EXPECT_FALSE(list.getValueByName("workspace", workspace));
    ASSERT_EQ(list.count(), 1u);
    EXPECT_EQ(list.at(0u).keyword(), "a");
    // Loading signals 0 when the named workspace exists. Here the name leads nowhere, so there
    // must be no signal.
    EXPECT_TRUE(outputs.changes.empty());
}

TEST_F(WorkspaceUtility, AFailedConfigurationWriteIsReported) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
    fs::create_directories(root);
    ::chmod(config.c_str(), 0555);
    // A read-only folder does not prevent writing into an existing file, so the expected failure
    // depends on the write having to create or replace an entry in that folder.
    const bool written = workspaces->updateIdeConfiguration(jasktest::wide(root), L"plant");
    ::chmod(config.c_str(), 0755);
    EXPECT_FALSE(written);
}

TEST_F(WorkspaceUtility, TheConfigurationIsWrittenForItsOwnerOnly) {
    fs::create_directories(root);
    ASSERT_TRUE(workspaces->updateIdeConfiguration(jasktest::wide(root), L"plant"));
    struct stat info {};
    ASSERT_EQ(::stat((config / "atelix.cfg").c_str(), &info), 0);
    // The mask removes the file type bits and leaves the permissions: read and write for the
    // owner, nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(WorkspaceUtility, CurrentWorkspaceNeedsBothKeysAndTheFolder) {
    fs::create_directories(root / "plant");
    std::wstring r = L"r";
    std::wstring n = L"n";
    // The configuration has a root but no workspace key yet. The call must fail without touching
    // the caller's texts.
    EXPECT_EQ(workspaces->currentWorkspace(r, n), 0);
    EXPECT_EQ(r, L"r");
    EXPECT_EQ(workspaces->hasCurrentWorkspace(), 0);
    ASSERT_TRUE(workspaces->updateIdeConfiguration(jasktest::wide(root), L"plant"));
    EXPECT_EQ(workspaces->hasCurrentWorkspace(), 3);
}

TEST_F(WorkspaceUtility, ARefreshItemLogsThePathsWithoutAModule) {
    std::list<kiv::data::Variant> items;
    // A plain integer 100 is the refresh item, unlike the keyed records that carry lines and
    // percentages.
    items.emplace_back(100);
    workspaces->onRunLater(items);
    EXPECT_EQ(outputs.lines.size(), 8u);
    // setAtelixPath was not called, so this path comes from the configuration file.
    EXPECT_EQ(outputs.lines[0], L"Atelix安装路径:/ide");
    EXPECT_EQ(outputs.refreshes, 1);
}

TEST_F(WorkspaceUtility, UpdatingNeedsARootAndRenewsTheLibrary) {
    std::wstring message;
    EXPECT_EQ(workspaces->updateWorkspace(L"  ", L"plant"), 0);
    EXPECT_TRUE(outputs.has(L"错误：更新工作空间plant时，工作空间根目录为空！。"));
    fs::create_directories(root / "plant");
    fs::create_directories(root / "pxltlib/管道");
    // One file is placed in the library and one in the workspace, because an update treats them
    // differently: the first must vanish and the second must stay.
    std::ofstream(root / "pxltlib/管道/old.pxl") << "old";
    std::ofstream(root / "plant/mine.txt") << "mine";
    EXPECT_EQ(workspaces->updateWorkspace(jasktest::wide(root), L"plant"), 3);
    serveJobs();
    EXPECT_TRUE(fs::exists(root / "plant/mine.txt"));
    EXPECT_TRUE(fs::exists(root / "plant/.ws"));
    EXPECT_FALSE(fs::exists(root / "pxltlib/管道/old.pxl"));
    EXPECT_TRUE(fs::exists(root / "pxltlib/管道/说明.txt"));
    // Only the library folder that was already there is renewed. This one is not added, although a
    // newly created root receives it.
    EXPECT_FALSE(fs::exists(root / "pxltlib/基础图元"));
}

}  // namespace
