#include "kiv/log/logfile.h"

#include <set>
#include <vector>

#include "kiv/base/codepage.h"
#include "kiv/support/folderutils.h"
#include "kiv/support/format.h"
#include "platform/datafolder.h"
#include "platform/fileio.h"
#include "platform/folders.h"

namespace kiv {

namespace {

// A log file path cut into folder (with its trailing "/", or empty), base name and extension
// (with its dot, or empty).
struct PathParts {
    explicit PathParts(const std::string& path) {
        const std::size_t slash = path.rfind('/');
        folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
        const std::string name = path.substr(folder.size());
        const std::size_t dot = name.rfind('.');
        base = dot == std::string::npos ? name : name.substr(0, dot);
        extension = dot == std::string::npos ? std::string() : name.substr(dot);
    }
    std::string folder;
    std::string base;
    std::string extension;
};

// Control characters from logged texts are written as escapes, so that every record stays on
// its own line.
std::string toLogText(const std::wstring& text) {
    std::wstring escaped;
    escaped.reserve(text.size());
    for (wchar_t c : text) {
        if (c == L'\t' || (c >= 0x20 && c < 0x7F) || c > 0x9F) {
            escaped += c;
        } else if (c == L'\r') {
            escaped += L"\\r";
        } else if (c == L'\n') {
            escaped += L"\\n";
        } else {
            escaped += formatWString(L"\\x%02X", static_cast<unsigned>(c));
        }
    }
    std::string narrow;
    unicodeToAnsi(escaped, narrow);
    return narrow;
}

std::string toLogText(const std::string& text) {
    std::wstring wide;
    ansiToUnicode(text, wide);
    return toLogText(wide);
}

// The numbers of the backups in `folder`: regular files named exactly "<number><extension>".
// False when the folder could not be read to its end (a number taken then may be a backup's).
bool backupNumbers(const std::string& folder, const std::string& extension,
                   std::set<long long>& numbers) {
    std::vector<platform::FolderEntry> entries;
    if (!platform::listFolder(folder, entries)) return false;
    for (const platform::FolderEntry& entry : entries) {
        if (entry.kind != platform::FolderEntry::Kind::File) continue;
        const std::string& name = entry.name;
        if (name.size() <= extension.size() ||
            name.compare(name.size() - extension.size(), extension.size(), extension) != 0) {
            continue;
        }
        const std::string digits = name.substr(0, name.size() - extension.size());
        if (digits.size() > 15 || digits.find_first_not_of("0123456789") != std::string::npos ||
            (digits.size() > 1 && digits[0] == '0')) {
            continue;
        }
        numbers.insert(std::stoll(digits));
    }
    return true;
}

}  // namespace

LogFile::LogFile(Clock clock, std::string dataFolder)
    : dataFolder_(dataFolder.empty() ? platform::dataFolder() : std::move(dataFolder)),
      clock_(std::move(clock)) {}

LogFile::~LogFile() {
    close();
}

LogFile& LogFile::instance() {
    static LogFile* file = new LogFile();  // stays usable for late writers during unload
    return *file;
}

namespace {

// Ends the process-wide log file when the runtime unloads.
struct LogFileCloser {
    ~LogFileCloser() { LogFile::instance().close(); }
} logFileCloser;

}  // namespace

void LogFile::open(const char* path, bool append) {
    ScopedLock hold(lock_);
    append_ = append;
    if (file_ != nullptr || closed_) return;
    if (path != nullptr) {
        path_ = path;
    } else if (!applicationName_.empty()) {
        path_ = dataFolder_ + "/" + applicationName_ + "/" + applicationName_ + ".log";
    } else {
        return;  // no application, so no default file
    }
    if (platform::fileSize(path_) > kMaxSize) backup(false);
    file_ = std::fopen(path_.c_str(), append ? "ab" : "wb");
    if (file_ != nullptr) {
        writeRaw(file_, timeStamp("[KIV LOG FILE BEGIN, %d-%d-%d %d:%d:%d]:\r\n\r\n"));
    }
}

bool LogFile::writeRecordLine(const std::wstring& channel, const std::wstring& text, float level) {
    if (level > logLevel()) return false;
    const platform::LocalTime now = clock_();
    const std::string line = formatString(
        "[%s:%.2f, %d-%d-%d %d:%d:%d] %s", toLogText(channel).c_str(), static_cast<double>(level),
        now.year, now.month, now.day, now.hour, now.minute, now.second, toLogText(text).c_str());
    {
        ScopedLock hold(lock_);
        if (file_ != nullptr) {
            writeRaw(file_, line + "\r\n");
            if (pastLimit()) backup(true);
        }
    }
    if (static_cast<double>(level) < 2.999999) writeFatal(line);
    return true;
}

void LogFile::writeFreeLine(const std::string& text) {
    const std::string line = toLogText(text);
    ScopedLock hold(lock_);
    if (file_ == nullptr) return;
    writeRaw(file_, line);
    if (pastLimit()) backup(true);
    if (file_ != nullptr) writeRaw(file_, "\r\n");
}

bool LogFile::backup(bool whileOpen) {
    ScopedLock hold(lock_);
    if (path_.empty() || !platform::fileExists(path_)) return true;
    const PathParts parts(path_);
    const std::string folder = parts.folder + "log_backup";
    createFolder(folder);

    // Without the backups' numbers the file simply grows on, as when the move fails.
    std::set<long long> numbers;
    if (!backupNumbers(folder, parts.extension, numbers)) return true;
    while (numbers.size() >= static_cast<std::size_t>(kMaxBackups)) {
        platform::removeFile(folder + "/" + std::to_string(*numbers.begin()) + parts.extension);
        numbers.erase(numbers.begin());
    }
    const long long next = numbers.empty() ? 0 : *numbers.rbegin() + 1;
    const std::string backupPath = folder + "/" + std::to_string(next) + parts.extension;

    // The open file moves with its name; when the move fails it simply grows on.
    if (!platform::renameFile(path_, backupPath)) return true;
    if (whileOpen && file_ != nullptr) {
        writeRaw(file_, "\r\n[BACKUP]\r\n");
        std::fclose(file_);
        file_ = std::fopen(path_.c_str(), "wb");
        if (file_ != nullptr) {
            writeRaw(file_, formatString("[>> backup file: %s]\r\n\r\n", backupPath.c_str()));
        }
    }
    return true;
}

void LogFile::writeFatal(const std::string& line) {
    ScopedLock hold(lock_);
    if (closed_) return;
    if (fatal_ == nullptr) {
        const std::string path = fatalPath();
        const PathParts parts(path);
        if (!parts.folder.empty()) createFolder(parts.folder);
        fatal_ = std::fopen(path.c_str(), "ab");
        if (fatal_ == nullptr) return;  // tried again with the next severe record
        writeRaw(fatal_, timeStamp("[KIV FATAL LOG FILE BEGIN, %d-%d-%d %d:%d:%d]:\r\n\r\n"));
    }
    writeRaw(fatal_, line + "\r\n");
}

void LogFile::close() {
    ScopedLock hold(lock_);
    if (file_ != nullptr) {
        writeRaw(file_, "\r\n[KIV LOG FILE END]\r\n");
        std::fclose(file_);
        file_ = nullptr;
    }
    if (fatal_ != nullptr) {
        writeRaw(fatal_, "\r\n[KIV FATAL LOG FILE END]\r\n");
        std::fclose(fatal_);
        fatal_ = nullptr;
    }
    closed_ = true;
}

void LogFile::setApplicationName(const std::string& name) {
    ScopedLock hold(lock_);
    applicationName_ = name;
}

std::string LogFile::path() const {
    ScopedLock hold(lock_);
    return path_;
}

bool LogFile::isOpen() const {
    ScopedLock hold(lock_);
    return file_ != nullptr;
}

bool LogFile::appendFlag() const {
    ScopedLock hold(lock_);
    return append_;
}

std::string LogFile::fatalPath() const {
    if (path_.empty()) return dataFolder_ + "/kiv_fatal.log";
    const PathParts parts(path_);
    return parts.folder + parts.base + "_fatal" + parts.extension;
}

std::string LogFile::timeStamp(const char* format) const {
    const platform::LocalTime now = clock_();
    return formatString(format, now.year, now.month, now.day, now.hour, now.minute, now.second);
}

void LogFile::writeRaw(std::FILE* file, const std::string& bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fflush(file);
}

bool LogFile::pastLimit() {
    return file_ != nullptr && std::ftell(file_) > kMaxSize;
}

}  // namespace kiv
