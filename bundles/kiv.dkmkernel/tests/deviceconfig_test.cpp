// The device configuration: device and group records, drivers created only for classes their
// bundle describes as devices, duplicate paths, and the device operations the model's start
// and stop run through the dictionary.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "iscripteddevice.h"
#include "kerneltesting.h"
#include "kiv.dkmkernel/dictionary/deviceclasscheck.h"
#include "kiv.dkmkernel/dictionary/deviceconfig.h"
#include "kiv.dkmkernel/dictionary/dictionary.h"
#include "kiv.dkmkernel/dictionary/dictionaryhost.h"
#include "kiv.dkmkernel/idevice.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/data/record.h"
#include "kivtest/tempdir.h"

namespace {

using kiv::dkmkernel::DeviceConfig;
using kiv::dkmtest::IScriptedDevice;

std::vector<std::string> journalOf(kiv::dkmkernel::IDevice* device) {
    std::vector<std::string> calls;
    if (IScriptedDevice* scripted = IScriptedDevice::cast(device)) scripted->journal(calls);
    return calls;
}

class DeviceConfigTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { kivtest::addKernelBundleFolders(); }

    bool load(const std::string& text, std::wstring& errors) {
        std::ofstream(folder_.file("DeviceConfig.rec")) << text;
        return devices_.load(folder_.wfile("DeviceConfig.rec"), errors);
    }

    kivtest::TempDir folder_;
    DeviceConfig devices_;
};

// Records with properties are devices, records without are groups, at any depth.
TEST_F(DeviceConfigTest, DevicesAndGroupsGivePaths) {
    std::wstring errors;
    ASSERT_TRUE(load(R"(devices{
        '线'{ plc{ '驱动工业件'='kiv.dkmtest.ScriptedDevice' '厂商'='某厂' '驱动版本'='2.1'
                  driverparams{ '端口'=502 } configure{ sample{ variable='a' at=0 value=1.5 } } } }
        sim{ '驱动工业件'='kiv.dkmkernel.ModelDevice' } })",
                     errors))
        << kiv::toString(errors);
    EXPECT_EQ(devices_.devicePaths(), (std::vector<std::string>{"devices.sim", "devices.线.plc"}));
    kiv::dkmkernel::IDevice* plc = devices_.findDevice("devices.线.plc");
    ASSERT_NE(plc, nullptr);
    EXPECT_EQ(devices_.findDevice("devices.线"), nullptr);
    std::string name;
    plc->getName(name);
    EXPECT_EQ(name, "devices.线.plc");  // the scripted device reports the path it was set up with
    EXPECT_EQ(journalOf(plc), (std::vector<std::string>{"setup", "configure"}));
    kiv::data::Record info;
    plc->getDeviceInfo(info);
    EXPECT_EQ(info.keyword(), "configure");
    EXPECT_EQ(info.countForKeyword("sample"), 1u);
}

TEST_F(DeviceConfigTest, FaultyDevicesFailTheLoadWhileTheOthersAreMade) {
    struct Case {
        const char* text;
        const wchar_t* errors;
        std::vector<std::string> paths;
    };
    const Case cases[] = {
        {"devices{ a{ '厂商'='x' } b{ '驱动工业件'='kiv.dkmkernel.ModelDevice' } }",
         L"驱动工业件名称为空。\n",
         {"devices.b"}},
        {"devices{ a{ '驱动工业件'='kiv.nosuch.Driver' } }",
         L"创建设备驱动kiv.nosuch.Driver失败。\n",
         {}},
        {"devices{ a{ '驱动工业件'='kiv.dkmkernel.ModelServer' } }",
         L"创建设备驱动kiv.dkmkernel.ModelServer失败。\n",
         {}},
        {"devices{ a{ '驱动工业件'='../x.Driver' } }", L"创建设备驱动../x.Driver失败。\n", {}},
        {"devices{ a{ '驱动工业件'='kiv.dkmkernel.ModelDevice' }"
         " a{ '驱动工业件'='kiv.dkmkernel.ModelDevice' } }",
         L"设备路径devices.a重复。\n",
         {"devices.a"}},
        {"devices{ }", L"", {}},
    };
    for (const Case& c : cases) {
        std::wstring errors;
        EXPECT_EQ(load(c.text, errors), *c.errors == L'\0') << c.text;
        EXPECT_EQ(errors, c.errors) << c.text;
        EXPECT_EQ(devices_.devicePaths(), c.paths) << c.text;
    }
}

TEST_F(DeviceConfigTest, AFileThatDoesNotReadKeepsTheDevices) {
    std::wstring errors;
    ASSERT_TRUE(load("devices{ a{ '驱动工业件'='kiv.dkmkernel.ModelDevice' } }", errors));
    const std::wstring missing = folder_.wfile("missing.rec");
    EXPECT_FALSE(devices_.load(missing, errors));
    EXPECT_EQ(errors, L"加载设备配置文件" + missing + L"失败。\n");
    EXPECT_NE(devices_.findDevice("devices.a"), nullptr);
}

// Only a class its bundle describes as a device is created; an unknown class loads nothing.
TEST_F(DeviceConfigTest, TheDriverClassIsCheckedBeforeAnythingLoads) {
    kiv::BundleManager& manager = kiv::BundleManager::instance();
    manager.unloadAll();
    EXPECT_FALSE(kiv::dkmkernel::describedAsDevice("kiv.dkmtest.Nothing"));
    EXPECT_FALSE(kiv::dkmkernel::describedAsDevice("kiv.dkmcommon.FrameWriter"));
    EXPECT_TRUE(kiv::dkmkernel::describedAsDevice("kiv.dkmtest.ScriptedDevice"));
    EXPECT_EQ(manager.loadedBundle("kiv.dkmtest"), nullptr);
    EXPECT_EQ(manager.loadedBundle("kiv.dkmcommon"), nullptr);
    for (const char* id : {"kiv.nosuch.Driver", "../x.Driver", "kiv..Driver", "Driver", ""}) {
        EXPECT_FALSE(kiv::dkmkernel::describedAsDevice(id)) << id;
    }
    // A loaded bundle answers through its meta objects.
    ASSERT_NE(manager.getBundle("kiv.dkmkernel"), nullptr);
    EXPECT_TRUE(kiv::dkmkernel::describedAsDevice("kiv.dkmkernel.ModelDevice"));
    EXPECT_TRUE(kiv::dkmkernel::describedAsDevice("kiv.dkmkernel.SimulateDevice"));
    EXPECT_FALSE(kiv::dkmkernel::describedAsDevice("kiv.dkmkernel.Model"));
}

// The model object's side of the dictionary's device operations, journalled.
class FakeHost : public kiv::dkmkernel::DictionaryHost {
public:
    bool devicesRunning() const override { return false; }
    void postDataFrame(kiv::dkmkernel::FrameObject*) override {}
    void postEvaluationFrame(kiv::dkmkernel::FrameObject*) override {}
    int frameTolerance() const override { return 0; }
    kiv::dkmkernel::WarningManager* warningManager() override { return nullptr; }
    void setIoWorkInterval(int milliseconds) override {
        calls.push_back("interval " + std::to_string(milliseconds));
    }
    Binding bindIoVariable(const kiv::dkmkernel::VariableDefine& define,
                           kiv::IComponent*& reader) override {
        calls.push_back("bind " + define.fullName);
        if (define.fullName == "queued") {
            reader = readers.make("kiv.dkmkernel.VariableReader");
            return Binding::Made;
        }
        return define.fullName == "broken" ? Binding::Failed : Binding::NoQueue;
    }
    void stopIo() override {
        calls.push_back("stopIo");
        if (onStopIo) onStopIo();
    }

    std::vector<std::string> calls;
    std::function<void()> onStopIo;
    kivtest::MadeComponents readers;
};

class DictionaryDevicesTest : public DeviceConfigTest {
protected:
    DictionaryDevicesTest() {
        kiv::appendResourceAlias(L"prj", kiv::toWString(folder_.path()));
        dictionary_.setContext(&host_, &devices_);
        std::filesystem::create_directories(folder_.path() + "/站/设备");
        std::ofstream(folder_.path() + "/站/设备/DeviceConfig.rec")
            << "devices{ one{ '驱动工业件'='kiv.dkmtest.ScriptedDevice' }"
               " two{ '驱动工业件'='kiv.dkmtest.ScriptedDevice' } }";
    }

    bool loadDictionary(const std::string& variables) {
        kiv::data::Record dictionary;
        EXPECT_TRUE(
            dictionary.loadFromString("dict{ '名称'='站' '基准采样间隔'=40 " + variables + " }"));
        return dictionary_.load(dictionary, kiv::dkmkernel::CVariableDefineMap::kModelMode);
    }

    FakeHost host_;
    kiv::dkmkernel::CVariableDefineMap dictionary_;
};

TEST_F(DictionaryDevicesTest, BindingAddsEveryMadeVariableToItsDevice) {
    ASSERT_TRUE(loadDictionary(R"(
        variabledefine{ '变量名'='queued' '变量类型'='I/O实数' '读写属性'='读写'
                        '连接设备'='devices.one' device{ name='q' } }
        variabledefine{ '变量名'='unqueued' '变量类型'='I/O实数' '读写属性'='读写'
                        '连接设备'='devices.two' device{ name='u' } }
        variabledefine{ '变量名'='memory' '变量类型'='内存实数' })"));
    EXPECT_TRUE(dictionary_.bindIoVariables());
    EXPECT_EQ(host_.calls,
              (std::vector<std::string>{"interval 40", "bind queued", "bind unqueued"}));
    EXPECT_EQ(journalOf(devices_.findDevice("devices.one")),
              (std::vector<std::string>{"setup", "addVariable q"}));
    EXPECT_EQ(journalOf(devices_.findDevice("devices.two")), (std::vector<std::string>{"setup"}));

    ASSERT_TRUE(loadDictionary(R"(
        variabledefine{ '变量名'='broken' '变量类型'='I/O实数' '读写属性'='读写'
                        '连接设备'='devices.one' device{ } })"));
    EXPECT_FALSE(dictionary_.bindIoVariables());
}

// Closing stops every device, makes them forget their variables, closes them, then stops the
// I/O control: each once.
TEST_F(DictionaryDevicesTest, ClosingRunsEachStepOnceInOrder) {
    ASSERT_TRUE(loadDictionary(""));
    EXPECT_TRUE(dictionary_.openDevices());
    std::vector<std::vector<std::string>> atStopIo;
    host_.onStopIo = [&] {
        atStopIo.push_back(journalOf(devices_.findDevice("devices.one")));
        atStopIo.push_back(journalOf(devices_.findDevice("devices.two")));
    };
    EXPECT_TRUE(dictionary_.closeDevices());
    const std::vector<std::string> expected = {"setup", "open", "stop", "clearVariables", "close"};
    ASSERT_EQ(atStopIo.size(), 2u);
    EXPECT_EQ(atStopIo[0], expected);
    EXPECT_EQ(atStopIo[1], expected);
    EXPECT_EQ(std::count(host_.calls.begin(), host_.calls.end(), "stopIo"), 1);
    EXPECT_EQ(journalOf(devices_.findDevice("devices.one")), expected);
}

TEST_F(DictionaryDevicesTest, NothingIsBoundOrClosedBeforeALoad) {
    EXPECT_FALSE(dictionary_.bindIoVariables());
    EXPECT_FALSE(dictionary_.openDevices());
    EXPECT_FALSE(dictionary_.closeDevices());
    EXPECT_TRUE(host_.calls.empty());
}

}  // namespace
