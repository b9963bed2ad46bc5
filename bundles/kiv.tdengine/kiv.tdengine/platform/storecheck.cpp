#include "kiv.tdengine/platform/storecheck.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <set>
#include <tuple>

namespace kiv::tdengine::platform {

namespace {

constexpr std::size_t kHeaderBytes = 100;
constexpr std::size_t kJournalHeaderBytes = 32;
constexpr std::size_t kFrameHeaderBytes = 24;
constexpr uint32_t kJournalMagic = 0x377f0682;  // and 0x377f0683: the checksum byte order

uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// Reads up to `count` bytes at `offset`; the bytes read.
long long readAt(int file, unsigned char* into, std::size_t count, long long offset) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got =
            ::pread(file, into + done, count - done, offset + static_cast<long long>(done));
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<long long>(done);
}

// A page size as the header stores it: 1 stands for 65536; 0 when it is none.
long long pageSizeOf(uint32_t stored) {
    const long long size = stored == 1 ? 65536 : stored;
    if (size < 512 || size > 65536 || (size & (size - 1)) != 0) return 0;
    return size;
}

// The header and the length of the database file; false with `why` when it is not a whole
// store. A missing or empty file is a whole (empty) store.
bool headerIsWhole(const std::string& path, std::string& why) {
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (file < 0) return true;  // missing: made anew by whoever creates it
    struct stat status {};
    ::fstat(file, &status);
    const long long size = status.st_size;
    unsigned char header[kHeaderBytes] = {};
    const long long read = readAt(file, header, kHeaderBytes, 0);
    ::close(file);
    if (size == 0) return true;
    if (read < static_cast<long long>(kHeaderBytes)) {
        why = "the file ends inside its header";
        return false;
    }
    if (std::memcmp(header, "SQLite format 3", 16) != 0) {
        why = "the file does not begin with a store header";
        return false;
    }
    const long long pageSize = pageSizeOf((uint32_t(header[16]) << 8) | header[17]);
    if (pageSize == 0) {
        why = "the header names no valid page size";
        return false;
    }
    const uint32_t pages = bigEndian32(header + 28);
    const bool countValid = bigEndian32(header + 24) == bigEndian32(header + 92) && pages > 0;
    if (size % pageSize != 0 || (countValid && size < pages * pageSize)) {
        why = "the file is cut short (" + std::to_string(size) + " bytes)";
        return false;
    }
    return true;
}

// Counts the frames of the journal after its last finished write, and the bytes of a frame
// cut short at its end. Frames of an earlier round of the journal (other salts) are not ours.
void countUnfinished(const std::string& journal, StoreFileCheck& out) {
    const int file = ::open(journal.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (file < 0) return;
    struct stat status {};
    ::fstat(file, &status);
    const long long size = status.st_size;
    unsigned char header[kJournalHeaderBytes] = {};
    if (readAt(file, header, kJournalHeaderBytes, 0) < static_cast<long long>(sizeof(header)) ||
        (bigEndian32(header) & ~1u) != kJournalMagic) {
        ::close(file);
        return;
    }
    const long long pageSize = pageSizeOf(bigEndian32(header + 8));
    if (pageSize == 0) {
        ::close(file);
        return;
    }
    const long long frameBytes = kFrameHeaderBytes + pageSize;
    long long offset = kJournalHeaderBytes;
    int sinceCommit = 0;
    bool ourRound = true;
    while (offset + frameBytes <= size) {
        unsigned char frame[kFrameHeaderBytes] = {};
        if (readAt(file, frame, sizeof(frame), offset) < static_cast<long long>(sizeof(frame)))
            break;
        if (std::memcmp(frame + 8, header + 16, 8) != 0) {
            ourRound = false;
            break;
        }
        sinceCommit = bigEndian32(frame + 4) != 0 ? 0 : sinceCommit + 1;
        offset += frameBytes;
    }
    ::close(file);
    out.unfinishedFrames = sinceCommit;
    out.unfinishedBytes = ourRound ? size - offset : 0;
}

bool isDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || code == SQLITE_IOERR_SHORT_READ;
}

// The store's own check of every page; false with `why` when it finds damage. A store it
// cannot open for other reasons (busy, no permission) is not called damaged.
bool pagesAreWhole(const std::string& path, std::string& why) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || status.st_size == 0) return true;
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    bool whole = true;
    sqlite3_stmt* check = nullptr;
    if (code == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        code = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &check, nullptr);
    }
    if (code == SQLITE_OK) {
        code = sqlite3_step(check);
        if (code == SQLITE_ROW) {
            const auto* answer = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
            if (answer == nullptr || std::strcmp(answer, "ok") != 0) {
                whole = false;
                why = std::string("the store's check found damage: ") +
                      (answer != nullptr ? answer : "no answer");
            }
        } else {
            code = sqlite3_extended_errcode(db);
        }
    }
    if (whole && code != SQLITE_OK && code != SQLITE_ROW && isDamage(code)) {
        whole = false;
        why = std::string("the store cannot read it: ") + sqlite3_errstr(code);
    }
    sqlite3_finalize(check);
    sqlite3_close(db);
    return whole;
}

std::string freeAsideName(const std::string& path) {
    char stamp[32] = {};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".damaged-" + stamp;
    std::string name = base;
    struct stat status {};
    for (int n = 2; ::lstat(name.c_str(), &status) == 0; ++n) name = base + "-" + std::to_string(n);
    return name;
}

void setAside(const std::string& path, StoreFileCheck& out) {
    const std::string aside = freeAsideName(path);
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        out.reason += "; it could not be set aside: " + std::string(std::strerror(errno));
        return;
    }
    out.setAside = true;
    out.asideName = aside;
    ::rename((path + "-wal").c_str(), (aside + "-wal").c_str());
    ::unlink((path + "-shm").c_str());  // the journal's index: made again from the journal
}

// True the first time the file's pages are asked for in this process as the file is now (its
// inode, length and change time): a file written since it was looked at is looked at again.
bool firstPageLook(const std::string& path) {
    static std::mutex mutex;
    static std::set<std::tuple<std::string, ino_t, off_t, long long>> looked;
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return false;
    const long long changed = status.st_mtim.tv_sec * 1000000000LL + status.st_mtim.tv_nsec;
    std::lock_guard<std::mutex> hold(mutex);
    return looked.insert({path, status.st_ino, status.st_size, changed}).second;
}

}  // namespace

StoreFileCheck checkStoreFile(const std::string& path, bool pages) {
    StoreFileCheck out;
    if (!headerIsWhole(path, out.reason)) {
        setAside(path, out);
        return out;
    }
    countUnfinished(path + "-wal", out);
    if (pages && firstPageLook(path) && !pagesAreWhole(path, out.reason)) setAside(path, out);
    return out;
}

std::vector<std::string> notesOf(const std::string& path, const StoreFileCheck& check) {
    std::vector<std::string> notes;
    if (check.setAside) {
        notes.push_back("the store file " + path + " is damaged (" + check.reason +
                        "); it was set aside as " + check.asideName + " and a new store is made");
    } else if (!check.reason.empty()) {
        notes.push_back("the store file " + path + " is damaged (" + check.reason + ")");
    }
    if (!check.setAside && (check.unfinishedFrames > 0 || check.unfinishedBytes > 0)) {
        notes.push_back("rows a stopped process left unfinished were skipped (" +
                        std::to_string(check.unfinishedFrames) + " journal frames, " +
                        std::to_string(check.unfinishedBytes) +
                        " bytes cut short); every finished row is kept");
    }
    return notes;
}

}  // namespace kiv::tdengine::platform
