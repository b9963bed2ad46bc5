// The per-user credential protection: a round trip, and every changed circumstance opening
// nothing.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "kiv.bworkbench/platform/credentialprotector.h"
#include "kivtest/tempdir.h"

namespace {

using kiv::bworkbench::CredentialProtector;

// Seals a secret for a server and user, then changes one circumstance at a time and expects
// unprotect to give nothing. Each test works in its own temporary folder, where the first protect
// creates "credential.key"; unprotect only reads that file. Protectors keep to the folder they are
// given, so two of them on different folders have different keys.
class CredentialProtectorTest : public ::testing::Test {
protected:
    std::string folder() const { return dir.file("kiv"); }
    kivtest::TempDir dir;
};

TEST_F(CredentialProtectorTest, OpensForTheServerAndUserItWasSavedFor) {
    const CredentialProtector protector(folder());
    const std::wstring secret = L"pass-口令-\U0001F511";
    const auto sealed = protector.protect(secret, L"127.0.0.1", L"operator");
    ASSERT_TRUE(sealed.has_value());
    // At least 32 bytes whatever the secret: the four-byte marker checked next and 28 more.
    ASSERT_GE(sealed->size(), 4u + 12 + 16);
    EXPECT_EQ(std::string(sealed->begin(), sealed->begin() + 4), "KVC1");
    EXPECT_EQ(protector.unprotect(*sealed, L"127.0.0.1", L"operator"), secret);
    // A new nonce every time.
    EXPECT_NE(protector.protect(secret, L"127.0.0.1", L"operator"), sealed);
    struct stat info {};
    ASSERT_EQ(::stat((folder() + "/credential.key").c_str(), &info), 0);
    // The mask drops the file-type bits from st_mode and leaves the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(folder().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(CredentialProtectorTest, AnythingElseOpensNothing) {
    const CredentialProtector protector(folder());
    const auto sealed = protector.protect(L"secret", L"127.0.0.1", L"operator");
    ASSERT_TRUE(sealed.has_value());
    for (size_t i = 0; i < sealed->size(); ++i) {
        // A fresh copy each round, so exactly one bit differs from the sealed data; the loop
        // covers every byte, the marker included.
        auto flipped = *sealed;
        flipped[i] ^= 0x01;
        EXPECT_FALSE(protector.unprotect(flipped, L"127.0.0.1", L"operator").has_value()) << i;
    }
    struct Case {
        const wchar_t* server;
        const wchar_t* user;
    };
    for (const Case& c : {Case{L"127.0.0.2", L"operator"}, Case{L"127.0.0.1", L"Operator"},
                          Case{L"127.0.0.1operator", L""}, Case{L"", L"127.0.0.1operator"}}) {
        EXPECT_FALSE(protector.unprotect(*sealed, c.server, c.user).has_value())
            << c.server << " " << c.user;
    }
    auto shorter = *sealed;
    // 20 bytes is below the 32-byte minimum but still includes the marker.
    shorter.resize(20);
    EXPECT_FALSE(protector.unprotect(shorter, L"127.0.0.1", L"operator").has_value());
    EXPECT_FALSE(protector.unprotect({}, L"127.0.0.1", L"operator").has_value());
}

TEST_F(CredentialProtectorTest, AnotherKeyOpensNothing) {
    const auto sealed = CredentialProtector(folder()).protect(L"secret", L"s", L"u");
    ASSERT_TRUE(sealed.has_value());
    const CredentialProtector other(dir.file("other"));
    // Without this call the refusal below would only show that a key is missing, not that a
    // different key fails.
    ASSERT_TRUE(other.protect(L"x", L"s", L"u").has_value());  // makes its own key
    EXPECT_FALSE(other.unprotect(*sealed, L"s", L"u").has_value());
    // Without a key file nothing opens, and none is made for it.
    const CredentialProtector empty(dir.file("none"));
    EXPECT_FALSE(empty.unprotect(*sealed, L"s", L"u").has_value());
    struct stat info {};
    EXPECT_NE(::stat(dir.file("none/credential.key").c_str(), &info), 0);
}

TEST_F(CredentialProtectorTest, AKeyOthersCanReadOrReplaceIsRefused) {
    const CredentialProtector protector(folder());
    const auto sealed = protector.protect(L"secret", L"s", L"u");
    ASSERT_TRUE(sealed.has_value());
    const std::string key = folder() + "/credential.key";
    ASSERT_EQ(::chmod(key.c_str(), 0644), 0);
    // Mode 0644 lets others read the key; both opening and sealing refuse to use it.
    EXPECT_FALSE(protector.unprotect(*sealed, L"s", L"u").has_value());
    EXPECT_FALSE(protector.protect(L"secret", L"s", L"u").has_value());
    ASSERT_EQ(::chmod(key.c_str(), 0600), 0);
    // The key itself is back at 0600, so the folder's mode alone causes the next refusal: whoever
    // can write to a folder can replace the files in it.
    ASSERT_EQ(::chmod(folder().c_str(), 0777), 0);
    EXPECT_FALSE(protector.unprotect(*sealed, L"s", L"u").has_value());
    ASSERT_EQ(::chmod(folder().c_str(), 0700), 0);
    EXPECT_TRUE(protector.unprotect(*sealed, L"s", L"u").has_value());
    // A key of the wrong size is no key.
    std::ofstream(key, std::ios::trunc) << "short";
    // Truncating an existing file keeps its mode, so the size is the only thing wrong with the key
    // here.
    EXPECT_FALSE(protector.unprotect(*sealed, L"s", L"u").has_value());
}

}  // namespace
