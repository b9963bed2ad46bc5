// kiv.bworkbenchtest: doubles for the workbench's tests, all noting what they are asked in one
// journal ("journal" of any of them): a network server, and an application whose login answers
// as told and whose main module load runs a scripted ending of the event loop.

#include <mutex>
#include <string>
#include <vector>

#include "kiv.bworkbench/iapplication.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/procargs.h"
#include "kiv/kit/entry.h"

namespace kiv::bworkbenchtest {

namespace {

std::vector<std::wstring>& journalEntries() {
    static std::vector<std::wstring> entries;
    return entries;
}

void note(const std::wstring& entry) {
    journalEntries().push_back(entry);
}

RESULT takeJournal(std::vector<std::wstring>& out) {
    out.swap(journalEntries());
    journalEntries().clear();
    return RESULT_OK;
}

void notify(const char* id) {
    void* args[] = {ProcArgs::countSlot(0)};
    sendNotify(EventId(id, ""), args);
}

}  // namespace

class ServerDouble : public PassiveComponent {
public:
    ServerDouble(MetaObject* meta, IComponent* parent) {
        runtimeData().create(meta, this, parent, true);
    }
    ~ServerDouble() override { runtimeData().release(); }
    RESULT start() {
        note(L"start");
        return RESULT_OK;
    }
    RESULT stop() {
        note(L"stop");
        return RESULT_OK;
    }
    RESULT journal(std::vector<std::wstring>& out) { return takeJournal(out); }
};

// The application: login answers `loginAnswer`; the first main-module load ends the loop by
// the exit request, the exit notification sent first when `exitFirst`.
class ApplicationDouble : public bworkbench::IApplication {
public:
    ApplicationDouble(MetaObject* meta, IComponent* parent) {
        runtimeData().create(meta, this, parent, true);
    }
    ~ApplicationDouble() override { runtimeData().release(); }

    RESULT setMainModule(const std::wstring&) override { return RESULT_OK; }
    RESULT getMainModule(std::wstring&) override { return RESULT_OK; }
    RESULT setBackgroundImage(const std::wstring&) override { return RESULT_OK; }
    RESULT getBackgroundImage(std::wstring&) override { return RESULT_OK; }
    RESULT setLoginModule(const std::wstring&) override { return RESULT_OK; }
    RESULT getLoginModule(std::wstring&) override { return RESULT_OK; }
    IComponent* getUiDefine() override {
        note(L"getUiDefine");
        return nullptr;
    }
    RESULT login() override {
        note(L"login");
        return static_cast<RESULT>(loginAnswer_);
    }
    RESULT loadMainModule(IComponent*) override {
        note(L"loadMainModule");
        if (exitFirst_) notify("kiv.gui.feature.notify.application.exit");
        notify("kiv.bworkbench.notify.app.requestAppExit");
        return RESULT_OK;
    }
    RESULT refreshUiDefine() override {
        note(L"refreshUiDefine");
        return RESULT_OK;
    }
    RESULT setScript(int loginAnswer, bool exitFirst) {
        loginAnswer_ = loginAnswer;
        exitFirst_ = exitFirst;
        return RESULT_OK;
    }
    RESULT journal(std::vector<std::wstring>& out) { return takeJournal(out); }

    void onParentChanged() override {}
    uint64_t owner() const override { return 0; }
    IComponent* getPlug(const std::string&) override { return nullptr; }
    bool getPlugs(const std::string&, std::vector<IComponent*>&) override { return false; }
    bool installPlugToSlot(const std::string&, IComponent*) override { return false; }
    void uninstallPlugFromSlot(const std::string&, IComponent*) override {}
    bool isReady() override { return true; }
    RESULT onRunLater(const std::list<data::Variant>&) override { return RESULT_OK; }
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }
    RESULT setProperty(const std::string&, const data::Record&, const Order&) override {
        return RESULT_NO_PROPERTY;
    }
    RESULT getProperty(const std::string&, data::Record&, Order&) override {
        return RESULT_NO_PROPERTY;
    }
    void onInstallPlug(const std::string&, IComponent*) override {}
    void onUninstallPlug(const std::string&, IComponent*) override {}

private:
    int loginAnswer_ = RESULT_OK;
    bool exitFirst_ = false;
};

namespace {

void declareBundle(kit::BundleBuilder& bundle) {
    bundle.name("kiv.bworkbenchtest");
    bundle.known({"kiv.IComponent", "kiv.common.feature.NetServer", "kiv.bworkbench.IApplication"});
    bundle.component<ServerDouble>("kiv.bworkbenchtest.Server")
        .interface("kiv.IComponent")
        .feature("kiv.common.feature.NetServer")
        .procedure<&ServerDouble::start>("start", "")
        .procedure<&ServerDouble::stop>("stop", "")
        .procedure<&ServerDouble::journal>("journal", "+C");
    using A = ApplicationDouble;
    bundle.component<ApplicationDouble>("kiv.bworkbenchtest.Application")
        .interface("kiv.bworkbench.IApplication")
        .procedure<&A::setScript>("setScript", "!l !7")
        .procedure<&A::journal>("journal", "+C");
}

}  // namespace

}  // namespace kiv::bworkbenchtest

KIV_BUNDLE(kiv::bworkbenchtest::declareBundle)
