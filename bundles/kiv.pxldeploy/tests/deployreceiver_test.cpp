// The deployment tool's writer on a temporary target folder: what a manifest may name, and
// chunks that do not fit it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "deploy_testkit.h"
#include "kiv.pxldeploy/deployreceiver.h"
#include "kiv/base/bytearray.h"
#include "kivtest/childprocess.h"

namespace {

namespace fs = std::filesystem;
using deploytest::wide;
using kiv::pxldeploy::DeployReceiver;

struct FileSpec {
    std::wstring path;
    // Signed on purpose: a test announces -1 to see it refused.
    long long size;
};

// The manifest of the files; kept here so that the callers pass it on as they go.
const kiv::data::Record& manifestOf(const std::vector<FileSpec>& files) {
    // One record serves every call, so a reference from an earlier call shows the files of the
    // latest one. Build and use a manifest in the same statement, as the tests do.
    static kiv::data::Record manifest;
    manifest.clear();
    for (const FileSpec& file : files) {
        kiv::data::Record& entry = manifest.push(std::string());
        entry.setValueByName("path", file.path);
        entry.setValueByName("size", file.size);
    }
    return manifest;
}

// `file` is the zero-based place of the entry in the manifest, `offset` the position within that
// file. The chunk holds no data: its `size` bytes come from the block handed to write() beside the
// index.
void addChunk(kiv::data::Record& index, int file, long long offset, int size) {
    kiv::data::Record& chunk = index.push(std::string());
    chunk.setValueByName("i", file);
    chunk.setValueByName("o", offset);
    chunk.setValueByName("n", size);
}

kiv::ByteArray bytesOf(const std::string& text) {
    kiv::ByteArray bytes;
    bytes.create(reinterpret_cast<const unsigned char*>(text.data()),
                 static_cast<unsigned>(text.size()));
    return bytes;
}

// Every path below the folder, files and folders.
std::vector<std::string> entriesBelow(const std::string& folder) {
    std::vector<std::string> entries;
    std::error_code error;
    // With the error code a missing or unreadable folder ends the walk with what was found so far,
    // instead of throwing.
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        entries.push_back(it->path().lexically_relative(folder).string());
    }
    return entries;
}

class Receiver : public ::testing::Test {
protected:
    // Only a path: the folder does not exist until a test or the receiver makes it. Lying one
    // level below root_, it leaves room for neighbours such as "outside".
    std::string target() const { return root_.file("target"); }
    kivtest::TempDir root_;
};

TEST_F(Receiver, WritesSplitAndEmptyFilesIntoPlaceOnlyWhenWhole) {
    DeployReceiver receiver(wide(target()));
    std::wstring error;
    ASSERT_TRUE(receiver.accept(
        manifestOf({{L"demo/画面/a.pxl", 6}, {L"demo/empty", 0}, {L"pxl/lib/b", 3}}), error))
        << kiv::toString(error);
    EXPECT_EQ(receiver.filesDone(), 1u);  // the empty file is in place at once
    kiv::data::Record first;
    addChunk(first, 0, 0, 4);
    ASSERT_TRUE(receiver.write(first, bytesOf("abcd"), error));
    EXPECT_FALSE(fs::exists(target() + "/demo/画面/a.pxl"));  // not whole yet
    kiv::data::Record second;
    // One block serves both chunks in index order: "ef" brings file 0 to 4 + 2 = 6 bytes, "xyz"
    // fills file 2. The empty file keeps number 1 although no chunk names it.
    addChunk(second, 0, 4, 2);
    addChunk(second, 2, 0, 3);
    ASSERT_TRUE(receiver.write(second, bytesOf("efxyz"), error));
    EXPECT_TRUE(receiver.complete());
    EXPECT_EQ(kivtest::readWholeFile(target() + "/demo/画面/a.pxl"), "abcdef");
    EXPECT_EQ(kivtest::readWholeFile(target() + "/pxl/lib/b"), "xyz");
    EXPECT_TRUE(fs::is_regular_file(target() + "/demo/empty"));
    EXPECT_FALSE(fs::exists(target() + "/demo/画面/a.pxl.kivpart"));
}

// Each manifest holds one bad entry after a good one: nothing at all is written.
TEST_F(Receiver, AManifestWithOneBadPathIsRefusedWhole) {
    const std::string outside = root_.file("outside");
    fs::create_directories(outside);
    fs::create_directories(target() + "/pxl");
    // Makes "pxl/lib/link" a path without any ".." that still leads out of the target, so looking
    // at the text alone would let it through.
    fs::create_directory_symlink(outside, target() + "/pxl/lib");
    // Not all of these leave the target: "demo/./a" would end up at demo/a, yet a "." part is
    // refused as well.
    const std::vector<std::wstring> bad = {
        L"../escaped",
        L"demo/../../escaped",
        L"/tmp/escaped",
        wide(outside + "/escaped"),
        L"pxl/lib/link",
        L"demo\\..\\x",
        L"",
        L"demo/./a",
    };
    for (const std::wstring& path : bad) {
        DeployReceiver receiver(wide(target()));
        std::wstring error;
        // The good entry has size 0, which accept() would create at once. That "demo" is absent
        // therefore shows that the bad path after it was found before anything was written.
        EXPECT_FALSE(receiver.accept(manifestOf({{L"demo/good", 0}, {path, 1}}), error))
            << kiv::toString(path);
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(fs::exists(target() + "/demo")) << kiv::toString(path);
    }
    EXPECT_TRUE(entriesBelow(outside).empty());
    DeployReceiver duplicate(wide(target()));
    std::wstring error;
    EXPECT_FALSE(duplicate.accept(manifestOf({{L"a", 1}, {L"a", 1}}), error));
    EXPECT_FALSE(duplicate.accept(manifestOf({{L"b", -1}}), error));
}

TEST_F(Receiver, ChunksTheManifestDoesNotAnnounceAreRefused) {
    struct ChunkCase {
        const char* name;
        int file;
        long long offset;
        int size;
        std::string bytes;
    };
    // Measured against one file "f" of 4 bytes with nothing written yet: offset 2 leaves a gap, 5
    // bytes exceed 4, and the last three differ in announced size against bytes sent or carry
    // none.
    const ChunkCase cases[] = {
        {"unknown file", 1, 0, 2, "ab"},  {"negative file", -1, 0, 2, "ab"},
        {"out of order", 0, 2, 2, "ab"},  {"past the size", 0, 0, 5, "abcde"},
        {"longer bytes", 0, 0, 2, "abc"}, {"shorter bytes", 0, 0, 4, "ab"},
        {"empty chunk", 0, 0, 0, ""},
    };
    for (const ChunkCase& c : cases) {
        // A new folder and receiver for each case, so that one refusal cannot cause the next.
        kivtest::TempDir folder;
        DeployReceiver receiver(wide(folder.path()));
        std::wstring error;
        ASSERT_TRUE(receiver.accept(manifestOf({{L"f", 4}}), error));
        kiv::data::Record index;
        addChunk(index, c.file, c.offset, c.size);
        EXPECT_FALSE(receiver.write(index, bytesOf(c.bytes), error)) << c.name;
        EXPECT_FALSE(fs::exists(folder.file("f"))) << c.name;
    }
    // No accept() came first, so even file 0 at offset 0 is unknown.
    DeployReceiver early(wide(target()));
    std::wstring error;
    kiv::data::Record index;
    addChunk(index, 0, 0, 1);
    EXPECT_FALSE(early.write(index, bytesOf("a"), error));
}

TEST_F(Receiver, ARelativeTargetIsRefused) {
    DeployReceiver receiver(L"relative/target");
    std::wstring error;
    // The empty file would be created by accept() itself, below the working directory, hence the
    // check for "relative" there.
    EXPECT_FALSE(receiver.accept(manifestOf({{L"a", 0}}), error));
    EXPECT_FALSE(fs::exists("relative"));
}

}  // namespace
