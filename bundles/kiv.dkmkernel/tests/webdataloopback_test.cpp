// The web data device made from its settings against real servers on loopback: a websocket
// platform and an FTP server, both Python scripts of the tests. The device hears the
// platform's login reply and subscription through its own client, asks for a transfer task,
// acts on the platform's task addition and uploads the storage; the server refuses two of its
// files, and every other file arrives with its bytes.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <list>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "kerneltesting.h"
#include "kiv.dkmkernel/iwebdatadevice.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/log/log.h"
#include "kiv/runtime/config.h"
#include "kiv/tasks/runlater.h"
#include "kivtest/loglistener.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/tempdir.h"
#include "scriptserver.h"
#include "storagelist.h"

namespace {

namespace k = kiv::dkmkernel;
using kiv::data::Record;

constexpr const char* kLoopbackSection = "kiv.dkmkernel.WebDataDevice";
const std::string kScripts = std::string(KIV_DKMKERNEL_TEST_DIR) + "/loopbackservers/";

std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Every regular file below `root`, by path relative to it, with its bytes.
std::map<std::string, std::string> filesBelow(const std::string& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        files[std::filesystem::relative(entry.path(), root).string()] = bytesOf(entry.path());
    }
    return files;
}

// Serves the run-later queue (signals of the websocket client, the device's own items) until
// `done` holds; false when it does not within 30 s.
bool serveUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
        kiv_runlater_run();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// The platform's "recv <message>" lines, without the prefix.
std::vector<std::string> received(const kivtest::ScriptServer& platform) {
    std::vector<std::string> messages;
    for (const std::string& line : platform.lines()) {
        if (line.rfind("recv ", 0) == 0) messages.push_back(line.substr(5));
    }
    return messages;
}

class WebDataLoopbackTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { kivtest::addKernelBundleFolders(); }
    ~WebDataLoopbackTest() override { kiv::deleteConfig(kLoopbackSection); }

    kivtest::TempDir scratch_;
    kivtest::RunLaterHost host_;
};

TEST_F(WebDataLoopbackTest, TheDeviceLogsInAndUploadsEveryFileTheServerTakes) {
    const std::string python = kivtest::pythonWith("websockets, pyftpdlib", scratch_.path());
    if (python.empty()) GTEST_SKIP() << "no python3 with the websockets and pyftpdlib modules";

    // The storage: eight files the server takes and two it refuses, the first of them listed
    // before every other file.
    kivtest::TempDir save;
    const std::string storage = save.path() + "/s1";
    std::filesystem::create_directories(storage + "/inner");
    std::string everyByte;
    for (int i = 0; i < 256; ++i) everyByte.push_back(static_cast<char>(i));
    std::string large;
    for (unsigned i = 0; i < 300000; ++i) large.push_back(static_cast<char>((i * 7919u) % 251u));
    const std::map<std::string, std::string> taken = {{"a.bin", everyByte},
                                                      {"b.txt", "line\r\nline\n"},
                                                      {"c.dat", ""},
                                                      {"d.bin", large},
                                                      {"e", "no extension"},
                                                      {"n.csv", "1;2;3\n"},
                                                      {"数据 é.bin", "unicode"},
                                                      {"z.log", "last"}};
    const std::vector<std::string> refused = {"0-refused.bin", "m-refused.bin"};
    for (const auto& [name, bytes] : taken) {
        std::ofstream(storage + "/" + name, std::ios::binary) << bytes;
    }
    for (const std::string& name : refused) std::ofstream(storage + "/" + name) << "refused";
    std::ofstream(storage + "/inner/deep.bin") << "not entered";

    kivtest::TempDir ftpRoot;
    std::vector<std::string> ftpArguments = {"--root", ftpRoot.path(), "--user",
                                             "kiv",    "--password",   "s3cret"};
    for (const std::string& name : refused)
        ftpArguments.insert(ftpArguments.end(), {"--refuse", name});
    kivtest::ScriptServer ftp(python, kScripts + "ftpserver.py", ftpArguments);
    kivtest::ScriptServer platform(python, kScripts + "webplatform.py", {"--sender", "dev-1"});
    const int ftpPort = ftp.port();
    const int platformPort = platform.port();
    ASSERT_NE(ftpPort, 0);
    ASSERT_NE(platformPort, 0);

    const std::string passwordFile = scratch_.path() + "/ftp-password";
    std::ofstream(passwordFile) << "s3cret\n";
    ASSERT_EQ(chmod(passwordFile.c_str(), 0600), 0);
    Record settings;
    settings.setValueByName("websocketUrl",
                            "ws://127.0.0.1:" + std::to_string(platformPort) + "/platform");
    settings.setValueByName("sender", std::string("dev-1"));
    settings.setValueByName("receiver", std::string("recv-1"));
    settings.setValueByName("savePath", kiv::toWString(save.path()));
    settings.setValueByName("ftpHost", "127.0.0.1:" + std::to_string(ftpPort));
    settings.setValueByName("ftpUser", std::string("kiv"));
    settings.setValueByName("ftpPasswordFile", passwordFile);
    settings.setValueByName("ftpTls", false);
    ASSERT_TRUE(kiv::writeConfig(kLoopbackSection, settings));

    kivtest::LogListener log(kiv::Log::instance());
    log.connectAll();
    kivtest::MadeComponents made;
    kiv::IComponent* component = made.make(k::kWebDataDeviceClass);
    auto* device = k::IWebDataDevice::cast(component);
    ASSERT_NE(device, nullptr);

    // The platform's login reply and subscription reach the device through its own client.
    ASSERT_TRUE(serveUntil([&] {
        bool online = false;
        bool subscribed = false;
        device->isOnline(online);
        device->isDataSubscribed(subscribed);
        return online && subscribed;
    }));

    kivtest::StorageList storages;
    storages.storages = {{"s1", false}};
    ASSERT_TRUE(component->installPlugToSlot("StorageServer", &storages));
    component->onRunLater(std::list<kiv::data::Variant>{kiv::data::Variant(0)});
    // The task request, then, after the platform's task addition, the task result.
    ASSERT_TRUE(serveUntil([&] { return received(platform).size() >= 2; }))
        << received(platform).size();
    const std::vector<std::string> messages = received(platform);
    const std::string head = R"({"task":{"id":")";
    const std::string requestTail = R"(","create":true,"receiver":"recv-1","syncPath":"s1"}})";
    ASSERT_EQ(messages.size(), 2u);
    ASSERT_EQ(messages[0].rfind(head, 0), 0u) << messages[0];
    ASSERT_GT(messages[0].size(), head.size() + requestTail.size());
    EXPECT_EQ(messages[0].substr(messages[0].size() - requestTail.size()), requestTail);
    const std::string id =
        messages[0].substr(head.size(), messages[0].size() - head.size() - requestTail.size());
    EXPECT_EQ(messages[1], head + id + R"(","syncPath":"s1","success":false}})");

    std::map<std::string, std::string> expected;
    for (const auto& [name, bytes] : taken) expected["s1/" + name] = bytes;
    EXPECT_EQ(filesBelow(ftpRoot.path()), expected);
    Record sync;
    ASSERT_TRUE(sync.loadFromRecordFile(kiv::toWString(storage + "/sync")));
    int state = 0;
    sync.getValueByName("sync", state);
    EXPECT_EQ(state, 3);

    // Each refused file is named in the device's log.
    auto failures = [&] {
        std::vector<std::string> named;
        for (const auto& event : log.events) {
            if (event.channel != L"WebDataDevice") continue;
            for (const std::string& name : refused) {
                if (event.text.find(kiv::toWString("/s1/" + name + " failed.")) !=
                    std::wstring::npos) {
                    named.push_back(name);
                }
            }
        }
        return named;
    };
    EXPECT_TRUE(serveUntil([&] { return failures().size() >= refused.size(); }));
    EXPECT_EQ(failures(), refused);
    component->uninstallPlugFromSlot("StorageServer", &storages);
}

}  // namespace
