// Application manifests read from folder trees: which applications a list of folders yields,
// what each manifest says, which services start and under which shared names, and what the
// log channel hears, with a recording host in place of the runtime.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "jasktesting.h"
#include "kiv.jask/applicationtable.h"
#include "kiv/base/textutils.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/data/record.h"
#include "kivcommon/privatefile.h"
#include "kivtest/tempdir.h"

namespace {

namespace fs = std::filesystem;
using kiv::data::Record;
using kiv::jask::ApplicationInfo;
using kiv::jask::ApplicationTable;

struct StubService : kiv::PassiveComponent {};

class RecordingHost : public kiv::jask::ServiceHost {
public:
    std::vector<std::string> created;
    std::vector<std::string> published;
    std::vector<std::wstring> aliases;
    std::vector<std::wstring> lines;
    std::vector<std::wstring> takenAliases;
    int released = 0;

    kiv::IComponent* createComponent(const std::string& componentId) override {
        if (componentId == "missing") return nullptr;
        created.push_back(componentId);
        services_.push_back(std::make_unique<StubService>());
        return services_.back().get();
    }
    void releaseComponent(kiv::IComponent*) override { ++released; }
    void publish(const std::string& fullName, kiv::IComponent*,
                 const std::string& service) override {
        published.push_back(fullName + "=" + service);
    }
    bool aliasExists(const std::wstring& alias) override {
        for (const std::wstring& taken : takenAliases) {
            if (taken == alias) return true;
        }
        return false;
    }
    void registerAlias(const std::wstring& alias, const std::wstring& folder) override {
        aliases.push_back(alias + L"=" + folder);
    }
    bool isTrusted(const std::wstring& manifestPath) override {
        return kivcommon::isPrivateFile(kiv::toString(manifestPath));
    }
    void log(const std::wstring& text) override { lines.push_back(text); }

    bool logged(const std::wstring& text) const {
        for (const std::wstring& line : lines) {
            if (line == text) return true;
        }
        return false;
    }

private:
    std::vector<std::unique_ptr<StubService>> services_;
};

void writeManifestFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string manifest(const std::string& base, const std::string& rest = "") {
    return "jask{ baseinfo{ " + base + " } " + rest + " }\n";
}

void fillFolderList(Record& list, const std::vector<std::wstring>& paths) {
    for (const std::wstring& path : paths) list.push("folder").setValueByName("path", path, true);
}

class Manifests : public ::testing::Test {
protected:
    std::wstring folder(const std::string& name) const { return jasktest::wide(dir.file(name)); }
    void load(const std::vector<std::wstring>& paths) {
        Record list;
        fillFolderList(list, paths);
        table.loadApplications(list);
    }

    kivtest::TempDir dir;
    RecordingHost host;
    ApplicationTable table{host};
};

// One folder per case: the manifests to write, the folders to list, the ids that load.
struct FolderCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // relative path, text
    std::vector<std::string> listed;
    std::vector<std::wstring> loaded;
    std::wstring logLine;  // "" when nothing must be logged; %F is the first listed folder
};

class ManifestFolders : public Manifests, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(ManifestFolders, YieldTheirApplications) {
    const FolderCase& c = GetParam();
    for (const auto& [path, text] : c.files) writeManifestFile(dir.file(path), text);
    std::vector<std::wstring> paths;
    for (const std::string& listed : c.listed) paths.push_back(folder(listed));
    load(paths);
    std::vector<std::wstring> ids;
    for (const std::wstring& id : c.loaded) {
        if (table.find(id) != nullptr) ids.push_back(id);
    }
    EXPECT_EQ(ids, c.loaded);
    EXPECT_EQ(table.count(), static_cast<int>(c.loaded.size()));
    if (!c.logLine.empty()) {
        std::wstring expected = c.logLine;
        const std::size_t at = expected.find(L"%F");
        if (at != std::wstring::npos) expected.replace(at, 2, folder(c.listed.front()));
        EXPECT_TRUE(host.logged(expected)) << "missing log line " << kiv::toString(expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ManifestFolders,
    ::testing::Values(
        FolderCase{"NoId",
                   {{"a/info.jask", manifest("name='x'")}},
                   {"a"},
                   {},
                   L"错误：解析%F/info.jask的__jask.info文件出现错误!\n"},
        FolderCase{"Unreadable",
                   {{"a/info.jask", "jask{ baseinfo{ id='a' "}},
                   {"a"},
                   {},
                   L"错误：解析%F/info.jask的__jask.info文件出现错误!\n"},
        FolderCase{"MissingFolder", {}, {"nowhere"}, {}, L"错误：JASKRoot路径：%F不存在!\n"},
        FolderCase{"ReservedAlias",
                   {{"a/info.jask", manifest("id='lib'")}},
                   {"a"},
                   {},
                   L"错误：JASK的ID出现重复：lib!\n"},
        FolderCase{"IdWithSeparator",
                   {{"a/info.jask", manifest("id='a/b'")}},
                   {"a"},
                   {},
                   L"错误：JASK的ID出现重复：a/b!\n"},
        FolderCase{"IdClimbing",
                   {{"a/info.jask", manifest("id='..'")}},
                   {"a"},
                   {},
                   L"错误：JASK的ID出现重复：..!\n"},
        FolderCase{
            "ManifestInSubfolderOnly", {{"a/sub/info.jask", manifest("id='a'")}}, {"a"}, {}, L""},
        FolderCase{"ManifestNameIsExact", {{"a/Info.jask", manifest("id='a'")}}, {"a"}, {}, L""},
        FolderCase{"TwoApplications",
                   {{"a/info.jask", manifest("id='a'")}, {"b/info.jask", manifest("id='b'")}},
                   {"a", "b"},
                   {L"a", L"b"},
                   L""}),
    [](const ::testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

TEST_F(Manifests, ADuplicateIdKeepsTheFirstApplication) {
    writeManifestFile(dir.file("one/info.jask"), manifest("id='app' name='first'"));
    writeManifestFile(dir.file("two/info.jask"), manifest("id='app' name='second'"));
    load({folder("one"), folder("two")});
    ASSERT_NE(table.find(L"app"), nullptr);
    EXPECT_EQ(table.find(L"app")->name, L"first");
    EXPECT_TRUE(host.logged(L"错误：JASK的ID出现重复：app!\n"));
    EXPECT_EQ(host.aliases, std::vector<std::wstring>{L"app=" + folder("one")});
}

TEST_F(Manifests, AnIdNamingARegisteredAliasIsRefused) {
    host.takenAliases = {L"plant"};
    writeManifestFile(dir.file("a/info.jask"), manifest("id='plant'"));
    load({folder("a")});
    EXPECT_EQ(table.find(L"plant"), nullptr);
    EXPECT_TRUE(host.aliases.empty());
}

TEST_F(Manifests, TrailingSeparatorsAreTrimmedByOne) {
    writeManifestFile(dir.file("a/info.jask"), manifest("id='a'"));
    writeManifestFile(dir.file("b/info.jask"), manifest("id='b'"));
    load({folder("a") + L"/", folder("b") + L"//"});
    ASSERT_NE(table.find(L"a"), nullptr);
    ASSERT_NE(table.find(L"b"), nullptr);
    EXPECT_EQ(table.find(L"a")->folder, folder("a"));
    EXPECT_EQ(table.find(L"b")->folder, folder("b") + L"/");
}

TEST_F(Manifests, ServicesStartUnderTheirSharedNames) {
    writeManifestFile(dir.file("a/info.jask"),
                      manifest("id='a'",
                               "services{ s{ name='c' service{ name='open' } "
                               "service{ name='close' } } s{ name='c' service{ name='again' } } "
                               "s{ name='missing' service{ name='x' } } }"));
    load({folder("a")});
    EXPECT_EQ(host.created, std::vector<std::string>{"c"});
    EXPECT_EQ(host.published, (std::vector<std::string>{"c.close=close", "c.open=open"}));
    EXPECT_TRUE(host.logged(L"错误：JASK: id=a服务注册中工业件c出现重复!\n"));
    EXPECT_TRUE(host.logged(L"工业件missing创建失败！"));
}

TEST_F(Manifests, AFolderOthersMayWriteStartsNoService) {
    writeManifestFile(dir.file("a/info.jask"),
                      manifest("id='a'", "services{ s{ name='c' service{ name='open' } } }"));
    ASSERT_EQ(::chmod(dir.file("a").c_str(), 0775), 0);
    load({folder("a")});
    ASSERT_NE(table.find(L"a"), nullptr);
    EXPECT_TRUE(host.created.empty());
    EXPECT_TRUE(host.published.empty());
}

TEST_F(Manifests, DependenciesTakeTheirMatchRule) {
    writeManifestFile(
        dir.file("a/info.jask"),
        manifest("id='a' version='2.1'",
                 "requires{ jask{ id='base' version='1' } jask{ id='ui' version='2' "
                 "match='exact' } jask{ id='noversion' } } "
                 "libs{ lib{ id='l1' version='1' match='exact' } lib{ id='l2' version='1' } }"));
    load({folder("a")});
    const ApplicationInfo* info = table.find(L"a");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->version, "2.1");
    ASSERT_EQ(info->requirements.size(), 2u);
    EXPECT_EQ(info->requirements[0].match, "compatible");
    EXPECT_EQ(info->requirements[1].match, "exact");
    ASSERT_EQ(info->libs.size(), 1u);
    EXPECT_EQ(info->libs[0].id, L"l1");
}

TEST_F(Manifests, TheApplicationListNamesEachApplicationOnce) {
    writeManifestFile(dir.file("a/info.jask"), manifest("id='a' name='甲' version='1'"));
    writeManifestFile(dir.file("b/info.jask"), manifest("id='b' name='乙' version='2'"));
    load({folder("a"), folder("b"), folder("a")});
    Record list;
    list.push("stale");
    table.applications(list);
    ASSERT_EQ(list.count(), 2u);
    std::wstring name;
    std::string version;
    EXPECT_TRUE(list.at(0u).getValueByName("name", name));
    EXPECT_EQ(name, L"甲");
    EXPECT_TRUE(list.at(1u).getValueByName("version", version));
    EXPECT_EQ(version, "2");
}

TEST_F(Manifests, ServicesAreReleasedWithTheTable) {
    writeManifestFile(dir.file("a/info.jask"),
                      manifest("id='a'", "services{ s{ name='c' } s{ name='d' } }"));
    {
        ApplicationTable scoped(host);
        Record list;
        fillFolderList(list, {folder("a")});
        scoped.loadApplications(list);
        EXPECT_EQ(host.created.size(), 2u);
    }
    EXPECT_EQ(host.released, 2);
}

}  // namespace
