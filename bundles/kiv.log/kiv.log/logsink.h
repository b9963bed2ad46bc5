#pragma once
// "kiv.log.Log": the log sink. Each AddLog writes one row into the database table "日志"
// through the connection "kiv.database.Connection": the time as its packed value, then three
// texts (an empty one as NULL), all bound to the statement, never part of its text. Its own
// records go to the channel "LogImpl::AddLog:"; a row naming that channel, or asked for while the
// sink writes on the same thread, is refused, so the sink's records never come back to it.

#include <string>

#include "kiv/base/datetime.h"
#include "kiv/component/basiccomponent.h"

namespace kiv::log {

// "kiv.log.ILog".
class ILog : public PassiveComponent {
public:
    // 3 when the row was written.
    virtual RESULT AddLog(DateTime time, const std::wstring& first, const std::wstring& second,
                          const std::wstring& third) = 0;
};

class LogImpl : public ILog {
public:
    static constexpr const wchar_t* kChannel = L"LogImpl::AddLog:";
    static constexpr const char* kStatement = "INSERT INTO \"日志\" VALUES (NULL, ?, ?, ?, ?)";

    ~LogImpl() override;

    RESULT AddLog(DateTime time, const std::wstring& first, const std::wstring& second,
                  const std::wstring& third) override;
};

}  // namespace kiv::log
