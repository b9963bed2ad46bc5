#pragma once
// Where the deployment exchange meets and what admits the tool: the server's port (6677 unless
// the configuration section "kiv.pxldeploy" sets "port"; 0 takes a free one) and the one-time
// access tokens.

#include <string>

namespace kiv::pxldeploy {

inline constexpr int kDefaultPort = 6677;
inline constexpr char kConfigSection[] = "kiv.pxldeploy";

// The configured port, kDefaultPort when the section or a value in 0..65535 is missing.
int configuredPort();

// 256 bits from the system random generator as 64 hexadecimal digits.
std::string newAccessToken();

}  // namespace kiv::pxldeploy
