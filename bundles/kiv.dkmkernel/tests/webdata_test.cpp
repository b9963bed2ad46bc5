// The web data device's messages and its handling of the platform's: goldens of every message
// form (numbers in the C locale whatever the process locale), the key table, sync paths, frame
// publication through a websocket client stand-in, login replies, subscriptions, task additions
// and finishes.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <clocale>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "kerneltesting.h"
#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmcommon/iframewriter.h"
#include "kiv.dkmkernel/device/storagefolder.h"
#include "kiv.dkmkernel/device/webdatadeviceimpl.h"
#include "kiv.dkmkernel/device/webdatamessages.h"
#include "kiv.dkmkernel/iwebdatadevice.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/log/log.h"
#include "kiv/runtime/config.h"
#include "kiv/tasks/runlater.h"
#include "kivtest/loglistener.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/tempdir.h"
#include "storagelist.h"
#include "testdoubles.h"

namespace {

namespace k = kiv::dkmkernel;
namespace dc = kiv::dkmcommon;
namespace web = kiv::dkmkernel::webdata;
using kiv::RESULT_OK;
using kiv::data::Record;

// Runs the test under a locale whose decimal separator is a comma.
class GermanLocale {
public:
    // Copies the current locale name into a string, because the text setlocale returns may be
    // overwritten by its next call.
    GermanLocale() : saved_(std::setlocale(LC_ALL, nullptr)) {
        // Tries the second spelling only if the first is not installed. With neither, setlocale
        // changes nothing and the test runs on under the old locale, where it no longer shows
        // anything about commas.
        std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "de_DE.utf8");
    }
    // The locale belongs to the whole process, so it has to be put back for the tests that follow.
    ~GermanLocale() { std::setlocale(LC_ALL, saved_.c_str()); }

private:
    std::string saved_;
};

// Maps field names to the keys used in messages. One key contains a quote and a backslash, to show
// that keys are escaped, and one is empty, which counts the same as a name that is not in the
// table.
void fillParameters(Record& record) {
    record.setValueByName("转速", std::string("speed"));
    record.setValueByName("flag", std::string("on"));
    record.setValueByName("count", std::string("n"));
    record.setValueByName("text", std::string("t"));
    record.setValueByName("odd", std::string("a\"b\\c"));
    record.setValueByName("empty", std::string());
}

TEST(WebDataMessages, KeysFollowTheHostPrefixOnCharacters) {
    Record table;
    fillParameters(table);
    // The first character chooses the prefix and the rest is looked up: 左转速 becomes 1 followed by
    // the key of 转速, giving "1speed", and 右 gives 2. A name without either is looked up whole. If
    // the lookup finds nothing or an empty key, the result is empty and not a lone "1". Each of
    // these characters takes three bytes in UTF-8, so the split must not be made after one byte.
    const struct {
        const char* name;
        const char* key;
    } cases[] = {
        {"左转速", "1speed"}, {"右转速", "2speed"}, {"转速", "speed"}, {"左", ""},
        {"左其他", ""},       {"其他", ""},         {"empty", ""},     {"左empty", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(web::keyOf(c.name, table), c.key) << c.name;
}

TEST(WebDataMessages, SyncPathsAreSingleFolderNames) {
    const struct {
        const char* path;
        // Separators of either kind, a colon, the empty name and the two special names are
        // refused, since the path is later joined to the save folder. Three dots are an ordinary
        // folder name and pass, as do blanks and characters beyond ASCII.
        bool accepted;
    } cases[] = {{"2026-03-01", true}, {".", false},  {"..", false},
                 {"a/b", false},       {"c:", false}, {"", false},
                 {"a\\b", false},      {"...", true}, {"存储 1", true}};
    for (const auto& c : cases) EXPECT_EQ(web::isSyncPath(c.path), c.accepted) << c.path;
}

// A save folder beside a folder outside it, with the links a local user could leave in the
// save folder.
class SaveFolderLayout {
public:
    // Relies on dir_ being declared first: members are initialised in the order of their
    // declaration, and both paths are built from it.
    SaveFolderLayout() : save_(dir_.path() + "/save"), outside_(dir_.path() + "/outside") {
        namespace fs = std::filesystem;
        for (const char* folder :
             {"/save/s1", "/save/存储 1", "/save/s2", "/save/s3", "/outside"}) {
            fs::create_directories(dir_.path() + folder);
        }
        fs::create_directory_symlink(outside_, save_ + "/up");
        // A link to the save folder itself: it leads to nothing outside, yet is no storage below
        // the folder either.
        fs::create_directory_symlink(save_, save_ + "/self");
        fs::create_directory_symlink(save_ + "/s1", save_ + "/inner");
        fs::create_directory_symlink(save_, dir_.path() + "/linked-save");
        // The target does not exist yet, so a write that followed this link would create a file in
        // the outside folder.
        fs::create_symlink(outside_ + "/sync", save_ + "/s2/sync");  // dangling
        // The stream is a temporary, so the file is written and closed at the end of this
        // statement, before anything reads it.
        std::ofstream(save_ + "/s1/sync") << "sync{ int sync = 2 }";
        fs::create_symlink(save_ + "/s1/sync", save_ + "/s3/sync");
    }
    const std::string& save() const { return save_; }
    const std::string& outside() const { return outside_; }
    std::string linkedSave() const { return dir_.path() + "/linked-save"; }

private:
    // Destroying it ends the life of the directory, so paths handed out by this object should not
    // be used after it is gone.
    kivtest::TempDir dir_;
    std::string save_;
    std::string outside_;
};

TEST(WebDataStorageFolders, AStorageAndItsSyncFileStayBelowTheSaveFolder) {
    const SaveFolderLayout layout;
    const std::string save = layout.save();
    const struct {
        std::string savePath;
        const char* syncPath;
        const char* folder;    // below the save path given, empty: refused
        const char* syncFile;  // the same for its sync file
    } cases[] = {
        {save, "s1", "s1", "s1/sync"},
        {save, "存储 1", "存储 1", "存储 1/sync"},
        {save, "missing", "missing", "missing/sync"},  // fails later, when read
        {save, "inner", "inner", "inner/sync"},        // a link that stays inside
        {save, "s3", "s3", "s3/sync"},                 // its sync file links inside
        {layout.linkedSave(), "s1", "s1", "s1/sync"},  // the save folder reached through a link
        {save, "s2", "s2", ""},                        // a dangling sync file link
        {save, "a/b", "", ""},
        {save, "..", "", ""},
        {save, "../outside", "", ""},
        {save, layout.outside().c_str(), "", ""},  // absolute
        {save, "/etc", "", ""},
        {save, "up", "", ""},    // a link leading out
        {save, "self", "", ""},  // the save folder itself
        {save, "", "", ""},
        {save + "/nowhere", "s1", "", ""},
        {"", "s1", "", ""},
    };
    // Both functions are asked for the same pair. They can differ: for s2 the folder is accepted
    // while its sync file, the dangling link, is refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.savePath + " | " + c.syncPath);
        const std::wstring savePath = kiv::toWString(c.savePath);
        const std::filesystem::path folder = web::storageFolder(savePath, c.syncPath);
        // The answer keeps the spelling that was passed in, even where the check had to follow
        // links: with linked-save and s1 it is linked-save/s1 and not save/s1. A refusal is an
        // empty path, so callers must test for that before they join anything to it.
        EXPECT_EQ(folder.string(), *c.folder ? c.savePath + "/" + c.folder : "");
        EXPECT_EQ(kiv::toString(web::syncFileOf(savePath, c.syncPath)),
                  *c.syncFile ? c.savePath + "/" + c.syncFile : "");
    }
}

TEST(WebDataMessages, TaskMessagesEscapeWhatTheyInsert) {
    EXPECT_EQ(web::taskRequest("id-1", "recv", "2026"),
              R"({"task":{"id":"id-1","create":true,"receiver":"recv","syncPath":"2026"}})");
    EXPECT_EQ(web::taskResult("id-2", "s", true),
              R"({"task":{"id":"id-2","syncPath":"s","success":true}})");
    EXPECT_EQ(web::taskResult("id-2", "s", false),
              R"({"task":{"id":"id-2","syncPath":"s","success":false}})");
    EXPECT_EQ(web::finishAcknowledgement("x\"y", "a\nb"),
              R"({"task":{"id":"x\"y","finish":true,"syncPath":"a\nb","success":true}})");
    EXPECT_EQ(web::quoted(std::string("\x01\\", 2)), R"("\u0001\\")");
    // The frame is already JSON and goes in as it is, while the sender is plain text and is
    // escaped. The first argument must therefore be a complete object.
    EXPECT_EQ(web::dataMessage("{}", "me\""),
              R"({"publish":{"subject":"data","frames":[{}]},"sender":"me\""})");
}

class WebDataTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, since the fixture already makes components by
    // class name in its constructor.
    static void SetUpTestSuite() { kivtest::addKernelBundleFolders(); }

    WebDataTest() {
        define_ = made_.make(dc::kDataDefineClass);
        Record fields("define");
        // The order here gives the index used with the frame's setters: 0 is 左转速, 1 flag, 2 count,
        // 3 text, 4 右转速 and 5 odd.
        const std::pair<const char*, const char*> layout[] = {
            {"左转速", "double"}, {"flag", "bool"},     {"count", "int32"},
            {"text", "string"},   {"右转速", "double"}, {"odd", "double"}};
        for (const auto& [name, type] : layout) {
            fields.push(name).setValueByName("type", std::string(type));
        }
        if (auto* define = dc::IDataDefine::cast(define_)) define->loadDefine(fields);
        dc::FrameWriter::create(frame_);
        // Guarded because a constructor cannot stop a test by itself; the test that depends on the
        // writer most asserts that it is there.
        if (frame_.writer() != nullptr) frame_->setDefine(dc::IDataDefine::cast(define_));
    }
    ~WebDataTest() override {
        // The frame must let go of the definition before made_, which supplied it, is destroyed;
        // members go after this body has run.
        if (frame_.writer() != nullptr) frame_->clearDefine();
        frame_.release();
    }

    // A device and a websocket client stand-in (not yet plugged).
    void makeDevice() {
        // Called by the tests and not by the constructor, because making the device already has
        // effects: it reads its configuration and schedules its first storage check. A test that
        // wants to influence either has to prepare that first.
        component_ = made_.make(k::kWebDataDeviceClass);
        device_ = k::IWebDataDevice::cast(component_);
        client_ = dynamic_cast<kiv::dkmtest::IWebsocketClientDouble*>(
            kiv::websocket::IClient::cast(made_.make(kiv::dkmtest::kWebsocketClientClass)));
        // An ASSERT in a helper leaves the helper and not the test, so callers wrap makeDevice in
        // ASSERT_NO_FATAL_FAILURE to stop before they use a null pointer.
        ASSERT_TRUE(device_ != nullptr && client_ != nullptr);
    }
    // Reading does not empty the client's list: a later call answers the earlier messages again
    // with the new ones behind them. Comparisons therefore count from the creation of the client.
    std::vector<std::string> sent() const {
        std::vector<std::string> messages;
        client_->sent(messages);
        return messages;
    }

    // Declared first so that it is destroyed last, after the components that may still have calls
    // waiting in it.
    kivtest::RunLaterHost host_;
    kivtest::MadeComponents made_;
    kiv::IComponent* define_ = nullptr;
    dc::FrameWriter frame_;
    kiv::IComponent* component_ = nullptr;
    k::IWebDataDevice* device_ = nullptr;
    kiv::dkmtest::IWebsocketClientDouble* client_ = nullptr;
};

TEST_F(WebDataTest, AFrameCarriesTheKeyedFieldsWithValuesInTheCLocale) {
    // Set before any number is formatted. A comma as decimal separator would break the JSON, since
    // it also separates members.
    GermanLocale german;
    ASSERT_NE(frame_.writer(), nullptr);
    Record table;
    fillParameters(table);
    frame_->setTimeStamp(1234567890123LL);
    frame_->setDouble(0, 3.14159, 1, 0);
    frame_->setBool(1, true, 1, 0);
    frame_->setInt32(2, -7, 1, 0);
    frame_->setString(3, "x", 1, 0);
    frame_->setDouble(4, 2.5, 1, 0);
    frame_->setDouble(5, std::numeric_limits<double>::infinity(), 1, 0);
    // The last argument is the number of decimals: 3.14159 becomes 3.14 and 2.5 becomes 2.50.
    // Members follow the order of the definition, not of the table. The text field has a key but
    // is left out although it has a value, and infinity is written as null because JSON has no
    // number for it.
    EXPECT_EQ(web::frameObject(*frame_.writer(), table, 2),
              R"({"_time_stamp_":1234567890123,"1speed":3.14,"on":1,"n":-7,"2speed":2.50,)"
              R"("a\"b\\c":null})");
    // Fields without a value are left out; without keys only the time stamp stays.
    frame_->reset();
    frame_->setTimeStamp(5);
    // The third argument is 0 here and 1 elsewhere; this is what marks the field as having no
    // value, so the false that is passed does not appear.
    frame_->setBool(1, false, 0, 0);
    frame_->setDouble(0, -0.004, 1, 0);
    // -0.004 rounds to zero at two decimals but keeps its sign, and -0.00 is still a valid JSON
    // number.
    EXPECT_EQ(web::frameObject(*frame_.writer(), table, 2), R"({"_time_stamp_":5,"1speed":-0.00})");
    EXPECT_EQ(web::frameObject(*frame_.writer(), Record(), 2), R"({"_time_stamp_":5})");
}

TEST_F(WebDataTest, OnlyNewerFramesArePublishedToTheClient) {
    ASSERT_NO_FATAL_FAILURE(makeDevice());
    // Publishing without a client succeeds and does nothing, so a result of RESULT_OK does not
    // mean that a message went out.
    EXPECT_EQ(device_->publishFrame(frame_.writer()), RESULT_OK);  // no client: nothing
    ASSERT_TRUE(component_->installPlugToSlot("websocket", client_));
    ASSERT_EQ(device_->setSender("dev-1"), RESULT_OK);
    // Starting from nothing, 0 is not newer and is skipped, 100 is sent, the repeated 100, 99 and
    // -5 are skipped, and 101 is sent. A skipped frame is not an error: each call answers
    // RESULT_OK.
    for (long long stamp : {0LL, 100LL, 100LL, 99LL, -5LL, 101LL}) {
        frame_->reset();
        frame_->setTimeStamp(stamp);
        EXPECT_EQ(device_->publishFrame(frame_.writer()), RESULT_OK);
    }
    std::vector<std::string> sent;
    client_->sent(sent);
    // No parameter file: only the time stamps.
    EXPECT_EQ(
        sent,
        (std::vector<std::string>{
            R"({"publish":{"subject":"data","frames":[{"_time_stamp_":100}]},"sender":"dev-1"})",
            R"({"publish":{"subject":"data","frames":[{"_time_stamp_":101}]},"sender":"dev-1"})"}));
}

TEST_F(WebDataTest, LoginRepliesStatusAndSubscriptionsSetTheFlags) {
    ASSERT_NO_FATAL_FAILURE(makeDevice());
    ASSERT_TRUE(component_->installPlugToSlot("websocket", client_));
    // Joins the two flags into one text, online first: "10" is online without a data subscription,
    // "01" the reverse.
    auto flags = [&] {
        bool online = false;
        bool data = false;
        device_->isOnline(online);
        device_->isDataSubscribed(data);
        return std::to_string(online) + std::to_string(data);
    };
    struct Step {
        const char* message;  // empty: status 3
        const char* flags;
    };
    // The steps build on each other, each starting from the flags the one before left. A login
    // result of 0 means success and 1 takes the device offline again. Text that is no record
    // changes nothing. The subject may be a list, of which data sets the flag, and giving up alarm
    // does not touch it.
    const Step steps[] = {
        {"", "10"},
        {R"({"request":"login","result":1})", "00"},
        {"not a record {", "00"},
        {R"({"request":"login","result":0})", "10"},
        {R"({"subscribe":{"subject":"data,alarm"}})", "11"},
        {R"({"unsubscribe":{"subject":"alarm"}})", "11"},
        {R"({"unsubscribe":{"subject":"data"}})", "10"},
        // Only the first of subscribe, unsubscribe and task is handled.
        {R"({"subscribe":{"subject":"data"},"unsubscribe":{"subject":"data"}})", "11"},
    };
    for (const Step& step : steps) {
        if (*step.message == 0) {
            client_->status(3);
        } else {
            client_->receive(step.message, 1);
        }
        EXPECT_EQ(flags(), step.flags) << step.message;
    }
    // Any status but 3 is not needed to drop the subscription: after status 1 the device is
    // offline, yet the data flag stays set.
    client_->status(1);
    EXPECT_EQ(flags(), "01");
}

TEST_F(WebDataTest, OnlyARegisteredDeviceHearsItsClientAndARefusalIsLogged) {
    struct Case {
        bool registered;  // made by the runtime, else constructed directly
        int refusals;
        bool online;
    };
    for (const Case& c : {Case{true, 0, true}, Case{false, 2, false}}) {
        SCOPED_TRACE(c.registered ? "registered" : "constructed");
        ASSERT_NO_FATAL_FAILURE(makeDevice());
        // Built on the stack without the runtime, so it is not a registered component and
        // connecting it to the client's events is refused.
        k::WebDataDeviceImpl direct;
        k::IWebDataDevice* device = c.registered ? device_ : &direct;
        // Attached after makeDevice, so the count covers what setClient logs and nothing from the
        // making of the device.
        kivtest::LogListener log(kiv::Log::instance());
        log.connectAll();
        // Answers true even for the device whose connections are refused. The log lines, two of
        // them for that device, are the sign that it will hear nothing from its client.
        ASSERT_TRUE(device->setClient(client_));
        int refusals = 0;
        for (const auto& event : log.events) {
            const bool refused = event.channel == L"WebDataDevice" &&
                                 event.text.find(L"not connected to on") != std::wstring::npos;
            refusals += refused ? 1 : 0;
        }
        EXPECT_EQ(refusals, c.refusals);
        // Sent to both kinds of device; it reaches just the registered one, which then reports
        // itself online.
        client_->status(3);
        bool online = false;
        device->isOnline(online);
        EXPECT_EQ(online, c.online);
        // Ends the tie to the client before the local device goes out of scope.
        device->clearClient();
    }
}

// Records what the first timed run-later was asked for, and whether the component could be
// held while waiting (a weak handle to it answers).
struct TimerRequests {
    // Takes the place of the runtime's timer and runs nothing, so the test sees the request
    // without waiting. The weak handle is made during the call because that is the moment a real
    // timer would have to take hold of the component.
    static bool schedule(int milliseconds, kiv::IComponent* component, const kiv::data::Variant*) {
        const kiv::ComponentWeakHandle held(component);
        requests.push_back({milliseconds, component, held.get() == component});
        return true;
    }
    struct Request {
        int milliseconds;
        kiv::IComponent* component;
        bool held;
    };
    // Static because the callback is a plain function without a context of its own. The list
    // outlives a test, so it has to be cleared before use.
    static inline std::vector<Request> requests;
};

TEST_F(WebDataTest, TheFirstStorageCheckIsScheduledForTheRegisteredDevice) {
    TimerRequests::requests.clear();
    // Must come before makeDevice: the device asks for its first check while it is being made, and
    // a later callback would miss it.
    kiv_timer_runlater_set_callback(&TimerRequests::schedule);  // the host restores its own
    ASSERT_NO_FATAL_FAILURE(makeDevice());
    ASSERT_EQ(TimerRequests::requests.size(), 1u);
    // 30000 ms, so the first check comes half a minute after the device was made.
    EXPECT_EQ(TimerRequests::requests[0].milliseconds, 30000);
    EXPECT_EQ(TimerRequests::requests[0].component, component_);
    EXPECT_TRUE(TimerRequests::requests[0].held);
}

TEST_F(WebDataTest, TaskAdditionsQueueUploadsForThisSenderOnly) {
    // The messages are passed to onReceive directly, so no client is needed, and since no
    // run-later is run the queue can be looked at before an upload takes anything from it.
    k::WebDataDeviceImpl device;
    device.setSender("dev-1");
    device.setReceiver("recv");
    const char* const messages[] = {
        R"({"task":{"id":"t1","addition":{"sender":{"id":"dev-1"},"syncPath":"s1","create":true}}})",
        R"({"task":{"id":"t2","addition":{"sender":{"id":"other"},"syncPath":"s2","create":true}}})",
        R"({"task":{"id":"t3","addition":{"sender":{"id":"dev-1"},"syncPath":"../x","create":true}}})",
        R"({"task":{"id":"t4","addition":{"sender":{"id":"dev-1"},"syncPath":"s4","create":true,"success":false}}})",
        R"({"task":{"id":"t5","addition":{"sender":{"id":"dev-1"},"syncPath":"s5","success":true}}})",
    };
    for (const char* message : messages) EXPECT_EQ(device.onReceive(message, 1), RESULT_OK);
    using Entry = std::pair<std::string, std::string>;
    // Trace of the five: t1 asks for an upload and is queued; t2 names another sender; t3 has a
    // path with a separator; t4 is queued twice, because it carries both a request and a failed
    // result; t5 reports success and needs nothing more. The messages that are ignored are
    // answered with RESULT_OK as well.
    EXPECT_EQ(device.pendingUploads(),
              (std::vector<Entry>{{"t1", "s1"}, {"t4", "s4"}, {"t4", "s4"}}));
}

TEST_F(WebDataTest, AFinishIsAcknowledgedAndRecordedInTheSyncFile) {
    kivtest::TempDir save;
    std::filesystem::create_directories(save.path() + "/s1");
    std::filesystem::create_directories(save.path() + "/s2");
    Record sync;
    sync.setValueByName("sync", 2);
    ASSERT_TRUE(sync.writeToRecordFile(kiv::toWString(save.path() + "/s1/sync")));
    ASSERT_NO_FATAL_FAILURE(makeDevice());
    ASSERT_TRUE(component_->installPlugToSlot("websocket", client_));
    // A finish counts only if the receiver it names is this one.
    device_->setReceiver("recv");
    device_->setSavePath(kiv::toWString(save.path()));
    // Of the four finishes, f1 and f4 are answered. f2 names another receiver and f3 has a path
    // that is no single folder name; neither gets a reply, not even one that reports a failure.
    client_->receive(
        R"({"task":{"id":"f1","finish":true,"receiver":{"id":"recv"},"syncPath":"s1"}})", 1);
    client_->receive(
        R"({"task":{"id":"f2","finish":true,"receiver":{"id":"else"},"syncPath":"s1"}})", 1);
    client_->receive(
        R"({"task":{"id":"f3","finish":true,"receiver":{"id":"recv"},"syncPath":"a/b"}})", 1);
    client_->receive(
        R"({"task":{"id":"f4","finish":true,"receiver":{"id":"recv"},"syncPath":"s2"}})", 1);
    EXPECT_EQ(sent(), (std::vector<std::string>{
                          R"({"task":{"id":"f1","finish":true,"syncPath":"s1","success":true}})",
                          R"({"task":{"id":"f4","finish":true,"syncPath":"s2","success":true}})"}));
    Record read;
    ASSERT_TRUE(read.loadFromRecordFile(kiv::toWString(save.path() + "/s1/sync")));
    bool finish = false;
    int state = 0;
    // The mark is added to the record that was there: the earlier sync state of 2 has to survive
    // next to it.
    EXPECT_TRUE(read.getValueByName("finish", finish));
    EXPECT_TRUE(finish);
    EXPECT_TRUE(read.getValueByName("sync", state));
    EXPECT_EQ(state, 2);
    // A storage without sync file: acknowledged, no file made.
    EXPECT_FALSE(std::filesystem::exists(save.path() + "/s2/sync"));
}

TEST_F(WebDataTest, AStorageCheckRequestsEachFinishedStorageNotYetTransferred) {
    kivtest::TempDir save;
    // Sync state 2 is not requested and 3 is, unless the finish mark is set, which is why fin has
    // the same state as s3. A fourth folder, s0, is made below without a sync file and counts as
    // not yet transferred.
    const std::pair<const char*, int> states[] = {{"s2", 2}, {"s3", 3}, {"fin", 3}};
    for (const auto& [name, state] : states) {
        std::filesystem::create_directories(save.path() + "/" + name);
        Record sync;
        sync.setValueByName("sync", state);
        if (std::string(name) == "fin") sync.setValueByName("finish", true);
        ASSERT_TRUE(sync.writeToRecordFile(kiv::toWString(save.path() + "/" + name + "/sync")));
    }
    std::filesystem::create_directories(save.path() + "/s0");
    ASSERT_NO_FATAL_FAILURE(makeDevice());
    kivtest::StorageList server;
    // Two entries have no folder of their own: act is flagged true and is passed over, and the
    // parent folder's name is refused as a path.
    server.storages = {{"s0", false}, {"s2", false},  {"s3", false},
                       {"act", true}, {"fin", false}, {"..", false}};
    ASSERT_TRUE(component_->installPlugToSlot("websocket", client_));
    ASSERT_TRUE(component_->installPlugToSlot("StorageServer", &server));
    kivtest::LogListener log(kiv::Log::instance());
    log.connectAll();
    const kiv::data::Variant check(0);
    // Calls the component the way a run-later would, with the single argument 0, so the check runs
    // at once instead of after its timer.
    auto runCheck = [&] { component_->onRunLater(std::list<kiv::data::Variant>{check}); };

    runCheck();  // no save path nor receiver
    bool logged = false;
    for (const auto& event : log.events) {
        logged =
            logged || (event.channel == L"WebDataDevice" &&
                       event.text.find(L"savePath or receiver is null.") != std::wstring::npos);
    }
    EXPECT_TRUE(logged);
    device_->setReceiver("recv");
    device_->setSavePath(kiv::toWString(save.path()));
    // The paths are set now, but no status has come from the client yet, so the device is offline
    // and must ask for nothing.
    runCheck();  // offline
    EXPECT_TRUE(sent().empty());

    client_->status(3);
    runCheck();
    const std::vector<std::string> requests = sent();
    ASSERT_EQ(requests.size(), 2u);
    const char* const expected[] = {"s0", "s3"};
    for (std::size_t i = 0; i < requests.size(); ++i) {
        // The id is made anew for each request and cannot be predicted, so the fixed beginning and
        // the fixed end of the message are compared around it.
        const std::string tail =
            std::string(R"(","create":true,"receiver":"recv","syncPath":")") + expected[i] + "\"}}";
        EXPECT_EQ(requests[i].rfind(R"({"task":{"id":")", 0), 0u) << requests[i];
        EXPECT_EQ(requests[i].substr(requests[i].size() - tail.size()), tail);
        Record sync;
        ASSERT_TRUE(
            sync.loadFromRecordFile(kiv::toWString(save.path() + "/" + expected[i] + "/sync")));
        int state = 0;
        sync.getValueByName("sync", state);
        // The request is recorded as state 1 before any reply arrives. For s0 this also means that
        // the check created the sync file.
        EXPECT_EQ(state, 1) << expected[i];
    }
    EXPECT_NE(requests[0], requests[1]);  // new ids
    // State 1 now keeps both storages out of the next check, so the platform is not asked twice
    // for the same transfer.
    runCheck();                           // requested storages wait for the platform
    EXPECT_EQ(sent().size(), 2u);
    // The server is a local of this test while the component belongs to the fixture and lives
    // longer, so the plug has to come out here.
    component_->uninstallPlugFromSlot("StorageServer", &server);
}

TEST_F(WebDataTest, SettingsComeFromTheConfigurationAndAnOpenPasswordFileIsRefused) {
    kivtest::TempDir dir;
    const std::string passwordFile = dir.path() + "/ftp";
    std::ofstream(passwordFile) << "hunter2";
    // Mode 0644 lets group and others read the file, and that is the reason for the refusal. The
    // mode is set explicitly so that the umask has no say in it.
    chmod(passwordFile.c_str(), 0644);
    Record settings;
    settings.setValueByName("sender", std::string("cfg-sender"));
    settings.setValueByName("ftpPasswordFile", passwordFile);
    // Written before makeDevice, since the device takes its settings while it is being made.
    ASSERT_TRUE(kiv::writeConfig("kiv.dkmkernel.WebDataDevice", settings));
    kivtest::LogListener log(kiv::Log::instance());
    log.connectAll();
    ASSERT_NO_FATAL_FAILURE(makeDevice());
    // The configuration is shared by the tests of this process, so it is removed as soon as the
    // device has read it.
    kiv::deleteConfig("kiv.dkmkernel.WebDataDevice");
    ASSERT_TRUE(component_->installPlugToSlot("websocket", client_));
    frame_->reset();
    frame_->setTimeStamp(7);
    // Publishing makes the setting visible: the sender in the message can only have come from the
    // configuration, as setSender is not called here.
    device_->publishFrame(frame_.writer());
    EXPECT_EQ(
        sent(),
        std::vector<std::string>{
            R"({"publish":{"subject":"data","frames":[{"_time_stamp_":7}]},"sender":"cfg-sender"})"});
    bool refused = false;
    for (const auto& event : log.events) {
        // Checked for each record on each channel, not just for those of the device.
        EXPECT_EQ(event.text.find(L"hunter2"), std::wstring::npos);  // never logged
        refused = refused || (event.channel == L"WebDataDevice" &&
                              event.text.find(L"refused") != std::wstring::npos);
    }
    EXPECT_TRUE(refused);
}

TEST_F(WebDataTest, AnUploadWithoutAnFtpHostOrAFolderFailsAndIsReported) {
    kivtest::TempDir save;
    std::filesystem::create_directories(save.path() + "/s1");
    std::ofstream(save.path() + "/s1/data.bin") << "x";
    ASSERT_NO_FATAL_FAILURE(makeDevice());
    ASSERT_TRUE(component_->installPlugToSlot("websocket", client_));
    device_->setSender("dev-1");
    device_->setSavePath(kiv::toWString(save.path()));
    // Receiving a request only queues the upload; it is started by the run-later below.
    client_->receive(
        R"({"task":{"id":"t1","addition":{"sender":{"id":"dev-1"},"syncPath":"s1","create":true}}})",
        1);
    client_->receive(
        R"({"task":{"id":"t2","addition":{"sender":{"id":"dev-1"},"syncPath":"gone","create":true}}})",
        1);
    kiv_runlater_run();  // the upload run
    // The upload does its work on a thread of its own, so the test waits for two messages, for up
    // to 10 s, before it compares them.
    ASSERT_EQ(client_->waitForSent(2, 10000), RESULT_OK);
    // No FTP host set, and a missing folder: both fail.
    EXPECT_EQ(sent(), (std::vector<std::string>{
                          R"({"task":{"id":"t1","syncPath":"s1","success":false}})",
                          R"({"task":{"id":"t2","syncPath":"gone","success":false}})"}));
    Record sync;
    ASSERT_TRUE(sync.loadFromRecordFile(kiv::toWString(save.path() + "/s1/sync")));
    int state = 0;
    sync.getValueByName("sync", state);
    // A failed upload leaves state 3 and no finish mark, the same combination for which a storage
    // check asks again. The failure is therefore not final.
    EXPECT_EQ(state, 3);
}

TEST_F(WebDataTest, AStorageLinkedOutOfTheSaveFolderIsNeitherUploadedNorWritten) {
    const SaveFolderLayout layout;
    std::ofstream(layout.outside() + "/secret.bin") << "secret";
    Record outsideSync;
    // Gives the outside folder a sync file with a known state, so that a write through the link
    // would show up as a changed value or an added key.
    outsideSync.setValueByName("sync", 0);
    const std::wstring outsideSyncFile = kiv::toWString(layout.outside() + "/sync");
    ASSERT_TRUE(outsideSync.writeToRecordFile(outsideSyncFile));
    ASSERT_NO_FATAL_FAILURE(makeDevice());
    ASSERT_TRUE(component_->installPlugToSlot("websocket", client_));
    kivtest::StorageList server;
    // Both names are valid as single folder names, so it is the folder check and not the name
    // check that has to stop them.
    server.storages = {{"up", false}, {"self", false}};
    ASSERT_TRUE(component_->installPlugToSlot("StorageServer", &server));
    kivtest::LogListener log(kiv::Log::instance());
    log.connectAll();
    device_->setSender("dev-1");
    device_->setReceiver("recv");
    device_->setSavePath(kiv::toWString(layout.save()));
    client_->status(3);
    component_->onRunLater(std::list<kiv::data::Variant>{kiv::data::Variant(0)});
    // Not even a request goes out. Asking would also have meant recording state 1 through the
    // link.
    EXPECT_TRUE(sent().empty());  // no transfer asked for
    client_->receive(
        R"({"task":{"id":"f1","finish":true,"receiver":{"id":"recv"},"syncPath":"up"}})", 1);
    client_->receive(
        R"({"task":{"id":"t1","addition":{"sender":{"id":"dev-1"},"syncPath":"up","create":true}}})",
        1);
    kiv_runlater_run();
    // Two messages are expected, the reply to the finish and then the result of the upload. The
    // second is the one compared below.
    ASSERT_EQ(client_->waitForSent(2, 10000), RESULT_OK);
    // Without this second run the refusal logged by the upload thread would not have reached the
    // listener, and the count at the end would be too low.
    kiv_runlater_run();  // the upload thread's log records
    EXPECT_EQ(sent()[1], R"({"task":{"id":"t1","syncPath":"up","success":false}})");
    Record after;
    ASSERT_TRUE(after.loadFromRecordFile(outsideSyncFile));
    EXPECT_EQ(after.countForKeyword("finish"), 0u);
    // Starts at -1 so that a missing key cannot be taken for the expected 0.
    int state = -1;
    after.getValueByName("sync", state);
    EXPECT_EQ(state, 0);
    std::vector<std::wstring> refusals;
    for (const auto& event : log.events) {
        if (event.text.find(L"is not below the save folder") != std::wstring::npos) {
            refusals.push_back(event.text);
        }
    }
    // Four paths were turned away: the two listed storages, the finish and the upload. On a
    // mismatch the first refusal is printed, or nothing if there was none.
    EXPECT_EQ(refusals.size(), 4u) << kiv::toString(refusals.empty() ? L"" : refusals[0]);
    // As the server is a local here too, it is unplugged before it goes out of scope.
    component_->uninstallPlugFromSlot("StorageServer", &server);
}

}  // namespace
