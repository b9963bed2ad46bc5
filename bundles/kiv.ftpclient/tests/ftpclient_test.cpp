// The FTP client component against a small FTP server on loopback: uploads in binary mode into
// folders it creates, refused accounts and paths, and no account sent in clear when TLS is
// required of a server without it.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "kiv.ftpclient/ftpurl.h"
#include "kiv.ftpclient/iftpclient.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/ftpserverdouble.h"
#include "kivtest/tempdir.h"

namespace {

using kiv::ftpclient::IFtpClient;

class FtpClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        kiv::appendResourcePath(kiv::toWString(KIV_BUNDLE_ROOT), L"bundles");
    }
    void SetUp() override {
        component_ = kiv::createComponent(kiv::ftpclient::kFtpClientClass, nullptr);
        ASSERT_NE(component_, nullptr);
        ftp_ = IFtpClient::cast(component_);
        ASSERT_NE(ftp_, nullptr);
    }
    void TearDown() override {
        if (component_ != nullptr) component_->release();
    }
    std::wstring writeFile(const std::string& name, const std::string& content) {
        const std::string path = dir_.path() + "/" + name;
        std::ofstream(path, std::ios::binary) << content;
        return kiv::toWString(path);
    }

    kivtest::TempDir dir_;
    kivtest::FtpServerDouble server_{"kiv", "s3cret"};
    kiv::IComponent* component_ = nullptr;
    IFtpClient* ftp_ = nullptr;
};

TEST_F(FtpClientTest, UploadsStoreTheBytesAndCreateMissingFolders) {
    const std::string binary("a\r\nb\n\0\xff", 7);
    const std::wstring data = writeFile("data.bin", binary);
    const std::wstring named = writeFile("name.txt", "x");
    ftp_->setUseTls(false);
    ASSERT_EQ(ftp_->connect(server_.host()), kiv::RESULT_OK);
    ASSERT_EQ(ftp_->login("kiv", "s3cret"), kiv::RESULT_OK);
    ASSERT_EQ(ftp_->setTransferMode(kiv::ftpclient::kBinary), kiv::RESULT_OK);
    EXPECT_EQ(ftp_->upload(data, L"/storage 1/data.bin"), kiv::RESULT_OK);
    EXPECT_EQ(ftp_->upload(named, L"/storage 1/数据#?.txt"), kiv::RESULT_OK);
    EXPECT_EQ(ftp_->close(), kiv::RESULT_OK);
    const std::map<std::string, std::string> expected{{"/storage 1/data.bin", binary},
                                                      {"/storage 1/数据#?.txt", "x"}};
    EXPECT_EQ(server_.files(), expected);
    for (const std::string& command : server_.commands()) {
        EXPECT_EQ(command.find("s3cret"), std::string::npos) << command;
    }
}

TEST_F(FtpClientTest, AWrongAccountAMissingFileAndARefusedFileFail) {
    const std::wstring data = writeFile("data.bin", "d");
    server_.refuse("refused.bin");
    ftp_->setUseTls(false);
    ASSERT_EQ(ftp_->connect(server_.host()), kiv::RESULT_OK);
    EXPECT_EQ(ftp_->upload(data, L"/s/data.bin"), kiv::RESULT_NONE);  // before login
    EXPECT_EQ(ftp_->login("kiv", "wrong"), kiv::RESULT_NONE);
    EXPECT_EQ(ftp_->upload(data, L"/s/data.bin"), kiv::RESULT_NONE);
    ASSERT_EQ(ftp_->login("kiv", "s3cret"), kiv::RESULT_OK);
    EXPECT_EQ(ftp_->upload(kiv::toWString(dir_.path() + "/missing"), L"/s/m.bin"),
              kiv::RESULT_NONE);
    EXPECT_EQ(ftp_->upload(data, L"/s/refused.bin"), kiv::RESULT_NONE);
    for (const wchar_t* remote : {L"", L"/", L"/s/../x", L"/s//x", L"./x", L"/s/a\\b"}) {
        EXPECT_EQ(ftp_->upload(data, remote), kiv::RESULT_NONE) << kiv::toString(remote);
    }
    EXPECT_EQ(ftp_->upload(data, L"/s/data.bin"), kiv::RESULT_OK);
    EXPECT_EQ(server_.files().size(), 1u);
}

TEST_F(FtpClientTest, TlsIsRequiredByDefaultAndTheAccountNeverGoesOutInClear) {
    bool useTls = false;
    ftp_->getUseTls(useTls);
    EXPECT_TRUE(useTls);
    ASSERT_EQ(ftp_->connect(server_.host()), kiv::RESULT_OK);
    EXPECT_EQ(ftp_->login("kiv", "s3cret"), kiv::RESULT_NONE);
    const std::vector<std::string> commands = server_.commands();
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.front().rfind("AUTH", 0), 0u);
    for (const std::string& command : commands) {
        EXPECT_NE(command.rfind("USER", 0), 0u) << command;
        EXPECT_NE(command.rfind("PASS", 0), 0u) << command;
    }
}

TEST_F(FtpClientTest, HostsAndModesOutsideTheSupportedOnesAreRefused) {
    for (const char* host : {"", "ftp://h", "h:0", "h:99999", "user@h", "h/x", "h x"}) {
        EXPECT_EQ(ftp_->connect(host), kiv::RESULT_NONE) << host;
    }
    EXPECT_EQ(ftp_->setTransferMode(0), kiv::RESULT_NONE);
    EXPECT_EQ(ftp_->setTransferMode(3), kiv::RESULT_NONE);
    EXPECT_EQ(ftp_->setTransferMode(kiv::ftpclient::kAscii), kiv::RESULT_OK);
}

TEST(FtpUrlTest, SegmentsArePercentEncoded) {
    EXPECT_EQ(kiv::ftpclient::ftpUrl("h:21", "/a b/c%d.txt"), "ftp://h:21/a%20b/c%25d.txt");
    EXPECT_EQ(kiv::ftpclient::ftpUrl("[::1]:21", "x"), "ftp://[::1]:21/x");
    EXPECT_EQ(kiv::ftpclient::ftpUrl("h", "/a/"), std::nullopt);
}

}  // namespace
