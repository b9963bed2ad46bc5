#pragma once
// The model server behind a kiv.net server on loopback, `clients` transport clients of this
// process each logged in under a name of its own, and one model client that every remote frame
// call reaches. Each frame sent carries its send time (microseconds of the steady clock) as its
// time stamp, so the receiver counts deliveries per frame and measures their latency. Used by
// the load test and the soak program.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <unistd.h>

#include "kernelproject.h"
#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmcommon/iframe.h"
#include "kiv.dkmcommon/iframewriter.h"
#include "kiv.dkmkernel/imodelclient.h"
#include "kiv.dkmkernel/imodelserver.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kivtest/kpccall.h"
#include "kivtest/runlaterhost.h"
#include "serverdoorman.h"

namespace kivtest {

inline long long steadyMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Resident set size of this process in KiB.
inline long residentKiB() {
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Counts the frames the model client hands it and their latency, in memory that stays the same
// however long it runs: a frame is forgotten once all its deliveries came, latencies go into
// buckets of 10 microseconds (up to 1 s).
class FanOutReceiver : public kiv::BasicComponent {
public:
    explicit FanOutReceiver(int deliveriesPerFrame)
        : meta_(new kiv::MetaObject(nullptr, kClass, kClass, nullptr, false)),
          perFrame_(deliveriesPerFrame),
          buckets_(kBuckets + 1, 0) {
        meta_->incRef();
        meta_->registerKpcCallBack(kiv::dkmcommon::kAppendFrameProcedure,
                                   kiv::dkmcommon::kAppendFrameKey, &FanOutReceiver::appendFrame);
        runtimeData().create(meta_, this, nullptr, false);
    }
    ~FanOutReceiver() override {
        runtimeData().release();
        meta_->decRef();
    }

    uint64_t delivered() const {
        std::lock_guard<std::mutex> hold(mutex_);
        return delivered_;
    }
    // Frames that reached every client.
    uint64_t completeFrames() const {
        std::lock_guard<std::mutex> hold(mutex_);
        return complete_;
    }
    // Frames still short of deliveries (or delivered again after they were complete), by stamp.
    std::map<long long, int> incompleteFrames() const {
        std::lock_guard<std::mutex> hold(mutex_);
        return pending_;
    }
    // The latency in milliseconds below which `permille` of the deliveries came.
    double latencyMs(int permille) const {
        std::lock_guard<std::mutex> hold(mutex_);
        const uint64_t wanted = (delivered_ * static_cast<uint64_t>(permille) + 999) / 1000;
        uint64_t seen = 0;
        for (size_t bucket = 0; bucket < buckets_.size(); ++bucket) {
            seen += buckets_[bucket];
            if (seen >= wanted && seen > 0) return (bucket + 1) * kBucketMicros / 1000.0;
        }
        return 0;
    }
    // Drops what was counted (after a warm-up).
    void reset() {
        std::lock_guard<std::mutex> hold(mutex_);
        delivered_ = 0;
        complete_ = 0;
        pending_.clear();
        std::fill(buckets_.begin(), buckets_.end(), 0);
    }

private:
    static constexpr const char* kClass = "kivtest.FanOutReceiver";
    static constexpr long long kBucketMicros = 10;
    static constexpr size_t kBuckets = 100000;  // the last one holds everything above 1 s

    static kiv::RESULT appendFrame(kiv::IComponent* c, void** args) {
        auto& self = *static_cast<FanOutReceiver*>(c);
        auto* frame = kiv::dkmcommon::IFrame::cast(*static_cast<kiv::IComponent**>(args[1]));
        long long stamp = 0;
        if (frame == nullptr || frame->timeStamp(stamp) != kiv::RESULT_OK) return kiv::RESULT_OK;
        const long long latency = std::max(0LL, steadyMicros() - stamp);
        std::lock_guard<std::mutex> hold(self.mutex_);
        ++self.delivered_;
        ++self.buckets_[std::min(static_cast<size_t>(latency / kBucketMicros), kBuckets)];
        auto it = self.pending_.emplace(stamp, 0).first;
        if (++it->second == self.perFrame_) {
            self.pending_.erase(it);
            ++self.complete_;
        }
        return kiv::RESULT_OK;
    }

    kiv::MetaObject* meta_;
    const int perFrame_;
    mutable std::mutex mutex_;
    uint64_t delivered_ = 0;
    uint64_t complete_ = 0;
    std::map<long long, int> pending_;
    std::vector<uint64_t> buckets_;
};

class FanOutRun {
public:
    explicit FanOutRun(int clients)
        : receiver(clients),
          clients_(clients),
          doorman_([this](kiv::IComponent* io) { logIn(io); }) {
        serverComponent_ = make(kiv::dkmkernel::kModelServerClass);
        clientComponent_ = make(kiv::dkmkernel::kModelClientClass);
        kiv::IComponent* tcpServer = make("kiv.net.TCPServer");
        server_ = kiv::dkmkernel::IModelServer::cast(serverComponent_);
        auto* client = kiv::dkmkernel::IModelClient::cast(clientComponent_);
        kiv::data::Record dictionary;
        if (server_ == nullptr || client == nullptr || tcpServer == nullptr ||
            !dictionary.loadFromString(kProjectDictionary) ||
            client->loadDefine(dictionary) != kiv::RESULT_OK) {
            error = "the kernel or transport bundles did not load";
            return;
        }
        client->addFrameReceiver(&receiver);
        doorman_.watch(tcpServer);
        tcpServer_ = tcpServer;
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
        for (int round = 0; round < 3 && !loggedIn(); ++round) {
            host_.serveUntil([this] { return loggedIn(); });
        }
        if (!loggedIn()) {
            error = "the clients were not logged in";
            return;
        }
        kiv::dkmcommon::FrameWriter::create(frame_);
        frame_->setDefine(kiv::dkmcommon::IDataDefine::cast(clientComponent_));
    }
    ~FanOutRun() {
        if (frame_) {
            frame_->clearDefine();
            frame_.release();
        }
        if (auto* client = kiv::dkmkernel::IModelClient::cast(clientComponent_))
            client->removeFrameReceiver(&receiver);
        if (tcpServer_ != nullptr) doorman_.unwatch(tcpServer_);
        for (auto it = made_.rbegin(); it != made_.rend(); ++it) (*it)->release();
        host_.serveUntil([] { return true; });
    }
    FanOutRun(const FanOutRun&) = delete;
    FanOutRun& operator=(const FanOutRun&) = delete;

    bool ready() const { return error.empty(); }
    int clients() const { return clients_; }
    uint64_t sent() const { return sent_; }

    // Sends one frame through the model server, stamped with the time it is sent; from one
    // thread at a time.
    void send() {
        lastStamp_ = std::max(lastStamp_ + 1, steadyMicros());
        frame_->setTimeStamp(lastStamp_);
        server_->appendFrame(frame_.writer());
        ++sent_;
    }
    // Serves the run-later queue until every frame sent reached every client (10 s at most).
    bool waitDelivered() {
        const uint64_t due = sent_ * static_cast<uint64_t>(clients_);
        auto done = [&] { return receiver.delivered() >= due; };
        for (int round = 0; round < 3 && !done(); ++round) host_.serveUntil(done);
        return done();
    }
    kivtest::RunLaterHost& host() { return host_; }

    FanOutReceiver receiver;
    std::string error;

private:
    kiv::IComponent* make(const char* id) {
        kiv::IComponent* component = kiv::createComponent(id, nullptr);
        if (component != nullptr) made_.push_back(component);
        return component;
    }
    void logIn(kiv::IComponent* io) {
        std::lock_guard<std::mutex> hold(loginLock_);
        const std::wstring name = L"c" + std::to_wstring(logins_);
        if (server_ != nullptr && server_->login(name, L"", L"", L"", io) == kiv::RESULT_OK)
            ++logins_;
    }
    bool loggedIn() {
        std::lock_guard<std::mutex> hold(loginLock_);
        return logins_ >= clients_;
    }

    const int clients_;
    kivtest::RunLaterHost host_;
    std::vector<kiv::IComponent*> made_;
    kiv::IComponent* serverComponent_ = nullptr;
    kiv::IComponent* clientComponent_ = nullptr;
    kiv::IComponent* tcpServer_ = nullptr;
    kiv::dkmkernel::IModelServer* server_ = nullptr;
    kivtest::ServerDoorman doorman_;
    std::mutex loginLock_;
    int logins_ = 0;
    kiv::dkmcommon::FrameWriter frame_;
    long long lastStamp_ = 0;
    std::atomic<uint64_t> sent_{0};
};

}  // namespace kivtest
