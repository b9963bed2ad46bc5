// The folder the designers show and pass as the tool's target when nothing else names one:
// the tool's own configured target, else its default folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "kiv/base/nativepath.h"
#include "kiv/data/record.h"
#include "kiv/runtime/config.h"
#include "kivdeploy/deploylist.h"
#include "kivtest/tempdir.h"

namespace {

TEST(DeployToolFolder, TheToolsConfiguredTargetElseItsDefaultFolder) {
    struct Case {
        const char* name;
        const char* config;  // the tool's config.rec: none, a target, no target, unreadable
        std::wstring target;
    };
    const std::wstring configured = L"/srv/发布 目标";
    const Case cases[] = {
        {"no configuration", nullptr, L""},
        {"configured target", "target", configured},
        {"section without a target", "section", L""},
        {"unreadable file", "bad", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kivtest::TempDir data;
        const std::filesystem::path root(data.path());
        const std::filesystem::path toolFolder = root / "pxldeployer";
        if (c.config != nullptr && std::string(c.config) == "bad") {
            std::filesystem::create_directories(toolFolder);
            std::ofstream(toolFolder / kiv::Configuration::kFileName) << "not a record";
        } else if (c.config != nullptr) {
            kiv::Configuration tool(data.path());
            tool.load("pxldeployer");
            kiv::data::Record section;
            section.setValueByName("port", 7001);
            if (std::string(c.config) == "target") section.setValueByName("target", configured);
            ASSERT_TRUE(tool.write("kiv.pxldeploy", section));
            ASSERT_TRUE(tool.save());
        }
        const std::wstring expected =
            c.target.empty() ? kiv::widePath(toolFolder / "deploy") : c.target;
        EXPECT_EQ(kiv::deploy::deployToolFolder(kiv::widePath(root / "pxl")), expected);
        // A read leaves the tool's file to the tool, an unreadable one too.
        const std::filesystem::path file = toolFolder / kiv::Configuration::kFileName;
        EXPECT_EQ(std::filesystem::exists(file), c.config != nullptr);
        EXPECT_FALSE(std::filesystem::exists(file.string() + ".bad"));
    }
    EXPECT_EQ(kiv::deploy::deployToolFolder(L""), L"");
}

}  // namespace
