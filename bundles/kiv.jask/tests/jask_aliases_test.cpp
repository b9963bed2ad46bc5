// The manifest reader's aliases as the runtime makes it: a configuration's aliases kept under
// their trimmed names, folders that do not resolve skipped, the template alias the application
// designer asks for, and the library alias.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "jasktesting.h"
#include "kiv.jask/ijask.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/tempdir.h"

namespace {

namespace fs = std::filesystem;
using kiv::data::Record;

// Asking again gives the same object, so what one test configures can still be there in the next.
kiv::IComponent* manifestReader() {
    jasktest::useBundles();
    return kiv::createComponent(std::string("kiv.jask.JaskUtil"), nullptr);
}

TEST(JaskAliases, AConfiguredAliasIsFoundUnderItsTrimmedName) {
    kiv::IComponent* reader = manifestReader();
    ASSERT_NE(reader, nullptr);
    kivtest::TempDir dir;
    fs::create_directories(dir.file("templates"));
    Record configuration;
    Record& aliases = configuration.push("aliases");
    // Stored with blanks around the name, yet it must be found as "template".
    Record& spaced = aliases.push("alias");
    spaced.setValueByName("name", std::wstring(L"  template "), true);
    spaced.setValueByName("path", jasktest::wide(dir.file("templates")), true);
    // Two entries follow that must be skipped without failing configure: one whose folder was
    // never created, and one with a name but no path.
    Record& missing = aliases.push("alias");
    missing.setValueByName("name", std::wstring(L"gone"), true);
    missing.setValueByName("path", jasktest::wide(dir.file("nowhere")), true);
    aliases.push("alias").setValueByName("name", std::wstring(L"nopath"), true);
    ASSERT_EQ(kiv::callProcedure(reader, "configure", configuration), kiv::RESULT_OK);

    kiv::jask::JaskUtil handle(reader);
    std::wstring folder;
    EXPECT_EQ(handle.aliasPath(L"template", folder), kiv::RESULT_OK);
    EXPECT_EQ(fs::path(kiv::toString(folder)), fs::path(dir.file("templates")));
    // The first is the name before trimming, the next two are the skipped entries, and the last
    // differs from the real alias only in case. On a miss the output must keep what it held.
    for (const wchar_t* unknown : {L"  template ", L"gone", L"nopath", L"Template"}) {
        std::wstring untouched = L"kept";
        EXPECT_EQ(handle.aliasPath(unknown, untouched), kiv::RESULT_NONE);
        EXPECT_EQ(untouched, L"kept");
    }
    // The alias must also work as a resource prefix, not only through aliasPath.
    std::wstring resolved;
    EXPECT_TRUE(kiv::getResourceUrl(L":template", resolved));
}

TEST(JaskAliases, TheLibraryAliasFollowsTheLibraryPath) {
    kiv::IComponent* reader = manifestReader();
    ASSERT_NE(reader, nullptr);
    kivtest::TempDir dir;
    // Created before the path is set, so that ":lib/ksolution" names a folder that exists when it
    // is resolved.
    fs::create_directories(dir.file("lib/ksolution"));
    Record setting;
    setting.setValueByName("path", jasktest::wide(dir.file("lib")), true);
    ASSERT_EQ(kiv::callProcedure(reader, "setLibraryPath", setting), kiv::RESULT_OK);
    std::wstring resolved;
    ASSERT_TRUE(kiv::getResourceUrl(L":lib/ksolution", resolved));
    EXPECT_EQ(fs::path(kiv::toString(resolved)), fs::path(dir.file("lib/ksolution")));
    // The resource alias outlives the test, so lib is pointed back at the run tree; otherwise it
    // would go on naming a folder in this test's temporary directory.
    kiv::appendResourceAlias(L"lib", jasktest::runTreeShare() + L"/share/kivlib");
}

TEST(JaskAliases, NoApplicationsGiveAnEmptyList) {
    kiv::IComponent* reader = manifestReader();
    ASSERT_NE(reader, nullptr);
    // The leftover child shows that the procedure empties the list it is given rather than adding
    // to it.
    Record list("old");
    list.push("stale");
    ASSERT_EQ(kiv::callProcedure(reader, "applications", list), kiv::RESULT_OK);
    EXPECT_EQ(list.count(), 0u);
}

}  // namespace
