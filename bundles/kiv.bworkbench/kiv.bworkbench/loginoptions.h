#pragma once
// The login options "kiv.system.option" of the application configuration: each change reads
// the record afresh, sets its keys, writes it back and saves the configuration. The stored
// password is kept only in the protected form, bound to the server and user it opens for.

#include <optional>
#include <string>

#include "kiv/data/record.h"

namespace kiv::bworkbench {

class LoginOptions {
public:
    LoginOptions();

    const data::Record& record() const { return record_; }
    std::wstring text(const char* key) const;
    bool flag(const char* key) const;
    bool has(const char* key) const;

    LoginOptions& setText(const char* key, const std::wstring& value);
    LoginOptions& setFlag(const char* key, bool value);
    // Stores the password's protected form; false (nothing stored) when it cannot be protected.
    bool setPassword(const std::wstring& password, const std::wstring& server,
                     const std::wstring& user);
    LoginOptions& removePassword();
    // The stored password when it opens for the server and user; a clear-text value is removed
    // from the record (and saved) instead and counts as absent, as does an empty password.
    std::optional<std::wstring> password(const std::wstring& server, const std::wstring& user);
    // Writes and saves the record.
    void save();

private:
    data::Record record_;
};

}  // namespace kiv::bworkbench
