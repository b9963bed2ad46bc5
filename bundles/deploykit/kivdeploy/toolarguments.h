#pragma once
// The deployment tool's arguments that say where a designer's run goes: its target folder and
// the address of the designer's deploy server.

#include <string>
#include <vector>

namespace kiv::deploy {

// The address the tool reaches the designer's server at without "-server"; the same as the
// deploy bundle's kiv::pxldeploy::kLocalAddress (deployids.h), which this kit does not include.
inline constexpr char kToolDefaultServer[] = "127.0.0.1";

// "-target <folder>" for a target folder, "-server <address>" for a server address other than
// kToolDefaultServer; nothing for an empty one.
std::vector<std::string> deployToolArguments(const std::wstring& target, const std::string& server);

}  // namespace kiv::deploy
