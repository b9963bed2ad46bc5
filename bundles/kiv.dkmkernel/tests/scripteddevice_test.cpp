// The test bundle's scripted device driver: timed samples pushed through the reader bracket,
// write batches recorded, device operations journalled. The kernel's later tests drive it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "iscripteddevice.h"
#include "kerneltesting.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv/data/record.h"
#include "testdoubles.h"

namespace {

using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::dkmtest::IScriptedDevice;
using kiv::dkmtest::IVariableReaderDouble;

class ScriptedDeviceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { kivtest::addKernelBundleFolders(); }

    IVariableReaderDouble* reader(const std::string& name, int kind) {
        auto* made =
            dynamic_cast<IVariableReaderDouble*>(made_.make(kiv::dkmtest::kVariableReaderClass));
        if (made != nullptr) made->define(name, kind);
        return made;
    }

    kivtest::MadeComponents made_;
};

TEST_F(ScriptedDeviceTest, PushesTheScriptedSamplesInTimeOrder) {
    IScriptedDevice* device = IScriptedDevice::cast(made_.make(kiv::dkmtest::kScriptedDeviceClass));
    ASSERT_NE(device, nullptr);
    IVariableReaderDouble* a = reader("a", kiv::dkmkernel::kValueDouble);
    IVariableReaderDouble* b = reader("b", kiv::dkmkernel::kValueBool);
    ASSERT_NE(b, nullptr);
    Record script("configure");
    ASSERT_TRUE(script.loadFromString(R"(configure{
        sample{ variable='a' at=40 value=2.5 time=1000 }
        sample{ variable='b' at=0 value=true }
        sample{ variable='a' at=20 int32 value=7 }
        sample{ variable='missing' at=0 value=1.0 } })"));
    device->setup("devices.plc", "devices", L"kiv.dkmtest.ScriptedDevice", Record());
    device->configure(script);
    device->addVariable(a, Record());
    device->addVariable(b, Record());
    EXPECT_EQ(device->open(), RESULT_OK);
    EXPECT_EQ(device->start(nullptr), RESULT_OK);
    EXPECT_EQ(device->waitForPushes(3, 10000), RESULT_OK);
    device->stop();
    int count = 0;
    device->pushCount(count);
    EXPECT_EQ(count, 3);  // not the sample of an unknown variable

    std::vector<std::string> pushes;
    a->pushes(pushes);
    const std::string noTime = std::to_string(kiv::dkmtest::kNoTime);
    EXPECT_EQ(pushes, (std::vector<std::string>{"int " + noTime + " 7", "double 1000 2.500000"}));
    b->pushes(pushes);
    EXPECT_EQ(pushes, std::vector<std::string>{"bool " + noTime + " 1"});

    std::vector<std::string> journal;
    device->journal(journal);
    EXPECT_EQ(journal, (std::vector<std::string>{"setup", "configure", "addVariable a",
                                                 "addVariable b", "open", "start", "stop"}));
    std::string name;
    device->getName(name);
    EXPECT_EQ(name, "devices.plc");
}

TEST_F(ScriptedDeviceTest, RecordsEveryWriteBatch) {
    IScriptedDevice* device = IScriptedDevice::cast(made_.make(kiv::dkmtest::kScriptedDeviceClass));
    IVariableReaderDouble* a = reader("a", kiv::dkmkernel::kValueDouble);
    ASSERT_NE(a, nullptr);
    device->addVariable(a, Record());
    a->queueWrite(5, 1.25);
    a->queueWrite(6, 2.5);
    EXPECT_EQ(device->write({"a", "unknown"}), RESULT_OK);
    a->clearWrites();
    EXPECT_EQ(device->write({"a"}), RESULT_OK);

    Record batches;
    device->writeBatches(batches);
    ASSERT_EQ(batches.countForKeyword("batch"), 2u);
    const Record& first = batches.const_at("batch", 0);
    ASSERT_EQ(first.countForKeyword("variable"), 2u);
    const Record& variable = first.const_at("variable", 0);
    ASSERT_EQ(variable.countForKeyword("sample"), 2u);
    double value = 0;
    long long time = 0;
    EXPECT_TRUE(variable.const_at("sample", 1).getValueByName("value", value));
    EXPECT_TRUE(variable.const_at("sample", 1).getValueByName("time", time));
    EXPECT_EQ(value, 2.5);
    EXPECT_EQ(time, 6);
    EXPECT_EQ(first.const_at("variable", 1).countForKeyword("sample"), 0u);
    EXPECT_EQ(batches.const_at("batch", 1).const_at("variable", 0).countForKeyword("sample"), 0u);

    device->clearVariables();
    Record sample;
    sample.setValueByName("value", 3.0);
    EXPECT_EQ(device->pushNow("a", sample), RESULT_NONE);  // forgotten
}

}  // namespace
