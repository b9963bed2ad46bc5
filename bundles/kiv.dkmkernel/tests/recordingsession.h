#pragma once
// A session of the remote-call layer for tests: every call handed to it is decoded into its
// service name and arguments and kept; with a peer set, the call is also delivered to the
// peer session, as the transport would.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/variantio.h"
#include "kiv/rmi/rmi.h"
#include "kiv/rmi/rmimessage.h"

namespace kivtest {

class RecordingSession : public kiv::BasicComponent {
public:
    struct Call {
        std::string service;
        int answer = -1;  // the result code of an answer; -1 for a call
        std::vector<std::shared_ptr<kiv::VariantIO>> arguments;
    };

    RecordingSession() : meta_(new kiv::MetaObject(nullptr, kClass, kClass, nullptr, false)) {
        meta_->incRef();
        meta_->registerKpcCallBack("requestSendData", "!A", &RecordingSession::requestSendData);
        runtimeData().create(meta_, this, nullptr, true);
    }
    ~RecordingSession() override { meta_->decRef(); }

    bool isReady() override { return true; }

    RecordingSession* peer = nullptr;

    std::vector<Call> calls() {
        std::lock_guard<std::mutex> hold(mutex_);
        return calls_;
    }
    std::vector<std::string> services() {
        std::vector<std::string> out;
        for (const Call& call : calls()) out.push_back(call.service);
        return out;
    }
    bool waitFor(size_t n) {
        std::unique_lock<std::mutex> hold(mutex_);
        return changed_.wait_for(hold, std::chrono::seconds(10),
                                 [&] { return calls_.size() >= n; });
    }
    void clear() {
        std::lock_guard<std::mutex> hold(mutex_);
        calls_.clear();
    }

private:
    static constexpr const char* kClass = "kivtest.RecordingSession";

    static kiv::RESULT requestSendData(kiv::IComponent* c, void** args) {
        auto& self = *static_cast<RecordingSession*>(c);
        const kiv::ByteArray& message = *static_cast<kiv::ByteArray*>(args[1]);
        Call call;
        kiv::rmi::MessageStart start;
        bool serviceRead = false;
        uint64_t customer = 0;
        std::vector<std::unique_ptr<kiv::VariantIO>> values;
        const bool started = kiv::rmi::readMessageStart(message, start, serviceRead) && serviceRead;
        if (started && start.kind == kiv::rmi::Response) {
            unsigned char code = 0;
            call.service = start.service;
            if (kiv::rmi::readCustomer(message, customer, false) && message.read(&code) != 0) {
                call.answer = code;
            }
        } else if (started && kiv::rmi::readCustomer(message, customer, true) &&
                   kiv::rmi::readValueLists(message, values)) {
            call.service = start.service;
            for (auto& value : values) call.arguments.emplace_back(value.release());
        }
        RecordingSession* peer = self.peer;
        {
            std::lock_guard<std::mutex> hold(self.mutex_);
            self.calls_.push_back(std::move(call));
            self.changed_.notify_all();
        }
        // Last: once the peer has the message, the test may end and this session go.
        if (peer != nullptr) kiv::setResponseDataToRMI(peer, message);
        return kiv::RESULT_OK;
    }

    kiv::MetaObject* meta_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Call> calls_;
};

}  // namespace kivtest
