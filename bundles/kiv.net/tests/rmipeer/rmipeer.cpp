// A server process for the remote-call tests: publishes the services of a small calculator on
// a kiv.net.TCPServer bound to 127.0.0.1 on a free port, writes "port <n>" on its output and
// serves until it is killed or its input closes.

#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

#include "kiv/base/bytearray.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/rmi/rmi.h"
#include "kiv/rmi/rmiservicetable.h"
#include "kiv/tasks/task.h"
#include "kivtest/kpccall.h"
#include "kivtest/runlaterhost.h"

namespace {

// "add" ("#l #l )l"), "echo" ("#A )A"), "fail" ("#l": answers 0), "hang" ("#l )l": never
// returns), "secret" ("#l )l": not published).
class Calculator : public kiv::BasicComponent {
public:
    explicit Calculator(kiv::MetaObject* meta) { runtimeData().create(meta, this, nullptr, true); }

    static void define(kiv::MetaObject& meta) {
        meta.registerKpcCallBack("add", "#l #l )l", add);
        meta.registerKpcCallBack("echo", "#A )A", echo);
        meta.registerKpcCallBack("fail", "#l", fail);
        meta.registerKpcCallBack("hang", "#l )l", hang);
        meta.registerKpcCallBack("secret", "#l )l", add1);
    }

private:
    static kiv::RESULT add(kiv::IComponent*, void** args) {
        *static_cast<int*>(args[3]) =
            static_cast<int>(*static_cast<unsigned*>(args[1]) + *static_cast<unsigned*>(args[2]));
        return kiv::RESULT_OK;
    }
    static kiv::RESULT add1(kiv::IComponent*, void** args) {
        *static_cast<int*>(args[2]) = *static_cast<int*>(args[1]) + 1;
        return kiv::RESULT_OK;
    }
    static kiv::RESULT echo(kiv::IComponent*, void** args) {
        static_cast<kiv::ByteArray*>(args[2])->copyFrom(*static_cast<kiv::ByteArray*>(args[1]));
        return kiv::RESULT_OK;
    }
    static kiv::RESULT fail(kiv::IComponent*, void**) { return kiv::RESULT_NONE; }
    static kiv::RESULT hang(kiv::IComponent*, void**) {
        std::printf("hanging\n");
        std::fflush(stdout);
        for (;;) pause();
    }
};

using kivtest::call;

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const std::string root = argv[1];
    kiv::appendResourcePath(std::wstring(root.begin(), root.end()), L"bundles");
    kiv::startTaskManage();
    kiv::rmi::RMI::instance().start();
    kivtest::RunLaterHost host;

    auto* meta =
        new kiv::MetaObject(nullptr, "kiv.test.Calculator", "kiv.test.Calculator", nullptr, false);
    meta->incRef();
    Calculator::define(*meta);
    auto* calculator = new Calculator(meta);
    for (const char* name : {"add", "echo", "fail", "hang"}) {
        kiv::registerSharedServiceToRMI(std::string("calc.") + name, calculator, name);
    }

    kiv::IComponent* server = kiv::createComponent("kiv.net.TCPServer", nullptr);
    if (server == nullptr) return 3;
    kiv::data::Record settings;
    settings.setValueByName("_port", static_cast<unsigned short>(0));
    server->setProperty("Port", settings, kiv::Order());
    if (argc > 2) {
        kiv::data::Record token;
        token.setValueByName("_accessToken", std::string(argv[2]));
        server->setProperty("AccessToken", token, kiv::Order());
    }
    if (call(server, "start") != kiv::RESULT_OK) return 4;
    unsigned short port = 0;
    call(server, "getPort", port);
    std::printf("port %u\n", port);
    std::fflush(stdout);

    // Serves the run-later queue until the input closes.
    std::atomic<bool> done{false};
    std::thread watch([&] {
        char byte;
        while (read(0, &byte, 1) > 0) {
        }
        done = true;
        const kiv::data::Variant wake(0);
        add_runlater(calculator, &wake);
    });
    host.serveUntil([&] { return done.load(); });
    while (!done) host.serveUntil([&] { return done.load(); });
    watch.join();
    call(server, "stop");
    server->release();
    kiv::unregisterServiceFromRMI(calculator);
    kiv::stopTaskManage();
    calculator->release();
    meta->decRef();
    return 0;
}
