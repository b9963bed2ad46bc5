#pragma once
// FTP URLs built from a host text and a remote path, every path segment percent-encoded.

#include <optional>
#include <string>

namespace kiv::ftpclient {

// Whether the text is "host" or "host:port" (a bracketed IPv6 host allowed) and nothing else.
bool isFtpHost(const std::string& host);

// "ftp://<host>/<segments...>" for a remote path of non-empty segments other than "." and ".."
// (a leading "/" allowed, relative to the login folder); nothing for any other path.
std::optional<std::string> ftpUrl(const std::string& host, const std::string& remotePath);

}  // namespace kiv::ftpclient
