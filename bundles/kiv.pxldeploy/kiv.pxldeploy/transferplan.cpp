/*
 * Turns the designer's files and the tool's URLs into one entry list, then hands out the bytes
 * through a cursor, next_ and offset_. build must come first: it fills the list and puts the
 * cursor on the first file with bytes. manifest reads the list without moving the cursor, while
 * each nextBatch moves it on. Sources are opened only while a batch is read, so each must still
 * hold its announced bytes then.
 */
#include "kiv.pxldeploy/transferplan.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <system_error>

#include "kiv.pxldeploy/transferpath.h"
#include "kiv/base/bytearray.h"
#include "kiv/base/nativepath.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepathguard.h"
#include "kx/base/resource.h"

namespace kiv::pxldeploy {

namespace fs = std::filesystem;

namespace {

struct AliasTarget {
    const wchar_t* alias;   // the URL's beginning, with its separator
    const wchar_t* folder;  // where its files go below the target
};

// The closing '/' is part of the match, so ":library/x" is not taken for ":lib/".
constexpr AliasTarget kAliasTargets[] = {{L":lib/", L"pxl/lib/"}, {L":sys/", L"pxl/sys/"}};

// pread may return fewer bytes than asked, hence the loop. An end of file before `size` bytes
// counts as failure: the source became shorter than announced.
bool readAll(int fd, unsigned char* into, std::size_t size, std::uint64_t offset) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, into + done, size - done, static_cast<off_t>(offset + done));
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

// The size found here is the one the manifest announces and the batches are cut by. A directory or
// device is refused.
bool TransferPlan::add(const std::wstring& path, const fs::path& source, std::wstring& error) {
    struct stat status {};
    if (::stat(source.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        error = L"无法读取要发布的文件：" + widePath(source);
        return false;
    }
    const auto size = static_cast<std::uint64_t>(status.st_size);
    entries_.push_back(Entry{path, source, size});
    totalBytes_ += size;
    return true;
}

bool TransferPlan::build(const data::Record& files, const data::Record& urls, std::wstring& error) {
    entries_.clear();
    totalBytes_ = 0;
    next_ = 0;
    offset_ = 0;
    std::set<std::wstring> listed;
    for (unsigned int i = 0; i < files.count(); ++i) {
        std::wstring file;
        std::wstring path;
        files.const_at(i).getValueByName("file", file);
        files.const_at(i).getValueByName("path", path);
        // The designer's own list: the tool checks its paths, the plan only reads the files.
        if (file.empty() || !add(path, nativePath(file), error)) {
            if (file.empty()) error = L"发布清单的第 " + std::to_wstring(i + 1) + L" 项没有文件";
            return false;
        }
        // Keeps the target path, so that a URL leading to the same place does not add a second
        // entry; the designer's file wins.
        listed.insert(path);
    }
    for (unsigned int i = 0; i < urls.count(); ++i) {
        std::wstring url;
        urls.const_at(i).getValueByName("url", url);
        // A URL that begins with neither alias adds nothing and is no error.
        for (const AliasTarget& alias : kAliasTargets) {
            const std::wstring prefix = alias.alias;
            if (url.compare(0, prefix.size(), prefix) != 0) continue;
            const std::wstring relative = url.substr(prefix.size());
            std::wstring folder;
            std::wstring resolved;
            const std::wstring aliasName = prefix.substr(0, prefix.size() - 1);
            if (!isTransferPath(relative) || !kx::getResourceUrl(aliasName, folder) ||
                !kx::getResourceUrl(url, resolved) || !resolvesInsideFolder(folder, resolved)) {
                error = L"拒绝引用文件：" + url;
                return false;
            }
            const std::wstring path = alias.folder + relative;
            // ":lib/a/b.pxl" becomes "pxl/lib/a/b.pxl". For a path already listed the insert
            // yields false, so add is not called and the loop goes on.
            if (listed.insert(path).second && !add(path, nativePath(resolved), error)) return false;
        }
    }
    skipEmpty();
    return true;
}

void TransferPlan::manifest(data::Record& out) const {
    for (const Entry& entry : entries_) {
        data::Record& child = out.push(std::string());
        child.setValueByName("path", entry.path);
        child.setValueByName("size", static_cast<long long>(entry.size));
    }
}

// Afterwards the cursor stands on a file with unsent bytes or at the end. A file of size 0 is
// passed at once, since 0 >= 0.
void TransferPlan::skipEmpty() {
    while (next_ < entries_.size() && offset_ >= entries_[next_].size) {
        ++next_;
        offset_ = 0;
    }
}

// Works in two passes: the chunks are chosen first, so the block is sized once, then filled. The
// cursor has already moved when reading starts, so a call after a failed read would not repeat
// that batch.
bool TransferPlan::nextBatch(data::Record& index, ByteArray& bytes, std::wstring& error) {
    skipEmpty();
    if (allSent()) return false;
    struct Chunk {
        std::size_t file;
        std::uint64_t offset;
        std::size_t size;
    };
    std::vector<Chunk> chunks;
    std::size_t total = 0;
    // Files of 700000 and 600000 bytes give a first batch of 700000 + 348576 = 1048576 bytes; the
    // next one starts the second file at offset 348576 with the remaining 251424.
    while (!allSent() && total < kBatchBytes) {
        const Entry& entry = entries_[next_];
        const std::uint64_t left = entry.size - offset_;
        const std::size_t size =
            static_cast<std::size_t>(std::min<std::uint64_t>(left, kBatchBytes - total));
        chunks.push_back(Chunk{next_, offset_, size});
        total += size;
        offset_ += size;
        skipEmpty();
    }
    // The block of the last batch is kept: its pages are already mapped.
    if (!bytes.resize(static_cast<unsigned>(total))) {
        error = L"内存不足";
        return false;
    }
    std::size_t at = 0;
    int fd = -1;
    // No file has this index, so the first chunk opens its source.
    std::size_t open = entries_.size();
    for (const Chunk& chunk : chunks) {
        if (chunk.file != open) {
            if (fd >= 0) ::close(fd);
            fd = ::open(entries_[chunk.file].source.c_str(), O_RDONLY | O_CLOEXEC);
            open = chunk.file;
        }
        if (fd < 0 || !readAll(fd, bytes.getBuffer() + at, chunk.size, chunk.offset)) {
            if (fd >= 0) ::close(fd);
            error = L"无法读取要发布的文件：" + widePath(entries_[chunk.file].source);
            return false;
        }
        data::Record& child = index.push(std::string());
        // The index counts in manifest order, empty files included. Chunks lie in the block
        // without gaps, so a chunk starts at the sum of the "n" before it.
        child.setValueByName("i", static_cast<int>(chunk.file));
        child.setValueByName("o", static_cast<long long>(chunk.offset));
        child.setValueByName("n", static_cast<int>(chunk.size));
        at += chunk.size;
    }
    if (fd >= 0) ::close(fd);
    return true;
}

}  // namespace kiv::pxldeploy
