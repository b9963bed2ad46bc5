#include "kiv.bworkbench/loginoptions.h"

#include <openssl/crypto.h>

#include "kiv.bworkbench/ids.h"
#include "kiv.bworkbench/platform/credentialprotector.h"
#include "kiv/base/bytearray.h"
#include "kiv/base/datatype.h"
#include "kiv/data/variant.h"
#include "kiv/runtime/config.h"

namespace kiv::bworkbench {

namespace {

constexpr const char* kPasswordKey = "password";

}  // namespace

LoginOptions::LoginOptions() {
    readConfig(kOptionSection, record_);
}

std::wstring LoginOptions::text(const char* key) const {
    std::wstring out;
    record_.getValueByName(key, out);
    return out;
}

bool LoginOptions::flag(const char* key) const {
    bool out = false;
    record_.getValueByName(key, out);
    return out;
}

bool LoginOptions::has(const char* key) const {
    std::vector<std::string> names;
    record_.propertyNameArray(names);
    for (const std::string& name : names) {
        if (name == key) return true;
    }
    return false;
}

LoginOptions& LoginOptions::setText(const char* key, const std::wstring& value) {
    record_.setValueByName(key, value, true);
    return *this;
}

LoginOptions& LoginOptions::setFlag(const char* key, bool value) {
    record_.setValueByName(key, value, true);
    return *this;
}

bool LoginOptions::setPassword(const std::wstring& password, const std::wstring& server,
                               const std::wstring& user) {
    const auto sealed = CredentialProtector().protect(password, server, user);
    if (!sealed.has_value()) return false;
    ByteArray bytes;
    bytes.create(sealed->data(), static_cast<unsigned>(sealed->size()));
    record_.setValueByName(kPasswordKey, bytes, true);
    return true;
}

LoginOptions& LoginOptions::removePassword() {
    record_.removeProperty(kPasswordKey);
    return *this;
}

std::optional<std::wstring> LoginOptions::password(const std::wstring& server,
                                                   const std::wstring& user) {
    const data::Variant& stored = record_.getValueByName(kPasswordKey);
    if (stored.type() == type::TYPE_WSTR || stored.type() == type::TYPE_STR) {
        removePassword().save();
        return std::nullopt;
    }
    ByteArray bytes;
    if (!record_.getValueByName(kPasswordKey, bytes) || bytes.size() == 0) return std::nullopt;
    const CredentialProtector::Bytes sealed(bytes.getBuffer(), bytes.getBuffer() + bytes.size());
    auto opened = CredentialProtector().unprotect(sealed, server, user);
    if (opened.has_value() && opened->empty()) return std::nullopt;
    return opened;
}

void LoginOptions::save() {
    writeConfig(kOptionSection, record_);
    saveConfig();
}

}  // namespace kiv::bworkbench
