#include "kiv.net/netlog.h"

#include "kiv/log/log.h"

namespace kiv::net {

void netLog(const std::wstring& text) {
    logWriteRecord(L"网络日志", text, 3);
}

}  // namespace kiv::net
