// The component designer's symbol deploy on real folder trees: the layout, the messages and
// progress the owner receives, and the refusals that keep the sources safe.

#include <gtest/gtest.h>

#include <QString>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "deployjournal.h"
#include "kiv.pxlt/deploy/systemdeploythread.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/record.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/tempdir.h"
#include "kx/base/resource.h"
#include "pxlttesting.h"

namespace {

namespace fs = std::filesystem;
using kiv::data::Record;
using kiv::pxlt::SystemDeployThread;
using DeployLines = std::vector<std::wstring>;

// Runs the deploy worker on one-byte files in a temporary folder and checks both the copied tree
// and the text lines its owner received. The fixture lays out three sources (external, lib, sys)
// beside a target and points the lib and sys aliases at them. A test fills a configuration; the
// deploy helper then hands it to the worker together with the journal and waits until the journal
// is finished, so the checks see a completed run. One worker serves several runs of a test, with
// the journal cleared in between.
void writeSymbolFile(const fs::path& path) {
    // An ofstream makes no folders, so the parents come first; existing ones are left alone, which
    // lets several files share a folder.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << "x";
}

class SymbolDeploy : public ::testing::Test {
protected:
    void SetUp() override {
        writeSymbolFile(external / "阀门.pxl");
        writeSymbolFile(external / "sub" / "泵.pxl");
        writeSymbolFile(library / "icons" / "a.png");
        writeSymbolFile(library / "icons" / "b.png");
        writeSymbolFile(system / "s1.cfg");
        writeSymbolFile(system / "s2.cfg");
        writeSymbolFile(system / "sub" / "s3.cfg");
        // Library entries are written as alias paths: :lib/icons/a.png resolves to a.png below the
        // temporary lib folder. The system folder is found through its alias alone, as no
        // configuration entry names it.
        kx::appendResourceAlias(L"sys", system.wstring());
        kx::appendResourceAlias(L"lib", library.wstring());
        pxlttest::useBundles();
        utility = kiv::createComponent(std::string("kiv.pxlutilitytest.DirectoryUtil"), nullptr);
        ASSERT_NE(utility, nullptr);
        worker = std::make_unique<SystemDeployThread>(utility);
    }

    // External files carry their root beside a relative name, and that name is kept below pxl/wgt;
    // library files are given by url and land in pxl/lib under their path in the library.
    void configure(Record& config, const std::wstring& deployPath) {
        config.setValueByName("deployPath", deployPath);
        Record& externals = config.push("externalPxlFileList");
        for (const char* name : {"阀门.pxl", "sub/泵.pxl"})
            externals.push(name).setValueByName("root", external.wstring());
        config.push("pxlLibFileList")
            .push("a")
            .setValueByName("url", std::wstring(L":lib/icons/a.png"));
        config.push("dependPxlLibFileList")
            .push("b")
            .setValueByName("url", std::wstring(L":lib/icons/b.png"));
    }

    void deployTo(const std::wstring& deployPath) {
        Record config("config");
        configure(config, deployPath);
        deploy(config);
    }

    void deploy(const Record& config) {
        // The worker gets a pointer to the journal, so the journal has to outlive the run. A
        // failed ASSERT leaves only this helper; the calling test goes on with its own checks.
        worker->setConfig(config, &journal);
        ASSERT_TRUE(worker->start());
        ASSERT_TRUE(host.serveUntil([&] { return journal.finished(); }));
        worker->cancel();
    }

    kivtest::TempDir temp;
    // Members are initialised in declaration order: root needs temp, and the folders below need
    // root. The worker stands last and is therefore destroyed first, while the journal and the
    // host still exist.
    fs::path root{temp.path()};
    fs::path external = root / "external";
    fs::path library = root / "lib";
    fs::path system = root / "sys";
    fs::path target = root / "out";
    kivtest::RunLaterHost host;
    pxltest::DeployJournal journal;
    kiv::IComponent* utility = nullptr;
    std::unique_ptr<SystemDeployThread> worker;
};

TEST_F(SymbolDeploy, CopiesWidgetsLibrarySystemAndDependentFilesWithProgress) {
    deployTo(target.wstring());
    for (const char* file : {"pxl/wgt/阀门.pxl", "pxl/wgt/sub/泵.pxl", "pxl/lib/icons/a.png",
                             "pxl/lib/icons/b.png", "pxl/sys/sub/s3.cfg"}) {
        EXPECT_TRUE(fs::exists(target / file)) << file;
    }
    // Seven files in all: two external, three system, one library and one dependent. The
    // percentage is cut, not rounded: 2 of 7 gives 28 and 6 of 7 gives 85. The second 100 closes
    // the run.
    EXPECT_EQ(journal.linesStarting(L"process "),
              (DeployLines{L"process 14", L"process 28", L"process 42", L"process 57",
                           L"process 71", L"process 85", L"process 100", L"process 100"}));
    EXPECT_TRUE(journal.has(L"msg 发布" + external.wstring() + L"/阀门.pxl"));
    EXPECT_EQ(journal.lines().back(), L"msg 系统发布成功");

    // Again with a trailing "/": the old widget folder goes first.
    journal.clear();
    // The expected message has a single slash before pxl, so the trailing one must not be doubled.
    deployTo(target.wstring() + L"/");
    EXPECT_TRUE(journal.has(L"msg 删除" + target.wstring() + L"/pxl/wgt"));
    EXPECT_EQ(journal.lines().back(), L"msg 系统发布成功");
}

TEST_F(SymbolDeploy, EntriesLeadingOutOfTheDeployFolderAreReportedAndCounted) {
    Record config("config");
    configure(config, target.wstring());
    // The name ../逃逸.pxl leads from the external folder to this file, so the source exists and the
    // refusal must come from the path.
    writeSymbolFile(root / "逃逸.pxl");
    for (const std::string& name : {std::string("../逃逸.pxl"), root.string() + "/逃逸.pxl"}) {
        config.at("externalPxlFileList").push(name).setValueByName("root", external.wstring());
    }
    // The library folder itself, and an entry that does not resolve.
    for (const wchar_t* url : {L":lib", L":lib/", L":lib/没有.png"}) {
        config.at("pxlLibFileList").push("x").setValueByName("url", std::wstring(url));
    }
    config.at("dependPxlLibFileList").push("c").setValueByName("url", std::wstring(L"icons/b.png"));
    deploy(config);
    EXPECT_FALSE(fs::exists(target / "逃逸.pxl"));
    EXPECT_FALSE(fs::exists(target / "pxl" / "逃逸.pxl"));
    // Where an absolute name would end up if it were simply appended to the widget folder.
    EXPECT_FALSE(fs::exists(target / "pxl" / "wgt" / root.relative_path() / "逃逸.pxl"));
    for (const std::wstring& line : {std::wstring(L"msg Error:引用文件../逃逸.pxl不合法."),
                                     L"msg Error:引用文件" + root.wstring() + L"/逃逸.pxl不合法.",
                                     std::wstring(L"msg Error:引用文件:lib不合法."),
                                     std::wstring(L"msg Error:引用文件:lib/不合法."),
                                     std::wstring(L"msg Error:引用文件:lib/没有.png不合法."),
                                     std::wstring(L"msg Error:引用文件icons/b.png不合法.")}) {
        EXPECT_TRUE(journal.has(line)) << QString::fromStdWString(line).toStdString();
    }
    // The good entries are copied all the same.
    EXPECT_TRUE(fs::exists(target / "pxl" / "lib" / "icons" / "a.png"));
    EXPECT_EQ(journal.lines().back(), L"msg 系统发布失败，6 个错误。");
}

TEST_F(SymbolDeploy, AMissingSystemFolderOrDependentFileIsReportedAndCounted) {
    // No system alias, and one naming a folder that is not there.
    for (const std::wstring& systemFolder : {std::wstring(), (root / "missing").wstring()}) {
        // Naming sys again replaces the alias set in SetUp.
        kx::appendResourceAlias(L"sys", systemFolder);
        journal.clear();
        Record config("config");
        configure(config, target.wstring());
        config.at("dependPxlLibFileList")
            .push("c")
            .setValueByName("url", std::wstring(L":lib/icons/c.png"));
        // Put there so that the removal can be seen: the old copy has to go even when no system
        // files replace it.
        fs::create_directories(target / "pxl" / "sys");
        deploy(config);
        const std::string at = QString::fromStdWString(systemFolder).toStdString();
        EXPECT_TRUE(journal.has(L"msg Error:sys为空.")) << at;
        EXPECT_TRUE(journal.has(L"msg Error:引用文件:lib/icons/c.png不存在.")) << at;
        EXPECT_FALSE(fs::exists(target / "pxl" / "sys")) << "the old system copy goes " << at;
        EXPECT_TRUE(fs::exists(target / "pxl" / "lib" / "icons" / "b.png")) << at;
        // Two externals, one library and one dependent file copied of five.
        EXPECT_EQ(journal.linesStarting(L"process "),
                  (DeployLines{L"process 20", L"process 40", L"process 60", L"process 80",
                               L"process 100"}))
            << at;
        EXPECT_EQ(journal.lines().back(), L"msg 系统发布失败，2 个错误。") << at;
    }
}

TEST_F(SymbolDeploy, ADeployFolderOverlappingAnySourceIsRefusedWithTheSourcesIntact) {
    struct Case {
        fs::path deployPath;
        fs::path source;  // the one reported
    };
    // Overlap counts in both directions: the target equal to a source, inside one, or, as root is,
    // above them. For root the library is the source looked for, though all three lie below it.
    const Case cases[] = {{system, system},
                          {system / "sub", system},
                          {external, external},
                          {external / "sub" / "deep", external},
                          {root, library}};
    for (const Case& c : cases) {
        journal.clear();
        deployTo(c.deployPath.wstring());
        const std::string at = c.deployPath.string();
        EXPECT_TRUE(journal.has(L"msg 错误：发布路径与源路径重叠：" + c.source.wstring())) << at;
        EXPECT_EQ(journal.lines().back().rfind(L"msg 系统发布失败", 0), 0u) << at;
        // Copy messages begin with these words; the refusal and the closing line start differently
        // and do not match.
        EXPECT_TRUE(journal.linesStarting(L"msg 发布").empty()) << at;
        for (const fs::path& kept : {external / "阀门.pxl", external / "sub" / "泵.pxl",
                                     library / "icons" / "a.png", system / "sub" / "s3.cfg"}) {
            EXPECT_TRUE(fs::exists(kept)) << at << " " << kept;
        }
        EXPECT_FALSE(fs::exists(c.deployPath / "pxl")) << at;
    }
}

TEST_F(SymbolDeploy, ADeployFolderOverlappingASourceIsRefusedBeforeAnythingIsDeleted) {
    deployTo(library.wstring());
    EXPECT_TRUE(fs::exists(library / "icons" / "a.png"));
    EXPECT_FALSE(fs::exists(library / "pxl"));
    EXPECT_TRUE(journal.has(L"msg 错误：发布路径与源路径重叠：" + library.wstring()));
    EXPECT_EQ(journal.lines().back(), L"msg 系统发布失败，1 个错误。");
}

TEST_F(SymbolDeploy, AnEmptyDeployPathCopiesNothing) {
    deployTo(std::wstring());
    // The whole journal is compared, order included: the closing progress comes even without a
    // copy, here after the failure message, which carries no error count.
    EXPECT_EQ(journal.lines(),
              (DeployLines{L"msg 错误：系统发布路径为空！", L"msg 系统发布失败", L"process 100"}));
}

}  // namespace

namespace {

// A configuration that names no file (the deploy dialog's own) deploys the whole library.
TEST_F(SymbolDeploy, AConfigurationWithoutFilesDeploysEveryLibraryFile) {
    Record config("config");
    config.setValueByName("deployPath", target.wstring());
    config.push("externalPxlFileList");
    config.push("pxlLibFileList");
    config.push("dependPxlLibFileList");
    deploy(config);
    for (const char* file : {"pxl/lib/icons/a.png", "pxl/lib/icons/b.png", "pxl/sys/s1.cfg"}) {
        EXPECT_TRUE(fs::is_regular_file(target / file)) << file;
    }
    EXPECT_EQ(journal.lines().back(), L"msg 系统发布成功");
    // Files already there are replaced one by one.
    journal.clear();
    deploy(config);
    EXPECT_EQ(journal.lines().back(), L"msg 系统发布成功");
}

}  // namespace
