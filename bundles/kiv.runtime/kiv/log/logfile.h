#pragma once
// The runtime's log file with its numbered backups, and the fatal log beside it.

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "kiv/support/lock.h"
#include "kivcommon/api.h"
#include "platform/clock.h"

namespace kiv {

// Writes record lines into the log file, moves the file into "log_backup" when it grows past
// 10 MiB and copies records below level 3 into the fatal log. Any thread may call it. Paths are
// UTF-8.
class KIV_API LogFile {
public:
    using Clock = std::function<platform::LocalTime()>;

    static constexpr int64_t kMaxSize = 10485760;  // a file larger than this is rotated
    static constexpr int kMaxBackups = 10;

    // `clock` gives the local time of markers and lines; `dataFolder` holds the default log
    // file and, while no log file path is known, the fatal log.
    explicit LogFile(Clock clock = &platform::localNow, std::string dataFolder = std::string());
    ~LogFile();  // writes the end markers
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // The process-wide log file, closed with its end markers when the runtime unloads.
    static LogFile& instance();

    // Opens the log file unless one is open. A null path means the default path
    // <data folder>/<application>/<application>.log, which needs an application name.
    void open(const char* path, bool append);

    // Writes one record line; lines below level 3 also go to the fatal log. False only when
    // the level is above the log's level.
    bool writeRecordLine(const std::wstring& channel, const std::wstring& text, float level);

    // Writes one free line (no time stamp, level or channel) into an open log file.
    void writeFreeLine(const std::string& text);

    // Moves the log file into the backup folder; with `whileOpen` the open file is ended with a
    // backup marker and a new file started. Always true.
    bool backup(bool whileOpen);

    // Appends an already formatted line to the fatal log, opening it first when needed.
    void writeFatal(const std::string& line);

    // Ends both files with their end markers and closes them for good.
    void close();

    void setLogLevel(float level) { level_.store(level); }
    float logLevel() const { return level_.load(); }
    // The application whose folder holds the default log file.
    void setApplicationName(const std::string& name);

    std::string path() const;
    bool isOpen() const;
    bool appendFlag() const;

private:
    std::string fatalPath() const;
    std::string timeStamp(const char* format) const;
    void writeRaw(std::FILE* file, const std::string& bytes);
    bool pastLimit();

    Lock lock_;
    std::FILE* file_ = nullptr;
    std::FILE* fatal_ = nullptr;
    std::string path_;
    std::string dataFolder_;
    std::string applicationName_;
    Clock clock_;
    std::atomic<float> level_{5.0f};
    bool append_ = false;
    bool closed_ = false;
};

}  // namespace kiv
