// The screen project's system deploy on real folder trees: the layout it makes, the messages
// and progress its owner receives, and the refusals that keep sources and other folders safe.

#include <gtest/gtest.h>

#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "deployjournal.h"
#include "kiv.pxl/project/systemdeploythread.h"
#include "kiv/base/nativepath.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kivdeploy/deployworker.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/tempdir.h"
#include "kx/base/resource.h"
#include "pxltesting.h"

namespace {

namespace fs = std::filesystem;
using kiv::data::Record;
using kiv::pxl::SystemDeployThread;

void write(const fs::path& path, const std::string& text = "x") {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::wstring> progressOf(const pxltest::DeployJournal& journal) {
    return journal.linesStarting(L"process ");
}

// A directory component working on the real file system, from the test bundle.
kiv::IComponent* makeDirectoryUtil() {
    pxltest::useBundles();
    return kiv::createComponent(std::string("kiv.pxlutilitytest.DirectoryUtil"), nullptr);
}

class SystemDeploy : public ::testing::Test {
protected:
    void SetUp() override {
        // Project of five files in nested folders, system folder of three, two library files.
        write(project / "a.pxl");
        write(project / "b.pxl");
        write(project / "画面" / "c.pxl");
        write(project / "画面" / "d" / "e.pxl");
        write(project / "data" / "plant.tdic");
        write(system / "s1.cfg");
        write(system / "s2.cfg");
        write(system / "sub" / "s3.cfg");
        write(library / "icons" / "a.png");
        write(library / "icons" / "b.png");
        kx::appendResourceAlias(L"sys", system.wstring());
        kx::appendResourceAlias(L"lib", library.wstring());
        utility = makeDirectoryUtil();
        ASSERT_NE(utility, nullptr);
        worker = std::make_unique<SystemDeployThread>(utility);
    }

    void writeConfig(const std::wstring& deployPath, const std::vector<std::wstring>& urls) {
        Record config("SystemDeployConfig");
        config.setValueByName("deployPath", deployPath, true);
        if (!urls.empty()) {
            Record& list = config.push("dependPxlLibFileList");
            for (std::size_t i = 0; i < urls.size(); ++i) {
                list.push("f" + std::to_string(i)).setValueByName("url", urls[i], true);
            }
        }
        std::string text;
        ASSERT_TRUE(config.writeToString(text));
        write(configFile, text);
    }

    void deploy(const std::wstring& name = L"demo") {
        worker->setConfig(configFile.wstring(), &journal, name, project.wstring());
        ASSERT_TRUE(worker->start());
        ASSERT_TRUE(host.serveUntil([&] { return journal.finished(); }));
        worker->cancel();  // joins the finished worker
    }

    kivtest::TempDir temp;
    fs::path root{temp.path()};
    fs::path project = root / "projects" / "demo";
    fs::path system = root / "sys";
    fs::path library = root / "lib";
    fs::path target = root / "out";
    fs::path configFile = root / "SystemDeployConfig.rec";
    kivtest::RunLaterHost host;
    pxltest::DeployJournal journal;
    kiv::IComponent* utility = nullptr;
    std::unique_ptr<SystemDeployThread> worker;
};

TEST_F(SystemDeploy, CopiesProjectSystemAndLibraryFilesWithProgressInTenths) {
    writeConfig(target.wstring(), {L":lib/icons/a.png", L":lib/icons/b.png"});
    deploy();
    EXPECT_TRUE(fs::exists(target / "pxl/prj/demo/画面/d/e.pxl"));
    EXPECT_TRUE(fs::exists(target / "pxl/prj/demo/data/plant.tdic"));
    EXPECT_TRUE(fs::exists(target / "pxl/sys/sub/s3.cfg"));
    EXPECT_TRUE(fs::exists(target / "pxl/lib/icons/b.png"));
    EXPECT_EQ(progressOf(journal),
              (std::vector<std::wstring>{L"process 10", L"process 20", L"process 30", L"process 40",
                                         L"process 50", L"process 60", L"process 70", L"process 80",
                                         L"process 90", L"process 100", L"process 100"}));
    EXPECT_EQ(journal.lines().back(), L"msg 系统发布成功");
    EXPECT_EQ(journal.linesStarting(L"msg 发布").size(), 10u);
    EXPECT_TRUE(journal.has(L"msg 发布" + (library / "icons/a.png").wstring()));
    EXPECT_TRUE(journal.has(L"msg 发布" + (target / "pxl/sys/s1.cfg").wstring()));
}

TEST_F(SystemDeploy, TheUtilityBundlesDirectoryComponentDeploysTheExampleProject) {
    kiv::IComponent* real = kiv::createComponent(std::string("kiv.utility.DirectoryUtil"), nullptr);
    ASSERT_NE(real, nullptr);
    worker = std::make_unique<SystemDeployThread>(real);
    const fs::path example = fs::path(KIV_SOURCE_DIR) / "examples" / "demo";
    writeConfig(target.wstring(), {L":lib/icons/a.png"});
    worker->setConfig(configFile.wstring(), &journal, L"demo", example.wstring());
    ASSERT_TRUE(worker->start());
    ASSERT_TRUE(host.serveUntil([&] { return journal.finished(); }));
    worker->cancel();
    EXPECT_EQ(journal.lines().back(), L"msg 系统发布成功");
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(example)) {
        if (!entry.is_regular_file()) continue;
        const fs::path copy = target / "pxl/prj/demo" / fs::relative(entry.path(), example);
        EXPECT_TRUE(fs::exists(copy)) << copy;
        EXPECT_EQ(fs::file_size(copy), entry.file_size()) << copy;
        ++files;
    }
    EXPECT_GT(files, 3);
    EXPECT_TRUE(fs::exists(target / "pxl/sys/sub/s3.cfg"));
    EXPECT_TRUE(fs::exists(target / "pxl/lib/icons/a.png"));
}

TEST_F(SystemDeploy, ATrailingSeparatorGivesTheSameProjectFolder) {
    writeConfig(target.wstring() + L"/", {});
    deploy();
    EXPECT_TRUE(fs::exists(target / "pxl/prj/demo/a.pxl"));
    EXPECT_EQ(journal.lines().back(), L"msg 系统发布成功");
}

TEST_F(SystemDeploy, ASecondDeployRemovesTheFirstCopyOfTheProject) {
    writeConfig(target.wstring(), {});
    write(target / "pxl/prj/demo/stale.pxl");
    write(target / "pxl/sys/stale.cfg");
    deploy();
    EXPECT_TRUE(journal.has(L"msg 删除" + (target / "pxl/prj/demo").wstring()));
    EXPECT_FALSE(fs::exists(target / "pxl/prj/demo/stale.pxl"));
    EXPECT_FALSE(fs::exists(target / "pxl/sys/stale.cfg"));
    EXPECT_TRUE(fs::exists(target / "pxl/prj/demo/a.pxl"));
}

TEST_F(SystemDeploy, AnUnreadableOrEmptyConfigurationCopiesNothing) {
    struct Case {
        const char* what;
        bool writeFile;
        const wchar_t* error;
    };
    const Case cases[] = {
        {"missing file", false, L"msg 错误：读取系统发布信息失败！"},
        {"empty deploy path", true, L"msg 错误：系统发布路径为空！"},
    };
    for (const Case& c : cases) {
        fs::remove(configFile);
        if (c.writeFile) writeConfig(L"", {});
        journal.clear();
        deploy();
        EXPECT_EQ(journal.lines(),
                  (std::vector<std::wstring>{c.error, L"msg 系统发布失败", L"process 100"}))
            << c.what;
    }
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(SystemDeploy, AProjectInsideItsDeployTargetIsRefusedBeforeAnythingIsDeleted) {
    // The deploy path is chosen so that the deployed project folder is the project itself.
    writeConfig((root / "projects").wstring(), {});
    fs::rename(project, root / "projects/pxl");
    project = root / "projects/pxl/prj/demo";
    write(project / "a.pxl");
    deploy();
    EXPECT_TRUE(fs::exists(project / "a.pxl"));
    EXPECT_FALSE(journal.has(L"msg 删除" + project.wstring()));
    EXPECT_EQ(journal.lines().back(), L"msg 系统发布失败，1 个错误。");
}

TEST_F(SystemDeploy, LibraryEntriesOutsideTheLibraryAreRefused) {
    write(root / "secret.txt");
    writeConfig(target.wstring(), {L":lib/../secret.txt", L"icons/b.png", L":lib/icons/none.png",
                                   L":lib/icons/a.png"});
    deploy();
    EXPECT_TRUE(journal.has(L"msg Error:引用文件:lib/../secret.txt不合法."));
    EXPECT_TRUE(journal.has(L"msg Error:引用文件icons/b.png不合法."));
    EXPECT_FALSE(fs::exists(target / "secret.txt"));
    EXPECT_FALSE(fs::exists(target / "pxl/secret.txt"));
    EXPECT_TRUE(fs::exists(target / "pxl/lib/icons/a.png"));
    EXPECT_EQ(journal.lines().back().rfind(L"msg 系统发布失败", 0), 0u);
}

TEST_F(SystemDeploy, AFailedCopyIsCountedInTheLastLine) {
    writeConfig(target.wstring(), {L":lib/icons/a.png"});
    bool fail = true;
    void* args[] = {kiv::ProcArgs::countSlot(1), &fail};
    ASSERT_EQ(utility->kpc("failCopies", args), kiv::RESULT_OK);
    deploy();
    EXPECT_TRUE(journal.has(L"msg " + (library / "icons/a.png").wstring() + L"文件复制失败！"));
    EXPECT_EQ(journal.lines().back(), L"msg 系统发布失败，1 个错误。");
}

// A frame whose run waits until it is let go or cancelled.
class HeldWorker : public kiv::deploy::DeployWorker {
public:
    explicit HeldWorker(kiv::IComponent* owner) : DeployWorker(makeDirectoryUtil()) {
        setOwner(owner);
    }
    ~HeldWorker() override {
        release();
        cancel();
    }
    void waitUntilStarted() {
        std::unique_lock<std::mutex> hold(lock_);
        changed_.wait(hold, [&] { return started_; });
    }
    void release() {
        std::lock_guard<std::mutex> hold(lock_);
        released_ = true;
        changed_.notify_all();
    }
    bool sawCancel() const { return sawCancel_; }

protected:
    void run() override {
        std::unique_lock<std::mutex> hold(lock_);
        started_ = true;
        changed_.notify_all();
        // The cancel flag has no signal of its own: look at it every millisecond.
        while (!released_ && !cancelled()) changed_.wait_for(hold, std::chrono::milliseconds(1));
        sawCancel_ = cancelled();
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    bool started_ = false;
    bool released_ = false;
    std::atomic<bool> sawCancel_{false};
};

TEST(DeployWorker, ASecondStartWhileRunningIsRefused) {
    pxltest::DeployJournal journal;
    HeldWorker worker(&journal);
    ASSERT_TRUE(worker.start());
    worker.waitUntilStarted();
    EXPECT_FALSE(worker.start());
    worker.release();
    worker.cancel();
    EXPECT_FALSE(worker.isRunning());
    EXPECT_TRUE(worker.start()) << "a finished run makes way for the next";
}

TEST(DeployWorker, TheOwnerGoingCancelsAndJoinsTheRun) {
    auto journal = std::make_unique<pxltest::DeployJournal>();
    auto worker = std::make_unique<HeldWorker>(journal.get());
    ASSERT_TRUE(worker->start());
    worker->waitUntilStarted();
    worker->cancel();  // what the owner's destructor does; the run ends at its next check
    EXPECT_FALSE(worker->isRunning());
    EXPECT_TRUE(worker->sawCancel());
    worker.reset();
    journal.reset();
}

TEST(DeployWorker, ProgressStaysWithinZeroToHundred) {
    kivtest::RunLaterHost host;
    pxltest::DeployJournal journal;
    HeldWorker worker(&journal);
    kivtest::TempDir temp;
    write(fs::path(temp.path()) / "a");
    // Nothing counted: a copy still reports 100, never a division by zero.
    EXPECT_TRUE(worker.copyFile(temp.wfile("a"), temp.wfile("b/a")));
    worker.postProgress(250);
    worker.postProgress(-5);
    kiv_runlater_run();
    EXPECT_EQ(progressOf(journal),
              (std::vector<std::wstring>{L"process 100", L"process 100", L"process 0"}));
    EXPECT_TRUE(fs::exists(temp.file("b/a")));
    EXPECT_FALSE(worker.copyFile(temp.wfile("a"), temp.wfile("a")));
    kiv_runlater_run();
    EXPECT_TRUE(journal.has(L"msg 错误：发布路径与源路径相同。"));
}

}  // namespace

QString qpath(const fs::path& path) {
    return QString::fromStdWString(kiv::widePath(path));
}

// A tree with what the folder copy must leave out (dot entries, links) and keep (modes, nested
// folders), and a target that already holds one of its files.
class FolderCopy : public ::testing::Test {
protected:
    void SetUp() override {
        write(source / "a.pxl", "alpha");
        write(source / "sub" / "deep" / "b.pxl", std::string(200000, 'b'));
        write(source / ".hidden");
        write(source / ".dot" / "c.pxl");
        write(source / "run.sh");
        fs::permissions(source / "run.sh", fs::perms::owner_all);
        fs::create_symlink(source / "a.pxl", source / "link.pxl");
        fs::create_symlink(source / "sub", source / "linkdir");
        write(target / "kept.pxl", "old");
        write(source / "kept.pxl", "new");
    }

    kivtest::TempDir temp;
    fs::path source = fs::path(temp.path()) / "源";
    fs::path target = fs::path(temp.path()) / "out";
    kivtest::RunLaterHost host;
    pxltest::DeployJournal journal;
};

TEST_F(FolderCopy, CopiesVisibleFilesAndFoldersAndNeverOverwrites) {
    HeldWorker worker(&journal);
    EXPECT_EQ(worker.countFiles(qpath(source)), 4);
    EXPECT_FALSE(worker.copyFolder(qpath(source), qpath(target)));
    kiv_runlater_run();
    std::ifstream deep(target / "sub" / "deep" / "b.pxl", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(deep), {}), std::string(200000, 'b'));
    std::ifstream kept(target / "kept.pxl");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "old");
    EXPECT_EQ(fs::status(target / "run.sh").permissions() & fs::perms::owner_exec,
              fs::perms::owner_exec);
    for (const char* left : {".hidden", ".dot", "link.pxl", "linkdir"}) {
        EXPECT_FALSE(fs::exists(fs::symlink_status(target / left))) << left;
    }
    EXPECT_EQ(journal.linesStarting(L"msg 发布").size(), 3u);
    EXPECT_TRUE(journal.has(L"msg 发布" + kiv::widePath(target / "sub" / "deep" / "b.pxl")));
    EXPECT_TRUE(journal.has(L"msg " + kiv::widePath(source / "kept.pxl") + L"文件复制失败！"));
    EXPECT_EQ(worker.failures(), 1);
}

TEST_F(FolderCopy, AMissingSourceCopiesAndCountsNothing) {
    HeldWorker worker(&journal);
    const QString missing = qpath(source / "missing");
    EXPECT_EQ(worker.countFiles(missing), 0);
    EXPECT_TRUE(worker.copyFolder(missing, qpath(target)));
    EXPECT_EQ(worker.failures(), 0);
}
