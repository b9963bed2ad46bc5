#pragma once
// "kiv.system.ContextManager" (a singleton): checks logins against the local account store on
// the background pool and reports each as one Login signal, sent on the owner thread through
// the run-later queue (the signal table is the owner thread's). Only servers on this machine
// are served; there is no remote protocol.

#include <condition_variable>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <string>

#include "kiv.system/accountstore.h"
#include "kiv.system/icontextmanager.h"

namespace kiv::system {

class ContextManagerImpl : public IContextManager {
public:
    // The configuration record naming the store ("file"); default <data folder>/accounts.rec.
    static constexpr const char* kAccountsSection = "kiv.system.accounts";
    static constexpr const char* kOptionSection = "kiv.system.option";
    static constexpr const char* kRefusedReason = "用户名或密码错误";

    ContextManagerImpl(MetaObject* meta, IComponent* parent);
    ~ContextManagerImpl() override;

    RESULT setServer(const std::string& address) override;
    RESULT requestLogin(const std::wstring& user, const std::wstring& password,
                        int& ticket) override;
    RESULT logout(const std::wstring& user) override;
    RESULT setAccount(const std::wstring& user, const std::wstring& password) override;

    // Pool side: checks the oldest queued request and queues its answer.
    RESULT checkQueued();
    // Owner thread: sends the queued answers as Login signals.
    RESULT onRunLater(const std::list<data::Variant>& items) override;

private:
    struct Request {
        std::string server;
        std::wstring user;
        std::wstring password;
    };
    struct Answer {
        std::wstring user;
        int status;
        std::wstring reason;
    };

    // The store the configuration names; shared, so a check in flight keeps its own.
    std::shared_ptr<AccountStore> store();
    void signalLogin(const std::wstring& user, int status, const std::wstring& reason);
    void sendAnswers();

    std::mutex lock_;
    std::condition_variable idle_;
    std::deque<Request> queued_;
    std::deque<Answer> answers_;
    int running_ = 0;
    int tickets_ = 0;
    std::string server_;
    std::shared_ptr<AccountStore> store_;
};

}  // namespace kiv::system
