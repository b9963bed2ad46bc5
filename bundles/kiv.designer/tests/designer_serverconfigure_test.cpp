// The designer's system configuration: values at every depth by name, the last one winning, a
// file it cannot read logged with the table kept, and one instance.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "designermanagertesting.h"
#include "kiv/data/variant.h"
#include "kiv/log/log.h"

namespace {

using designertest::ManagerTest;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;

class ServerConfigureTest : public ManagerTest {
protected:
    // A helper that returns a value cannot use the fatal ASSERT macros, so a null component is
    // only recorded here and the caller has to check the pointer before using it.
    kiv::IComponent* configure() {
        kiv::IComponent* component = kiv::createComponent("kiv.designer.ServerConfigure", nullptr);
        EXPECT_NE(component, nullptr);
        return component;
    }
    kiv::RESULT load(kiv::IComponent* component, const std::string& path) {
        std::wstring url = kiv::toWString(path);
        return kiv::callProcedure(component, "setConfigureUrl", url);
    }
    std::wstring value(kiv::IComponent* component, const std::string& name,
                       kiv::RESULT* result = nullptr) {
        std::string key = name;
        kiv::data::Variant out;
        const kiv::RESULT answer = kiv::callProcedure(component, "getConfigureValue", key, out);
        // The answer is optional: callers that only want the text leave the pointer out.
        if (result != nullptr) *result = answer;
        return out.toWString();
    }
};

TEST_F(ServerConfigureTest, ReadsEveryDepthWithTheChildWinningAndKeepsItsTableOnAFailedLoad) {
    const std::string file = dir.file("server.cfg");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded. "host" stands at both depths and "port" only at the top, so one
    // lookup shows which value wins and the other that the outer level is still reached.
    std::ofstream(file) << "server{ wstring host=\"top\"; wstring port=\"1\";\n"
                           "  net{ wstring host=\"child\"; } }\n";
    kiv::IComponent* server = configure();
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(configure(), server);
    ASSERT_EQ(load(server, file), RESULT_OK);
    EXPECT_EQ(value(server, "host"), L"child");
    EXPECT_EQ(value(server, "port"), L"1");
    // Starts as RESULT_OK so that RESULT_NONE can only come from the lookup.
    kiv::RESULT result = RESULT_OK;
    value(server, "absent", &result);
    EXPECT_EQ(result, RESULT_NONE);

    kiv::IComponent* watcher = make("kiv.designertest.Log");
    // Connected after the good load, so the journal holds only what the failing load logs.
    ASSERT_TRUE(kiv::logConnectSignal(kiv::LOG_SIGNAL_ADD_RECORD, watcher, "onLogRecord"));
    clearJournal();
    const std::string missing = dir.file("missing.cfg");
    // The load still answers RESULT_OK; the log entry alone tells of the failure. The url moves to
    // the missing file while the values stay those of the earlier one.
    EXPECT_EQ(load(server, missing), RESULT_OK);
    EXPECT_EQ(value(server, "host"), L"child");
    std::wstring url;
    kiv::callProcedure(server, "getConfigureUrl", url);
    EXPECT_EQ(url, kiv::toWString(missing));
    EXPECT_EQ(entriesOf("log(系统配置"), designertest::Journal{"log(系统配置|加载配置出现错误. )"});
}

}  // namespace
