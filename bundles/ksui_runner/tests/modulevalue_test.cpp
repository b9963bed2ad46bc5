/*
 * Parses command lines like those main receives and reads back, by member name, the record that
 * buildModuleValue fills from them. Which members are present depends on the type: "qel" gets
 * dicData and uiFile, "pxl" gets prjectName and uiFile, "pxlt" gets url. The fixture's two
 * projects both hold a drawing, but only one has a dictionary. Names are looked up exactly as
 * spelled here, so a renamed member fails these tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/tempdir.h"
#include "ksui_runner/runnerarguments.h"
#include "ksui_runner/screenrunner.h"

namespace {

using kiv::data::Record;
using kiv::runner::RunnerArguments;

class ModuleValueTest : public ::testing::Test {
protected:
    ModuleValueTest() {
        std::filesystem::create_directories(root_.file("withdic/数据模型"));
        std::filesystem::create_directories(root_.file("withdic/画面"));
        std::filesystem::create_directories(root_.file("nodic/画面"));
        // The dictionary carries its project's name, by which the test recognises that this very
        // file was loaded.
        std::ofstream(root_.file("withdic/数据模型/Dictionary.rec")) << "dict{ '名称'='withdic' }";
        std::ofstream(root_.file("withdic/画面/s.pxl")) << "r{ }";
        std::ofstream(root_.file("nodic/画面/s.pxl")) << "r{ }";
        kiv::appendResourceAlias(L"prj", kiv::toWString(root_.path()));
    }

    RunnerArguments argumentsOf(const char* type, const char* project, const char* antialias) {
        // -kivlib, -pxllib and -pxlsys are left out on purpose: building the value works without
        // them, and firstMissing() is not asked here.
        std::vector<const char*> line = {
            "ksui_runner",        "-t", type,         "-p", project,  "-r",
            root_.path().c_str(), "-f", "画面/s.pxl", "-a", antialias};
        return RunnerArguments(
            kiv::launcher::CommandLine(static_cast<int>(line.size()), line.data()));
    }

    // A missing member fails the test here, yet the caller goes on with an empty string; an empty
    // result without a failure means the member is there and empty.
    static std::wstring wideOf(const Record& record, const char* name) {
        std::wstring value;
        EXPECT_TRUE(record.getValueByName(name, value)) << name;
        return value;
    }
    static bool boolOf(const Record& record, const char* name) {
        // Stays false when the member is missing, so an EXPECT_FALSE on the result would pass; the
        // check below catches that case.
        bool value = false;
        EXPECT_TRUE(record.getValueByName(name, value)) << name;
        return value;
    }

    kivtest::TempDir root_;
};

TEST_F(ModuleValueTest, QelCarriesTheDictionaryTheResolvedFileAndAntialiasing) {
    Record value;
    kiv::runner::buildModuleValue(argumentsOf("qel", "withdic", "1"), value);
    Record dictionary;
    ASSERT_TRUE(value.getValueByName("dicData", dictionary));
    std::wstring name;
    dictionary.getValueByName("名称", name);
    EXPECT_EQ(name, L"withdic");
    EXPECT_EQ(wideOf(value, "uiFile"), kiv::toWString(root_.file("withdic/画面/s.pxl")));
    EXPECT_TRUE(boolOf(value, "antialias"));
    // Asks for the member directly, because wideOf would report its absence as a failure.
    EXPECT_FALSE(value.getValueByName("prjectName").isValid());
}

TEST_F(ModuleValueTest, QelWithoutADictionaryLeavesItOut) {
    Record value;
    kiv::runner::buildModuleValue(argumentsOf("qel", "nodic", "0"), value);
    Record dictionary;
    // No Dictionary.rec exists in "nodic", so the member is absent rather than an empty record,
    // and uiFile is still filled.
    EXPECT_FALSE(value.getValueByName("dicData", dictionary));
    EXPECT_EQ(wideOf(value, "uiFile"), kiv::toWString(root_.file("nodic/画面/s.pxl")));
    EXPECT_FALSE(boolOf(value, "antialias"));
}

TEST_F(ModuleValueTest, PxlNamesTheProjectAndPxltPassesTheFileAsGiven) {
    Record pxl;
    kiv::runner::buildModuleValue(argumentsOf("pxl", "nodic", "yes"), pxl);
    EXPECT_EQ(wideOf(pxl, "prjectName"), L"nodic");
    EXPECT_EQ(wideOf(pxl, "uiFile"), kiv::toWString(root_.file("nodic/画面/s.pxl")));
    EXPECT_TRUE(boolOf(pxl, "antialias"));
    EXPECT_FALSE(pxl.getValueByName("dicData").isValid());

    Record pxlt;
    kiv::runner::buildModuleValue(argumentsOf("pxlt", "nodic", "0"), pxlt);
    // -p and -r are on this command line too, but the file is passed on without the project folder
    // in front and under another name.
    EXPECT_EQ(wideOf(pxlt, "url"), L"画面/s.pxl");
    EXPECT_FALSE(boolOf(pxlt, "antialias"));
    EXPECT_FALSE(pxlt.getValueByName("uiFile").isValid());
}

TEST_F(ModuleValueTest, AnUnresolvedFileIsHandedOnEmpty) {
    // Written out because argumentsOf always names s.pxl, which exists.
    std::vector<const char*> line = {
        "ksui_runner",        "-t", "pxl",           "-p", "nodic", "-r",
        root_.path().c_str(), "-f", "画面/none.pxl", "-a", "1"};
    Record value;
    kiv::runner::buildModuleValue(
        RunnerArguments(kiv::launcher::CommandLine(static_cast<int>(line.size()), line.data())),
        value);
    // wideOf also requires the member to be present: an unresolved file gives an empty uiFile, not
    // a missing one.
    EXPECT_EQ(wideOf(value, "uiFile"), L"");
}

TEST(ModuleUrl, EachTypeHasItsModule) {
    EXPECT_EQ(kiv::runner::moduleUrlOf("qel"), L":lib/qel/qel工程管理/画面运行.jm");
    EXPECT_EQ(kiv::runner::moduleUrlOf("pxl"), L":lib/pxl/pxl工程管理/画面运行.jm");
    EXPECT_EQ(kiv::runner::moduleUrlOf("pxlt"), L":lib/pxlt/设计器/文件预览.jm");
    // An unknown type gets no fallback module.
    EXPECT_EQ(kiv::runner::moduleUrlOf("other"), L"");
}

}  // namespace
