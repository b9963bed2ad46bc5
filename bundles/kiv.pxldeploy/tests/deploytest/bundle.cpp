// The test bundle kiv.pxldeploytest: a tray icon double ("kiv.gui.ITrayIcon") that counts the
// calls asking it to end the tool, and a designer double whose slot "onPrepareDeployEnd" keeps
// what the deployment server signalled and may release the server while it is signalled, and
// keeps the progress and result reports ("msg", "process") the server queues for it. Connected
// to the process's connection manager it counts the server connections let in, which the
// manager announces just before the server that took them hears of them.

#include <atomic>
#include <list>
#include <string>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/kit/entry.h"

namespace {

using kiv::IComponent;
using kiv::RESULT;
using kiv::RESULT_OK;

constexpr char kManagerStatus[] = "kiv.net.signal.connectionmanager.ConnectStatueChange";
constexpr char kManagerStatusKey[] = "!ZEkiv.net.IConnectionIO !ZAkiv.net.TCPConnectStatue";

class ITrayQuit : public kiv::PassiveComponent {
public:
    virtual RESULT close() = 0;
    virtual RESULT closeCount(int& count) = 0;
};

class TrayDouble : public ITrayQuit {
public:
    TrayDouble(kiv::MetaObject* meta, IComponent* parent) {
        runtimeData().create(meta, this, parent, true);
    }
    ~TrayDouble() override { runtimeData().release(); }
    RESULT close() override {
        ++closes_;
        return RESULT_OK;
    }
    RESULT closeCount(int& count) override {
        count = closes_;
        return RESULT_OK;
    }

private:
    std::atomic<int> closes_{0};
};

class IDeploySink : public kiv::PassiveComponent {
public:
    virtual RESULT onPrepareDeployEnd(bool success, const kiv::data::Record& urls) = 0;
    // The answers so far, each a child "answer" with "success" and the URL-list record.
    virtual RESULT answers(kiv::data::Record& out) = 0;
    // A server to release from inside the slot (null: none).
    virtual RESULT releaseOnAnswer(IComponent* server) = 0;
    // The reports so far, one child each: "msg" with the wide "value", or "process".
    virtual RESULT reports(kiv::data::Record& out) = 0;
    virtual RESULT clearReports() = 0;
    // The connections the connection manager announced as let in so far.
    virtual RESULT admissions(int& count) = 0;
};

class DeploySink : public IDeploySink {
public:
    DeploySink(kiv::MetaObject* meta, IComponent* parent) {
        runtimeData().create(meta, this, parent, true);
    }
    ~DeploySink() override { runtimeData().release(); }
    RESULT onPrepareDeployEnd(bool success, const kiv::data::Record& urls) override {
        kiv::data::Record& answer = answers_.push("answer");
        answer.setValueByName("success", success);
        answer.push(urls);
        if (IComponent* server = toRelease_) {
            toRelease_ = nullptr;
            server->release();
        }
        return RESULT_OK;
    }
    RESULT answers(kiv::data::Record& out) override {
        out.copyFrom(answers_, true);
        return RESULT_OK;
    }
    RESULT releaseOnAnswer(IComponent* server) override {
        toRelease_ = server;
        return RESULT_OK;
    }
    RESULT reports(kiv::data::Record& out) override {
        out.copyFrom(reports_, true);
        return RESULT_OK;
    }
    RESULT clearReports() override {
        reports_.clear();
        return RESULT_OK;
    }
    RESULT admissions(int& count) override {
        count = admissions_;
        return RESULT_OK;
    }
    // The manager's status signal: the connection and its state, 3 when let in.
    static RESULT connectionSlot(IComponent* component, void** args) {
        auto* sink = dynamic_cast<DeploySink*>(component);
        if (sink == nullptr || args == nullptr || kiv::ProcArgs::countOf(args) != 2 ||
            args[2] == nullptr) {
            return kiv::RESULT_NONE;
        }
        if (*static_cast<const int*>(args[2]) == 3) ++sink->admissions_;
        return RESULT_OK;
    }
    RESULT onRunLater(const std::list<kiv::data::Variant>& items) override {
        for (const kiv::data::Variant& item : items) {
            kiv::data::Record report;
            if (item.get(report)) reports_.push(report);
        }
        return RESULT_OK;
    }

private:
    kiv::data::Record reports_;
    kiv::data::Record answers_;
    IComponent* toRelease_ = nullptr;
    std::atomic<int> admissions_{0};
};

void declareBundle(kiv::kit::BundleBuilder& bundle) {
    bundle.name("kiv.pxldeploytest");
    bundle.known({"kiv.pxldeploy.signal.deploy.prepareDeployEnd", "kiv.net.IConnectionIO",
                  "kiv.net.TCPConnectStatue", kManagerStatus});
    bundle.foreignInterface<ITrayQuit>("kiv.gui.ITrayIcon")
        .procedure<&ITrayQuit::close>("close", "")
        .procedure<&ITrayQuit::closeCount>("closeCount", ")l");
    bundle.component<TrayDouble>("kiv.pxldeploytest.Tray").implements<ITrayQuit>();
    bundle.interface<IDeploySink>("kiv.pxldeploytest.IDeploySink")
        .procedure<&IDeploySink::answers>("answers", ")x")
        .procedure<&IDeploySink::releaseOnAnswer>("releaseOnAnswer", "!ZEkiv.IComponent")
        .procedure<&IDeploySink::reports>("reports", ")x")
        .procedure<&IDeploySink::clearReports>("clearReports", "")
        .procedure<&IDeploySink::admissions>("admissions", ")l");
    bundle.component<DeploySink>("kiv.pxldeploytest.Designer")
        .implements<IDeploySink>()
        .signalSlot<&DeploySink::onPrepareDeployEnd>(
            "onPrepareDeployEnd", "kiv.pxldeploy.signal.deploy.prepareDeployEnd", "!7 #x")
        .rawSignalSlot("onConnectionStatus", kManagerStatus, kManagerStatusKey,
                       &DeploySink::connectionSlot);
}

}  // namespace

KIV_BUNDLE(declareBundle)
