/*
 * Checks passwords against, and writes them to, a record file that keeps a salt, an iteration
 * count and a PBKDF2 hash per user. Both public operations run the password through the same
 * derivation: setAccount with a new random salt, check with the values stored for that user.
 * Repeated failures put a user name on hold for a while, and this count lives only in memory. One
 * mutex guards the file and the failure table, and the slow derivation runs outside it.
 */
#include "kiv.system/accountstore.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "kiv/base/codepage.h"
#include "kiv/data/record.h"

namespace kiv::system {

namespace {

constexpr size_t kSaltSize = 16;
// The size of a SHA-256 digest. derive produces this many bytes, and check compares exactly as
// many, so a stored hash must have this length.
constexpr size_t kHashSize = 32;
constexpr const char* kAccountKeyword = "account";

using Bytes = std::vector<unsigned char>;

// Two lower-case digits per byte, high half first: 0xAF becomes af.
std::string toHex(const Bytes& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

// Reverses toHex and accepts only what it writes: an odd length or an upper-case digit is refused.
// Empty text gives an empty result and true, and after a failure out may hold the bytes read so
// far.
bool fromHex(const std::string& text, Bytes& out) {
    if (text.size() % 2 != 0) return false;
    out.clear();
    for (size_t i = 0; i < text.size(); i += 2) {
        int value = 0;
        for (size_t k = i; k < i + 2; ++k) {
            const char c = text[k];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                     : -1;
            if (digit < 0) return false;
            value = value * 16 + digit;
        }
        out.push_back(static_cast<unsigned char>(value));
    }
    return true;
}

// The same password, salt and iteration count give the same hash, which is what lets check repeat
// the work of setAccount.
Bytes derive(const std::wstring& password, const Bytes& salt, int iterations) {
    std::string secret;
    unicodeToAnsi(password, secret);
    Bytes hash(kHashSize);
    PKCS5_PBKDF2_HMAC(secret.data(), static_cast<int>(secret.size()), salt.data(),
                      static_cast<int>(salt.size()), iterations, EVP_sha256(),
                      static_cast<int>(hash.size()), hash.data());
    // Wipes the converted password before its memory is freed; unlike a plain memset, this call is
    // not optimised away.
    OPENSSL_cleanse(secret.data(), secret.size());
    return hash;
}

struct StoredAccount {
    Bytes salt;
    Bytes hash;
    int iterations = 0;
};

// The first entry with the name decides: if its fields are missing or malformed the user counts as
// unknown, and later entries are not tried. On false, out may be partly filled, so the caller must
// set all its fields.
bool findAccount(const data::Record& store, const std::wstring& user, StoredAccount& out) {
    const int count = store.countForKeyword(kAccountKeyword);
    for (int i = 0; i < count; ++i) {
        const data::Record& account = store.at(kAccountKeyword, i);
        std::wstring name;
        std::string salt;
        std::string hash;
        if (!account.getValueByName("user", name) || name != user) continue;
        if (!account.getValueByName("salt", salt) || !account.getValueByName("hash", hash) ||
            !account.getValueByName("iterations", out.iterations) || !fromHex(salt, out.salt) ||
            !fromHex(hash, out.hash) || out.hash.size() != kHashSize || out.iterations < 1) {
            return false;
        }
        return true;
    }
    return false;
}

std::wstring widePath(const std::string& path) {
    std::wstring wide;
    utf8ToUnicode(path.data(), static_cast<int>(path.size()), wide);
    return wide;
}

}  // namespace

AccountStore::AccountStore(std::string path, int iterations)
    : path_(std::move(path)), iterations_(iterations) {}

bool AccountStore::check(const std::wstring& user, const std::wstring& password,
                         Clock::time_point now) {
    StoredAccount account;
    bool known = false;
    bool held = false;
    {
        std::lock_guard<std::mutex> guard(lock_);
        auto found = failures_.find(user);
        // A held name is refused without reading the store, even with the right password, until
        // now reaches heldUntil.
        held = found != failures_.end() && found->second.heldUntil > now;
        data::Record store;
        if (!held && store.loadFromRecordFile(widePath(path_))) {
            known = findAccount(store, user, account);
        }
    }
    if (held) return false;
    if (!known) {
        // The same work as for a real account, so the answer's time tells nothing.
        account.salt.assign(kSaltSize, 0);
        account.iterations = iterations_;
        account.hash.assign(kHashSize, 0);
    }
    const Bytes hash = derive(password, account.salt, account.iterations);
    const bool matches = CRYPTO_memcmp(hash.data(), account.hash.data(), kHashSize) == 0;
    // A match alone is not enough, as for an unknown user the comparison ran against the zero
    // filler. A store that failed to load also ends here as unknown and is refused.
    const bool accepted = known && matches;
    std::lock_guard<std::mutex> guard(lock_);
    if (accepted) {
        failures_.erase(user);
    } else {
        Failures& failures = failures_[user];
        if (++failures.count >= kFailuresBeforeHold) {
            // Counting starts again from zero, so once the hold is over it takes another
            // kFailuresBeforeHold failures to bring the next one.
            failures.count = 0;
            failures.heldUntil = now + kHold;
        }
    }
    return accepted;
}

bool AccountStore::setAccount(const std::wstring& user, const std::wstring& password) {
    if (user.empty()) return false;
    Bytes salt(kSaltSize);
    if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) return false;
    const Bytes hash = derive(password, salt, iterations_);
    std::lock_guard<std::mutex> guard(lock_);
    data::Record store("accounts");
    if (std::filesystem::exists(path_) && !store.loadFromRecordFile(widePath(path_))) {
        return false;  // never overwrite a store that cannot be read
    }
    // Finds the first entry with this name, the same one findAccount would read, so a new password
    // replaces the old instead of adding a second entry.
    data::Record* account = nullptr;
    const int count = store.countForKeyword(kAccountKeyword);
    for (int i = 0; i < count && account == nullptr; ++i) {
        std::wstring name;
        data::Record& candidate = store.at(kAccountKeyword, i);
        if (candidate.getValueByName("user", name) && name == user) account = &candidate;
    }
    if (account == nullptr) account = &store.push(kAccountKeyword);
    // The iteration count is stored with the hash, so existing accounts still verify when the
    // store is later constructed with a different count.
    account->setValueByName("user", user)
        .setValueByName("salt", toHex(salt))
        .setValueByName("iterations", iterations_)
        .setValueByName("hash", toHex(hash));
    std::error_code error;
    // The error is not examined because the folder may already exist or the path may have no
    // parent; the write below decides whether the store is usable.
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), error);
    if (!store.writeToRecordFile(widePath(path_))) return false;
    // Leaves reading and writing to the file's owner only. The new account is already on disk at
    // this point, so false here does not mean the old one is still in force.
    return ::chmod(path_.c_str(), S_IRUSR | S_IWUSR) == 0;
}

}  // namespace kiv::system
