#pragma once
// The transport's log channel "网络日志" (level 3).

#include <string>

namespace kiv::net {

void netLog(const std::wstring& text);

}  // namespace kiv::net
