#pragma once
// The library's log file and its fatal log, rotated into a backup folder past a size limit.

#include <cstdio>
#include <string>

#include "kivcommon/api.h"
#include "kx/base/lock.h"

namespace kx {

// Writes log lines, begin and end markers; every file operation holds the writer's lock.
class KIV_API LogFile {
public:
    static constexpr long long kSizeLimit = 10485760;
    static constexpr int kMaxBackups = 10;

    explicit LogFile(long long sizeLimit = kSizeLimit);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Opens the log (UTF-8 path) once; a file past the size limit is moved to the backups first.
    void open(const std::string& path, bool append);
    bool isOpen() const;
    const std::string& path() const { return path_; }

    // Formats one line with the current local time and writes it; levels below 3 also go to
    // the fatal log.
    void write(const std::wstring& category, const std::wstring& text, int level);
    // Writes end markers and closes both files; nothing is written afterwards.
    void close();

private:
    void writeLine(const std::string& line);
    void writeFatalLine(const std::string& line);
    void rotate(bool reopen);

    mutable Lock lock_;
    FILE* log_ = nullptr;
    FILE* fatal_ = nullptr;
    std::string path_;
    const long long sizeLimit_;
    bool closed_ = false;
};

}  // namespace kx
