#pragma once
// "kiv.ftpclient.FtpClient" on libcurl: one connection kept from login to close, reused by the
// uploads. Account texts are never logged.

#include <mutex>
#include <string>

#include "kiv.ftpclient/iftpclient.h"
#include "kiv/kit/accessors.h"

namespace kiv::ftpclient {

class FtpClientImpl : public kit::PropertiesByName<IFtpClient> {
public:
    static constexpr long kConnectTimeoutSeconds = 15;

    FtpClientImpl() = default;
    ~FtpClientImpl() override;

    RESULT setUseTls(bool useTls) override;
    RESULT getUseTls(bool& useTls) override;
    RESULT connect(const std::string& host) override;
    RESULT login(const std::string& user, const std::string& password) override;
    RESULT setTransferMode(int mode) override;
    RESULT upload(const std::wstring& localFile, const std::wstring& remoteFile) override;
    RESULT close() override;

private:
    // The handle with the settings every request shares.
    void* prepare(const std::string& url);
    void closeHandle();

    std::mutex mutex_;
    void* curl_ = nullptr;  // CURL*
    bool useTls_ = true;
    std::string host_;
    std::string user_;
    std::string password_;
    bool loggedIn_ = false;
    int mode_ = kBinary;
};

}  // namespace kiv::ftpclient
