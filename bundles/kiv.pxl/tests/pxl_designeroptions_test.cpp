// The designer's folders: start-up from the stored settings, the aliases "prj", "lib" and "sys",
// the option record "kiv.pxl.option", and a root change through the options dialog accepted,
// cancelled at the close question, or with the root unchanged.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "kiv.pxl/app/designeroptions.h"
#include "kiv.pxl/app/designersettings.h"
#include "kiv.pxl/libraryroot.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/runtime/config.h"
#include "kivtest/tempdir.h"
#include "kx/base/resource.h"
#include "pxltesting.h"

namespace {

using kiv::pxl::DesignerOptions;

// Stands in for the stored settings: the tests fill prj, lib and sys before start-up and read
// afterwards what was written. An empty string plays the part of a setting that is not stored.
struct FakeSettings : kiv::pxl::DesignerSettings {
    std::wstring prj, lib, sys;
    std::vector<std::wstring> written;

    std::wstring readProjectRoot() override { return prj; }
    // The write is both noted and applied, so a later read gives the new root while the size of
    // written tells how often it was stored.
    void writeProjectRoot(const std::wstring& root) override {
        written.push_back(root);
        prj = root;
    }
    void readLibraryPaths(std::wstring& library, std::wstring& system) override {
        library = lib;
        system = sys;
    }
    // Only notes the pair, as "library|system"; lib and sys keep what the test put there, so the
    // expectations can still compare against the values from before start-up.
    void writeLibraryPaths(const std::wstring& library, const std::wstring& system) override {
        storedLibrary.push_back(library + L"|" + system);
    }
    std::vector<std::wstring> storedLibrary;
};

// Plays the designer's window for showOptions: the flags decide how the user answers, and calls
// keeps each request in order, so one comparison checks both which steps ran and their sequence.
struct FakeHost : kiv::pxl::OptionsHost {
    bool accept = true;
    bool closeEditors = true;
    std::wstring newRoot;  // what the option page stores when accepted
    std::vector<std::string> calls;

    bool showOptionsDialog() override {
        calls.push_back("dialog");
        if (accept) {
            // The option page stores the root itself before the dialog returns. The record is read
            // first so that its other keys, such as the library root, are written back with it.
            kiv::data::Record option(DesignerOptions::kRecordName);
            kiv::readConfig(DesignerOptions::kRecordName, option);
            option.setValueByName(DesignerOptions::kProjectRootKey, newRoot);
            kiv::writeConfig(DesignerOptions::kRecordName, option);
        }
        return accept;
    }
    bool closeAllEditors() override {
        calls.push_back("closeAllEditors");
        return closeEditors;
    }
    // The root is put into the noted call, so a right call with a wrong folder fails the
    // comparison too.
    void setProjectWorkingLocation(const std::wstring& root) override {
        calls.push_back("setWorkingLocation " + QString::fromStdWString(root).toStdString());
    }
    void closeProject() override { calls.push_back("closeProject"); }
};

// Gives each test clean option records, sentinel aliases and a scratch folder. Tests that loop
// over cases call SetUp again for each case, because settling one case changes the aliases and
// records the next one looks at.
class DesignerOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scratch.isValid());
        kiv::deleteConfig(DesignerOptions::kRecordName);
        // Start-up is expected to create this record, so one left by an earlier test would make
        // that check pass for nothing.
        kiv::deleteConfig(DesignerOptions::kDesignerRecordName);
        // Sentinels show an alias left alone.
        kiv::appendResourceAlias(L"prj", folder("sentinel"));
        // The aliases live in two separate tables: "prj" is set and looked up through kiv, "lib"
        // and "sys" through kx. Setting one in the other table would not show in the lookups
        // below.
        kx::appendResourceAlias(L"lib", folder("sentinel"));
        kx::appendResourceAlias(L"sys", folder("sentinel"));
    }
    void TearDown() override {
        kiv::deleteConfig(DesignerOptions::kRecordName);
        kiv::deleteConfig(DesignerOptions::kDesignerRecordName);
    }

    // A folder of the scratch root holding the file "m".
    std::wstring folder(const char* name) {
        // The same name gives the same path within a test, so folder("old") can be called again to
        // build an expected value; creating the folder and its empty marker a second time changes
        // nothing.
        const QString path = scratch.filePath(QString::fromUtf8(name));
        QDir().mkpath(path);
        QFile marker(path + "/m");
        marker.open(QIODevice::WriteOnly);
        return path.toStdWString();
    }
    // Tells where an alias points by resolving a file below it: with "prj" on the sentinel folder,
    // ":prj/m" gives that folder's path followed by "/m".
    static std::wstring runtimeAlias(const wchar_t* alias) {
        std::wstring out;
        kiv::getResourceUrl(std::wstring(L":") + alias + L"/m", out, true);
        return out;
    }
    // The same question to the kx table. The result starts empty and is returned as it is when the
    // lookup fills in nothing, which is what the default library folders are expected to give.
    static std::wstring libraryAlias(const wchar_t* alias) {
        std::wstring out;
        kx::getResourceUrl(std::wstring(L":") + alias + L"/m", out);
        return out;
    }
    // Reads the root back from the configuration, not from a DesignerOptions object, so it shows
    // what was really stored.
    static std::wstring storedRoot() {
        kiv::data::Record option(DesignerOptions::kRecordName);
        kiv::readConfig(DesignerOptions::kRecordName, option);
        return option.getValueByName(DesignerOptions::kProjectRootKey).toWString();
    }

    // Lives as long as the test object, so its folders outlast the repeated SetUp calls.
    QTemporaryDir scratch;
};

// The cases leave out one setting at a time. Only a missing project root makes settle answer
// false; a missing library or system folder is filled with a default and still counts as complete.
TEST_F(DesignerOptionsTest, StartUpTakesTheStoredSettingsAndSetsTheAliasesOfWhatIsSet) {
    struct Case {
        const char *prj, *lib, *sys;
        bool complete;
    };
    // Folders not stored: the default root in the data folder stands in, and is stored.
    const Case cases[] = {
        {"root", "lib", "sys", true},
        {"", "lib", "sys", false},
        {"root", "lib", "", true},
        {"root", "", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prj) + "," + c.lib + "," + c.sys);
        // Puts the sentinels back and drops the records of the case before; otherwise the "prj"
        // alias of the first case would still stand in the second, which expects it untouched.
        SetUp();
        kiv::data::Record option(DesignerOptions::kRecordName);
        // Differs from the stored setting on purpose, so the checks below can tell which of the
        // two sources won.
        option.setValueByName(DesignerOptions::kProjectRootKey, folder("from options"));
        option.setValueByName(DesignerOptions::kLibraryRootKey, std::wstring(L"/library root"));
        kiv::writeConfig(DesignerOptions::kRecordName, option);
        FakeSettings settings;
        if (*c.prj) settings.prj = folder(c.prj);
        if (*c.lib) settings.lib = folder(c.lib);
        if (*c.sys) settings.sys = folder(c.sys);

        DesignerOptions options(settings);
        EXPECT_EQ(options.settle(), c.complete);
        // The stored setting wins over the option record, even when empty.
        EXPECT_EQ(options.projectRootPath(), settings.prj);
        EXPECT_EQ(options.libraryRootPath(), L"/library root");
        // Start-up reads the project root setting but does not write it back.
        EXPECT_TRUE(settings.written.empty());
        const std::wstring sentinel = folder("sentinel") + L"/m";
        EXPECT_EQ(runtimeAlias(L"prj"), *c.prj ? settings.prj + L"/m" : sentinel);
        if (*c.prj) {
            // The option record held "from options" before, so this shows that settle copied the
            // stored setting over it.
            EXPECT_EQ(storedRoot(), settings.prj);
        }
        // The two folders count only as a pair: with "lib" stored and "sys" empty, the stored
        // "lib" is dropped too and both defaults are used.
        const bool library = *c.lib && *c.sys;
        const std::wstring defaults = kiv::pxl::defaultLibraryRoot();
        EXPECT_EQ(libraryAlias(L"lib"), library ? settings.lib + L"/m" : std::wstring());
        EXPECT_EQ(options.libraryPath(), library ? settings.lib : defaults + L"/lib");
        EXPECT_EQ(options.systemPath(), library ? settings.sys : defaults + L"/sys");
        std::wstring aliased;
        // Asks for the alias folder itself, since the default folder was not given a marker file
        // "m" here.
        EXPECT_TRUE(kx::getResourceUrl(L":lib", aliased));
        EXPECT_EQ(aliased, options.libraryPath());
        // A stored pair is not written again, while the defaults are stored exactly once, as one
        // "library|system" entry.
        EXPECT_EQ(settings.storedLibrary,
                  library ? std::vector<std::wstring>{}
                          : std::vector<std::wstring>{defaults + L"/lib|" + defaults + L"/sys"});
        // The component designer's option record exists afterwards.
        kiv::data::Record designer("x");
        EXPECT_TRUE(kiv::readConfig(DesignerOptions::kDesignerRecordName, designer));
    }
}

TEST_F(DesignerOptionsTest, SetProjectRootPathStoresTheValueButSetsNoAlias) {
    FakeSettings settings;
    settings.prj = folder("old");
    DesignerOptions options(settings);
    options.settle();
    const std::wstring changed = folder("new");
    options.setProjectRootPath(changed);
    EXPECT_EQ(options.projectRootPath(), changed);
    EXPECT_EQ(storedRoot(), changed);
    // The alias still follows the old root, which settings.prj holds because the setter did not
    // touch the settings.
    EXPECT_EQ(runtimeAlias(L"prj"), settings.prj + L"/m");
    EXPECT_TRUE(settings.written.empty());
}

// Runs showOptions through the four outcomes and compares the requests made to the host, then the
// root in the four places that hold it: the options, the settings, the alias and the option
// record.
TEST_F(DesignerOptionsTest, ARootChangeThroughTheOptionsDialog) {
    struct Case {
        const char* name;
        bool accept;
        bool changeRoot;
        bool closeEditors;
        bool rootChanges;
        std::vector<std::string> calls;
    };
    // Built before the table because the expected calls contain the full paths; the loop gets the
    // same paths again from folder().
    const std::string oldRoot = QString::fromStdWString(folder("old")).toStdString();
    const std::string newRoot = QString::fromStdWString(folder("new")).toStdString();
    const Case cases[] = {
        {"accepted",
         true,
         true,
         true,
         true,
         {"dialog", "closeAllEditors", "setWorkingLocation " + newRoot, "closeProject"}},
        {"close question cancelled", true, true, false, false, {"dialog", "closeAllEditors"}},
        {"dialog cancelled", false, true, true, false, {"dialog"}},
        {"root unchanged", true, false, true, false, {"dialog", "setWorkingLocation " + oldRoot}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        FakeSettings settings;
        settings.prj = folder("old");
        settings.lib = folder("lib");
        settings.sys = folder("sys");
        DesignerOptions options(settings);
        ASSERT_TRUE(options.settle());
        FakeHost host;
        host.accept = c.accept;
        host.closeEditors = c.closeEditors;
        // An unchanged root is still stored by the accepted dialog, so showOptions has to compare
        // the values and cannot go by acceptance alone.
        host.newRoot = c.changeRoot ? folder("new") : folder("old");

        options.showOptions(host);

        EXPECT_EQ(host.calls, c.calls);
        const std::wstring expected = c.rootChanges ? folder("new") : folder("old");
        EXPECT_EQ(options.projectRootPath(), expected);
        EXPECT_EQ(settings.prj, expected);
        EXPECT_EQ(runtimeAlias(L"prj"), expected + L"/m");
        // When the close question is cancelled the dialog has already stored the new root, so
        // finding the old one here shows that it was put back. With the dialog itself cancelled
        // nothing was stored through it, and the record is not checked.
        if (c.accept) {
            EXPECT_EQ(storedRoot(), expected);
        }
        EXPECT_EQ(settings.written.size(), c.rootChanges ? 1u : 0u);
    }
}

// A new user has no project root stored: the run tree's configured root (the alias "prj")
// stands in, so the project manager lists its projects; a stored root wins.
TEST(PxlUtilSettingsTest, TheConfiguredProjectRootStandsInUntilOneIsStored) {
    pxltest::useBundles();
    kivtest::TempDir data;
    const char* before = std::getenv("KIV_DATA_DIR");
    // Copied into a string before setenv, because the pointer from getenv may no longer be valid
    // once the variable is changed.
    const std::optional<std::string> oldData =
        before != nullptr ? std::optional<std::string>(before) : std::nullopt;
    ::setenv("KIV_DATA_DIR", data.path().c_str(), 1);
    kiv::ResourceAlias oldPrj;
    const bool hadPrj = kiv::ResourcePathSet::instance().aliases().findAlias(L"prj", oldPrj);
    // Puts the process-wide environment and alias back in its destructor, so it also works when a
    // check leaves the test early. It holds references, so oldData and oldPrj must be declared
    // before it and outlive it.
    struct Restore {
        const std::optional<std::string>& data;
        bool hadPrj;
        const kiv::ResourceAlias& prj;
        ~Restore() {
            if (data) {
                ::setenv("KIV_DATA_DIR", data->c_str(), 1);
            } else {
                ::unsetenv("KIV_DATA_DIR");
            }
            if (hadPrj) kiv::appendResourceAlias(L"prj", prj.folder);
        }
    } restore{oldData, hadPrj, oldPrj};

    // Nothing is stored in the fresh data folder yet, so the first read has only the alias to go
    // by.
    kivtest::TempDir configured;
    const std::wstring root = std::filesystem::path(configured.path()).wstring();
    kiv::appendResourceAlias(L"prj", root);
    kiv::pxl::PxlUtilSettings settings;
    EXPECT_EQ(settings.readProjectRoot(), root);

    kivtest::TempDir stored;
    // The alias still points at the configured folder, so the second read shows the stored root
    // taking precedence over it.
    settings.writeProjectRoot(std::filesystem::path(stored.path()).wstring());
    EXPECT_EQ(settings.readProjectRoot(), std::filesystem::path(stored.path()).wstring());
}

}  // namespace
