#include "kiv.system/contextmanagerimpl.h"

#include <openssl/crypto.h>

#include "kiv.system/serveraddress.h"
#include "kiv/base/codepage.h"
#include "kiv/component/business.h"
#include "kiv/component/eventid.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/runtime/config.h"
#include "kiv/tasks/runlater.h"
#include "kiv/tasks/task.h"
#include "platform/datafolder.h"

namespace kiv::system {

namespace {

constexpr const char* kCheckProcedure = "checkQueued";

void wipe(std::wstring& text) {
    if (!text.empty()) OPENSSL_cleanse(text.data(), text.size() * sizeof(wchar_t));
    text.clear();
}

std::string configuredStorePath() {
    data::Record section;
    std::wstring file;
    if (readConfig(ContextManagerImpl::kAccountsSection, section) &&
        section.getValueByName("file", file) && !file.empty()) {
        std::string path;
        unicodeToAnsi(file, path);
        return path;
    }
    return platform::dataFolder() + "/accounts.rec";
}

}  // namespace

ContextManagerImpl::ContextManagerImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
}

ContextManagerImpl::~ContextManagerImpl() {
    {
        std::unique_lock<std::mutex> guard(lock_);
        for (Request& request : queued_) wipe(request.password);
        queued_.clear();
        idle_.wait(guard, [this] { return running_ == 0; });
    }
    runtimeData().release();
}

RESULT ContextManagerImpl::setServer(const std::string& address) {
    std::lock_guard<std::mutex> guard(lock_);
    server_ = address;
    return RESULT_OK;
}

RESULT ContextManagerImpl::requestLogin(const std::wstring& user, const std::wstring& password,
                                        int& ticket) {
    {
        std::lock_guard<std::mutex> guard(lock_);
        queued_.push_back(Request{server_, user, password});
        ticket = ++tickets_;
    }
    // The credentials stay here: the task carries no argument.
    const Task task(BusinessObject(this), kCheckProcedure, BusinessObject::nil(), std::string());
    if (asyncall(task) == RESULT_OK) return RESULT_OK;
    std::lock_guard<std::mutex> guard(lock_);
    if (!queued_.empty()) {
        wipe(queued_.back().password);
        queued_.pop_back();
    }
    return RESULT_NONE;
}

RESULT ContextManagerImpl::checkQueued() {
    Request request;
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (queued_.empty()) return RESULT_NONE;
        request = std::move(queued_.front());
        queued_.pop_front();
        ++running_;
    }
    switch (classifyServerAddress(request.server)) {
        case ServerAddressKind::Malformed:
            signalLogin(request.user, LOGIN_MALFORMED_ADDRESS, std::wstring());
            break;
        case ServerAddressKind::Remote:
            signalLogin(request.user, LOGIN_UNREACHABLE, std::wstring());
            break;
        case ServerAddressKind::Loopback:
            if (store()->check(request.user, request.password)) {
                signalLogin(request.user, LOGIN_ACCEPTED, std::wstring());
            } else {
                std::wstring reason;
                ansiToUnicode(kRefusedReason, reason);
                signalLogin(request.user, LOGIN_REFUSED, reason);
            }
            break;
    }
    wipe(request.password);
    std::lock_guard<std::mutex> guard(lock_);
    --running_;
    idle_.notify_all();
    return RESULT_OK;
}

RESULT ContextManagerImpl::logout(const std::wstring& user) {
    data::Record option;
    readConfig(kOptionSection, option);
    option.setValueByName("logout", true);
    writeConfig(kOptionSection, option);
    saveConfig();
    std::wstring text = user;
    void* args[] = {ProcArgs::countSlot(1), &text};
    runtimeData().sendEvent(EventId(kLogoutSignal, kLogoutSignalKey), args);
    return RESULT_OK;
}

RESULT ContextManagerImpl::setAccount(const std::wstring& user, const std::wstring& password) {
    return store()->setAccount(user, password) ? RESULT_OK : RESULT_NONE;
}

std::shared_ptr<AccountStore> ContextManagerImpl::store() {
    std::lock_guard<std::mutex> guard(lock_);
    const std::string path = configuredStorePath();
    // A store named anew starts with its own failure table.
    if (store_ == nullptr || store_->path() != path) store_ = std::make_shared<AccountStore>(path);
    return store_;
}

void ContextManagerImpl::signalLogin(const std::wstring& user, int status,
                                     const std::wstring& reason) {
    {
        std::lock_guard<std::mutex> guard(lock_);
        answers_.push_back(Answer{user, status, reason});
    }
    const data::Variant item(1);
    // Without a run-later host nothing serves the queue: the answer goes out from here.
    if (!add_runlater(this, &item)) sendAnswers();
}

RESULT ContextManagerImpl::onRunLater(const std::list<data::Variant>&) {
    sendAnswers();
    return RESULT_OK;
}

void ContextManagerImpl::sendAnswers() {
    std::deque<Answer> answers;
    {
        std::lock_guard<std::mutex> guard(lock_);
        answers.swap(answers_);
    }
    for (Answer& answer : answers) {
        void* args[] = {ProcArgs::countSlot(3), &answer.user, &answer.status, &answer.reason};
        runtimeData().sendEvent(EventId(kLoginSignal, kLoginSignalKey), args);
    }
}

}  // namespace kiv::system
