// The application configuration reader: one flat table of every value of a record file, the
// last seen winning; a reload replaces it whole, a failed one keeps what was read.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "kiv/component/componentinfo.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kivtest/kpccall.h"
#include "kivtest/supportbundles.h"
#include "kivtest/tempdir.h"

namespace {

using kiv::data::Record;
using kiv::data::Variant;
using kivtest::call;

class AppConfigureTest : public kivtest::SupportBundleTest {
protected:
    void SetUp() override {
        SupportBundleTest::SetUp();
        configure = make("kiv.bworkbench.AppConfigure");
        ASSERT_NE(configure, nullptr);
    }
    std::wstring write(const std::string& name, const Record& record) {
        const std::wstring path = dir.wfile(name);
        EXPECT_TRUE(record.writeToRecordFile(path));
        return path;
    }
    void use(std::wstring path) { ASSERT_EQ(call(configure, "setConfigureURL", path), 3); }
    // The value of the name as text, "-" when the table does not hold it.
    std::wstring value(const std::string& name) {
        std::string key = name;
        Variant out;
        if (call(configure, "getValue", key, out) != kiv::RESULT_OK) return L"-";
        std::wstring text;
        out.get(text);
        return text;
    }

    kivtest::TempDir dir;
    kiv::IComponent* configure = nullptr;
};

TEST_F(AppConfigureTest, FlattensEveryValueTheLastSeenWinning) {
    Record root("config");
    root.setValueByName("a", L"root").setValueByName("only", L"root").setValueByName("b", L"root");
    Record& first = root.push("first");
    first.setValueByName("a", L"first").setValueByName("c", L"first");
    first.push("deep").setValueByName("c", L"deep");
    root.push("second").setValueByName("a", L"second");
    use(write("app.rec", root));
    struct Case {
        const char* name;
        const wchar_t* expected;
    };
    for (const Case& c :
         {Case{"a", L"second"}, Case{"c", L"deep"}, Case{"only", L"root"}, Case{"b", L"root"},
          Case{"A", L"-"}, Case{"first", L"-"}, Case{"missing", L"-"}}) {
        EXPECT_EQ(value(c.name), c.expected) << c.name;
    }
    Record whole;
    ASSERT_EQ(call(configure, "getConfigureRecord", whole), kiv::RESULT_OK);
    EXPECT_EQ(whole.countForKeyword("first"), 1u);
}

TEST_F(AppConfigureTest, AReloadReplacesTheTableAndAFailedOneKeepsIt) {
    Record before("config");
    before.setValueByName("kept", L"old").setValueByName("vanishing", L"old");
    const std::wstring path = write("app.rec", before);
    use(path);
    ASSERT_EQ(value("vanishing"), L"old");
    Record after("config");
    after.setValueByName("kept", L"new");
    write("app.rec", after);
    ASSERT_EQ(call(configure, "reload"), kiv::RESULT_OK);
    EXPECT_EQ(value("kept"), L"new");
    EXPECT_EQ(value("vanishing"), L"-") << "a name gone from the file is gone";
    std::ofstream(std::filesystem::path(path), std::ios::trunc) << "this { is not a record";
    ASSERT_EQ(call(configure, "reload"), kiv::RESULT_OK);
    EXPECT_EQ(value("kept"), L"new");
    Record whole;
    call(configure, "getConfigureRecord", whole);
    std::wstring kept;
    EXPECT_TRUE(whole.getValueByName("kept", kept));
    EXPECT_EQ(kept, L"new");
    std::wstring missing = dir.wfile("nothing.rec");
    ASSERT_EQ(call(configure, "setConfigureURL", missing), kiv::RESULT_OK);
    EXPECT_EQ(value("kept"), L"new");
}

TEST_F(AppConfigureTest, SetValueChangesTheTableNeverTheFile) {
    Record root("config");
    root.setValueByName("a", L"file");
    const std::wstring path = write("app.rec", root);
    use(path);
    std::string name = "a";
    Variant changed(std::wstring(L"memory"));
    EXPECT_EQ(call(configure, "setValue", name, changed), kiv::RESULT_OK);
    EXPECT_EQ(value("a"), L"memory");
    Record onDisk;
    ASSERT_TRUE(onDisk.loadFromRecordFile(path));
    std::wstring text;
    onDisk.getValueByName("a", text);
    EXPECT_EQ(text, L"file");
    ASSERT_EQ(call(configure, "reload"), kiv::RESULT_OK);
    EXPECT_EQ(value("a"), L"file");
}

TEST_F(AppConfigureTest, TheUrlIsAPropertyAndSettingItLoads) {
    Record root("config");
    root.setValueByName("a", L"x");
    Record values;
    values.setValueByName("_configureURL", write("app.rec", root));
    EXPECT_EQ(configure->setProperty("CONFIGUREurl", values, kiv::Order::nil()), kiv::RESULT_OK);
    EXPECT_EQ(value("a"), L"x");
    Record out;
    EXPECT_EQ(configure->getProperty("configureURL", out, kiv::Order::nil()), kiv::RESULT_OK);
    std::wstring url;
    EXPECT_TRUE(out.getValueByName("_configureURL", url));
    EXPECT_EQ(url, dir.wfile("app.rec"));
    EXPECT_EQ(configure->setProperty("other", values, kiv::Order::nil()), kiv::RESULT_NO_PROPERTY);
    EXPECT_EQ(configure->setProperty("configureURL", Record(), kiv::Order::nil()),
              kiv::RESULT_NONE);
}

}  // namespace
