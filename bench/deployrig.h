#pragma once
// The designer side of a deployment inside a benchmark: the runtime's tasks and remote calls
// started, the deployment server on a free loopback port beside the test bundle's designer, and
// a deployment client started against it for one file list.

#include <string>

#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/rmi/rmi.h"
#include "kiv/runtime/config.h"
#include "kiv/tasks/task.h"

namespace benchsupport {

// A procedure called with its arguments' addresses.
template <class... Args>
kiv::RESULT callWith(kiv::IComponent* component, const char* procedure, Args&... args) {
    void* array[] = {kiv::ProcArgs::countSlot(sizeof...(Args)), &args...};
    return component->kpc(procedure, array);
}

struct DeployRig {
    kiv::IComponent* designer = nullptr;
    kiv::IComponent* server = nullptr;

    // False when the deployment bundles are not in the run tree.
    bool start() {
        kiv::appendResourcePath(kiv::toWString(KIV_TEST_BUNDLE_ROOT), L"test bundles");
        kiv::appendResourcePath(kiv::toWString(KIV_BUNDLE_ROOT), L"bundles");
        kiv::startTaskManage();
        kiv::rmi::RMI::instance().start();
        kiv::data::Record section;
        section.setValueByName("port", 0);
        kiv::writeConfig("kiv.pxldeploy", section);
        designer = kiv::createComponent("kiv.pxldeploytest.Designer", nullptr);
        server = kiv::createComponent("kiv.pxldeploy.DeployServer", nullptr);
        return designer != nullptr && server != nullptr;
    }
    ~DeployRig() {
        if (server != nullptr) server->release();
        if (designer != nullptr) designer->release();
    }

    // A client holding a fresh token for `list` and the server's port; the caller releases it.
    kiv::IComponent* startClient(kiv::data::Record& list) {
        std::string token;
        int port = 0;
        callWith(server, "setFileList", list);
        callWith(server, "issueToken", token, port);
        kiv::IComponent* client = kiv::createComponent("kiv.pxldeploy.DeployClient", nullptr);
        callWith(client, "setAccessToken", token);
        std::string portText = std::to_string(port);
        callWith(client, "setServerPort", portText);
        return client;
    }
};

}  // namespace benchsupport
