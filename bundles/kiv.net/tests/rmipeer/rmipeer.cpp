// A peer process for the remote-call tests. As a server (`rmipeer <root> [token or - [port]]`)
// it publishes the services of a small calculator on a kiv.net.TCPServer bound to 127.0.0.1 on
// the port (a free one by default),
// writes "port <n>" on its output and serves until it is killed or its input closes. As a caller
// (`rmipeer <root> --call <port> <token or -> <base> <count>`) it connects, sends `count` calls
// "calc.add"(base, i) at once, and writes "answers <n> wrong <m>" once every answer came or the
// connection ended.

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <set>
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
// returns), "secret" ("#l )l": not published), "count" (")l": how many "add" calls ran).
class Calculator : public kiv::BasicComponent {
public:
    explicit Calculator(kiv::MetaObject* meta) { runtimeData().create(meta, this, nullptr, true); }

    static void define(kiv::MetaObject& meta) {
        meta.registerKpcCallBack("add", "#l #l )l", add);
        meta.registerKpcCallBack("echo", "#A )A", echo);
        meta.registerKpcCallBack("fail", "#l", fail);
        meta.registerKpcCallBack("hang", "#l )l", hang);
        meta.registerKpcCallBack("secret", "#l )l", add1);
        meta.registerKpcCallBack("count", ")l", count);
    }

private:
    static std::atomic<int>& added() {
        static std::atomic<int> calls{0};
        return calls;
    }
    static kiv::RESULT count(kiv::IComponent*, void** args) {
        *static_cast<int*>(args[1]) = added().load();
        return kiv::RESULT_OK;
    }
    static kiv::RESULT add(kiv::IComponent*, void** args) {
        ++added();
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

// Takes the answers "onSum" ("#l") of a caller, on the client's I/O thread.
class Sums : public kiv::BasicComponent {
public:
    explicit Sums(kiv::MetaObject* meta) { runtimeData().create(meta, this, nullptr, true); }

    static void define(kiv::MetaObject& meta) { meta.registerKpcCallBack("onSum", "#l", onSum); }
    // Waits until n answers came or `done` says to stop polling.
    template <typename Done>
    void wait(size_t n, Done done) {
        std::unique_lock<std::mutex> hold(mutex_);
        while (sums_.size() < n && !done()) changed_.wait_for(hold, std::chrono::milliseconds(20));
    }
    std::multiset<int> sums() {
        std::lock_guard<std::mutex> hold(mutex_);
        return sums_;
    }

private:
    static kiv::RESULT onSum(kiv::IComponent* c, void** args) {
        auto& self = *static_cast<Sums*>(c);
        std::lock_guard<std::mutex> hold(self.mutex_);
        self.sums_.insert(*static_cast<int*>(args[1]));
        self.changed_.notify_all();
        return kiv::RESULT_OK;
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::multiset<int> sums_;
};

int clientState(kiv::IComponent* client) {
    int value = 0;
    call(client, "getState", value);
    return value;
}

// The caller: argv[3] port, argv[4] token ("-" for none), argv[5] base, argv[6] count.
int runCaller(char** argv) {
    std::string port = argv[3];
    const std::string token = argv[4];
    const int base = std::stoi(argv[5]);
    const int count = std::stoi(argv[6]);
    kiv::IComponent* client = kiv::createComponent("kiv.net.TCPClient", nullptr);
    if (client == nullptr) return 3;
    if (token != "-") {
        kiv::data::Record record;
        record.setValueByName("_accessToken", token);
        client->setProperty("AccessToken", record, kiv::Order());
    }
    auto* meta = new kiv::MetaObject(nullptr, "kiv.test.Sums", "kiv.test.Sums", nullptr, false);
    meta->incRef();
    Sums::define(*meta);
    auto* sums = new Sums(meta);
    std::string address = "127.0.0.1";
    call(client, "connect", address, port);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    auto late = [&] { return std::chrono::steady_clock::now() > deadline; };
    // Until connected or given up: a stranger's connection may be closed by the server before
    // a poll sees it connected.
    while (clientState(client) == 2 && !late())
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    int sent = 0;
    for (int i = 0; i < count && clientState(client) == 3; ++i) {
        const kiv::RMITask task(client, "calc.add", sums, "onSum", true, std::string(), 0);
        if (kiv::asyncall(task, base, i) == kiv::RESULT_OK) ++sent;
    }
    sums->wait(static_cast<size_t>(count), [&] { return late() || clientState(client) != 3; });
    std::multiset<int> expected;
    for (int i = 0; i < count; ++i) expected.insert(base + i);
    const std::multiset<int> got = sums->sums();
    size_t wrong = 0;
    for (int sum : got) wrong += expected.count(sum) == 0 ? 1 : 0;
    std::printf("answers %zu wrong %zu\n", got.size(), wrong);
    std::fflush(stdout);
    call(client, "close");
    client->release();
    sums->release();
    meta->decRef();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const std::string root = argv[1];
    kiv::appendResourcePath(std::wstring(root.begin(), root.end()), L"bundles");
    kiv::startTaskManage();
    kiv::rmi::RMI::instance().start();
    kivtest::RunLaterHost host;
    if (argc == 7 && std::string(argv[2]) == "--call") {
        const int result = runCaller(argv);
        kiv::stopTaskManage();
        return result;
    }

    auto* meta =
        new kiv::MetaObject(nullptr, "kiv.test.Calculator", "kiv.test.Calculator", nullptr, false);
    meta->incRef();
    Calculator::define(*meta);
    auto* calculator = new Calculator(meta);
    for (const char* name : {"add", "echo", "fail", "hang", "count"}) {
        kiv::registerSharedServiceToRMI(std::string("calc.") + name, calculator, name);
    }

    kiv::IComponent* server = kiv::createComponent("kiv.net.TCPServer", nullptr);
    if (server == nullptr) return 3;
    kiv::data::Record settings;
    const int wanted = argc > 3 ? std::stoi(argv[3]) : 0;
    settings.setValueByName("_port", static_cast<unsigned short>(wanted));
    server->setProperty("Port", settings, kiv::Order());
    if (argc > 2 && std::string(argv[2]) != "-") {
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
