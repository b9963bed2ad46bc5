#pragma once
// The FTP client component "kiv.ftpclient.FtpClient": connect, login, transfer mode, uploads of
// local files, close. It speaks FTPS (explicit TLS, certificate and host name checked) unless
// told otherwise; uploads create missing remote folders.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::ftpclient {

constexpr const char* kFtpClientId = "kiv.ftpclient.IFtpClient";
constexpr const char* kFtpClientClass = "kiv.ftpclient.FtpClient";

// Transfer modes of setTransferMode.
enum TransferMode : int {
    kAscii = 1,
    kBinary = 2,
};

class IFtpClient : public BasicComponent {
public:
    KIV_INTERFACE(IFtpClient, kFtpClientId)

    // Whether the connection must be secured with TLS (true by default).
    virtual RESULT setUseTls(bool useTls) = 0;
    virtual RESULT getUseTls(bool& useTls) = 0;
    // The server, "host" or "host:port"; the connection is made by login.
    virtual RESULT connect(const std::string& host) = 0;
    // 3 when the server took the account.
    virtual RESULT login(const std::string& user, const std::string& password) = 0;
    virtual RESULT setTransferMode(int mode) = 0;
    // Stores the local file under the remote path (relative to the login folder).
    virtual RESULT upload(const std::wstring& localFile, const std::wstring& remoteFile) = 0;
    virtual RESULT close() = 0;
};

}  // namespace kiv::ftpclient
