#pragma once
// "kiv.common.ConsoleLog": copies every record the runtime log receives to standard output as
// "[<channel>:<level>] <text>\n\r", coloured by level with ANSI codes when standard output is a
// terminal. Creating one is all it takes: it connects itself to the log.

#include <string>

#include "kiv.common/interfaces.h"

namespace kiv::common {

class ConsoleLogImpl : public IConsoleLog {
public:
    static constexpr const char* kSlot = "onLogRecordAdded";

    ConsoleLogImpl(MetaObject* meta, IComponent* parent);
    ~ConsoleLogImpl() override;

    // The log's record-added signal; always 3.
    RESULT onLogRecordAdded(const std::wstring& channel, int index);

    // The line written for a record, with its colour code when `coloured`.
    static std::string lineOf(const std::string& channel, float level, const std::string& text,
                              bool coloured);

private:
    bool terminal_;
};

}  // namespace kiv::common
