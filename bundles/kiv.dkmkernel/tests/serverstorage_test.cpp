// The model server's storage adapter gets the served model as its data definition whether it
// is plugged before the model is set or after it, so that its queries name the model's fields.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kerneltesting.h"
#include "kiv.dkmkernel/imodelserver.h"
#include "kiv.dkmkernel/kernelids.h"
#include "testdoubles.h"

namespace {

namespace k = kiv::dkmkernel;
using kiv::IComponent;

// The calls the storage double (made by its id) took.
std::vector<std::string> storageCalls(IComponent* storage) {
    std::vector<std::string> calls;
    if (auto* adapter = kiv::tdengine::ITDEngine::cast(storage))
        static_cast<kiv::dkmtest::IStorageDouble*>(adapter)->calls(calls);
    return calls;
}

class ServerStorage : public ::testing::Test {
protected:
    static void SetUpTestSuite() { kivtest::addKernelBundleFolders(); }
    kivtest::MadeComponents made_;
};

TEST_F(ServerStorage, TheAdapterGetsTheModelWhetherPluggedBeforeOrAfterIt) {
    struct Case {
        const char* name;
        bool storageFirst;
        bool withModel;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"plugged before the model", true, true, {"setDataDefine"}},
        {"plugged after the model", false, true, {"setDataDefine"}},
        {"plugged without a model", true, false, {}},
    };
    for (const Case& c : cases) {
        IComponent* serverComponent = made_.make(k::kModelServerClass);
        IComponent* model = made_.make(k::kModelClass);
        IComponent* storage = made_.make(kiv::dkmtest::kStorageClass);
        k::IModelServer* server = k::IModelServer::cast(serverComponent);
        ASSERT_NE(server, nullptr);
        if (c.storageFirst) {
            ASSERT_TRUE(server->setTDEngine(storage)) << c.name;
        }
        if (c.withModel) server->setModel(model);
        if (!c.storageFirst) {
            ASSERT_TRUE(server->setTDEngine(storage)) << c.name;
        }
        EXPECT_EQ(storageCalls(storage), c.calls) << c.name;
    }
}

}  // namespace
