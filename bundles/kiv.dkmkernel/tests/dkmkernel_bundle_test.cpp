// The kernel bundle from the run tree: its description, every class created by id, the fixed
// create and procedure positions, procedures by name that check what they are given, and the
// server description that publishes only the remote services.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kerneltesting.h"
#include "kiv.dkmkernel/imodel.h"
#include "kiv.dkmkernel/imodelclient.h"
#include "kiv.dkmkernel/imodeldevice.h"
#include "kiv.dkmkernel/imodelserver.h"
#include "kiv.dkmkernel/ivariablereader.h"
#include "kiv.dkmkernel/iwebdatadevice.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/bundle/definelookup.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/data/recordxml.h"
#include "kiv/kit/declaration.h"
#include "kiv/log/log.h"
#include "kiv/rmi/rmiservicetable.h"
#include "kivtest/loglistener.h"
#include "kivtest/tempdir.h"

namespace {

using kiv::IComponent;
using kiv::ProcArgs;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
namespace k = kiv::dkmkernel;

// Checks the kernel bundle by two routes: components made by class id and called by procedure
// name, and the declaration table read straight from the loaded library. The fixture adds the
// bundle folders once for the suite, and the tests make their components through made_. The first
// three tests use the bundle as it stands in the process. The last one depends on order: it
// unloads everything, puts its own server description in place and only then asks for the bundle,
// so that the services are registered under its eyes.
class KernelBundle : public ::testing::Test {
protected:
    // Runs once, before the first test, because the tests look up the bundle and its classes by
    // name.
    static void SetUpTestSuite() { kivtest::addKernelBundleFolders(); }

    // The declaration of the loaded kernel library.
    static const kiv::kit::BundleDeclaration* declaration() {
        // This lookup has to come first: the dlopen below only finds a library that is already in
        // the process.
        if (kiv_bundle_get(k::kBundleName) == nullptr) return nullptr;
        // No separator is added after the root, so KIV_BUNDLE_ROOT has to end with one.
        const std::string path =
            std::string(KIV_BUNDLE_ROOT) + k::kBundleName + "/" + k::kBundleName + ".so";
        // RTLD_NOLOAD returns null for a library that is not resident instead of loading it, so
        // the declaration read here belongs to the copy already in use.
        void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (library == nullptr) return nullptr;
        using Accessor = const kiv::kit::BundleDeclaration* (*)();
        // The symbol is looked up by its plain name and cast unchecked; if the exported function's
        // signature changes, the alias above must change with it, as the compiler cannot notice.
        auto accessor = reinterpret_cast<Accessor>(dlsym(library, "kivBundleDeclaration"));
        // Gives back only the reference dlopen just took. The accessor points into the library, so
        // the call below relies on the bundle still being loaded.
        dlclose(library);
        return accessor != nullptr ? accessor() : nullptr;
    }

    // gtest builds a new fixture object for each test, so each test starts with its own holder.
    kivtest::MadeComponents made_;
};

// Each class is paired with the interfaces it has to answer; as() returning null for one of them
// means a broken chain.
TEST_F(KernelBundle, EveryClassIsCreatedByIdAndAnswersItsInterfaceChain) {
    struct Case {
        const char* classId;
        std::vector<const char*> interfaces;
    };
    const Case cases[] = {
        {k::kVariableReaderClass, {k::kVariableReaderId, k::kVariableWriterId}},
        {k::kModelDeviceClass, {k::kModelDeviceId, k::kDeviceId}},
        {k::kModelServerClass, {k::kModelServerId}},
        {k::kModelClientClass, {k::kModelClientId, "kiv.dkmcommon.IDataDefine"}},
        {k::kSimulateDeviceClass, {k::kDeviceId}},
        {k::kModelClass, {k::kModelId, "kiv.dkmcommon.IDataDefine"}},
        {k::kWebDataDeviceClass, {k::kWebDataDeviceId}},
    };
    for (const Case& c : cases) {
        IComponent* component = made_.make(c.classId);
        ASSERT_NE(component, nullptr);
        for (const char* id : c.interfaces) {
            EXPECT_NE(component->as(id), nullptr) << c.classId << " as " << id;
        }
        // Also checks the negative side: for the model class both sides are false, for the model
        // server class both are true, so a class that wrongly answers the server interface fails
        // here.
        EXPECT_EQ(component->as(k::kModelServerId) != nullptr,
                  std::string(c.classId) == k::kModelServerClass)
            << c.classId;
    }
    // The typed cast has to agree with the lookup by id: a model is a data definition, a model
    // server is not.
    EXPECT_NE(kiv::dkmcommon::IDataDefine::cast(made_.make(k::kModelClass)), nullptr);
    EXPECT_EQ(kiv::dkmcommon::IDataDefine::cast(made_.make(k::kModelServerClass)), nullptr);
    EXPECT_NE(k::IDevice::cast(made_.make(k::kModelDeviceClass)), nullptr);
}

// Create positions 0-6 and the procedure positions the description binds: by interface, in
// declaration order, the first two device operations swapped, 112 and 113 the websocket
// handlers.
TEST_F(KernelBundle, PositionsAreTheKernelsFixedOnes) {
    const kiv::kit::BundleDeclaration* declared = declaration();
    ASSERT_NE(declared, nullptr);
    const char* classes[] = {k::kVariableReaderClass, k::kModelDeviceClass,    k::kModelServerClass,
                             k::kModelClientClass,    k::kSimulateDeviceClass, k::kModelClass,
                             k::kWebDataDeviceClass};
    // The array above is in position order, so the loop index is the expected factory position.
    for (int i = 0; i < 7; ++i) {
        const kiv::kit::ClassEntry* entry = declared->findClass(classes[i]);
        ASSERT_NE(entry, nullptr) << classes[i];
        EXPECT_EQ(entry->factoryPosition, i) << classes[i];
    }
    // Seven classes at positions 0 to 6 and one further entry.
    EXPECT_EQ(declared->factoryTable.size(), 8u);
    EXPECT_EQ(declared->stubTable.size(), 115u);  // 114 and the end
    EXPECT_EQ(declared->stubTable.back(), nullptr);

    struct Position {
        int position;
        const char* owner;  // interface or class
        const char* procedure;
    };
    // Mostly the first and last procedure of each interface's run. A procedure added inside a run
    // moves its last one and all that follow: one more in the variable writer would push
    // clearWrites from 16 to 17 and getRanges from 17 to 18.
    const Position positions[] = {
        {0, k::kVariableWriterId, "getName"},
        {16, k::kVariableWriterId, "clearWrites"},
        {17, k::kVariableReaderId, "getRanges"},
        {31, k::kVariableReaderId, "getWriteDouble"},
        {32, k::kDeviceId, "getDeviceInfo"},
        {33, k::kDeviceId, "configure"},
        {43, k::kDeviceId, "write"},
        {44, k::kModelDeviceId, "setValue"},
        {45, k::kModelServerId, "setLoginRequired"},
        {57, k::kModelServerId, "logout"},
        {58, "kiv.dkmcommon.IDataDefine", "fieldCount"},
        {83, "kiv.dkmcommon.IDataDefine", "defineRecord"},
        {84, k::kModelClientId, "attachServer"},
        {91, k::kModelClientId, "onQueryResult"},
        {92, k::kModelId, "getState"},
        {100, k::kModelId, "setStartTime"},
        {101, k::kModelId, "getStartTime"},
        {102, k::kWebDataDeviceId, "isOnline"},
        {111, k::kWebDataDeviceId, "publishWarnings"},
        {112, k::kWebDataDeviceClass, "onReceive"},
        {113, k::kWebDataDeviceClass, "onStatus"},
    };
    for (const Position& p : positions) {
        const kiv::kit::ProcedureEntry* found = nullptr;
        // The owner is tried as an interface first and as a class second; the websocket handlers
        // are found only through the class's signal slots.
        if (const kiv::kit::InterfaceEntry* owner = declared->findInterface(p.owner)) {
            for (const auto& procedure : owner->procedures) {
                if (procedure.name == p.procedure) found = &procedure;
            }
        } else if (const kiv::kit::ClassEntry* owner = declared->findClass(p.owner)) {
            for (const auto& slot : owner->signalSlots) {
                if (slot.procedure.name == p.procedure) found = &slot.procedure;
            }
        }
        // Stops here on an unknown owner as well as on an unknown procedure, since both leave
        // found null and the next lines read through it.
        ASSERT_NE(found, nullptr) << p.owner << "::" << p.procedure;
        EXPECT_EQ(found->position, p.position) << p.owner << "::" << p.procedure;
        // The number and the function must agree: logout says 57, so entry 57 of the table has to
        // be its stub.
        EXPECT_EQ(declared->stubTable[static_cast<std::size_t>(p.position)], found->stub)
            << p.position;
    }
}

// A data-definition procedure works on a model and a model client and answers 0 on a model
// server; short, long and null blocks answer 0 and leave the outputs alone.
TEST_F(KernelBundle, ProceduresByNameCheckTheirComponentAndArguments) {
    IComponent* model = made_.make(k::kModelClass);
    IComponent* client = made_.make(k::kModelClientClass);
    IComponent* server = made_.make(k::kModelServerClass);
    IComponent* device = made_.make(k::kModelDeviceClass);
    ASSERT_NE(device, nullptr);

    // Starts at -1 so that a 0 afterwards proves the call wrote it.
    int count = -1;
    // Slot 0 of a block carries the argument count, and the slots after it the addresses of the
    // arguments in order.
    void* countArgs[] = {ProcArgs::countSlot(1), &count};
    EXPECT_EQ(model->kpc("fieldCount", countArgs), RESULT_OK);
    EXPECT_EQ(count, 0);
    count = -1;
    EXPECT_EQ(client->kpc("fieldCount", countArgs), RESULT_OK);
    EXPECT_EQ(count, 0);
    count = -1;
    // Goes through the model's meta object with a server as the target, so the procedure itself
    // has to notice that the component is of the wrong kind.
    EXPECT_EQ(model->metaObject().kpc("fieldCount", server, countArgs), RESULT_NONE);
    EXPECT_EQ(count, -1);

    kiv::data::Record info("info");
    // Both calls share this block, so configure receives the record as getDeviceInfo left it.
    void* infoArgs[] = {ProcArgs::countSlot(1), &info};
    EXPECT_EQ(device->kpc("getDeviceInfo", infoArgs), RESULT_OK);
    EXPECT_EQ(device->kpc("configure", infoArgs), RESULT_OK);

    std::string name = "untouched";
    std::string type = "untouched";
    int index = 0;
    // fieldAt takes three arguments: index, name and type. The first two blocks state their true
    // size, 2 and 4, and are refused for it; the third has the right count but a null in the
    // name's place.
    void* shortBlock[] = {ProcArgs::countSlot(2), &index, &name};
    void* longBlock[] = {ProcArgs::countSlot(4), &index, &name, &type, &type};
    void* nullElement[] = {ProcArgs::countSlot(3), &index, nullptr, &type};
    EXPECT_EQ(model->kpc("fieldAt", shortBlock), RESULT_NONE);
    EXPECT_EQ(model->kpc("fieldAt", longBlock), RESULT_NONE);
    EXPECT_EQ(model->kpc("fieldAt", nullElement), RESULT_NONE);
    EXPECT_EQ(name, "untouched");
    EXPECT_EQ(type, "untouched");
    void* none[] = {ProcArgs::countSlot(0)};
    EXPECT_EQ(model->kpc("setStartTime", none), RESULT_NONE);

    // A component argument of the wrong interface is refused before the call.
    IComponent* notADefinition = device;
    // A component argument is passed as the address of the pointer, not as the component pointer
    // itself.
    void* same[] = {ProcArgs::countSlot(1), &notADefinition};
    EXPECT_EQ(model->kpc("isSameDefine", same), RESULT_NONE);
    IComponent* definition = client;
    void* sameAsClient[] = {ProcArgs::countSlot(1), &definition};
    EXPECT_EQ(model->kpc("isSameDefine", sameAsClient), RESULT_OK);
}

// The server description is deployment data and may name anything; only the remote services are
// published, each with a log record, and whatever is refused is logged too.
TEST_F(KernelBundle, TheServerDescriptionPublishesOnlyTheRemoteServices) {
    kiv::BundleManager& manager = kiv::BundleManager::instance();
    // The server description takes effect when the bundle loads, so a bundle left loaded by an
    // earlier test has to go first.
    manager.unloadAll();
    kivtest::TempDir folder;
    kiv::data::Record server("server");
    kiv::data::Record& modelServer = server.push("component");
    modelServer.setValueByName("name", std::string(k::kModelServerClass));
    modelServer.push("service").setValueByName("name", std::string("onRequestData"));
    modelServer.push("service").setValueByName("name", std::string("setLoginRequired"));
    kiv::data::Record& renamed = modelServer.push("service");
    // The class does publish onSetData, but not under this full name, so the entry is refused.
    renamed.setValueByName("name", std::string("onSetData"));
    renamed.setValueByName("fullname", std::string("kiv.dkmkernel.remote.set"));
    kiv::data::Record& webDevice = server.push("component");
    webDevice.setValueByName("name", std::string(k::kWebDataDeviceClass));
    webDevice.push("service").setValueByName("name", std::string("setFtpAccount"));
    webDevice.push("service").setValueByName("name", std::string("setSavePath"));
    kiv::data::Record& model = server.push("component");
    model.setValueByName("name", std::string(k::kModelClass));
    model.push("service").setValueByName("name", std::string("stop"));
    ASSERT_EQ(kiv::writeXML(server, folder.wfile("server.xml")), RESULT_OK);
    // The first define of a name stays: this process has not loaded a server description.
    if (!manager.addResourceDefine("kiv.dkmkernel.file.server", folder.wfile("server.xml"),
                                   kiv::DEFINE_FILE)) {
        GTEST_SKIP() << "the resource name is taken";
    }

    // A model server publishes its own three services when it is made; one that a live
    // component of an earlier test still holds is not registered again.
    std::vector<std::wstring> expected;
    // Has to run before the bundle loads: a service found now is already registered and will log
    // nothing new.
    for (const char* own : {"onRequestData", "onSetData", "onWriteData"}) {
        const std::string service = std::string("kiv.dkmkernel.ModelServer.") + own;
        if (kiv::getComponentByRMIService(nullptr, service) == nullptr) {
            // Widening byte by byte is right only because these names are plain ASCII.
            expected.push_back(L"注册远程服务 " + std::wstring(service.begin(), service.end()));
        }
    }

    // Connected just before the load, so the registration records are caught from the first one.
    kivtest::LogListener listener(kiv::Log::instance());
    ASSERT_TRUE(listener.connectAll());
    ASSERT_NE(manager.getBundle(k::kBundleName), nullptr);

    IComponent* published =
        kiv::getComponentByRMIService(nullptr, "kiv.dkmkernel.ModelServer.onRequestData");
    EXPECT_NE(published, nullptr);
    for (const char* refused :
         {"kiv.dkmkernel.ModelServer.setLoginRequired", "kiv.dkmkernel.remote.set",
          "kiv.dkmkernel.WebDataDevice.setFtpAccount", "kiv.dkmkernel.WebDataDevice.setSavePath",
          "kiv.dkmkernel.Model.stop"}) {
        EXPECT_EQ(kiv::getComponentByRMIService(nullptr, refused), nullptr) << refused;
    }

    // Keeps the order of arrival and drops other channels and event kinds.
    std::vector<std::wstring> texts;
    for (const auto& event : listener.events) {
        if (event.kind == "add" && event.channel == L"Bundle") texts.push_back(event.text);
    }
    // The description's own "onRequestData" finds the server's registration; classes with no
    // remote service are not even made.
    expected.insert(expected.end(),
                    {
                        L"远程服务 kiv.dkmkernel.ModelServer.setLoginRequired 未经声明发布, 不注册",
                        L"远程服务 kiv.dkmkernel.remote.set 未经声明发布, 不注册",
                        L"服务描述的组件 kiv.dkmkernel.WebDataDevice 未经声明发布, 不创建",
                        L"服务描述的组件 kiv.dkmkernel.Model 未经声明发布, 不创建",
                    });
    // Compares the whole sequence, so a missing, extra or swapped record fails. With no service
    // held from before there are seven: three registrations, two refused services and two refused
    // components. The web device gives one record for its two services, because it is refused as a
    // whole.
    EXPECT_EQ(texts, expected);
    // Unloading has to withdraw the service too; published must not be used after this.
    manager.unloadAll();
    EXPECT_EQ(kiv::getComponentByRMIService(nullptr, "kiv.dkmkernel.ModelServer.onRequestData"),
              nullptr);
}

}  // namespace
