// The store's own client library loaded by path (a stand-in library here): frames stored and
// read back through it, a library that lacks a symbol or is missing refused with a reason, and
// a configured library that does not load never replaced by the embedded store.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "kiv.tdengine/platform/libraryclient.h"
#include "kiv/base/datetime.h"
#include "kiv/runtime/config.h"
#include "kivtest/kpccall.h"
#include "tdengine_testkit.h"

namespace {

using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
namespace tp = kiv::tdengine::platform;

// Holds the client for librarySource, a plain function without access to the fixture. It stays
// null in the tests that let the adapter choose its client from the configuration.
std::shared_ptr<tp::ITsClient>& library() {
    static std::shared_ptr<tp::ITsClient> client;
    return client;
}
std::shared_ptr<tp::ITsClient> librarySource() {
    return library();
}

class LibraryClientTest : public tdtest::AdapterTest {
protected:
    void TearDown() override {
        library().reset();
        kiv::deleteConfig("kiv.tdengine");
        kiv::tdengine::cleanupClients();
        AdapterTest::TearDown();
    }
    static void settings(Record& out) {
        out.setValueByName("driver", std::string("TDEngine"));
        out.setValueByName("host", std::string("fakehost"));
        out.setValueByName("dbName", std::string("x"));
        out.setValueByName("tableName", std::string("t"));
    }
};

TEST_F(LibraryClientTest, FramesGoThroughTheLoadedLibrary) {
    std::string why;
    library() = tp::loadLibraryClient(KIV_FAKE_CLIENT, why);
    ASSERT_NE(library(), nullptr) << why;
    kiv::tdengine::TDEngineImpl adapter(&librarySource);
    Record config;
    settings(config);
    adapter.setConfig(config);
    ASSERT_EQ(adapter.open(), RESULT_OK);
    auto* definition = define({{"value", "double", "v"}});
    adapter.setDataDefine(definition);
    auto* frame = writerOver(definition);
    const kiv::DateTime at(2026, 12, 19, 10, 0, 0, 0);
    frame->setTimeStamp(at.value());
    frame->setDouble("value", 2.5, 1, 0);
    ASSERT_EQ(adapter.insertFrame(frame), RESULT_OK);
    Record rows;
    ASSERT_EQ(adapter.query({"value"}, 0, 0, rows), RESULT_OK);
    ASSERT_EQ(rows.count(), 1u);
    double value = 0;
    kiv::DateTime ts;
    EXPECT_TRUE(rows.const_at(0).getValueByName("value", value));
    EXPECT_EQ(value, 2.5);
    EXPECT_TRUE(rows.const_at(0).getValueByName("ts", ts));
    EXPECT_EQ(ts, at);
    adapter.close();
}

TEST_F(LibraryClientTest, AMissingLibraryOrSymbolIsRefusedWithItsReason) {
    std::string why;
    // This build leaves out taos_fetch_row, so the reason has to name that symbol.
    EXPECT_EQ(tp::loadLibraryClient(KIV_FAKE_CLIENT_SHORT, why), nullptr);
    EXPECT_NE(why.find("taos_fetch_row"), std::string::npos) << why;
    // Emptied so that the next check cannot be met by text from the first refusal.
    why.clear();
    EXPECT_EQ(tp::loadLibraryClient("/nonexistent/client.so", why), nullptr);
    EXPECT_NE(why.find("/nonexistent/client.so"), std::string::npos) << why;
}

TEST_F(LibraryClientTest, AConfiguredLibraryThatDoesNotLoadIsNoSilentSwitch) {
    Record section("kiv.tdengine");
    section.setValueByName("clientLibrary", std::string(KIV_FAKE_CLIENT_SHORT));
    ASSERT_TRUE(kiv::writeConfig("kiv.tdengine", section));
    kiv::IComponent* adapter = make(kiv::tdengine::kTDEngineClass);
    Record config;
    settings(config);
    config.setValueByName("host", std::string("localhost"));  // the embedded store would take it
    EXPECT_EQ(kivtest::call(adapter, "testConnection", config), RESULT_NONE);
    EXPECT_TRUE(wasLogged(L"the client library has no taos_fetch_row"));
    // Setting the configuration and opening succeed even without a usable library; the failure
    // shows again in the query, which returns RESULT_NONE instead of an empty history.
    EXPECT_EQ(kivtest::call(adapter, "setConfig", config), RESULT_OK);
    EXPECT_EQ(kivtest::call(adapter, "open"), RESULT_OK);
    Record rows;
    std::vector<std::string> names = {"value"};
    long long none = 0;
    EXPECT_EQ(kivtest::call(adapter, "query", names, none, none, rows), RESULT_NONE);
}

TEST_F(LibraryClientTest, TheBundlesStopCleansTheLoadedLibraryUpOnce) {
    Record section("kiv.tdengine");
    section.setValueByName("clientLibrary", std::string(KIV_FAKE_CLIENT));
    ASSERT_TRUE(kiv::writeConfig("kiv.tdengine", section));
    kiv::IComponent* adapter = make(kiv::tdengine::kTDEngineClass);
    Record config;
    settings(config);
    kivtest::call(adapter, "setConfig", config);
    kivtest::call(adapter, "open");
    kivtest::call(adapter, "close");
    kivtest::call(adapter, "close");
    // RTLD_NOLOAD gives a handle only if the library is already loaded, which proves that the
    // adapter loaded it. The handle also keeps the library mapped, so the counter can still be
    // called after the bundles are unloaded, until dlclose.
    void* loaded = dlopen(KIV_FAKE_CLIENT, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(loaded, nullptr);
    auto cleanups = reinterpret_cast<int (*)()>(dlsym(loaded, "fake_cleanups"));
    ASSERT_NE(cleanups, nullptr);
    const int before = cleanups();
    EXPECT_EQ(before, 0) << "close leaves the process-wide cleanup alone";
    // The adapter is released before the bundle that made it is unloaded. Two calls of close left
    // the counter at 0; the unload alone raises it to 1.
    release(adapter);
    kiv::BundleManager::instance().unloadAll();  // the bundle's stop
    EXPECT_EQ(cleanups(), 1);
    dlclose(loaded);
}

}  // namespace
