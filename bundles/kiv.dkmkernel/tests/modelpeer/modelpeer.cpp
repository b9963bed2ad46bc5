// The server process of the two-process model tests: runs a project's data model (simulated
// device and scripted driver) with a model server behind a kiv.net.TCPServer bound to
// 127.0.0.1 on a free port with an access token. The first connection is logged in as
// "screen"; later ones are not. Writes on its output:
//   "port <n>", "login" / "connected" per connection, "log <text>" per record on "Model";
// answers "waitwrites <n>" on its input with "writes <value>..." (device units). Ends when its
// input closes.
// Arguments: bundle folder, test bundle folder, project folder, access token.

#include <atomic>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

#include "iscripteddevice.h"
#include "kiv.dkmkernel/imodel.h"
#include "kiv.dkmkernel/imodelserver.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv/base/textutils.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/log/log.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/rmi/rmi.h"
#include "kiv/tasks/runlater.h"
#include "kiv/tasks/task.h"
#include "kivtest/kpccall.h"
#include "kivtest/loglistener.h"
#include "kivtest/runlaterhost.h"
#include "serverdoorman.h"

namespace {

namespace k = kiv::dkmkernel;

std::mutex outputLock;

void say(const std::string& line) {
    std::lock_guard<std::mutex> hold(outputLock);
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

// "writes" and the values every write batch of the driver carried.
std::string writesOf(kiv::dkmtest::IScriptedDevice& plc) {
    kiv::data::Record batches;
    plc.writeBatches(batches);
    std::string line = "writes";
    for (unsigned int b = 0; b < batches.count(); ++b) {
        const kiv::data::Record& batch = batches.const_at(b);
        for (unsigned int v = 0; v < batch.countForKeyword("variable"); ++v) {
            const kiv::data::Record& variable = batch.const_at("variable", v);
            for (unsigned int n = 0; n < variable.countForKeyword("sample"); ++n) {
                double value = 0;
                variable.const_at("sample", n).getValueByName("value", value);
                char text[32];
                std::snprintf(text, sizeof text, " %g", value);
                line += text;
            }
        }
    }
    return line;
}

using kivtest::call;

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) return 2;
    kiv::appendResourcePath(kiv::toWString(argv[1]), L"bundles");
    kiv::appendResourcePath(kiv::toWString(argv[2]), L"test bundles");
    const std::string project = argv[3];
    kiv::appendResourceAlias(L"prj", kiv::toWString(project));
    kiv::startTaskManage();
    kiv::rmi::RMI::instance().start();
    kivtest::RunLaterHost host;
    kivtest::LogListener log(kiv::Log::instance());
    log.connectAll();
    log.afterAdd = [](const kivtest::LogListener::Event& event) {
        if (event.channel == L"Model") say("log " + kiv::toString(event.text));
    };

    kiv::IComponent* modelComponent = kiv::createComponent(k::kModelClass, nullptr);
    kiv::IComponent* serverComponent = kiv::createComponent(k::kModelServerClass, nullptr);
    k::IModel* model = k::IModel::cast(modelComponent);
    k::IModelServer* server = k::IModelServer::cast(serverComponent);
    if (model == nullptr || server == nullptr) return 3;
    kiv::data::Record dictionary;
    if (!dictionary.loadFromRecordFile(kiv::toWString(project + "/站/Dictionary.rec"))) return 4;
    if (!model->setModelServer(serverComponent) ||
        model->loadDefine(dictionary) != kiv::RESULT_OK || model->start() != kiv::RESULT_OK) {
        return 5;
    }
    kiv::IComponent* plcComponent = nullptr;
    model->getDevice("devices.plc", plcComponent);
    kiv::dkmtest::IScriptedDevice* plc = kiv::dkmtest::IScriptedDevice::cast(plcComponent);
    if (plc == nullptr) return 6;

    kiv::IComponent* tcp = kiv::createComponent("kiv.net.TCPServer", nullptr);
    if (tcp == nullptr) return 7;
    kiv::data::Record settings;
    settings.setValueByName("_port", static_cast<unsigned short>(0));
    tcp->setProperty("Port", settings, kiv::Order());
    kiv::data::Record token;
    token.setValueByName("_accessToken", std::string(argv[4]));
    tcp->setProperty("AccessToken", token, kiv::Order());
    // The first connection is logged in; every one is announced.
    bool loggedIn = false;
    kivtest::ServerDoorman doorman([&](kiv::IComponent* io) {
        if (loggedIn) {
            say("connected");
        } else if (server->login(L"screen", L"", L"", L"", io) == kiv::RESULT_OK) {
            loggedIn = true;
            say("login");
        }
    });
    if (!doorman.watch(tcp)) return 8;
    if (call(tcp, "start") != kiv::RESULT_OK) return 9;
    unsigned short port = 0;
    call(tcp, "getPort", port);
    say("port " + std::to_string(port));

    // Commands on the input until it closes; the run-later queue is served meanwhile.
    std::atomic<bool> done{false};
    std::thread commands([&] {
        std::string line;
        while (std::getline(std::cin, line)) {
            if (line.rfind("waitwrites ", 0) == 0) {
                plc->waitForWrites(std::stoi(line.substr(11)), 10000);
                say(writesOf(*plc));
            }
        }
        done = true;
        const kiv::data::Variant wake(0);
        add_runlater(&doorman, &wake);
    });
    while (!done) host.serveUntil([&] { return done.load(); });
    commands.join();
    doorman.unwatch(tcp);
    call(tcp, "stop");
    tcp->release();
    model->stop();
    modelComponent->release();
    serverComponent->release();
    kiv::stopTaskManage();
    return 0;
}
