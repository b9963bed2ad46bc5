#pragma once
// The first start of the application: the context manager's account store holds nobody, so a
// dialog module asks for the first account before the login is offered.

#include <string>

namespace maintlog {

// The program's log channel.
inline constexpr wchar_t kLogChannel[] = L"维护日志";

// Whether the account store the context manager reads holds at least one account.
bool hasStoredAccount();

// Shows the first-start module as a modal dialog; true when it stored an account.
bool runFirstStart(const std::wstring& moduleUrl);

// The login server: this machine, unless the login options already name one.
void useLocalLoginServer();

}  // namespace maintlog
