#pragma once
// Where the deployment exchange meets and what admits the tool: the server's address and port
// (127.0.0.1 and 6677 unless the configuration section "kiv.pxldeploy" sets "address" and
// "port"; port 0 takes a free one), the one-time access tokens, and the tool's target folder.

#include <string>

namespace kiv::pxldeploy {

inline constexpr int kDefaultPort = 6677;
inline constexpr char kConfigSection[] = "kiv.pxldeploy";

// The configured port, kDefaultPort when the section or a value in 0..65535 is missing.
int configuredPort();
// The port a designer's server listens on for its own tool: the configured one, else 0 (a free
// port, handed to the tool), so that designers on one machine do not compete for a port.
int listeningPort();
// The address the designer's server listens on: "address" of the section, 127.0.0.1 without
// one (another machine's tool reaches it only when set, e.g. to "0.0.0.0"). The server binds
// IPv4 addresses only: with another one it does not listen.
std::string configuredAddress();
// The address a tool on this machine reaches the designer's server at: the configured address,
// 127.0.0.1 for one that listens on every interface ("0.0.0.0").
std::string localToolAddress();
// The deployment tool's target folder: "target" of the section, else "deploy" in the
// program's data folder.
std::wstring configuredTarget();

// 256 bits from the system random generator as 64 hexadecimal digits.
std::string newAccessToken();

}  // namespace kiv::pxldeploy
