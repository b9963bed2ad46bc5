#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base_testsupport.h"
#include "kivtest/tempdir.h"
#include "kx/base/appinfo.h"
#include "kx/base/encoding.h"
#include "kx/base/language.h"
#include "kx/base/log.h"
#include "kx/base/runmode.h"
#include "kx/data/configfile.h"
#include "kx/init.h"
#include "log_testsupport.h"

namespace {

using basetest::LogCatcher;
using basetest::readFile;

namespace fs = std::filesystem;

void saveTree(const std::string& path, const std::string& folder) {
    kx::Data tree;
    tree.get("export").setValue("folder", folder);
    ASSERT_TRUE(tree.save(kx::toWString(path)));
}

TEST(ConfigAppInfo, StartOpensTheLogAndLoadsTheConfiguration) {
    kivtest::TempDir dir;
    const std::wstring folder = kx::toWString(dir.path());
    saveTree(dir.file("config.dat"), "/home/u/exports");

    kx::AppInfo app;
    EXPECT_TRUE(
        app.start("设计器", L"标题", L"C:\\screens\\res\\", folder, L"pxl.log", false, nullptr));
    EXPECT_EQ(app.resourceRoot, L"C:/screens/res/");
    EXPECT_EQ(app.configFolder, folder);
    EXPECT_TRUE(app.logFile.isOpen());
    EXPECT_EQ(readFile(dir.file("设计器/pxl.log")).rfind("[PXL LOG FILE BEGIN", 0), 0u);

    kx::ConfigFile config;
    config.open(folder);
    EXPECT_EQ(config.path, folder + L"/config.dat");
    EXPECT_EQ(config.tree.const_at("export").getString("folder", ""), "/home/u/exports");

    config.tree.get("view").setValue("SnapType", 3);
    config.save();
    kx::Data reread;
    ASSERT_TRUE(reread.load(folder + L"/config.dat"));
    EXPECT_EQ(reread.const_at("view").getInt("SnapType", 0), 3);
    EXPECT_EQ(reread.const_at("export").getString("folder", ""), "/home/u/exports");
}

TEST(ConfigAppInfo, SecondStartKeepsTheLogAndForgetsTheConfigurationFile) {
    kivtest::TempDir dir;
    const std::wstring folder = kx::toWString(dir.path());
    kx::AppInfo app;
    kx::ConfigFile config;
    ASSERT_TRUE(app.start("app", L"", L"", folder, L"a.log", false, nullptr));
    config.open(folder);
    const std::string firstLog = readFile(dir.file("app/a.log"));
    EXPECT_FALSE(app.start("other", L"", L"/x", folder, L"b.log", false, nullptr));
    config.close();

    EXPECT_EQ(app.applicationName, "app");
    EXPECT_EQ(app.resourceRoot, L"");
    EXPECT_TRUE(config.path.empty());
    EXPECT_FALSE(fs::exists(dir.file("other")));
    config.tree.get("view").setValue("DragMode", 1);
    config.save();
    EXPECT_FALSE(fs::exists(dir.file("config.dat")));
    EXPECT_EQ(readFile(dir.file("app/a.log")), firstLog);
}

TEST(ConfigAppInfo, EmptyLogNameMeansNoLogNoFolderNoConfiguration) {
    kivtest::TempDir dir;
    const std::wstring folder = kx::toWString(dir.path());
    saveTree(dir.file("config.dat"), "kept");
    const std::string before = readFile(dir.file("config.dat"));

    kx::AppInfo app;
    EXPECT_FALSE(app.start("app", L"", L"", folder, L"", false, nullptr));
    EXPECT_FALSE(app.logFile.isOpen());
    EXPECT_FALSE(fs::exists(dir.file("app")));
    kx::ConfigFile config;
    EXPECT_EQ(config.tree.count() + config.tree.propertyCount(), 0);
    config.tree.setValue("x", 1);
    config.save();
    EXPECT_EQ(readFile(dir.file("config.dat")), before);
}

// Stops the library and puts back what kx::init changed, also when an assertion ends the test
// early: the tests after it run without the library's timer manager and language table.
class LibraryStopped {
public:
    LibraryStopped()
        : handler_(kx::appInfo().eventHandler),
          name_(kx::appInfo().applicationName),
          title_(kx::appInfo().applicationTitle),
          folder_(kx::appInfo().configFolder),
          root_(kx::appInfo().resourceRoot),
          runMode_(kx::runMode()) {}
    ~LibraryStopped() {
        kx::stop();
        kx::AppInfo& app = kx::appInfo();
        app.eventHandler = handler_;
        app.applicationName = name_;
        app.applicationTitle = title_;
        app.configFolder = folder_;
        app.resourceRoot = root_;
        kx::setRunMode(runMode_);
    }
    LibraryStopped(const LibraryStopped&) = delete;
    LibraryStopped& operator=(const LibraryStopped&) = delete;

private:
    kx::SystemEventHandler* handler_;
    std::string name_;
    std::wstring title_, folder_, root_;
    bool runMode_;
};

// kx::init without a log file name leaves the process free to start again.
TEST(ConfigLibrary, InitAndStopManageTheLibraryServices) {
    LibraryStopped stopped;
    LogCatcher events;
    ASSERT_TRUE(kx::init("pxl_tests", L"", L"", L"", L"", false, &events, true));
    EXPECT_TRUE(kx::runMode());
    EXPECT_EQ(kx::applicationName(), "pxl_tests");
    EXPECT_EQ(kx::tr("menu", L"Open"), L"Open");
    kx::logWrite(L"Data", L"line", 2, true);
    const std::vector<LogCatcher::Line> lines = events.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].category, L"Data");
    EXPECT_EQ(lines[0].text, L"line");
    EXPECT_EQ(lines[0].level, 2);
    EXPECT_TRUE(lines[0].flag);
    EXPECT_EQ(kx::createVM(static_cast<kx::VMType>(1), nullptr), nullptr);
    kx::saveConfig();  // no configuration file: nothing happens

    kx::stop();
    EXPECT_FALSE(kx::runMode());
    EXPECT_EQ(kx::tr("menu", L"Open"), L"");
    ASSERT_TRUE(kx::init("pxl_tests", L"", L"", L"", L"", false, nullptr, false));
    EXPECT_EQ(kx::tr("menu", L"Open"), L"Open");
}

}  // namespace
