// The workspace deploy worker on real folder trees: the percentages and lines its owner gets,
// template files and {{key}} names, the update that keeps what the workspace added, dot files,
// the refusals that keep the copy inside its root, queued jobs and destruction mid-job.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "deployowner.h"
#include "jasktesting.h"
#include "kiv.jask/systemdeploythread.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/tempdir.h"
#include "signaljournal.h"

namespace {

namespace fs = std::filesystem;
using kiv::data::Record;
using kiv::jask::SystemDeployThread;

// Creates missing parent folders and replaces a file that is already there. Binary mode keeps the
// text byte for byte, so fileText reads back exactly what was written.
void putFile(const fs::path& path, const std::string& text = "x") {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty string, so a comparison with non-empty text also
// proves that the file exists.
std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The kind becomes the record's keyword and selects how the worker ends the job: the tests below
// see different closing lines and signals for "root", "new", "switch" and "update". The target has
// to lie beneath root; the workspace name turns up in the closing line.
std::unique_ptr<Record> job(const char* kind, const fs::path& source, const fs::path& target,
                            const fs::path& root, const std::wstring& workspace = L"ws") {
    auto result = std::make_unique<Record>(kind);
    result->setValueByName("sourcePath", jasktest::wide(source), true);
    result->setValueByName("deployPath", jasktest::wide(target), true);
    result->setValueByName("workspace", workspace, true);
    result->setValueByName("root", jasktest::wide(root), true);
    return result;
}

// Records are held by unique_ptr, which cannot be copied out of a braced list, so a single job is
// moved into its vector here.
std::vector<std::unique_ptr<Record>> one(std::unique_ptr<Record> j) {
    std::vector<std::unique_ptr<Record>> jobs;
    jobs.push_back(std::move(j));
    return jobs;
}

// Gives each test a fresh template and root folder, and an owner whose run-later items end up in
// lines. Tests create the worker as a local, so it is destroyed and joined before the owner it
// reports to.
class Deploy : public ::testing::Test {
protected:
    void SetUp() override {
        jasktest::useBundles();
        owner.runLater = [this](const std::list<kiv::data::Variant>& items) { lines.take(items); };
        // Only root is created here; source comes into being with a test's first putFile.
        source = fs::path(dir.path()) / "template";
        root = fs::path(dir.path()) / "root";
        fs::create_directories(root);
    }
    // Runs the jobs and serves the queue until `jobs` of them have ended.
    using Jobs = std::vector<std::unique_ptr<Record>>;
    // All jobs are queued before the run-later queue is served, and the wait ends when the worker
    // is no longer running. The records live in the parameter until then.
    void runJobs(SystemDeployThread& worker, Jobs jobs, const Record& values = Record::nil()) {
        for (const auto& j : jobs) worker.submit(*j, values, &owner);
        jasktest::serveUntilIdle(host, worker);
    }

    // Declared first and so destroyed last: the folders outlast the other members.
    kivtest::TempDir dir;
    kivtest::RunLaterHost host;
    jasktest::SignalJournal owner;
    jasktest::DeployLines lines;
    fs::path source;
    fs::path root;
};

// With four files each one is worth 100 / 4 = 25 percent. The series starts at 0, rises to 100
// with the fourth file, and the second 100 is the closing one. Files in subfolders count like
// those at the top.
TEST_F(Deploy, FourFilesGiveEvenSteps) {
    for (const char* name : {"a", "b", "sub/c", "sub/deeper/d"}) putFile(source / name);
    SystemDeployThread worker;
    runJobs(worker, one(job("root", source, root / "pxltlib", root)));
    EXPECT_EQ(lines.starting(L"process "),
              (std::vector<std::wstring>{L"process 0", L"process 25", L"process 50", L"process 75",
                                         L"process 100", L"process 100"}));
    EXPECT_TRUE(lines.has(L"msg 当前图元库位置：" + jasktest::wide(root / "pxltlib") + L"\n"));
    EXPECT_TRUE(fs::exists(root / "pxltlib/sub/deeper/d"));
}

TEST_F(Deploy, NamesTakeTheirValues) {
    struct Case {
        const wchar_t* name;
        bool file;
        const wchar_t* resolved;
    };
    Record values;
    values.setValueByName("rootdir", std::wstring(L"X"), true);
    values.setValueByName("bad", std::wstring(L"../up"), true);
    // A known key is replaced and a ".tmpl" ending dropped: "{{rootdir}}.txt.tmpl" gives "X.txt".
    // An unknown key, or a value such as "../up", leaves the whole name alone, ".tmpl" included.
    // Keys are case-sensitive, and a folder name is replaced only when the placeholder is all of
    // it, so "x{{rootdir}}" stays.
    const Case cases[] = {
        {L"{{rootdir}}.txt.tmpl", true, L"X.txt"},
        {L"{{rootdir}}.cfg", true, L"X.cfg"},
        {L"readme.txt.tmpl", true, L"readme.txt"},
        {L"{{other}}.h.tmpl", true, L"{{other}}.h.tmpl"},
        {L"{{rootdir}}", true, L"X"},
        {L"{{bad}}.cfg", true, L"{{bad}}.cfg"},
        {L"{{rootdir}}", false, L"X"},
        {L"{{other}}", false, L"{{other}}"},
        {L"{{bad}}", false, L"{{bad}}"},
        {L"{{Rootdir}}", false, L"{{Rootdir}}"},
        {L"x{{rootdir}}", false, L"x{{rootdir}}"},
    };
    for (const Case& c : cases) {
        const std::wstring got = c.file ? SystemDeployThread::resolveFileName(c.name, values)
                                        : SystemDeployThread::resolveFolderName(c.name, values);
        EXPECT_EQ(got, c.resolved) << kiv::toString(c.name);
    }
}

// One "new" job covers folder names, file contents and dot files. The folder "{{rootdir}}" becomes
// "组件", the TMPL_VAR in the readme gets the same value, and ".ws" and ".hidden" are copied
// although their names start with a dot. The non-ASCII value also checks the conversion to file
// names and file text.
TEST_F(Deploy, TemplatesAreFilledAndNamedFolderTakeTheirValue) {
    putFile(source / "{{rootdir}}/inner.txt", "inner");
    putFile(source / "readme.txt.tmpl", "dir=<TMPL_VAR name=\"rootdir\">;");
    putFile(source / ".ws", "");
    putFile(source / ".hidden/kept", "");
    Record values;
    values.setValueByName("rootdir", std::wstring(L"组件"), true);
    SystemDeployThread worker;
    runJobs(worker, one(job("new", source, root / "ws", root)), values);
    EXPECT_EQ(fileText(root / "ws/组件/inner.txt"), "inner");
    EXPECT_EQ(fileText(root / "ws/readme.txt"), "dir=组件;");
    EXPECT_TRUE(fs::exists(root / "ws/.ws"));
    EXPECT_TRUE(fs::exists(root / "ws/.hidden/kept"));
    // The filled file takes the place of the template; the template itself must not be copied as
    // well.
    EXPECT_FALSE(fs::exists(root / "ws/readme.txt.tmpl"));
    EXPECT_TRUE(lines.has(L"msg 设置当前工作空间：ws\n"));
    EXPECT_TRUE(lines.has(L"refresh"));
    EXPECT_TRUE(lines.has(L"created 1"));
}

// The counterpart of the "new" job above: both refresh, but "created 1" belongs to a new workspace
// only.
TEST_F(Deploy, ASwitchJobRefreshesWithoutTheCreatedSignal) {
    putFile(source / "a");
    SystemDeployThread worker;
    runJobs(worker, one(job("switch", source, root / "ws", root)));
    EXPECT_TRUE(lines.has(L"refresh"));
    EXPECT_FALSE(lines.has(L"created 1"));
}

// An absolute value replaces the folder's whole target path instead of one segment. Beneath
// root/ws it is accepted; "elsewhere" lies beside the root, so that folder is reported as failed
// and not created, while the other one is still copied.
TEST_F(Deploy, AnAbsoluteValueMustStayInTheTarget) {
    putFile(source / "{{inside}}/a");
    putFile(source / "{{outside}}/b");
    Record values;
    values.setValueByName("inside", jasktest::wide(root / "ws/kivcomponent"), true);
    values.setValueByName("outside", jasktest::wide(fs::path(dir.path()) / "elsewhere"), true);
    SystemDeployThread worker;
    runJobs(worker, one(job("new", source, root / "ws", root)), values);
    EXPECT_TRUE(fs::exists(root / "ws/kivcomponent/a"));
    EXPECT_FALSE(fs::exists(fs::path(dir.path()) / "elsewhere"));
    EXPECT_TRUE(
        lines.has(L"msg 复制" + jasktest::wide(fs::path(dir.path()) / "elsewhere") + L"失败！"));
}

// Workspace files are merged: common.txt is overwritten, and mine.txt, which the template lacks,
// stays. Library folders are replaced whole, but only where the root already has them: basic loses
// stale.pxl and gains symbol.pxl, while pipes is not there and must not be added.
TEST_F(Deploy, AnUpdateKeepsExtraFilesAndRenewsExistingLibraryFolders) {
    putFile(source / "common.txt", "new");
    putFile(root / "ws/common.txt", "old");
    putFile(root / "ws/mine.txt", "mine");
    const fs::path library = fs::path(dir.path()) / "library";
    putFile(library / "basic/symbol.pxl", "fresh");
    putFile(library / "pipes/pipe.pxl", "fresh");
    putFile(root / "pxltlib/basic/stale.pxl", "stale");
    std::unique_ptr<Record> update = job("update", source, root / "ws", root);
    for (const char* sub : {"basic", "pipes"}) {
        Record& child = update->push("pxltlib");
        child.setValueByName("sourcePath", jasktest::wide(library / sub), true);
        // The child's target key is "tagetPath", unlike the "deployPath" of the job itself.
        child.setValueByName("tagetPath", jasktest::wide(root / "pxltlib" / sub), true);
    }
    SystemDeployThread worker;
    runJobs(worker, one(std::move(update)));
    EXPECT_EQ(fileText(root / "ws/common.txt"), "new");
    EXPECT_EQ(fileText(root / "ws/mine.txt"), "mine");
    EXPECT_EQ(fileText(root / "pxltlib/basic/symbol.pxl"), "fresh");
    EXPECT_FALSE(fs::exists(root / "pxltlib/basic/stale.pxl"));
    EXPECT_FALSE(fs::exists(root / "pxltlib/pipes"));
    EXPECT_TRUE(lines.has(L"msg 更新当前工作空间：ws成功。\n"));
    // The library copies share the progress with the workspace files, so just the range is
    // checked. "process " has 8 characters; substr(8) turns "process 75" into "75".
    for (const std::wstring& line : lines.starting(L"process ")) {
        const int percent = std::stoi(line.substr(8));
        EXPECT_GE(percent, 0);
        EXPECT_LE(percent, 100);
    }
}

// An empty target ends the job before anything is copied: one error line and a single "process 0",
// with no closing 100.
TEST_F(Deploy, AJobWithoutTargetEndsAtZero) {
    putFile(source / "a");
    std::unique_ptr<Record> empty = job("new", source, fs::path(), root);
    SystemDeployThread worker;
    worker.submit(*empty, Record::nil(), &owner);
    jasktest::serveUntilIdle(host, worker);
    EXPECT_TRUE(lines.has(L"msg 错误：工作空间路径为空！"));
    EXPECT_EQ(lines.starting(L"process "), std::vector<std::wstring>{L"process 0"});
}

// A refusal must come before anything is removed or written, which is why the file in "outside"
// and the root itself are checked afterwards.
TEST_F(Deploy, TargetsOutsideTheRootAreRefused) {
    putFile(source / "a");
    putFile(fs::path(dir.path()) / "outside/keep", "keep");
    fs::create_directory_symlink(fs::path(dir.path()) / "outside", root / "link");
    // In order: a path that climbs out with "..", a folder beside the root, the root itself, a
    // symbolic link leading out, and a path through that link. The last two look as if they were
    // inside, so comparing the text of the paths would not be enough.
    const std::vector<fs::path> targets = {root / "../x", fs::path(dir.path()) / "outside", root,
                                           root / "link", root / "link/sub"};
    SystemDeployThread worker;
    Jobs jobs;
    for (const fs::path& target : targets) jobs.push_back(job("root", source, target, root));
    runJobs(worker, std::move(jobs));
    EXPECT_EQ(fileText(fs::path(dir.path()) / "outside/keep"), "keep");
    EXPECT_FALSE(fs::exists(fs::path(dir.path()) / "x"));
    EXPECT_FALSE(fs::exists(fs::path(dir.path()) / "outside/a"));
    EXPECT_FALSE(fs::exists(fs::path(dir.path()) / "outside/sub"));
    EXPECT_TRUE(fs::exists(root));
    // One line for each of the five targets: a refused job does not keep the worker from taking
    // the next.
    EXPECT_EQ(lines.starting(L"msg 错误：目标路径不在工作空间根目录内：").size(), targets.size());
}

// Removing a file needs write permission on its folder, so mode 0555 on "locked" protects f
// although f itself is writable. The job must go on and still copy "free". The mode is set back to
// 0755 after the run, as the folder could not be cleared otherwise.
TEST_F(Deploy, AFileThatCannotBeRemovedIsSkippedWithTwoLines) {
    // Permission bits do not stop the superuser, so the removal would succeed and there would be
    // nothing to test.
    if (::geteuid() == 0) GTEST_SKIP() << "root removes any file";
    putFile(source / "locked/f", "new");
    putFile(source / "free", "new");
    putFile(root / "ws/locked/f", "old");
    ::chmod((root / "ws/locked").c_str(), 0555);
    SystemDeployThread worker;
    runJobs(worker, one(job("update", source, root / "ws", root)));
    ::chmod((root / "ws/locked").c_str(), 0755);
    EXPECT_EQ(fileText(root / "ws/locked/f"), "old");
    EXPECT_EQ(fileText(root / "ws/free"), "new");
    const std::wstring path = jasktest::wide(root / "ws/locked/f");
    EXPECT_TRUE(lines.has(L"msg 删除" + path + L"失败"));
    EXPECT_TRUE(lines.has(L"msg 请关闭相关程序后重试"));
}

// Both jobs are submitted before either result is served; the closing lines must come in the order
// of submission, and each job must fill its own target.
TEST_F(Deploy, QueuedJobsRunInOrder) {
    putFile(source / "a");
    SystemDeployThread worker;
    Jobs jobs;
    jobs.push_back(job("switch", source, root / "one", root, L"one"));
    jobs.push_back(job("switch", source, root / "two", root, L"two"));
    runJobs(worker, std::move(jobs));
    const std::vector<std::wstring> closing = lines.starting(L"msg 设置当前工作空间：");
    EXPECT_EQ(closing, (std::vector<std::wstring>{L"msg 设置当前工作空间：one\n",
                                                  L"msg 设置当前工作空间：two\n"}));
    EXPECT_TRUE(fs::exists(root / "one/a"));
    EXPECT_TRUE(fs::exists(root / "two/a"));
}

// With 300 files the first job is expected to be unfinished when the block ends and the worker is
// destroyed. The queued second job must then never start, so "b" must not exist. How far "a" got
// depends on timing and is not checked.
TEST_F(Deploy, DestroyingTheWorkerMidJobStopsAndJoins) {
    for (int i = 0; i < 300; ++i) putFile(source / ("f" + std::to_string(i)));
    {
        SystemDeployThread worker;
        // The record is a temporary that is gone after this statement, so submit must not hold on
        // to the caller's object.
        worker.submit(*job("root", source, root / "a", root), Record::nil(), &owner);
        worker.submit(*job("root", source, root / "b", root), Record::nil(), &owner);
    }
    // Delivers items queued before the worker went away; the owner is a fixture member and still
    // there to receive them.
    kiv_runlater_run();
    EXPECT_FALSE(fs::exists(root / "b"));
}

}  // namespace
