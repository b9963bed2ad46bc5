// The configuration manager of kiv.appconfigure, forwarding to the record-file store.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "kiv/bundle/bundlemanager.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/rmi/rmi.h"
#include "kiv/rmi/rmiservicetable.h"
#include "kiv/runtime/config.h"
#include "kivtest/supportbundles.h"
#include "kivtest/tempdir.h"

namespace {

using kiv::IComponent;
using kiv::data::Variant;
using kivtest::call;

constexpr const char* kSlot = "AppConfigure";
constexpr const char* kSettings = "kiv.appconfigure";

class ConfigureManagerTest : public kivtest::SupportBundleTest {
protected:
    void SetUp() override {
        SupportBundleTest::SetUp();
        manager = kiv::createComponent("kiv.appconfigure.ConfigureManager", nullptr);
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override {
        SupportBundleTest::TearDown();
        kiv::deleteConfig(kSettings);
    }

    // A record-file store over a file of the temporary folder.
    IComponent* store(const std::string& name) {
        IComponent* made = make("kiv.appconfigure.RecordFileConfigure");
        std::wstring path = dir.wfile(name);
        EXPECT_EQ(call(made, "setFile", path), kiv::RESULT_NONE);  // no file yet
        return made;
    }
    kiv::RESULT get(const std::string& name, Variant& value) {
        std::string key = name;
        return call(manager, "getConfigure", key, value);
    }
    kiv::RESULT set(const std::string& name, Variant value) {
        std::string key = name;
        return call(manager, "setConfigure", key, value);
    }

    kivtest::TempDir dir;
    IComponent* manager = nullptr;
};

TEST_F(ConfigureManagerTest, WithoutAStoreEveryOperationAnswersZero) {
    Variant value(7);
    EXPECT_EQ(get("anything", value), kiv::RESULT_NONE);
    EXPECT_EQ(value.toInt32(), 7);
    EXPECT_EQ(set("anything", Variant(1)), kiv::RESULT_NONE);
    EXPECT_EQ(call(manager, "reloadConfigure"), kiv::RESULT_NONE);
    kiv::data::Record all;
    EXPECT_EQ(call(manager, "getAllConfigure", all), kiv::RESULT_NONE);
    // A component without the feature leaves the slot empty; plugging still answers true.
    IComponent* stranger = make("kiv.supportprobe.Spy");
    EXPECT_TRUE(manager->installPlugToSlot(kSlot, stranger));
    std::vector<IComponent*> plugged;
    EXPECT_TRUE(manager->getPlugs("appconfigure", plugged));
    EXPECT_EQ(plugged, std::vector<IComponent*>{nullptr});
    EXPECT_EQ(get("anything", value), kiv::RESULT_NONE);
}

TEST_F(ConfigureManagerTest, SettingsGoThroughThePluggedStoreAndItsFile) {
    IComponent* records = store("app.rec");
    EXPECT_FALSE(manager->installPlugToSlot("appconfigure", records));  // the name is exact
    ASSERT_TRUE(manager->installPlugToSlot(kSlot, records));
    EXPECT_EQ(set("loginImageURL", Variant(L":images/login.png")), kiv::RESULT_OK);
    EXPECT_EQ(set("retries", Variant(3)), kiv::RESULT_OK);
    Variant value;
    ASSERT_EQ(get("loginImageURL", value), kiv::RESULT_OK);
    EXPECT_EQ(value.toWString(), L":images/login.png");
    EXPECT_EQ(get("missing", value), kiv::RESULT_NONE);

    // Another store over the same file reads what was saved.
    IComponent* reader = make("kiv.appconfigure.RecordFileConfigure");
    std::wstring path = dir.wfile("app.rec");
    EXPECT_EQ(call(reader, "setFile", path), kiv::RESULT_OK);
    kiv::data::Record all;
    EXPECT_EQ(call(reader, "getAllConfigure", all), kiv::RESULT_OK);
    EXPECT_EQ(all.getValueByName("retries").toInt32(), 3);

    // Two users share the manager and what is plugged into it.
    IComponent* again = kiv::createComponent("kiv.appconfigure.ConfigureManager", nullptr);
    EXPECT_EQ(again, manager);
    std::vector<IComponent*> plugged;
    EXPECT_TRUE(again->getPlugs(kSlot, plugged));
    EXPECT_EQ(plugged, std::vector<IComponent*>{records});
}

TEST_F(ConfigureManagerTest, PluggingAnotherStoreReplacesTheFirstAndAnEmptyNameUnplugs) {
    IComponent* first = store("first.rec");
    IComponent* second = store("second.rec");
    manager->installPlugToSlot(kSlot, first);
    set("where", Variant(L"first"));
    manager->installPlugToSlot(kSlot, second);
    Variant value;
    EXPECT_EQ(get("where", value), kiv::RESULT_NONE);
    manager->uninstallPlugFromSlot("Other", nullptr);
    std::vector<IComponent*> plugged;
    manager->getPlugs(kSlot, plugged);
    EXPECT_EQ(plugged, std::vector<IComponent*>{second});
    manager->uninstallPlugFromSlot("", nullptr);
    plugged.clear();
    manager->getPlugs(kSlot, plugged);
    EXPECT_EQ(plugged, std::vector<IComponent*>{nullptr});
}

TEST_F(ConfigureManagerTest, PeersReachOnlyWhatTheSettingsPublishAndNeverWrite) {
    EXPECT_EQ(
        kiv::getComponentByRMIService(nullptr, "kiv.appconfigure.ConfigureManager.getConfigure"),
        nullptr);
    kiv::data::Record settings(kSettings);
    settings.setValueByName("publish", true);
    ASSERT_TRUE(kiv::writeConfig(kSettings, settings));
    kiv::BundleManager::instance().unloadAll();
    manager = kiv::createComponent("kiv.appconfigure.ConfigureManager", nullptr);
    ASSERT_NE(manager, nullptr);
    for (const char* service : {"reloadConfigure", "setConfigure", "getConfigure"}) {
        EXPECT_EQ(kiv::getComponentByRMIService(
                      nullptr, std::string("kiv.appconfigure.ConfigureManager.") + service),
                  manager)
            << service;
    }
    EXPECT_EQ(
        kiv::getComponentByRMIService(nullptr, "kiv.appconfigure.ConfigureManager.getAllConfigure"),
        nullptr);

    manager->installPlugToSlot(kSlot, store("peer.rec"));
    set("kept", Variant(1));
    IComponent* session = make("kiv.supportprobe.Spy");
    auto& rmi = kiv::rmi::RMI::instance();
    rmi.enterSession(session);
    EXPECT_EQ(set("kept", Variant(2)), kiv::RESULT_NONE);
    Variant value;
    EXPECT_EQ(get("kept", value), kiv::RESULT_OK);
    rmi.leaveSession();
    EXPECT_EQ(value.toInt32(), 1);
}

}  // namespace
