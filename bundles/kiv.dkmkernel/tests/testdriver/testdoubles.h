#pragma once
// Stand-ins for components no deliverable provides yet, in the test bundle kiv.dkmtest: a
// websocket client ("kiv.dkmtest.WebsocketClient", interface kiv.websocket.IClient) and a
// time-series storage adapter ("kiv.dkmtest.Storage", interface kiv.tdengine.ITDEngine). Both
// record the calls they receive; the client also sends its two signals on request.

#include <string>
#include <vector>

#include "kiv/component/eventid.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv.tdengine/itdengine.h"
#include "kiv.websocket/iclient.h"

namespace kiv::dkmtest {

constexpr const char* kWebsocketClientClass = "kiv.dkmtest.WebsocketClient";
constexpr const char* kStorageClass = "kiv.dkmtest.Storage";

class IWebsocketClientDouble : public websocket::IClient {
public:
    // Sends "kiv.websocket.signal.client.receive" and "...status" as the client would.
    virtual RESULT receive(const std::string& message, int opCode) = 0;
    virtual RESULT status(int status) = 0;
    virtual RESULT sent(std::vector<std::string>& messages) = 0;
};

class WebsocketClientDouble : public IWebsocketClientDouble {
public:
    RESULT send(const std::string& message, int) override {
        sent_.push_back(message);
        return RESULT_OK;
    }
    RESULT receive(const std::string& message, int opCode) override {
        std::string text = message;
        void* args[] = {ProcArgs::countSlot(2), &text, &opCode};
        return runtimeData().sendEvent(
            EventId(dkmkernel::kWebsocketReceiveSignal, dkmkernel::kWebsocketReceiveKey), args);
    }
    RESULT status(int status) override {
        void* args[] = {ProcArgs::countSlot(1), &status};
        return runtimeData().sendEvent(
            EventId(dkmkernel::kWebsocketStatusSignal, dkmkernel::kWebsocketStatusKey), args);
    }
    RESULT sent(std::vector<std::string>& messages) override {
        messages = sent_;
        return RESULT_OK;
    }

private:
    std::vector<std::string> sent_;
};

class IStorageDouble : public tdengine::ITDEngine {
public:
    virtual RESULT calls(std::vector<std::string>& out) = 0;
};

class StorageDouble : public IStorageDouble {
public:
    RESULT open() override { return note("open"); }
    RESULT close() override { return note("close"); }
    RESULT testConnection(const data::Record&) override { return note("testConnection"); }
    RESULT checkDatabase(const data::Record&, bool& exists) override {
        exists = true;
        return note("checkDatabase");
    }
    RESULT createDatabase(const data::Record&) override { return note("createDatabase"); }
    RESULT createTable(const data::Record&, const data::Record&) override {
        return note("createTable");
    }
    RESULT setConfig(const data::Record&) override { return note("setConfig"); }
    RESULT setDataDefine(dkmcommon::IDataDefine* define) override {
        return note(define != nullptr ? "setDataDefine" : "setDataDefine null");
    }
    RESULT insertFrame(dkmcommon::IFrame*) override { return note("insertFrame"); }
    RESULT query(const std::vector<std::string>&, long long, long long,
                 data::Record&) override {
        return note("query");
    }
    RESULT calls(std::vector<std::string>& out) override {
        out = calls_;
        return RESULT_OK;
    }

private:
    RESULT note(const std::string& call) {
        calls_.push_back(call);
        return RESULT_OK;
    }

    std::vector<std::string> calls_;
};

}  // namespace kiv::dkmtest
