#include "kiv.bworkbench/platform/credentialprotector.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace kiv::bworkbench {

namespace {

constexpr char kMagic[] = {'K', 'V', 'C', '1'};
constexpr size_t kMagicSize = sizeof(kMagic);
constexpr size_t kKeySize = 32;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;
constexpr const char* kKeyFileName = "/credential.key";

using Bytes = CredentialProtector::Bytes;

// UTF-16LE units of a wide text (code points past the plane become surrogate pairs).
Bytes utf16Bytes(const std::wstring& text) {
    Bytes out;
    auto unit = [&out](unsigned value) {
        out.push_back(static_cast<unsigned char>(value & 0xFF));
        out.push_back(static_cast<unsigned char>(value >> 8));
    };
    for (wchar_t c : text) {
        const auto code = static_cast<unsigned>(c);
        if (code >= 0x10000) {
            const unsigned rest = code - 0x10000;
            unit(0xD800 + (rest >> 10));
            unit(0xDC00 + (rest & 0x3FF));
        } else {
            unit(code);
        }
    }
    return out;
}

std::optional<std::wstring> fromUtf16(const Bytes& bytes) {
    if (bytes.size() % 2 != 0) return std::nullopt;
    std::wstring out;
    for (size_t i = 0; i < bytes.size(); i += 2) {
        const unsigned unit = bytes[i] | (bytes[i + 1] << 8);
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size()) {
            const unsigned low = bytes[i + 2] | (bytes[i + 3] << 8);
            if (low >= 0xDC00 && low < 0xE000) {
                out.push_back(
                    static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00)));
                i += 2;
                continue;
            }
        }
        out.push_back(static_cast<wchar_t>(unit));
    }
    return out;
}

// What the text is bound to: the lengths make "ab"+"c" and "a"+"bc" differ.
Bytes binding(const std::wstring& server, const std::wstring& user) {
    Bytes out;
    for (const std::wstring* part : {&server, &user}) {
        const Bytes units = utf16Bytes(*part);
        const auto size = static_cast<uint32_t>(units.size());
        for (int shift = 0; shift < 32; shift += 8) {
            out.push_back(static_cast<unsigned char>(size >> shift));
        }
        out.insert(out.end(), units.begin(), units.end());
    }
    return out;
}

bool fillRandom(unsigned char* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t got = getrandom(data + done, size - done, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(got);
    }
    return true;
}

// Owned by this user, and nobody else may write (a folder) or read and write (the key).
bool trusted(const struct stat& info, mode_t forbidden) {
    return info.st_uid == geteuid() && (info.st_mode & forbidden) == 0;
}

bool trustedFolder(const std::string& folder, bool create) {
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0) {
        if (!create || errno != ENOENT) return false;
        const size_t slash = folder.find_last_of('/');
        if (slash != std::string::npos && slash > 0) {
            const std::string parent = folder.substr(0, slash);
            struct stat parentInfo {};
            if (::stat(parent.c_str(), &parentInfo) != 0 && ::mkdir(parent.c_str(), 0700) != 0 &&
                errno != EEXIST) {
                return false;
            }
        }
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (::lstat(folder.c_str(), &info) != 0) return false;
    }
    return S_ISDIR(info.st_mode) && trusted(info, S_IWGRP | S_IWOTH);
}

class EvpContext {
public:
    EvpContext() : context_(EVP_CIPHER_CTX_new()) {}
    ~EvpContext() { EVP_CIPHER_CTX_free(context_); }
    EvpContext(const EvpContext&) = delete;
    EvpContext& operator=(const EvpContext&) = delete;
    EVP_CIPHER_CTX* get() const { return context_; }

private:
    EVP_CIPHER_CTX* context_;
};

struct KeyWipe {
    Bytes& key;
    ~KeyWipe() { OPENSSL_cleanse(key.data(), key.size()); }
};

}  // namespace

std::string CredentialProtector::defaultKeyFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/') return std::string(config) + "/kiv";
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "") + "/.config/kiv";
}

CredentialProtector::CredentialProtector(std::string keyFolder)
    : keyFolder_(std::move(keyFolder)) {}

bool CredentialProtector::loadKey(Bytes& key, bool create) const {
    if (keyFolder_.empty() || !trustedFolder(keyFolder_, create)) return false;
    const std::string path = keyFolder_ + kKeyFileName;
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT && create) {
        Bytes fresh(kKeySize);
        KeyWipe wipeFresh{fresh};
        if (!fillRandom(fresh.data(), fresh.size())) return false;
        const std::string temporary = path + ".new";
        const int out =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (out < 0) return false;
        const bool written =
            ::write(out, fresh.data(), fresh.size()) == static_cast<ssize_t>(fresh.size()) &&
            ::fsync(out) == 0;
        ::close(out);
        // A key made meanwhile by another process wins: link fails and that one is read.
        if (!written || (::link(temporary.c_str(), path.c_str()) != 0 && errno != EEXIST)) {
            ::unlink(temporary.c_str());
            return false;
        }
        ::unlink(temporary.c_str());
        fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    }
    if (fd < 0) return false;
    struct stat info {};
    key.assign(kKeySize, 0);
    const bool good = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                      trusted(info, S_IRWXG | S_IRWXO) &&
                      info.st_size == static_cast<off_t>(kKeySize) &&
                      ::read(fd, key.data(), kKeySize) == static_cast<ssize_t>(kKeySize);
    ::close(fd);
    if (!good) OPENSSL_cleanse(key.data(), key.size());
    return good;
}

std::optional<Bytes> CredentialProtector::protect(const std::wstring& secret,
                                                  const std::wstring& server,
                                                  const std::wstring& user) const {
    Bytes key;
    KeyWipe wipeKey{key};
    if (!loadKey(key, true)) return std::nullopt;
    Bytes plain = utf16Bytes(secret);
    KeyWipe wipePlain{plain};
    const Bytes aad = binding(server, user);
    Bytes out(kMagic, kMagic + kMagicSize);
    out.resize(kMagicSize + kNonceSize + plain.size() + kTagSize);
    unsigned char* nonce = out.data() + kMagicSize;
    unsigned char* cipher = nonce + kNonceSize;
    if (!fillRandom(nonce, kNonceSize)) return std::nullopt;
    EvpContext context;
    int length = 0;
    if (context.get() == nullptr ||
        EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1 ||
        EVP_EncryptInit_ex(context.get(), nullptr, nullptr, key.data(), nonce) != 1 ||
        EVP_EncryptUpdate(context.get(), nullptr, &length, aad.data(),
                          static_cast<int>(aad.size())) != 1 ||
        EVP_EncryptUpdate(context.get(), cipher, &length, plain.data(),
                          static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), cipher + length, &length) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, cipher + plain.size()) !=
            1) {
        return std::nullopt;
    }
    return out;
}

std::optional<std::wstring> CredentialProtector::unprotect(const Bytes& sealed,
                                                           const std::wstring& server,
                                                           const std::wstring& user) const {
    if (sealed.size() < kMagicSize + kNonceSize + kTagSize ||
        std::memcmp(sealed.data(), kMagic, kMagicSize) != 0) {
        return std::nullopt;
    }
    Bytes key;
    KeyWipe wipeKey{key};
    if (!loadKey(key, false)) return std::nullopt;
    const unsigned char* nonce = sealed.data() + kMagicSize;
    const unsigned char* cipher = nonce + kNonceSize;
    const size_t cipherSize = sealed.size() - kMagicSize - kNonceSize - kTagSize;
    Bytes tag(cipher + cipherSize, cipher + cipherSize + kTagSize);
    const Bytes aad = binding(server, user);
    Bytes plain(cipherSize + 1);
    KeyWipe wipePlain{plain};
    EvpContext context;
    int length = 0;
    int total = 0;
    if (context.get() == nullptr ||
        EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1 ||
        EVP_DecryptInit_ex(context.get(), nullptr, nullptr, key.data(), nonce) != 1 ||
        EVP_DecryptUpdate(context.get(), nullptr, &length, aad.data(),
                          static_cast<int>(aad.size())) != 1 ||
        EVP_DecryptUpdate(context.get(), plain.data(), &length, cipher,
                          static_cast<int>(cipherSize)) != 1) {
        return std::nullopt;
    }
    total = length;
    if (EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) != 1 ||
        EVP_DecryptFinal_ex(context.get(), plain.data() + total, &length) != 1) {
        return std::nullopt;
    }
    plain.resize(static_cast<size_t>(total + length));
    return fromUtf16(plain);
}

}  // namespace kiv::bworkbench
