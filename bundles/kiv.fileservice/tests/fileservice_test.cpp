// kiv.fileservice loaded from the run tree: its description, the singletons, folder listings
// and file checksums called by name, and what peers may reach.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "kiv/base/bytearray.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/record.h"
#include "kiv/rmi/rmi.h"
#include "kiv/rmi/rmiservicetable.h"
#include "kiv/runtime/config.h"
#include "kivtest/supportbundles.h"
#include "kivtest/tempdir.h"

namespace {

using kiv::IComponent;
using kivtest::call;

constexpr const char* kSettings = "kiv.fileservice";

std::set<std::string> namesIn(const kiv::ByteArray& names) {
    std::set<std::string> out;
    EXPECT_EQ(names.getPosition(), 0u);
    std::string name;
    while (names.remaining() > 0 && names.readString(name)) out.insert(name);
    return out;
}

void touch(const std::string& path, const std::string& content = std::string()) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(content.data(), 1, content.size(), file);
    std::fclose(file);
}

class FileServiceTest : public kivtest::SupportBundleTest {
protected:
    void TearDown() override {
        kiv::deleteConfig(kSettings);
        SupportBundleTest::TearDown();
    }

    // Lists the folder through the procedure, as a caller by name does.
    kiv::RESULT list(const std::wstring& folder, std::set<std::string>& folders,
                     std::set<std::string>* files = nullptr) {
        IComponent* service = kiv::createComponent("kiv.fileservice.FileService", nullptr);
        EXPECT_NE(service, nullptr);
        if (service == nullptr) return kiv::RESULT_NONE;
        std::string tag = "request 7";
        std::wstring in = folder;
        std::string tagOut;
        std::wstring folderOut;
        kiv::ByteArray folderNames;
        kiv::ByteArray fileNames;
        const kiv::RESULT result =
            files != nullptr
                ? call(service, "requestSubFilesAndFolders", tag, in, tagOut, folderOut,
                       folderNames, fileNames)
                : call(service, "requestSubFolders", tag, in, tagOut, folderOut, folderNames);
        EXPECT_EQ(tagOut, tag);
        EXPECT_EQ(folderOut, folder);
        folders = namesIn(folderNames);
        if (files != nullptr) *files = namesIn(fileNames);
        return result;
    }

    // Publishes the listing to peers, with one root.
    void publishWithRoot(const std::string& root) {
        kiv::data::Record settings(kSettings);
        settings.setValueByName("publish", true);
        settings.push("roots").push("root").setValueByName("path",
                                                           std::wstring(root.begin(), root.end()));
        ASSERT_TRUE(kiv::writeConfig(kSettings, settings));
        kiv::BundleManager::instance().unloadAll();
    }

    kivtest::TempDir dir;
};

TEST_F(FileServiceTest, SingletonsAreMadeOnceAndNothingIsPublishedByDefault) {
    for (const char* id : {"kiv.fileservice.FileService", "kiv.fileservice.FileCRC32",
                           "kiv.fileservice.DirectoryMonitorManager"}) {
        IComponent* first = kiv::createComponent(id, nullptr);
        ASSERT_NE(first, nullptr) << id;
        EXPECT_EQ(kiv::createComponent(id, nullptr), first) << id;
    }
    IComponent* agent = make("kiv.fileservice.MonitorAgent");
    EXPECT_NE(make("kiv.fileservice.MonitorAgent"), agent);
    EXPECT_EQ(kiv::getComponentByRMIService(nullptr, "kiv.fileservice.requestSubFolders"), nullptr);
}

TEST_F(FileServiceTest, ListsFoldersAndRegularFilesOnly) {
    std::filesystem::create_directories(dir.file("sub/deeper"));
    std::filesystem::create_directories(dir.file("文件夹"));
    touch(dir.file("a.txt"));
    touch(dir.file(".hidden"));
    touch(dir.file("sub/inner.txt"));
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
    // Links count as what they lead to; a dangling one as nothing.
    std::filesystem::create_symlink(dir.file("sub"), dir.file("link"));
    std::filesystem::create_symlink(dir.file("a.txt"), dir.file("filelink"));
    std::filesystem::create_symlink(dir.file("nowhere"), dir.file("dangling"));

    std::set<std::string> folders;
    std::set<std::string> files;
    EXPECT_EQ(list(dir.wfile(""), folders, &files), kiv::RESULT_OK);
    EXPECT_EQ(folders, (std::set<std::string>{"sub", "文件夹", "link"}));
    EXPECT_EQ(files, (std::set<std::string>{"a.txt", ".hidden", "filelink"}));

    EXPECT_EQ(list(dir.wfile("sub"), folders), kiv::RESULT_OK);
    EXPECT_EQ(folders, std::set<std::string>{"deeper"});
    EXPECT_EQ(list(dir.wfile("sub/deeper"), folders, &files), kiv::RESULT_OK);
    EXPECT_TRUE(folders.empty());
    EXPECT_TRUE(files.empty());
}

TEST_F(FileServiceTest, AFolderThatCannotBeListedAnswersZero) {
    touch(dir.file("plain"));
    std::set<std::string> folders;
    std::set<std::string> files;
    for (const std::wstring& folder : {dir.wfile("missing"), dir.wfile("plain"), std::wstring()}) {
        EXPECT_EQ(list(folder, folders, &files), kiv::RESULT_NONE);
        EXPECT_TRUE(folders.empty());
        EXPECT_TRUE(files.empty());
    }
}

TEST_F(FileServiceTest, APublishedListingServesPeersOnlyInsideTheRoots) {
    std::filesystem::create_directories(dir.file("root/inside"));
    std::filesystem::create_directories(dir.file("outside"));
    std::filesystem::create_symlink(dir.file("outside"), dir.file("root/escape"));
    publishWithRoot(dir.file("root"));
    IComponent* service = kiv::createComponent("kiv.fileservice.FileService", nullptr);
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(kiv::getComponentByRMIService(nullptr, "kiv.fileservice.requestSubFolders"), service);
    EXPECT_EQ(kiv::getComponentByRMIService(nullptr, "kiv.fileservice.requestSubFilesAndFolders"),
              service);

    std::set<std::string> folders;
    // Served for a peer: the thread is marked as serving its session.
    IComponent* session = make("kiv.supportprobe.Spy");
    auto& rmi = kiv::rmi::RMI::instance();
    rmi.enterSession(session);
    const struct {
        std::string folder;
        kiv::RESULT result;
    } cases[] = {
        {"root", kiv::RESULT_OK},
        {"root/inside", kiv::RESULT_OK},
        {"root/inside/..", kiv::RESULT_OK},
        {"root/..", kiv::RESULT_NONE},
        {"outside", kiv::RESULT_NONE},
        {"root/escape", kiv::RESULT_NONE},  // a link out of the root
        {"rootless", kiv::RESULT_NONE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(list(dir.wfile(c.folder), folders), c.result) << c.folder;
    }
    rmi.leaveSession();
    // A local caller is not held to the roots.
    EXPECT_EQ(list(dir.wfile("outside"), folders), kiv::RESULT_OK);
}

TEST_F(FileServiceTest, ChecksumsByName) {
    touch(dir.file("check"), "123456789");
    touch(dir.file("empty"));
    IComponent* crc = kiv::createComponent("kiv.fileservice.FileCRC32", nullptr);
    ASSERT_NE(crc, nullptr);
    std::wstring path = dir.wfile("check");
    unsigned checksum = 0;
    EXPECT_EQ(call(crc, "getFileCRC32", path, checksum), kiv::RESULT_OK);
    EXPECT_EQ(checksum, 0xCBF43926u);
    path = dir.wfile("empty");
    EXPECT_EQ(call(crc, "getFileCRC32", path, checksum), kiv::RESULT_OK);
    EXPECT_EQ(checksum, 0xFFFFFFFFu);
    path = dir.wfile("missing");
    EXPECT_EQ(call(crc, "getFileCRC32", path, checksum), kiv::RESULT_NONE);
    EXPECT_EQ(checksum, 0xFFFFFFFFu);

    path = dir.wfile("check");
    std::string text;
    for (int parts : {0, -1}) {
        EXPECT_EQ(call(crc, "getFilePartsCRC32", path, parts, text), kiv::RESULT_NONE) << parts;
        EXPECT_EQ(text, "");
    }
    int parts = 1;
    EXPECT_EQ(call(crc, "getFilePartsCRC32", path, parts, text), kiv::RESULT_OK);
    EXPECT_EQ(text, "3421780262");  // 0xCBF43926
}

}  // namespace
