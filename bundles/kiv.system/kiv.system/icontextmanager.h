#pragma once
// kiv::system::IContextManager ("kiv.system.IContextManager"): the local context manager. It
// checks a user's credentials for the server last set and answers through its signals.

#include <string>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::system {

inline constexpr char kLoginSignal[] = "kiv.system.signal.contextmanager.Login";
inline constexpr char kLoginSignalKey[] = "#C !ZAkiv.system.LoginStatue #C";
inline constexpr char kLogoutSignal[] = "kiv.system.signal.contextmanager.Logout";
inline constexpr char kLogoutSignalKey[] = "#C";

// The status the Login signal carries.
enum LoginStatue : int {
    LOGIN_ACCEPTED = 1,
    LOGIN_REFUSED = 2,
    LOGIN_UNREACHABLE = 3,
    LOGIN_MALFORMED_ADDRESS = 4,
};

class IContextManager : public PassiveComponent {
public:
    KIV_INTERFACE(IContextManager, "kiv.system.IContextManager")

    // The server the following requests go to (UTF-8).
    virtual RESULT setServer(const std::string& address) = 0;
    // Queues a check of the credentials; one Login signal follows, from a pool thread.
    // `ticket` receives the request's number.
    virtual RESULT requestLogin(const std::wstring& user, const std::wstring& password,
                                int& ticket) = 0;
    // Sends the Logout signal and makes the next login dialog skip its automatic login.
    virtual RESULT logout(const std::wstring& user) = 0;
    // Adds or replaces an account of the store; 0 when the store cannot be written.
    virtual RESULT setAccount(const std::wstring& user, const std::wstring& password) = 0;
};

}  // namespace kiv::system
