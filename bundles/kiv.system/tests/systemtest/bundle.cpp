// kiv.systemtest: a listener that notes every Login and Logout signal it receives, from any
// thread, as "login <status> <user> <reason>" and "logout <user>".

#include <mutex>
#include <string>
#include <vector>

#include "kiv.system/icontextmanager.h"
#include "kiv/kit/entry.h"

namespace kiv::systemtest {

class ISignalJournal : public PassiveComponent {
public:
    KIV_INTERFACE(ISignalJournal, "kiv.systemtest.ISignalJournal")
    virtual RESULT journal(std::vector<std::wstring>& out) = 0;
};

class SignalJournalImpl : public ISignalJournal {
public:
    SignalJournalImpl(MetaObject* meta, IComponent* parent) {
        runtimeData().create(meta, this, parent, true);
    }
    ~SignalJournalImpl() override { runtimeData().release(); }

    RESULT journal(std::vector<std::wstring>& out) override {
        std::lock_guard<std::mutex> guard(lock_);
        out = entries_;
        return RESULT_OK;
    }
    RESULT onLogin(const std::wstring& user, system::LoginStatue status,
                   const std::wstring& reason) {
        note(L"login " + std::to_wstring(static_cast<int>(status)) + L" " + user + L" " + reason);
        return RESULT_OK;
    }
    RESULT onLogout(const std::wstring& user) {
        note(L"logout " + user);
        return RESULT_OK;
    }

private:
    void note(const std::wstring& entry) {
        std::lock_guard<std::mutex> guard(lock_);
        entries_.push_back(entry);
    }

    std::mutex lock_;
    std::vector<std::wstring> entries_;
};

namespace {

void declareBundle(kit::BundleBuilder& bundle) {
    bundle.name("kiv.systemtest");
    bundle.known({"kiv.system.LoginStatue", system::kLoginSignal, system::kLogoutSignal});
    bundle.interface<ISignalJournal>(ISignalJournal::kInterfaceId)
        .procedure<&ISignalJournal::journal>("journal", "+C");
    using S = SignalJournalImpl;
    bundle.component<SignalJournalImpl>("kiv.systemtest.SignalJournal")
        .implements<ISignalJournal>()
        .signalSlot<&S::onLogin>("onLogin", system::kLoginSignal, system::kLoginSignalKey)
        .signalSlot<&S::onLogout>("onLogout", system::kLogoutSignal, system::kLogoutSignalKey);
}

}  // namespace

}  // namespace kiv::systemtest

KIV_BUNDLE(kiv::systemtest::declareBundle)
