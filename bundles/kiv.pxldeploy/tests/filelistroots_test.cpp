// Which listed entries the client may load.

#include <gtest/gtest.h>

#include <filesystem>

#include "deploy_testkit.h"
#include "kiv.pxldeploy/filelistroots.h"

namespace {

using deploytest::wide;
using deploytest::writeFile;

TEST(ListedFiles, ResolveOnlyInsideTheRoots) {
    kivtest::TempDir lib;
    kivtest::TempDir project;
    kivtest::TempDir outside;
    writeFile(lib.file("a.pxl"), "r{ }");
    writeFile(project.file("s/b.pxl"), "r{ }");
    writeFile(outside.file("c.pxl"), "r{ }");
    std::filesystem::create_symlink(outside.path(), project.file("link"));
    kx::appendResourceAlias(L"lfr", wide(lib.path()));
    const std::vector<std::wstring> roots = {wide(lib.path()), wide(project.path())};
    struct Case {
        std::wstring url;
        std::wstring path;  // empty: refused
    };
    const std::vector<Case> cases = {
        {L":lfr/a.pxl", wide(lib.file("a.pxl"))},
        {wide(project.file("s/b.pxl")), wide(project.file("s/b.pxl"))},
        {wide(outside.file("c.pxl")), L""},
        {wide(project.file("s/../../c.pxl")), L""},
        {wide(project.file("link/c.pxl")), L""},
        {L":lfr/../c.pxl", L""},
        {L"s/b.pxl", L""},
        {L":unknownalias/a.pxl", L""},
        {L"", L""},
    };
    for (const Case& c : cases) {
        std::wstring path = L"stale";
        EXPECT_EQ(kiv::pxldeploy::resolveListedFile(c.url, roots, path), !c.path.empty())
            << std::string(c.url.begin(), c.url.end());
        EXPECT_EQ(path, c.path) << std::string(c.url.begin(), c.url.end());
    }
}

TEST(ListedFiles, TheProjectRootCountsOnlyAsAnAbsoluteWidePath) {
    kiv::data::Record list;
    list.setValueByName("projectRoot", std::wstring(L"relative/root"));
    const size_t aliases = kiv::pxldeploy::deployRoots(kiv::data::Record()).size();
    EXPECT_EQ(kiv::pxldeploy::deployRoots(list).size(), aliases);
    list.setValueByName("projectRoot", std::wstring(L"/abs/root"));
    EXPECT_EQ(kiv::pxldeploy::deployRoots(list).back(), L"/abs/root");
}

}  // namespace
