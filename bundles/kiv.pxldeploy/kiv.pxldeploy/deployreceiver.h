#pragma once
// DeployReceiver: the deployment tool's writer. It takes the designer's manifest (each file's
// path below the target folder and its size) only when every path passes isTransferPath and
// lands inside the target folder, the links already there followed; only then does it write
// the chunks that follow, each file into "<file>.kivpart", renamed into place once whole.
// Nothing is written before the whole manifest is accepted, and nothing outside the target.
//
// Manifest: one child per file with the wide "path" and the int64 "size". A chunk index: one
// child per chunk with the file's int32 "i", the int64 offset "o" and the int32 length "n";
// the chunks' bytes follow one another in the byte array, each file's in order.

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace kiv {
class ByteArray;
}

namespace kiv::data {
class Record;
}

namespace kiv::pxldeploy {

class DeployReceiver {
public:
    static constexpr std::size_t kMaxFiles = 200000;
    static constexpr std::uint64_t kMaxBytes = std::uint64_t(64) << 30;

    explicit DeployReceiver(std::wstring target);

    // Checks the whole manifest and creates the target folder; false with the reason, and
    // nothing written, when any entry is refused. Only once.
    bool accept(const data::Record& manifest, std::wstring& error);
    // Writes the chunks; false with the reason for a chunk the manifest does not announce.
    bool write(const data::Record& index, const ByteArray& bytes, std::wstring& error);

    bool accepted() const { return accepted_; }
    // Every file of the manifest is in place.
    bool complete() const { return accepted_ && filesDone_ == files_.size(); }
    std::size_t fileCount() const { return files_.size(); }
    std::size_t filesDone() const { return filesDone_; }
    const std::wstring& target() const { return target_; }

private:
    struct File {
        std::filesystem::path path;
        std::uint64_t size = 0;
        std::uint64_t written = 0;
    };

    bool writeChunk(File& file, std::uint64_t offset, const unsigned char* data, std::size_t size,
                    std::wstring& error);
    bool finish(File& file, std::wstring& error);

    std::wstring target_;
    std::filesystem::path root_;
    std::vector<File> files_;
    std::set<std::filesystem::path> checkedFolders_;
    std::size_t filesDone_ = 0;
    bool accepted_ = false;
};

}  // namespace kiv::pxldeploy
