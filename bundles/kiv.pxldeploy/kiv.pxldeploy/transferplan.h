#pragma once
// TransferPlan: the designer's side of a file transfer. From the designer's list (one child per
// file: the wide "file", an absolute source path, and the wide "path" below the tool's target
// folder) and the resource URLs the tool answered (":lib/..." and ":sys/...", which go below
// "pxl/lib" and "pxl/sys"), it makes the manifest and hands the files out in batches of chunks
// (the forms of DeployReceiver). A URL is taken only when it resolves inside its alias folder:
// the tool cannot ask for any other file of the designer's machine.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kiv {
class ByteArray;
}

namespace kiv::data {
class Record;
}

namespace kiv::pxldeploy {

class TransferPlan {
public:
    static constexpr std::size_t kBatchBytes = std::size_t(1) << 20;

    // The files to send; false with the reason for a source that cannot be read or a URL that
    // leads out of its folder.
    bool build(const data::Record& files, const data::Record& urls, std::wstring& error);
    void manifest(data::Record& out) const;
    // The next batch of at most kBatchBytes (files of no bytes are not sent); false at the end,
    // or with `error` set when a source cannot be read as announced.
    bool nextBatch(data::Record& index, ByteArray& bytes, std::wstring& error);
    bool allSent() const { return next_ >= entries_.size(); }

    std::size_t fileCount() const { return entries_.size(); }
    std::uint64_t totalBytes() const { return totalBytes_; }

private:
    struct Entry {
        std::wstring path;
        std::filesystem::path source;
        std::uint64_t size = 0;
    };

    bool add(const std::wstring& path, const std::filesystem::path& source, std::wstring& error);
    void skipEmpty();

    std::vector<Entry> entries_;
    std::uint64_t totalBytes_ = 0;
    std::size_t next_ = 0;
    std::uint64_t offset_ = 0;
};

}  // namespace kiv::pxldeploy
