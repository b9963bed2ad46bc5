// The storage bundle loaded from the run tree: its description agrees with its declaration,
// the adapter is created by id, and its procedures check what they are given.

#include <gtest/gtest.h>

#include "kiv.tdengine/itdengine.h"
#include "kiv.tdengine/tdengineimpl.h"
#include "kiv/component/order.h"
#include "kivtest/kpccall.h"
#include "tdengine_testkit.h"

namespace {

using kiv::RESULT_NONE;
using kiv::RESULT_OK;

// Adds nothing to the shared fixture; the separate name groups the tests that go through the
// loaded bundle rather than a recording client.
class TDEngineBundle : public tdtest::AdapterTest {};

// Calls procedures by name, so the argument checks in front of the adapter's methods are exercised
// too. The driver "other" makes open succeed without connecting, and no server is needed.
TEST_F(TDEngineBundle, TheAdapterIsMadeByIdAndItsProceduresCheckTheirArguments) {
    kiv::IComponent* adapter = make(kiv::tdengine::kTDEngineClass);
    ASSERT_NE(kiv::tdengine::ITDEngine::cast(adapter), nullptr);
    kiv::data::Record settings;
    settings.setValueByName("driver", std::string("other"));
    EXPECT_EQ(kivtest::call(adapter, "setConfig", settings), RESULT_OK);
    EXPECT_EQ(kivtest::call(adapter, "open"), RESULT_OK);
    bool exists = true;
    EXPECT_EQ(kivtest::call(adapter, "checkDatabase", settings), RESULT_NONE) << "one of two";
    EXPECT_EQ(kivtest::call(adapter, "checkDatabase", settings, exists), RESULT_NONE)
        << "no host: no server";
    // A component of another class must be refused by the adapter's procedures, both with no
    // argument array and with one that announces zero arguments.
    kiv::IComponent* other = make(kiv::dkmcommon::kDataDefineClass);
    EXPECT_EQ(adapter->metaObject().kpc("open", other, nullptr), RESULT_NONE);
    void* none[] = {kiv::ProcArgs::countSlot(0)};
    EXPECT_EQ(adapter->metaObject().kpc("open", other, none), RESULT_NONE) << "not an adapter";
    kiv::data::Record out;
    kiv::Order order;
    // The connection settings are not readable as properties, even after setConfig.
    EXPECT_EQ(adapter->getProperty("host", out, order), kiv::RESULT_NO_PROPERTY);
    EXPECT_EQ(kivtest::call(adapter, "close"), RESULT_OK);
}

}  // namespace
