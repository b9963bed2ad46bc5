// The web data device with the real platform components: its own websocket client made from
// the URL setting carries frames as JSON to a websocket server on loopback, and uploads go
// through the FTP client to an FTP server on loopback, with their outcome in the sync file and
// in the task result.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "kerneltesting.h"
#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmcommon/iframewriter.h"
#include "kiv.dkmkernel/iwebdatadevice.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv.websocket/iwebsocketclient.h"
#include "kiv/data/record.h"
#include "kiv/runtime/config.h"
#include "kiv/tasks/runlater.h"
#include "kivtest/ftpserverdouble.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/tempdir.h"
#include "kivtest/websocketserverdouble.h"
#include "signalcounter.h"
#include "testdoubles.h"

namespace {

namespace k = kiv::dkmkernel;
namespace dc = kiv::dkmcommon;
using kiv::RESULT_OK;
using kiv::data::Record;

// makeDevice writes this section and the fixture's destructor deletes it, so both must use the
// same name or the settings of one test would remain for the next.
constexpr const char* kSection = "kiv.dkmkernel.WebDataDevice";

class WebDataPlatformTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { kivtest::addKernelBundleFolders(); }
    // Runs even when a test ends at a fatal assertion. The body executes before the members are
    // destroyed, so the section goes first.
    ~WebDataPlatformTest() override { kiv::deleteConfig(kSection); }

    // A device made under these settings.
    void makeDevice(const Record& settings) {
        // The settings are written before the component is made, since the device takes them from
        // this section. A failed ASSERT only returns from this helper, which is why callers wrap
        // it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(kiv::writeConfig(kSection, settings));
        component_ = made_.make(k::kWebDataDeviceClass);
        device_ = k::IWebDataDevice::cast(component_);
        ASSERT_NE(device_, nullptr);
    }

    // Members are destroyed in reverse order, so made_ goes before host_. The two raw pointers are
    // not deleted here and refer to the device of the latest makeDevice call.
    kivtest::RunLaterHost host_;
    kivtest::MadeComponents made_;
    kiv::IComponent* component_ = nullptr;
    k::IWebDataDevice* device_ = nullptr;
};

TEST_F(WebDataPlatformTest, FramesReachTheWebsocketServerTheSettingsName) {
    kivtest::WebSocketServerDouble server(1, {}, {}, R"({"request":"login","result":0})");
    Record settings;
    settings.setValueByName("sender", std::string("dev-1"));
    settings.setValueByName("websocketUrl",
                            "ws://127.0.0.1:" + std::to_string(server.port()) + "/platform");
    ASSERT_NO_FATAL_FAILURE(makeDevice(settings));
    auto* client = kiv::websocket::IWebSocketClient::cast(device_->client());
    ASSERT_NE(client, nullptr);
    // Counting starts before the status is read, so a change between the read and the wait is
    // still counted. The read covers the opposite case, a connection made before the counter
    // existed, for which no further signal might come.
    kivtest::SignalCounter status(
        device_->client(), kiv::EventId(kiv::websocket::kStatusSignal, kiv::websocket::kStatusKey));
    int state = 0;
    client->getStatus(state);
    if (state != kiv::websocket::kConnected) {
        ASSERT_TRUE(host_.serveUntil([&] { return status.count() >= 1; }));
    }
    client->getStatus(state);
    ASSERT_EQ(state, kiv::websocket::kConnected);
    // The device hears its own client: the status and the login reply take it online.
    EXPECT_TRUE(host_.serveUntil([&] {
        bool online = false;
        device_->isOnline(online);
        return online;
    }));

    kiv::IComponent* define = made_.make(dc::kDataDefineClass);
    Record fields("define");
    // The define has one field, "count", that the test never sets; the expected message
    // accordingly holds only the time stamp 42.
    fields.push("count").setValueByName("type", std::string("int32"));
    dc::IDataDefine::cast(define)->loadDefine(fields);
    dc::FrameWriter frame;
    dc::FrameWriter::create(frame);
    frame->setDefine(dc::IDataDefine::cast(define));
    frame->setTimeStamp(42);
    device_->publishFrame(frame.writer());
    // The test gives up its hold on the frame before it waits for the server, so the message must
    // not depend on it.
    frame->clearDefine();
    frame.release();

    ASSERT_TRUE(server.waitDone());
    // The whole list is compared, so an extra message fails the test as much as a wrong one.
    EXPECT_EQ(
        server.received(),
        std::vector<std::string>{
            R"(text {"publish":{"subject":"data","frames":[{"_time_stamp_":42}]},"sender":"dev-1"})"});
}

TEST_F(WebDataPlatformTest, AnUploadGoesThroughTheFtpClientAndItsOutcomeIsRecordedAndReported) {
    struct Case {
        const char* password;
        bool success;
        // The state expected in the sync file afterwards: 2 goes with success and 3 with failure
        // in these rows.
        int syncState;
        const char* root;    // below the temporary folder: the save path
        const char* folder;  // the sync path
        const char* file;
        bool outsideLink;  // the storage also holds a link to a file outside the save folder
        const char* refused = nullptr;  // a file the server refuses, listed before the others
    };
    // Each round has its own server, folder and device, but they share one fixture, so makeDevice
    // overwrites the section and both pointers.
    for (const Case& c : {Case{"s3cret", true, 2, "", "s1", "data.bin", false},
                          Case{"wrong", false, 3, "", "s1", "data.bin", false},
                          Case{"s3cret", true, 2, "/保存 ü", "存储一", "数据 é.bin", false},
                          Case{"s3cret", false, 3, "/save", "s1", "data.bin", true},
                          Case{"s3cret", false, 3, "", "s1", "data.bin", false, "a-refused.bin"}}) {
        SCOPED_TRACE(std::string(c.password) + " " + c.folder);
        kivtest::FtpServerDouble ftp("kiv", "s3cret");
        if (c.refused != nullptr) ftp.refuse(c.refused);
        kivtest::TempDir save;
        const std::string root = save.path() + c.root;
        const std::string folder = c.folder;
        const std::string storage = root + "/" + folder;
        std::filesystem::create_directories(storage + "/inner");
        std::ofstream(storage + "/" + c.file) << "data";
        // This name merely contains "sync" and must arrive, while the file named exactly "sync"
        // must not.
        std::ofstream(storage + "/xsync.dat") << "kept";
        std::ofstream(storage + "/inner/deep.bin") << "not entered";
        if (c.refused != nullptr) std::ofstream(storage + "/" + c.refused) << "refused";
        if (c.outsideLink) {
            std::ofstream(save.path() + "/secret.bin") << "secret";
            // The link's target lies directly in the temporary folder. It counts as outside only
            // because this row's save path is the "/save" folder below it; with an empty root the
            // target would be inside.
            std::filesystem::create_symlink(save.path() + "/secret.bin", storage + "/a.bin");
        }
        Record sync;
        // Starting at 1, which no row expects at the end, shows that the device rewrote the file.
        sync.setValueByName("sync", 1);
        ASSERT_TRUE(sync.writeToRecordFile(kiv::toWString(storage + "/sync")));
        Record settings;
        settings.setValueByName("ftpTls", false);
        ASSERT_NO_FATAL_FAILURE(makeDevice(settings));
        auto* client = dynamic_cast<kiv::dkmtest::IWebsocketClientDouble*>(
            kiv::websocket::IClient::cast(made_.make(kiv::dkmtest::kWebsocketClientClass)));
        ASSERT_NE(client, nullptr);
        ASSERT_TRUE(component_->installPlugToSlot("websocket", client));
        // Sender, save path and account are set before the task addition arrives, as the settings
        // above carry only ftpTls.
        device_->setSender("dev-1");
        device_->setSavePath(kiv::toWString(root));
        device_->setFtpAccount(ftp.host(), "kiv", c.password);
        client->receive(R"({"task":{"id":"t1","addition":{"sender":{"id":"dev-1"},"syncPath":")" +
                            folder + R"(","create":true}}})",
                        1);
        kiv_runlater_run();
        ASSERT_EQ(client->waitForSent(1, 20000), RESULT_OK);
        std::vector<std::string> sent;
        client->sent(sent);
        EXPECT_EQ(sent, std::vector<std::string>{R"({"task":{"id":"t1","syncPath":")" + folder +
                                                 R"(","success":)" +
                                                 (c.success ? "true" : "false") + "}}"});
        // The files arrive unless the login or a link is refused; a refused file does not
        // stop the others.
        const bool reached = std::string(c.password) == "s3cret" && !c.outsideLink;
        // The refused-file row counts as reached although its success is false. Remote paths start
        // at the sync path, without the save path: the first row expects "/s1/data.bin" and
        // "/s1/xsync.dat". Comparing the whole map also proves that "sync", "inner/deep.bin" and
        // the refused file are absent.
        const std::map<std::string, std::string> stored =
            reached ? std::map<std::string, std::string>{{"/" + folder + "/" + c.file, "data"},
                                                         {"/" + folder + "/xsync.dat", "kept"}}
                    : std::map<std::string, std::string>{};
        EXPECT_EQ(ftp.files(), stored);
        Record after;
        ASSERT_TRUE(after.loadFromRecordFile(kiv::toWString(storage + "/sync")));
        // Zero matches no expected state, so a missing value fails the check.
        int state = 0;
        after.getValueByName("sync", state);
        EXPECT_EQ(state, c.syncState);
        component_->uninstallPlugFromSlot("websocket", client);
    }
}

}  // namespace
