/*
 * Checks how a runtime record, or the runtime.cfg file it can come from, turns into search folders
 * and aliases for resource lookups. The tests work in a temporary folder and either hand a record
 * to applyRuntimeConfig or let loadRuntimeConfig fill one. Applied settings land in the
 * process-wide ResourcePathSet and are not undone between tests, so expectations name particular
 * folders and aliases or compare with an earlier snapshot.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/tempdir.h"
#include "launcher/runtimeconfig.h"

namespace {

using kiv::data::Record;

// Every name here is unique to the test, since the search set is the process's.
class RuntimeConfigTest : public ::testing::Test {
protected:
    // The trailing slash lets tests append a name directly, as in base_ + L"none/".
    RuntimeConfigTest() { base_ = kiv::toWString(folder_.path()) + L"/"; }

    std::wstring makeFolder(const std::string& name) {
        std::filesystem::create_directories(folder_.file(name));
        return kiv::toWString(folder_.file(name));
    }
    void touch(const std::string& name) { std::ofstream(folder_.file(name)) << "x"; }

    // The set lists folders with a trailing slash, so one is added before the exact comparison;
    // callers pass the folder without it.
    static size_t timesListed(const std::wstring& folder) {
        const auto folders = kiv::ResourcePathSet::instance().searchFolders();
        return static_cast<size_t>(std::count(folders.begin(), folders.end(), folder + L"/"));
    }
    // The return value is dropped: out starts empty, and an address that can't be resolved shows
    // up as an empty string.
    static std::wstring resolved(const std::wstring& url) {
        std::wstring out;
        kiv::getResourceUrl(url, out);
        return out;
    }

    kivtest::TempDir folder_;
    std::wstring base_;
};

TEST_F(RuntimeConfigTest, AddsExistingSearchFoldersOnceAndSkipsTheOthers) {
    const std::wstring first = makeFolder("first");
    const std::wstring relative = makeFolder("relative");
    Record record("runtime");
    Record& bundles = record.push("bundles");
    bundles.push("bundle").setValueByName("path", first);
    bundles.push("b").setValueByName("path", first);  // the same folder again
    Record& missing = bundles.push("bundle");
    missing.setValueByName("path", base_ + L"missing");
    // A further value doesn't rescue the entry: the folder doesn't exist, so it is left out.
    missing.setValueByName("info", std::wstring(L"given all the same"));
    bundles.push("bundle").setValueByName("info", std::wstring(L"no path"));
    bundles.push("bundle").setValueByName("path", std::string("relative"));

    kiv::launcher::applyRuntimeConfig(record, base_);
    EXPECT_EQ(timesListed(first), 1u);
    EXPECT_EQ(timesListed(base_ + L"missing"), 0u);
    EXPECT_EQ(timesListed(relative), 1u);  // counted from the base folder
}

TEST_F(RuntimeConfigTest, AppliesAliasesInOrderSkippingUnresolvedOnes) {
    makeFolder("search/shared");
    touch("search/shared/file.txt");
    const std::wstring search = makeFolder("search");
    const std::wstring direct = makeFolder("direct");
    touch("direct/one.txt");
    Record record("runtime");
    record.push("bundles").push("bundle").setValueByName("path", search);
    Record& aliases = record.push("aliases");
    Record& noPath = aliases.push("alias");
    noPath.setValueByName("name", std::wstring(L"rc_nopath"));
    Record& plain = aliases.push("alias");
    plain.setValueByName("name", std::wstring(L"rc_direct"));
    plain.setValueByName("path", direct);
    // Resolves only because the bundles section of the same record is applied before the aliases;
    // no shared folder exists directly under base_.
    Record& underSearch = aliases.push("alias");
    underSearch.setValueByName("name", std::string("rc_shared"));
    underSearch.setValueByName("path", std::string("shared"));  // below the search folder
    // Depends on rc_direct, which stands earlier in the list and is therefore already known.
    Record& throughAlias = aliases.push("alias");
    throughAlias.setValueByName("name", std::wstring(L"rc_again"));
    throughAlias.setValueByName("path", std::wstring(L":rc_direct"));
    Record& unresolved = aliases.push("alias");
    unresolved.setValueByName("name", std::wstring(L"rc_unresolved"));
    unresolved.setValueByName("path", base_ + L"nowhere");
    // Name and path are both usable, so only the keyword can keep this entry out.
    Record& other = aliases.push("other");
    other.setValueByName("name", std::wstring(L"rc_other"));
    other.setValueByName("path", direct);

    kiv::launcher::applyRuntimeConfig(record, base_);
    EXPECT_EQ(resolved(L":rc_direct/one.txt"), direct + L"/one.txt");
    EXPECT_EQ(resolved(L":rc_shared/file.txt"), search + L"/shared/file.txt");
    EXPECT_EQ(resolved(L":rc_again/one.txt"), direct + L"/one.txt");
    EXPECT_EQ(resolved(L":rc_nopath/one.txt"), L"");
    EXPECT_EQ(resolved(L":rc_unresolved/x"), L"");
    EXPECT_EQ(resolved(L":rc_other/one.txt"), L"");
}

TEST_F(RuntimeConfigTest, ARecordWithoutSectionsAddsNothing) {
    // A snapshot instead of an empty list, since tests run earlier in the process leave their
    // folders in the set.
    const auto before = kiv::ResourcePathSet::instance().searchFolders();
    kiv::launcher::applyRuntimeConfig(Record("runtime"), base_);
    EXPECT_EQ(kiv::ResourcePathSet::instance().searchFolders(), before);
}

TEST_F(RuntimeConfigTest, TheProgramFolderFileIsReadOnlyWhenPrivate) {
    const std::string path = folder_.file("runtime.cfg");
    std::ofstream(path) << "runtime{ bundles{ bundle{ path='x' } } }";
    ::chmod(path.c_str(), 0644);
    Record record;
    // Mode 0644 lets others read but not write, which is enough to be accepted.
    EXPECT_TRUE(kiv::launcher::loadRuntimeConfig(base_, record));
    // The outer runtime block becomes the record itself, so bundles is its direct child.
    EXPECT_EQ(record.countForKeyword("bundles"), 1u);

    ::chmod(path.c_str(), 0646);
    // Mode 0646 adds write permission for others; the file is then refused and the record stays
    // empty.
    Record refused;
    EXPECT_FALSE(kiv::launcher::loadRuntimeConfig(base_, refused));
    EXPECT_EQ(refused.count(), 0u);

    Record missing;
    EXPECT_FALSE(kiv::launcher::loadRuntimeConfig(base_ + L"none/", missing));
}

}  // namespace
