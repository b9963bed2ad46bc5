#pragma once
// The records of one log channel, kept in memory for the log views.

#include <memory>
#include <string>
#include <vector>

namespace kiv {

// One kept log record.
struct LogRecord {
    std::wstring text;
    float level = 0;
};

// A named list of records, oldest first, with the icon id the log views show for it.
class LogChannel {
public:
    explicit LogChannel(std::wstring name) : name_(std::move(name)) {}

    const std::wstring& name() const { return name_; }
    const std::string& iconId() const { return iconId_; }
    void setIconId(const std::string& iconId) { iconId_ = iconId; }

    int count() const { return static_cast<int>(records_.size()); }
    // Null for an index outside 0 .. count-1.
    const LogRecord* at(int index) const;
    // Appends a record; answers it and its index.
    const LogRecord& append(std::wstring text, float level, int& index);
    // Removes that very record (wherever later appends moved the end); false when absent.
    bool remove(const LogRecord* record);

private:
    std::wstring name_;
    std::string iconId_;
    std::vector<std::unique_ptr<LogRecord>> records_;
};

}  // namespace kiv
