#pragma once
// Per-user protection of a stored credential: AES-256-GCM under a 32-byte key kept in
// $XDG_CONFIG_HOME/kiv/credential.key (default ~/.config), owner-only in an owner-only folder.
// The server address and the user name are authenticated with the text, so a protected
// password opens only for the server and user it was saved for. Protected form: "KVC1", the
// 12-byte nonce, the ciphertext, the 16-byte tag.

#include <optional>
#include <string>
#include <vector>

namespace kiv::bworkbench {

class CredentialProtector {
public:
    using Bytes = std::vector<unsigned char>;

    // The key folder from the environment: $XDG_CONFIG_HOME/kiv, else ~/.config/kiv.
    static std::string defaultKeyFolder();

    explicit CredentialProtector(std::string keyFolder = defaultKeyFolder());

    // The protected form of the text's UTF-16 units; nothing when no usable key can be had
    // (a key file or folder that others can read or replace is refused, never repaired).
    std::optional<Bytes> protect(const std::wstring& secret, const std::wstring& server,
                                 const std::wstring& user) const;
    // The text back; nothing for a changed byte, another server, user or key, or no key.
    std::optional<std::wstring> unprotect(const Bytes& sealed, const std::wstring& server,
                                          const std::wstring& user) const;

    const std::string& keyFolder() const { return keyFolder_; }

private:
    // Reads the key, making it first when there is none; false when it cannot be trusted.
    bool loadKey(Bytes& key, bool create) const;

    std::string keyFolder_;
};

}  // namespace kiv::bworkbench
