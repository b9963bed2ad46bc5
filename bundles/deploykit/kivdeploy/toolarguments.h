#pragma once
// The deployment tool's arguments that say where a designer's run goes: its target folder and
// the address of the designer's deploy server.

#include <string>
#include <vector>

namespace kiv::deploy {

// The address the tool reaches the designer's server at without "-server".
inline constexpr char kToolDefaultServer[] = "127.0.0.1";

// "-target <folder>" for a target folder, "-server <address>" for a server address other than
// kToolDefaultServer; nothing for an empty one.
std::vector<std::string> deployToolArguments(const std::wstring& target, const std::string& server);

}  // namespace kiv::deploy
