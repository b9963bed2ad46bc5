/*
 * Appends timestamped UTF-8 lines to a main log and repeats those of low level in a second, fatal
 * file that is opened on first use. open must come first, since it stores the path from which the
 * fatal file and the backup folder are derived. Once the main log outgrows the limit, rotate moves
 * it into the log_backup folder under the next number and starts an empty one. close ends all
 * writing for good, as a later open is refused.
 */
#include "kx/base/logfile.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

#include "kx/base/datetime.h"
#include "kx/base/encoding.h"
#include "kx/base/folder.h"
#include "kx/base/text.h"

namespace kx {

namespace {

// A log path split into its folder (with the trailing '/'), name and extension.
struct PathParts {
    std::string folder, name, extension;
};

// "logs/app.v2.log" gives "logs/", "app.v2" and ".log"; without a slash the folder is empty,
// without a dot the extension is.
PathParts splitPath(const std::string& path) {
    PathParts parts;
    const size_t slash = path.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    parts.folder = path.substr(0, nameStart);
    const std::string file = path.substr(nameStart);
    const size_t dot = file.rfind('.');
    parts.name = dot == std::string::npos ? file : file.substr(0, dot);
    parts.extension = dot == std::string::npos ? std::string() : file.substr(dot);
    return parts;
}

std::string marker(const char* title) {
    const DateTime now = DateTime::current();
    return formatString("[%s, %d-%d-%d %d:%d:%d]:\r\n\r\n", title, now.year(), now.month(),
                        now.day(), now.hour(), now.minute(), now.second());
}

void put(FILE* file, const std::string& bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    // Flushed after each piece, so that a crash of the program doesn't lose lines already written.
    std::fflush(file);
}

bool isRegularFile(const std::string& path) {
    // lstat doesn't follow links, so a symbolic link in the backup folder isn't a regular file and
    // rotate leaves it alone.
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// The leading decimal digits of the name before its first '.', saturated.
long long backupNumber(const std::string& name) {
    // Up to nine digits are exact; from the tenth on the value is fixed at 1000000000, so that a
    // long name can't overflow.
    long long n = 0;
    for (size_t i = 0; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i)
        n = n < 100000000 ? n * 10 + (name[i] - '0') : 1000000000;
    return n;
}

}  // namespace

LogFile::LogFile(long long sizeLimit) : sizeLimit_(sizeLimit) {}

LogFile::~LogFile() {
    close();
}

void LogFile::open(const std::string& path, bool append) {
    std::lock_guard<Lock> guard(lock_);
    if (log_ || closed_) return;
    path_ = path;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && st.st_size > sizeLimit_) rotate(false);
    log_ = std::fopen(path.c_str(), append ? "ab" : "wb");
    if (log_) put(log_, marker("PXL LOG FILE BEGIN"));
}

bool LogFile::isOpen() const {
    std::lock_guard<Lock> guard(lock_);
    return log_ != nullptr;
}

void LogFile::write(const std::wstring& category, const std::wstring& text, int level) {
    const DateTime now = DateTime::current();
    const std::wstring line =
        formatWString(L"[%s:%d, %d-%d-%d %d:%d:%d] %s", category.c_str(), level, now.year(),
                      now.month(), now.day(), now.hour(), now.minute(), now.second(), text.c_str());
    std::string utf8;
    unicodeToUtf8(line, utf8);
    writeLine(utf8);
    if (level < 3) writeFatalLine(utf8);
}

void LogFile::writeLine(const std::string& line) {
    std::lock_guard<Lock> guard(lock_);
    if (!log_ || line.empty()) return;
    put(log_, line + "\r\n");
    // Checked after the write, so the file may pass the limit by its last line.
    if (std::ftell(log_) > sizeLimit_) rotate(true);
}

void LogFile::writeFatalLine(const std::string& line) {
    std::lock_guard<Lock> guard(lock_);
    if (closed_ || path_.empty()) return;  // no place for it before the log is named
    if (!fatal_) {
        const PathParts parts = splitPath(path_);
        // The main log may have failed to open for want of this folder; path_ is kept even then,
        // so fatal lines still find a place.
        if (!parts.folder.empty()) createFolder(toWString(parts.folder));
        const std::string fatalPath = parts.folder + parts.name + "_fatal" + parts.extension;
        fatal_ = std::fopen(fatalPath.c_str(), "ab");
        if (!fatal_) return;
        put(fatal_, marker("PXL FATAL LOG FILE BEGIN"));
    }
    put(fatal_, line + "\r\n");
}

void LogFile::rotate(bool reopen) {
    if (path_.empty() || !exists(path_)) return;
    const PathParts parts = splitPath(path_);
    const std::string backupFolder = parts.folder + "log_backup";
    createFolder(toWString(backupFolder));

    std::map<long long, std::vector<std::string>> backups;
    if (DIR* dir = ::opendir(backupFolder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            const std::string full = backupFolder + "/" + name;
            if (!isRegularFile(full)) continue;
            // The folder is taken to hold nothing but numbered backups: a regular file whose name
            // doesn't start with a digit is deleted.
            if (name[0] < '0' || name[0] > '9') {
                std::remove(full.c_str());
                continue;
            }
            // Files such as 3.log and 3.txt share a number and are later removed together.
            backups[backupNumber(name.substr(0, name.find('.')))].push_back(full);
        }
        ::closedir(dir);
    }
    // Makes room for the file about to arrive: with 0 to 9 present, 0 is removed and the new
    // backup becomes 10.
    while (backups.size() > static_cast<size_t>(kMaxBackups - 1)) {
        for (const std::string& file : backups.begin()->second) std::remove(file.c_str());
        backups.erase(backups.begin());
    }
    const long long number = backups.empty() ? 0 : backups.rbegin()->first + 1;
    const std::string backupPath =
        formatString("%slog_backup/%lld%s", parts.folder.c_str(), number, parts.extension.c_str());
    if (exists(backupPath)) std::remove(backupPath.c_str());

    if (!reopen) {
        std::rename(path_.c_str(), backupPath.c_str());
        return;
    }
    if (log_) {
        put(log_, "\r\n[BACKUP]\r\n");
        std::fclose(log_);
    }
    std::rename(path_.c_str(), backupPath.c_str());
    // If this fails, log_ is null and writeLine drops its lines, while fatal lines are still
    // written.
    log_ = std::fopen(path_.c_str(), "wb");
    if (log_) put(log_, formatString("[>> backup file: %s]\r\n\r\n", backupPath.c_str()));
}

void LogFile::close() {
    std::lock_guard<Lock> guard(lock_);
    if (log_) {
        put(log_, "\r\n[PXL LOG FILE END]\r\n");
        std::fclose(log_);
        log_ = nullptr;
    }
    if (fatal_) {
        put(fatal_, "\r\n[PXL FATAL LOG FILE END]\r\n");
        std::fclose(fatal_);
        fatal_ = nullptr;
    }
    closed_ = true;
}

}  // namespace kx
