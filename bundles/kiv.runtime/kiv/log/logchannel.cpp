#include "kiv/log/logchannel.h"

#include <algorithm>

namespace kiv {

const LogRecord* LogChannel::at(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return records_[static_cast<std::size_t>(index)].get();
}

const LogRecord& LogChannel::append(std::wstring text, float level, int& index) {
    auto record = std::make_unique<LogRecord>();
    record->text = std::move(text);
    record->level = level;
    records_.push_back(std::move(record));
    index = count() - 1;
    return *records_.back();
}

bool LogChannel::remove(const LogRecord* record) {
    // The record is usually the last one; search from the end.
    for (auto it = records_.rbegin(); it != records_.rend(); ++it) {
        if (it->get() == record) {
            records_.erase(std::next(it).base());
            return true;
        }
    }
    return false;
}

}  // namespace kiv
