// The component skeletons: plug slots with their notices, named plugs and properties of the
// seven classes, created by id through the runtime.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "kerneltesting.h"
#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmcommon/iframewriter.h"
#include "kiv.dkmkernel/idevice.h"
#include "kiv.dkmkernel/imodel.h"
#include "kiv.dkmkernel/imodelclient.h"
#include "kiv.dkmkernel/imodelserver.h"
#include "kiv.dkmkernel/iwebdatadevice.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kivtest/callrecorder.h"
#include "kivtest/tempdir.h"
#include "testdoubles.h"

namespace {

using kiv::IComponent;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
namespace k = kiv::dkmkernel;

// A view: "onDataChange" makes it offer the view feature; the hooks' procedures are recorded.
std::unique_ptr<kivtest::CallRecorder> makeView() {
    // The recorder is refused by "Views" when it declares no procedures. Each call it receives is
    // kept as text, such as "setModelServer(component)" or "setModelServer(null)", and the tests
    // compare these strings.
    auto view = std::make_unique<kivtest::CallRecorder>("kiv.test.View");
    view->addProcedure(k::kOnDataChangeProcedure, k::kOnDataChangeKey);
    view->addProcedure("setModelServer", "!ZEkiv.dkmkernel.IModelServer");
    view->addProcedure("setModelClient", "!ZEkiv.dkmkernel.IModelClient");
    view->addProcedure("setDataDefine", "!ZEkiv.dkmcommon.IDataDefine");
    return view;
}

// The list alone can't separate an empty slot from an unknown one, so the answer of getPlugs is
// passed out through `known`. Callers that don't care about it still have to supply the pointer.
std::vector<IComponent*> plugsOf(IComponent* owner, const std::string& slot, bool* known) {
    std::vector<IComponent*> plugs;
    *known = owner->getPlugs(slot, plugs);
    return plugs;
}

// Components made by id are kept in `made_`, while views are locals of each test. Locals are
// destroyed before the fixture's members, so a view still plugged at the end of a test goes while
// its server or client is still there.
class KernelSkeleton : public ::testing::Test {
protected:
    // The derived fixture inherits this, so it runs once for each of the two suites, not once for
    // the whole program.
    static void SetUpTestSuite() { kivtest::addKernelBundleFolders(); }
    kivtest::MadeComponents made_;
};

TEST_F(KernelSkeleton, ServerSlotsAreListedByNameWithoutRegardToCase) {
    IComponent* server = made_.make(k::kModelServerClass);
    auto first = makeView();
    auto second = makeView();
    EXPECT_FALSE(server->installPlugToSlot("views", first.get()));  // installing is exact
    ASSERT_TRUE(server->installPlugToSlot("Views", first.get()));
    ASSERT_TRUE(server->installPlugToSlot("Views", second.get()));
    bool known = false;
    // The slot was filled as "Views" and is read as "views": only the lookup ignores case. The
    // plugs come back in the order they were installed.
    EXPECT_EQ(plugsOf(server, "views", &known),
              (std::vector<IComponent*>{first.get(), second.get()}));
    EXPECT_TRUE(known);
    // A slot for a single plug lists one null entry when it is empty, whereas an empty "Views"
    // lists nothing at all.
    EXPECT_EQ(plugsOf(server, "tdengine", &known), std::vector<IComponent*>{nullptr});
    EXPECT_TRUE(known);
    plugsOf(server, "Viewz", &known);
    EXPECT_FALSE(known);
    EXPECT_EQ(first->callsOf("setModelServer"),
              std::vector<std::string>{"setModelServer(component)"});

    // The same view twice: refused, no second notice.
    EXPECT_FALSE(server->installPlugToSlot("Views", first.get()));
    EXPECT_EQ(first->callsOf("setModelServer").size(), 1u);
    // Not a view.
    kivtest::CallRecorder plain;
    EXPECT_FALSE(server->installPlugToSlot("Views", &plain));
    // A slot name with a null component empties the whole slot, so both views leave here and each
    // gets its closing notices.
    server->uninstallPlugFromSlot("Views", nullptr);
    EXPECT_EQ(plugsOf(server, "Views", &known), std::vector<IComponent*>{});
    EXPECT_EQ(first->calls().back(), "setModelServer(null)");
    // This is the full list of such calls over the view's stay. Plugging it in therefore passed no
    // definition, as this server has no model, and only the null on leaving was sent, ahead of the
    // last "setModelServer(null)".
    EXPECT_EQ(first->callsOf("setDataDefine"), std::vector<std::string>{"setDataDefine(null)"});
}

TEST_F(KernelSkeleton, RemovingAViewRenumbersTheOthers) {
    IComponent* server = made_.make(k::kModelServerClass);
    auto* views = k::IModelServer::cast(server);
    ASSERT_NE(views, nullptr);
    auto a = makeView();
    auto b = makeView();
    auto c = makeView();
    // The views take places 0, 1 and 2. Once `a` is gone, `c` stands at place 1, and its removal
    // below succeeds only if it is found there and not at its old place 2.
    for (auto* view : {a.get(), b.get(), c.get()}) ASSERT_TRUE(views->addView(view));
    EXPECT_TRUE(views->removeView(a.get()));
    EXPECT_FALSE(views->removeView(a.get()));
    EXPECT_TRUE(views->removeView(c.get()));
    bool known = false;
    EXPECT_EQ(plugsOf(server, "Views", &known), std::vector<IComponent*>{b.get()});
    // A removed view may come back, but it joins at the end and doesn't regain its former place:
    // the result is b, a.
    EXPECT_TRUE(views->addView(a.get()));
    EXPECT_EQ(plugsOf(server, "Views", &known), (std::vector<IComponent*>{b.get(), a.get()}));
}

// An empty slot name with a component: out of "Views", and "StorageFrameReceiver" emptied
// whatever it holds; the interface slots only for a component of their interface.
TEST_F(KernelSkeleton, UnpluggingWithoutASlotNameReachesEverySlot) {
    IComponent* server = made_.make(k::kModelServerClass);
    IComponent* device = made_.make(k::kWebDataDeviceClass);
    IComponent* storage = made_.make(kiv::dkmtest::kStorageClass);
    auto view = makeView();
    kivtest::CallRecorder receiver;
    receiver.addProcedure(kiv::dkmcommon::kAppendFrameProcedure, kiv::dkmcommon::kAppendFrameKey);
    ASSERT_TRUE(server->installPlugToSlot("Views", view.get()));
    ASSERT_TRUE(server->installPlugToSlot("StorageFrameReceiver", &receiver));
    ASSERT_TRUE(server->installPlugToSlot("WebDataDevice", device));
    ASSERT_TRUE(server->installPlugToSlot("TDEngine", storage));
    // The refused component must not disturb the storage already plugged, and the null one in the
    // next line must not empty "WebDataDevice". Both slots are checked for their contents further
    // down.
    EXPECT_FALSE(server->installPlugToSlot("TDEngine", device));
    EXPECT_FALSE(server->installPlugToSlot("WebDataDevice", nullptr));

    // The view is neither the frame receiver, the device nor the storage. "Views" loses it and the
    // receiver's slot is emptied anyway, while the two interface slots keep what they hold.
    server->uninstallPlugFromSlot("", view.get());
    bool known = false;
    EXPECT_EQ(plugsOf(server, "Views", &known), std::vector<IComponent*>{});
    EXPECT_EQ(plugsOf(server, "StorageFrameReceiver", &known), std::vector<IComponent*>{nullptr});
    EXPECT_EQ(plugsOf(server, "WebDataDevice", &known), std::vector<IComponent*>{device});
    EXPECT_EQ(plugsOf(server, "TDEngine", &known), std::vector<IComponent*>{storage});
    // The storage matches the interface of "TDEngine" alone, so the device stays plugged until the
    // call with a null component, which clears what is left.
    server->uninstallPlugFromSlot("", storage);
    EXPECT_EQ(plugsOf(server, "TDEngine", &known), std::vector<IComponent*>{nullptr});
    EXPECT_EQ(plugsOf(server, "WebDataDevice", &known), std::vector<IComponent*>{device});
    server->uninstallPlugFromSlot("", nullptr);
    EXPECT_EQ(plugsOf(server, "WebDataDevice", &known), std::vector<IComponent*>{nullptr});
}

TEST_F(KernelSkeleton, AnyWebsocketClientEmptiesTheWebsocketSlot) {
    IComponent* device = made_.make(k::kWebDataDeviceClass);
    IComponent* held = made_.make(kiv::dkmtest::kWebsocketClientClass);
    IComponent* other = made_.make(kiv::dkmtest::kWebsocketClientClass);
    ASSERT_TRUE(device->installPlugToSlot("websocket", held));
    // The slot is called "websocket" but the plug in it is asked for as "WebClient"; the two names
    // are not interchangeable.
    EXPECT_EQ(device->getPlug("WebClient"), held);
    EXPECT_EQ(device->getPlug("webclient"), nullptr);    // named plugs are exact
    device->uninstallPlugFromSlot("websocket", device);  // not a client: nothing
    EXPECT_EQ(device->getPlug("WebClient"), held);
    // `other` was never plugged in. Being a websocket client is enough to empty the slot, as the
    // component isn't compared with the one held.
    device->uninstallPlugFromSlot("websocket", other);
    EXPECT_EQ(device->getPlug("WebClient"), nullptr);
}

// The plugged client's signals reach the device's handlers, and stop when it leaves.
TEST_F(KernelSkeleton, TheWebsocketClientsSignalsAreConnectedWhilePlugged) {
    IComponent* device = made_.make(k::kWebDataDeviceClass);
    // The double's own interface lets the test raise the client's signals by hand.
    // RESULT_NO_LISTENER then tells whether anything is connected.
    auto* client = dynamic_cast<kiv::dkmtest::IWebsocketClientDouble*>(
        made_.make(kiv::dkmtest::kWebsocketClientClass));
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->status(3), kiv::RESULT_NO_LISTENER);
    ASSERT_TRUE(device->installPlugToSlot("websocket", client));
    // Only the presence of a handler is tested here: any other result will do, including a failure
    // reported by the handler itself.
    EXPECT_NE(client->status(3), kiv::RESULT_NO_LISTENER);
    EXPECT_NE(client->receive("{}", 1), kiv::RESULT_NO_LISTENER);
    k::IWebDataDevice::cast(device)->clearClient();
    EXPECT_EQ(client->status(3), kiv::RESULT_NO_LISTENER);
}

// Releasing a view plugged into a model client removes it, after "setDataDefine" and
// "setModelClient" with nothing.
TEST_F(KernelSkeleton, AReleasedViewLeavesTheClient) {
    IComponent* client = made_.make(k::kModelClientClass);
    // Declared before the view so that it outlives it: the view still writes its last calls here
    // while it is being destroyed, when its own record can no longer be read.
    std::vector<std::string> calls;
    auto view = makeView();
    view->copyCallsTo(&calls);
    ASSERT_TRUE(client->installPlugToSlot("Views", view.get()));
    view.reset();
    bool known = false;
    EXPECT_EQ(plugsOf(client, "Views", &known), std::vector<IComponent*>{});
    EXPECT_EQ(calls, (std::vector<std::string>{"setModelClient(component)", "setDataDefine(null)",
                                               "setModelClient(null)"}));
}

TEST_F(KernelSkeleton, PropertiesByName) {
    IComponent* model = made_.make(k::kModelClass);
    IComponent* reader = made_.make(k::kVariableReaderClass);
    Record out;
    kiv::Order order;
    EXPECT_EQ(model->getProperty("fieldcount", out, order), RESULT_OK);
    // Starts at -1 so that the expected 0 can only have come from the property.
    int count = -1;
    EXPECT_TRUE(out.getValueByName("_count", count));
    EXPECT_EQ(count, 0);
    // A property that can only be read answers a write just as an unknown name would, with
    // RESULT_NO_PROPERTY.
    EXPECT_EQ(model->setProperty("FieldCount", out, order), kiv::RESULT_NO_PROPERTY);
    EXPECT_EQ(model->getProperty("Label", out, order), kiv::RESULT_NO_PROPERTY);

    // An unbound reader: the operation behind the property fails.
    Record readerOut;
    kiv::Order readerOrder;
    // RESULT_NONE means the property is known but its operation failed, unlike RESULT_NO_PROPERTY.
    // A failed read adds neither a value to the record nor a name to the order.
    EXPECT_EQ(reader->getProperty("Variable", readerOut, readerOrder), RESULT_NONE);
    EXPECT_EQ(readerOut.propertyCount(), 0u);
    EXPECT_EQ(readerOrder.count(), 0);
    EXPECT_FALSE(reader->isReady());
    EXPECT_EQ(reader->getPlug("device"), nullptr);

    for (const char* classId : {k::kModelDeviceClass, k::kSimulateDeviceClass}) {
        IComponent* device = made_.make(classId);
        Record value;
        // With an empty order the value is looked for under its default name "_deviceInfo", which
        // this record doesn't have yet, so the write fails.
        EXPECT_EQ(device->setProperty("DeviceInfo", value, kiv::Order()), RESULT_NONE) << classId;
        value.setValueByName("_deviceInfo", Record("info"));
        EXPECT_EQ(device->setProperty("deviceinfo", value, kiv::Order()), RESULT_OK) << classId;
        Record renamed;
        renamed.setValueByName("mine", Record("info"));
        // The order names the entry to read: the value is taken from "mine" although the record
        // has no "_deviceInfo".
        EXPECT_EQ(device->setProperty("DeviceInfo", renamed, kiv::Order("mine")), RESULT_OK);
        Record got;
        kiv::Order gotOrder;
        // `got` and `gotOrder` are deliberately shared by the two reads. Each read appends its
        // name instead of starting afresh, which gives "_name,_deviceInfo".
        EXPECT_EQ(device->getProperty("Name", got, gotOrder), RESULT_OK) << classId;
        EXPECT_EQ(device->getProperty("DeviceInfo", got, gotOrder), RESULT_OK) << classId;
        EXPECT_EQ(gotOrder.string(), "_name,_deviceInfo") << classId;
        EXPECT_EQ(got.getValueByName("_deviceInfo").type(), kiv::type::TYPE_RECORD);
        EXPECT_EQ(device->setProperty("Name", got, gotOrder), kiv::RESULT_NO_PROPERTY);
    }
    IComponent* server = made_.make(k::kModelServerClass);
    EXPECT_EQ(server->getProperty("FieldCount", out, order), kiv::RESULT_NO_PROPERTY);
}

// A project with a device configuration under ":prj"; the model loads its dictionary, tells
// a plugged server, and its frame writers take their fields from it.
class ModelSkeleton : public KernelSkeleton {
protected:
    // gtest builds a new fixture for each test, so the folder, the alias and the configuration are
    // set up again every time. `project_` is already constructed when this body runs.
    ModelSkeleton() {
        kiv::appendResourceAlias(L"prj", kiv::toWString(project_.path()));
        std::filesystem::create_directories(project_.path() + "/站/设备");
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before a model loads. Its entry `sim` under `devices` is what the dictionary refers to
        // as 'devices.sim'.
        std::ofstream(project_.path() + "/站/设备/DeviceConfig.rec")
            << "devices{ sim{ '驱动工业件'='kiv.dkmkernel.ModelDevice' } }";
    }
    // The variables become fields 0 (`t`), 1 (`on`) and 2 (`n`). Only `t` needs a device and has a
    // database name. Callers pass `*dictionary()`, which dies with the statement, so nothing may
    // keep a reference into it after loadDefine returns.
    static std::unique_ptr<Record> dictionary() {
        auto record = std::make_unique<Record>();
        record->loadFromString(R"(dict{ '名称'='站'
            variabledefine{ '变量名'='t' '变量类型'='I/O实数' '读写属性'='只读' '连接设备'='devices.sim'
                            device{ } '数据库名'='temp' }
            variabledefine{ '变量名'='on' '变量类型'='内存离散' }
            variabledefine{ '变量名'='n' '变量类型'='内存整数' } })");
        return record;
    }
    kivtest::TempDir project_;
};

// A server released while plugged leaves the model without being called; another takes its
// place.
TEST_F(ModelSkeleton, AReleasedServerLeavesTheModelForAnother) {
    IComponent* component = made_.make(k::kModelClass);
    IComponent* server = made_.make(k::kModelServerClass);
    k::IModel* model = k::IModel::cast(component);
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(model->installPlugToSlot("ModelServer", server));
    // The test releases the server itself, so `made_` has to drop it first or it would be released
    // a second time.
    made_.forget(server);
    server->release();
    bool known = false;
    EXPECT_EQ(plugsOf(component, "ModelServer", &known), std::vector<IComponent*>{nullptr});
    EXPECT_TRUE(known);
    IComponent* next = made_.make(k::kModelServerClass);
    ASSERT_TRUE(model->installPlugToSlot("ModelServer", next));
    // Loading comes after the swap, so a leftover pointer to the released server would be used
    // here.
    EXPECT_EQ(model->loadDefine(*dictionary()), RESULT_OK);
    EXPECT_EQ(k::IModelServer::cast(next)->model(), component);
}

TEST_F(ModelSkeleton, ALoadedModelIsTheDefinitionOfItsServerAndFrames) {
    IComponent* component = made_.make(k::kModelClass);
    IComponent* server = made_.make(k::kModelServerClass);
    k::IModel* model = k::IModel::cast(component);
    ASSERT_NE(model, nullptr);
    // A model client is a valid component but not a model server, so the slot refuses it and stays
    // free for the real one.
    EXPECT_FALSE(model->installPlugToSlot("ModelServer", made_.make(k::kModelClientClass)));
    ASSERT_TRUE(model->installPlugToSlot("ModelServer", server));
    EXPECT_EQ(model->loadDefine(*dictionary()), RESULT_OK);
    EXPECT_EQ(k::IModelServer::cast(server)->model(), component);
    EXPECT_EQ(server->getPlug("Model"), component);
    EXPECT_EQ(component->getPlug("ModelServer"), nullptr) << "the model answers no plug by name";
    int state = -1;
    model->getState(state);
    EXPECT_EQ(state, k::kModelLoaded);
    EXPECT_EQ(model->loadDefine(*dictionary()), RESULT_NONE);  // only while new or stopped

    int count = 0;
    model->fieldCount(count);
    EXPECT_EQ(count, 3);
    std::string name;
    std::string type;
    EXPECT_EQ(model->fieldAt(2, name, type), RESULT_OK);  // in the dictionary's load order
    EXPECT_EQ(name, "n");
    EXPECT_EQ(type, "int32");
    std::string text;
    // Field 0 is `t`, whose text is its database name 'temp'. The next lookup goes the other way,
    // from the text back to the name.
    EXPECT_EQ(model->fieldText(0, text), RESULT_OK);
    EXPECT_EQ(text, "temp");
    EXPECT_EQ(model->fieldNameByText("temp", name), RESULT_OK);
    EXPECT_EQ(name, "t");
    IComponent* device = nullptr;
    EXPECT_EQ(model->getDevice("devices.sim", device), RESULT_OK);
    EXPECT_NE(k::IDevice::cast(device), nullptr);
    std::vector<std::string> devices;
    model->getDeviceNames(devices);
    EXPECT_EQ(devices, std::vector<std::string>{"devices.sim"});

    // A frame writer on the model: typed fields by the variables' types.
    kiv::dkmcommon::FrameWriter writer;
    ASSERT_TRUE(kiv::dkmcommon::FrameWriter::create(writer));
    // The writer needs the definition before any value is set: it supplies the types for "t" and
    // "on" and resolves index 2 to the integer `n`.
    writer->setDefine(model);
    EXPECT_EQ(writer->setDouble("t", 21.5, 1, 0), RESULT_OK);
    EXPECT_EQ(writer->setBool("on", true, 1, 0), RESULT_OK);
    EXPECT_EQ(writer->setInt32(2, 4, 1, 0), RESULT_OK);
    writer.release();

    // The server leaves: it is given no model.
    EXPECT_TRUE(model->clearModelServer());
    EXPECT_EQ(k::IModelServer::cast(server)->model(), nullptr);
}

TEST_F(ModelSkeleton, AClientLoadsItsDictionaryInClientModeAndTellsItsViews) {
    IComponent* component = made_.make(k::kModelClientClass);
    auto view = makeView();
    ASSERT_TRUE(component->installPlugToSlot("Views", view.get()));
    k::IModelClient* client = k::IModelClient::cast(component);
    // A definition without any entries makes the load fail. The views must hear nothing of it, and
    // the client must still accept a good dictionary afterwards.
    Record broken;
    broken.loadFromString("dict{ variabledefine{ } }");
    EXPECT_EQ(client->loadDefine(broken), RESULT_NONE);
    EXPECT_TRUE(view->callsOf("setDataDefine").empty());
    EXPECT_EQ(client->loadDefine(*dictionary()), RESULT_OK);  // no device needed
    EXPECT_EQ(view->callsOf("setDataDefine"), std::vector<std::string>{"setDataDefine(component)"});
    Record out;
    kiv::Order order;
    EXPECT_EQ(component->getProperty("Md5", out, order), RESULT_OK);
    std::string signature;
    EXPECT_TRUE(out.getValueByName("_md5", signature));
    // An MD5 digest has 16 bytes, hence 32 hexadecimal digits. Only the length is checked, not the
    // digest itself.
    EXPECT_EQ(signature.size(), 32u);
    component->uninstallPlugFromSlot("", view.get());
}

}  // namespace
