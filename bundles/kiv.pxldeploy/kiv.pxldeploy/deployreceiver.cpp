#include "kiv.pxldeploy/deployreceiver.h"

#include <fcntl.h>
#include <unistd.h>

#include <set>
#include <system_error>

#include "kiv.pxldeploy/transferpath.h"
#include "kiv/base/bytearray.h"
#include "kiv/base/nativepath.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepathguard.h"

namespace kiv::pxldeploy {

namespace fs = std::filesystem;

namespace {

constexpr char kPartSuffix[] = ".kivpart";

fs::path partOf(const fs::path& path) {
    fs::path part = path;
    part += kPartSuffix;
    return part;
}

}  // namespace

DeployReceiver::DeployReceiver(std::wstring target) : target_(std::move(target)) {}

bool DeployReceiver::accept(const data::Record& manifest, std::wstring& error) {
    if (accepted_) {
        error = L"文件清单重复";
        return false;
    }
    if (target_.empty() || target_.front() != L'/') {
        error = L"发布文件夹不是绝对路径：" + target_;
        return false;
    }
    if (manifest.count() > kMaxFiles) {
        error = L"文件清单过长";
        return false;
    }
    std::vector<File> files;
    std::set<std::wstring> seen;
    std::uint64_t total = 0;
    const fs::path lexicalRoot = nativePath(target_).lexically_normal();
    for (unsigned int i = 0; i < manifest.count(); ++i) {
        const data::Record& entry = manifest.const_at(i);
        std::wstring path;
        long long size = -1;
        if (!entry.getValueByName("path", path) || !entry.getValueByName("size", size) ||
            size < 0) {
            error = L"文件清单的第 " + std::to_wstring(i + 1) + L" 项不完整";
            return false;
        }
        if (!isTransferPath(path)) {
            error = L"拒绝发布路径：" + path;
            return false;
        }
        const fs::path place = lexicalRoot / nativePath(path);
        if (!resolvesInsideFolder(target_, widePath(place))) {
            error = L"路径在发布文件夹之外：" + path;
            return false;
        }
        if (!seen.insert(path).second) {
            error = L"文件清单中路径重复：" + path;
            return false;
        }
        total += static_cast<std::uint64_t>(size);
        if (total > kMaxBytes) {
            error = L"发布的文件总量过大";
            return false;
        }
        files.push_back(File{place, static_cast<std::uint64_t>(size), 0});
    }
    std::error_code failed;
    fs::create_directories(lexicalRoot, failed);
    root_ = fs::canonical(lexicalRoot, failed);
    if (failed) {
        error = L"无法建立发布文件夹：" + target_;
        return false;
    }
    files_ = std::move(files);
    accepted_ = true;
    for (File& file : files_) {
        if (file.size == 0 && !writeChunk(file, 0, nullptr, 0, error)) return false;
    }
    return true;
}

bool DeployReceiver::write(const data::Record& index, const ByteArray& bytes, std::wstring& error) {
    if (!accepted_) {
        error = L"未收到文件清单";
        return false;
    }
    std::uint64_t at = 0;
    const std::uint64_t length = bytes.size();
    for (unsigned int i = 0; i < index.count(); ++i) {
        const data::Record& chunk = index.const_at(i);
        int file = -1;
        long long offset = -1;
        int size = -1;
        if (!chunk.getValueByName("i", file) || !chunk.getValueByName("o", offset) ||
            !chunk.getValueByName("n", size) || file < 0 ||
            static_cast<std::size_t>(file) >= files_.size() || offset < 0 || size <= 0 ||
            static_cast<std::uint64_t>(size) > length - at) {
            error = L"收到的文件块不符合清单";
            return false;
        }
        File& target = files_[static_cast<std::size_t>(file)];
        if (static_cast<std::uint64_t>(offset) != target.written ||
            target.written + static_cast<std::uint64_t>(size) > target.size) {
            error = L"收到的文件块不符合清单";
            return false;
        }
        if (!writeChunk(target, static_cast<std::uint64_t>(offset), bytes.getBuffer() + at,
                        static_cast<std::size_t>(size), error)) {
            return false;
        }
        at += static_cast<std::uint64_t>(size);
    }
    if (at != length) {
        error = L"收到的文件块不符合清单";
        return false;
    }
    return true;
}

bool DeployReceiver::writeChunk(File& file, std::uint64_t offset, const unsigned char* data,
                                std::size_t size, std::wstring& error) {
    const fs::path part = partOf(file.path);
    // Each folder is made and checked once: the folders made just now hold no links, and one
    // found on the way must lead nowhere outside.
    const fs::path folder = file.path.parent_path();
    if (checkedFolders_.count(folder) == 0) {
        std::error_code failed;
        fs::create_directories(folder, failed);
        const fs::path parent = fs::canonical(folder, failed);
        if (failed || !resolvesInsideFolder(widePath(root_), widePath(parent))) {
            error = L"无法写入：" + widePath(file.path);
            return false;
        }
        checkedFolders_.insert(folder);
    }
    int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC;
    if (offset == 0) flags |= O_TRUNC;
    const int fd = ::open(part.c_str(), flags, 0644);
    if (fd < 0) {
        error = L"无法写入：" + widePath(file.path);
        return false;
    }
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(fd, data + done, size - done, static_cast<off_t>(offset + done));
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    const bool closed = ::close(fd) == 0;
    if (done != size || !closed) {
        error = L"写入失败：" + widePath(file.path);
        return false;
    }
    file.written += size;
    return file.written == file.size ? finish(file, error) : true;
}

bool DeployReceiver::finish(File& file, std::wstring& error) {
    std::error_code failed;
    fs::rename(partOf(file.path), file.path, failed);
    if (failed) {
        error = L"无法写入：" + widePath(file.path);
        return false;
    }
    ++filesDone_;
    return true;
}

}  // namespace kiv::pxldeploy
