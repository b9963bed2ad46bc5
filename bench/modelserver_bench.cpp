// The model server's fan-out on loopback: frames per second that reach 1, 10 and 50 logged-in
// clients through remote calls over kiv.net, against the same frame bytes sent to as many
// framed kiv.net channels as plain messages.

#include <benchmark/benchmark.h>

#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kernelproject.h"
#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmcommon/iframewriter.h"
#include "kiv.dkmkernel/imodelclient.h"
#include "kiv.dkmkernel/imodelserver.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv.net/framedchannel.h"
#include "kiv/base/bytearray.h"
#include "kiv/base/textutils.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/rmi/rmi.h"
#include "kiv/tasks/task.h"
#include "kivtest/kpccall.h"
#include "kivtest/runlaterhost.h"
#include "serverdoorman.h"

namespace {

namespace asio = boost::asio;
namespace k = kiv::dkmkernel;
namespace dc = kiv::dkmcommon;
using tcp = asio::ip::tcp;

constexpr int kFramesPerRound = 16;

// A frame receiver that counts the frames a model client hands it.
class FrameCounter : public kiv::BasicComponent {
public:
    FrameCounter() : meta_(new kiv::MetaObject(nullptr, kClass, kClass, nullptr, false)) {
        meta_->incRef();
        meta_->registerKpcCallBack(dc::kAppendFrameProcedure, dc::kAppendFrameKey,
                                   &FrameCounter::appendFrame);
        runtimeData().create(meta_, this, nullptr, false);
    }
    ~FrameCounter() override {
        runtimeData().release();
        meta_->decRef();
    }
    std::atomic<uint64_t> frames{0};

private:
    static constexpr const char* kClass = "kivbench.FrameCounter";
    static kiv::RESULT appendFrame(kiv::IComponent* c, void**) {
        ++static_cast<FrameCounter*>(c)->frames;
        return kiv::RESULT_OK;
    }
    kiv::MetaObject* meta_;
};

void startRuntime() {
    static const bool started = [] {
        kiv::appendResourcePath(kiv::toWString(KIV_BUNDLE_ROOT), L"bundles");
        kiv::startTaskManage();
        kiv::rmi::RMI::instance().start();
        return true;
    }();
    (void)started;
}

// The model server behind a kiv.net server, `clients` transport clients logged in, and one
// model client of this process that every remote frame call reaches.
void BM_ModelServerFanOut(benchmark::State& state) {
    const int clients = static_cast<int>(state.range(0));
    startRuntime();
    kivtest::RunLaterHost host;
    std::vector<kiv::IComponent*> made;
    auto make = [&](const char* id) {
        kiv::IComponent* component = kiv::createComponent(id, nullptr);
        if (component != nullptr) made.push_back(component);
        return component;
    };
    kiv::IComponent* serverComponent = make(k::kModelServerClass);
    kiv::IComponent* clientComponent = make(k::kModelClientClass);
    kiv::IComponent* tcpServer = make("kiv.net.TCPServer");
    k::IModelServer* server = k::IModelServer::cast(serverComponent);
    k::IModelClient* client = k::IModelClient::cast(clientComponent);
    kiv::data::Record dictionary;
    if (server == nullptr || client == nullptr || tcpServer == nullptr ||
        !dictionary.loadFromString(kivtest::kProjectDictionary) ||
        client->loadDefine(dictionary) != kiv::RESULT_OK) {
        state.SkipWithError("the kernel or transport bundles did not load");
        return;
    }
    FrameCounter counter;
    client->addFrameReceiver(&counter);
    // Every connection is logged in under a name of its own.
    std::mutex loginLock;
    int logins = 0;
    kivtest::ServerDoorman doorman([&](kiv::IComponent* io) {
        std::lock_guard<std::mutex> hold(loginLock);
        const std::wstring name = L"c" + std::to_wstring(logins);
        if (server->login(name, L"", L"", L"", io) == kiv::RESULT_OK) ++logins;
    });
    doorman.watch(tcpServer);
    auto loggedIn = [&] {
        std::lock_guard<std::mutex> hold(loginLock);
        return logins >= clients;
    };
    kiv::data::Record port;
    port.setValueByName("_port", static_cast<unsigned short>(0));
    tcpServer->setProperty("Port", port, kiv::Order());
    kivtest::call(tcpServer, "start");
    unsigned short listening = 0;
    kivtest::call(tcpServer, "getPort", listening);
    for (int i = 0; i < clients; ++i) {
        kiv::IComponent* tcpClient = make("kiv.net.TCPClient");
        std::string address = "127.0.0.1";
        std::string portText = std::to_string(listening);
        kivtest::call(tcpClient, "connect", address, portText);
    }
    // The connections are announced on the run-later.
    while (!loggedIn()) {
        if (!host.serveUntil(loggedIn)) {
            state.SkipWithError("the clients were not logged in");
            break;
        }
    }

    dc::FrameWriter frame;
    dc::FrameWriter::create(frame);
    frame->setDefine(dc::IDataDefine::cast(clientComponent));
    long long stamp = 0;
    uint64_t sent = 0;
    const uint64_t base = counter.frames;
    for (auto _ : state) {
        for (int i = 0; i < kFramesPerRound; ++i) {
            frame->setTimeStamp(++stamp);
            server->appendFrame(frame.writer());
        }
        sent += kFramesPerRound;
        const uint64_t due = base + sent * static_cast<uint64_t>(clients);
        host.serveUntil([&] { return counter.frames >= due; });
    }
    state.SetItemsProcessed(static_cast<int64_t>(sent));
    state.counters["deliveries/s"] = benchmark::Counter(
        static_cast<double>(sent * static_cast<uint64_t>(clients)), benchmark::Counter::kIsRate);
    frame->clearDefine();
    frame.release();
    client->removeFrameReceiver(&counter);
    doorman.unwatch(tcpServer);
    for (auto it = made.rbegin(); it != made.rend(); ++it) (*it)->release();
    host.serveUntil([] { return true; });
}
BENCHMARK(BM_ModelServerFanOut)->Arg(1)->Arg(10)->Arg(50)->UseRealTime();

// Counts the messages its framed channel delivers.
class CountingChannel : public kiv::net::FramedChannel {
public:
    CountingChannel(asio::io_context& io, std::atomic<uint64_t>& count)
        : FramedChannel(io, End::Client, settings()), count_(count) {}
    static kiv::net::ChannelSettings settings() {
        kiv::net::ChannelSettings settings;
        settings.heartbeat = std::chrono::hours(1);
        return settings;
    }

protected:
    void onMessage(kiv::ByteArray&) override { ++count_; }

private:
    std::atomic<uint64_t>& count_;
};

// The reference: the frame's bytes written to `clients` framed channels, one message each.
void BM_PlainFramedFanOut(benchmark::State& state) {
    const int clients = static_cast<int>(state.range(0));
    startRuntime();
    kiv::IComponent* clientComponent = kiv::createComponent(k::kModelClientClass, nullptr);
    k::IModelClient* client = k::IModelClient::cast(clientComponent);
    kiv::data::Record dictionary;
    if (client == nullptr || !dictionary.loadFromString(kivtest::kProjectDictionary) ||
        client->loadDefine(dictionary) != kiv::RESULT_OK) {
        state.SkipWithError("the kernel bundle did not load");
        return;
    }
    dc::FrameWriter frame;
    dc::FrameWriter::create(frame);
    frame->setDefine(dc::IDataDefine::cast(clientComponent));
    frame->setTimeStamp(1);
    kiv::ByteArray bytes;
    frame->writeTo(bytes);

    asio::io_context io;
    auto guard = asio::make_work_guard(io);
    std::vector<std::thread> threads;
    for (int i = 0; i < 2; ++i) threads.emplace_back([&] { io.run(); });
    std::atomic<uint64_t> received{0};
    std::vector<std::shared_ptr<kiv::net::FramedChannel>> senders;
    std::vector<std::shared_ptr<CountingChannel>> receivers;
    tcp::acceptor acceptor(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    for (int i = 0; i < clients; ++i) {
        auto receiver = std::make_shared<CountingChannel>(io, received);
        auto sender = std::make_shared<kiv::net::FramedChannel>(
            io, kiv::net::FramedChannel::End::Server, CountingChannel::settings());
        receiver->socket().connect(acceptor.local_endpoint());
        acceptor.accept(sender->socket());
        sender->start();
        receiver->start();
        senders.push_back(sender);
        receivers.push_back(receiver);
    }
    uint64_t sent = 0;
    for (auto _ : state) {
        for (int i = 0; i < kFramesPerRound; ++i) {
            for (auto& sender : senders) sender->send(bytes);
        }
        sent += kFramesPerRound;
        const uint64_t due = sent * static_cast<uint64_t>(clients);
        while (received < due) std::this_thread::yield();
    }
    state.SetItemsProcessed(static_cast<int64_t>(sent));
    state.counters["deliveries/s"] = benchmark::Counter(
        static_cast<double>(sent * static_cast<uint64_t>(clients)), benchmark::Counter::kIsRate);
    for (auto& sender : senders) sender->close();
    for (auto& receiver : receivers) receiver->close();
    guard.reset();
    io.stop();
    for (auto& thread : threads) thread.join();
    frame->clearDefine();
    frame.release();
    clientComponent->release();
}
BENCHMARK(BM_PlainFramedFanOut)->Arg(1)->Arg(10)->Arg(50)->UseRealTime();

}  // namespace
