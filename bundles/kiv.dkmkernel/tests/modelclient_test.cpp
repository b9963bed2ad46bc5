// The model client in one process: frames merged into the current values and passed on once
// each, alarms and device status coalesced per run-later, calls without a server, and a
// client fed by a real model server through the remote-call layer.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framespy.h"
#include "kerneltesting.h"
#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmcommon/iframewriter.h"
#include "kiv.dkmkernel/imodelclient.h"
#include "kiv.dkmkernel/imodelserver.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv/base/bytearray.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/feature.h"
#include "kiv/data/record.h"
#include "kiv/rmi/rmi.h"
#include "kiv/tasks/runlater.h"
#include "kiv/tasks/task.h"
#include "kivtest/callrecorder.h"
#include "kivtest/runlaterhost.h"
#include "recordingsession.h"
#include "testdoubles.h"

namespace {

namespace k = kiv::dkmkernel;
namespace dc = kiv::dkmcommon;
using kiv::RESULT_OK;
using kiv::data::Record;

// Feeds a model client with frames, alarms and device status, runs the run-later queue by hand and
// compares what spies and recorders noted. The fixture loads this dictionary into the client and
// lets the frame writer take its field layout from the client, so the bytes the tests build fit
// the fields a, b and c. Between a receive call and its effect lies kiv_runlater_run(), and how
// many calls share one run is what several tests are about. Tests with a real server join two
// recording sessions as peers and serve the queue until the result has arrived.
const char* const kDictionary = R"(dict{ '名称'='站'
    variabledefine{ '变量名'='a' '变量类型'='内存实数' }
    variabledefine{ '变量名'='b' '变量类型'='内存实数' }
    variabledefine{ '变量名'='c' '变量类型'='内存实数' } })";

// The order of setup matters: the client needs its dictionary before the frame writer can use it
// as its definition. Teardown goes the other way, with the writer letting go of the client first.
class ModelClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { kivtest::addKernelBundleFolders(); }

    ModelClientTest() {
        kiv::startTaskManage();
        kiv::rmi::RMI::instance().start();
        clientComponent_ = made_.make(k::kModelClientClass);
        client_ = k::IModelClient::cast(clientComponent_);
        Record dictionary;
        EXPECT_TRUE(dictionary.loadFromString(kDictionary));
        // ASSERT_ macros cannot be used in a constructor, so a missing client is only stepped over
        // here; each test therefore begins by asserting that client_ is not null.
        if (client_ != nullptr) {
            EXPECT_EQ(client_->loadDefine(dictionary), RESULT_OK);
        }
        dc::FrameWriter::create(frame_);
        if (frame_.writer() != nullptr) frame_->setDefine(client_);
    }
    // Runs before any member is destroyed, so the client that serves as the definition still
    // exists when the writer is detached from it.
    ~ModelClientTest() override {
        if (frame_.writer() != nullptr) frame_->clearDefine();
        frame_.release();
    }

    // The bytes of a frame at `time` carrying the named values.
    kiv::ByteArray bytesOf(long long time,
                           const std::vector<std::pair<const char*, double>>& values) {
        // One writer serves all frames of a test; without the reset, values of the frame before
        // would be carried along and a field meant to be absent would be present.
        frame_->reset();
        frame_->setTimeStamp(time);
        for (const auto& [name, value] : values) frame_->setDouble(name, value, 1, 0);
        kiv::ByteArray bytes;
        frame_->writeTo(bytes);
        // Back to the start, so that the receiver reads the frame from its first byte.
        bytes.setPosition(0);
        return bytes;
    }

    // Declared first and so destroyed last: the run-later host outlives the components in made_.
    kivtest::RunLaterHost host_;
    kivtest::MadeComponents made_;
    // Held by made_; this pointer and client_ are not released by the fixture.
    kiv::IComponent* clientComponent_ = nullptr;
    k::IModelClient* client_ = nullptr;
    dc::FrameWriter frame_;
};

TEST_F(ModelClientTest, FramesMergeIntoCurrentValuesAndReachReceiversOnceEach) {
    ASSERT_NE(client_, nullptr);
    kivtest::FrameSpy view({"a", "b", "c"});
    kivtest::FrameSpy receiver({"a", "b", "c"});
    ASSERT_TRUE(client_->addView(&view));
    ASSERT_TRUE(client_->addFrameReceiver(&receiver));

    // Empty bytes stand for a server that has no frame yet. The view is still told once, with time
    // 0 and no value in any field.
    ASSERT_EQ(client_->onReceiveLastFrameOnLogin(kiv::ByteArray()), RESULT_OK);  // before any
    kiv_runlater_run();
    EXPECT_EQ(view.changes(), std::vector<std::string>{"t=0 a=- b=- c=-"});

    // Three frames wait for one run. The receiver gets three entries, each with only the fields of
    // its frame, while the view gets a single change with the merged state.
    ASSERT_EQ(client_->onReceiveFrame(bytesOf(1, {{"a", 1}, {"b", 2}, {"c", 3}})), RESULT_OK);
    ASSERT_EQ(client_->onReceiveFrame(bytesOf(2, {{"b", 5}})), RESULT_OK);
    ASSERT_EQ(client_->onReceiveFrame(bytesOf(3, {{"c", 7}})), RESULT_OK);
    kiv_runlater_run();
    // Writer 2 holds exactly each frame; writer 1 keeps the fields a frame does not carry.
    EXPECT_EQ(receiver.appended(),
              (std::vector<std::string>{"t=1 a=1 b=2 c=3", "t=2 a=- b=5 c=-", "t=3 a=- b=- c=7"}));
    // Merged over the three frames: a=1 is left from the first, b=5 replaces 2, c=7 replaces 3,
    // and the time is that of the last.
    EXPECT_EQ(view.changes(), (std::vector<std::string>{"t=0 a=- b=- c=-", "t=3 a=1 b=5 c=7"}));

    // A last frame that arrives with a frame: the last frame first, then the frame.
    ASSERT_EQ(client_->onReceiveFrame(bytesOf(5, {{"a", 9}})), RESULT_OK);
    // Handed over after the frame of time 5 but applied before it; the other way round, b=4 would
    // still be right but the view would end at the older time 4.
    ASSERT_EQ(client_->onReceiveLastFrameOnLogin(bytesOf(4, {{"b", 4}})), RESULT_OK);
    kiv_runlater_run();
    // Two changes were there before; the last frame and the frame now add one each.
    EXPECT_EQ(view.changes().size(), 4u);
    // Only b is in the last frame, so a=1 and c=7 stay from time 3.
    EXPECT_EQ(view.changes()[2], "t=4 a=1 b=4 c=7");
    EXPECT_EQ(view.changes()[3], "t=5 a=9 b=4 c=7");
    // Three from the first run and the frame of time 5.
    EXPECT_EQ(receiver.appended().size(), 4u);  // the last frame is not appended
}

// Frames share one queued run-later while it waits; one that comes after it took the list, or
// after the queue refused the item, is queued again, never left behind.
TEST_F(ModelClientTest, EveryPendingFrameIsAppliedWhateverTheQueueDidBefore) {
    ASSERT_NE(client_, nullptr);
    kivtest::FrameSpy receiver({"a", "b", "c"});
    ASSERT_TRUE(client_->addFrameReceiver(&receiver));

    // Both frames arrive before the queue runs, so one queued item has to deliver the two of them.
    ASSERT_EQ(client_->onReceiveFrame(bytesOf(1, {{"a", 1}})), RESULT_OK);
    ASSERT_EQ(client_->onReceiveFrame(bytesOf(2, {{"a", 2}})), RESULT_OK);
    kiv_runlater_run();
    // The earlier item has already run, so this frame needs a new one.
    ASSERT_EQ(client_->onReceiveFrame(bytesOf(3, {{"a", 3}})), RESULT_OK);
    kiv_runlater_run();
    EXPECT_EQ(receiver.appended(),
              (std::vector<std::string>{"t=1 a=1 b=- c=-", "t=2 a=2 b=- c=-", "t=3 a=3 b=- c=-"}));

    // No host: the item is refused, the frame waits; the next frame queues both.
    auto& manager = kiv::RunLaterManager::instance();
    // Kept so that the host can be put back; with no callback set the queue refuses items.
    const kiv::RunLaterCallback wake = manager.callback();
    kiv_runlater_set_callback(nullptr);
    // The frame is accepted with RESULT_OK even though its run-later is refused: it waits in the
    // client's list.
    ASSERT_EQ(client_->onReceiveFrame(bytesOf(4, {{"b", 4}})), RESULT_OK);
    kiv_runlater_set_callback(wake);
    kiv_runlater_run();
    // Running the queue brings nothing, since no item was queued for the frame of time 4.
    EXPECT_EQ(receiver.appended().size(), 3u);
    // This frame gets an item queued, and that item delivers the waiting frame first and then this
    // one, so the count goes from 3 to 5.
    ASSERT_EQ(client_->onReceiveFrame(bytesOf(5, {{"c", 5}})), RESULT_OK);
    kiv_runlater_run();
    ASSERT_EQ(receiver.appended().size(), 5u);
    EXPECT_EQ(receiver.appended()[3], "t=4 a=- b=4 c=-");
    EXPECT_EQ(receiver.appended()[4], "t=5 a=- b=- c=5");
    client_->removeFrameReceiver(&receiver);
}

// Applied frames lend their blocks to the next ones: a frame longer or shorter than the one
// before it still arrives whole and alone.
TEST_F(ModelClientTest, FramesOfChangingLengthArriveWholeOverManyRounds) {
    ASSERT_NE(client_, nullptr);
    kivtest::FrameSpy receiver({"a", "b", "c"});
    ASSERT_TRUE(client_->addFrameReceiver(&receiver));
    using Values = std::vector<std::pair<const char*, double>>;
    // The number of values per frame goes 1, then 3 and 1, then 1, 3 and 1, then 2, so that frames
    // both grow and shrink from one to the next.
    const std::vector<std::vector<Values>> rounds = {
        {{{"a", 1}}},
        {{{"a", 2}, {"b", 3}, {"c", 4}}, {{"b", 5}}},
        {{{"c", 6}}, {{"a", 7}, {"b", 8}, {"c", 9}}, {{"a", 10}}},
        {{{"b", 11}, {"c", 12}}},
    };
    // Grows over all rounds, as the receiver's list does; time also runs on, from 1 to 7, so a
    // frame delivered twice or left out shows up in the comparison.
    std::vector<std::string> expected;
    long long time = 0;
    for (const auto& round : rounds) {
        for (const Values& values : round) {
            ASSERT_EQ(client_->onReceiveFrame(bytesOf(++time, values)), RESULT_OK);
            std::string line = "t=" + std::to_string(time);
            for (const char* name : {"a", "b", "c"}) {
                std::string shown = "-";
                for (const auto& [field, value] : values) {
                    // The values are whole numbers, so the cast loses nothing and gives "2" where
                    // to_string of a double would give "2.000000".
                    if (std::string(field) == name) shown = std::to_string(static_cast<int>(value));
                }
                line += std::string(" ") + name + "=" + shown;
            }
            expected.push_back(line);
        }
        // Run after each round, so the frames of the next round come when blocks of applied ones
        // are there to be reused.
        kiv_runlater_run();
        EXPECT_EQ(receiver.appended(), expected);
    }
    client_->removeFrameReceiver(&receiver);
}

// Does not assume which receiver is called first. If it is first, frame 1 fills kept with "t=1
// a=1" and destroys second; at frame 2 first is called again, finds second gone and returns. The
// client must not call the destroyed one for frame 2, although both frames were waiting in the
// same run.
TEST_F(ModelClientTest, AReceiverReleasedWhileFramesAreAppliedIsPassedOverFromThen) {
    ASSERT_NE(client_, nullptr);
    // On the heap, so that a callback can destroy the other receiver in the middle of a run.
    auto first = std::make_unique<kivtest::FrameSpy>(std::vector<std::string>{"a"});
    auto second = std::make_unique<kivtest::FrameSpy>(std::vector<std::string>{"a"});
    ASSERT_TRUE(client_->addFrameReceiver(first.get()));
    ASSERT_TRUE(client_->addFrameReceiver(second.get()));
    std::vector<std::string> kept;
    // Whichever is called first lets the other go after the first frame.
    first->afterAppend = [&] {
        if (second == nullptr) return;
        kept = first->appended();
        second.reset();
    };
    second->afterAppend = [&] {
        if (first == nullptr) return;
        kept = second->appended();
        first.reset();
    };
    ASSERT_EQ(client_->onReceiveFrame(bytesOf(1, {{"a", 1}})), RESULT_OK);
    ASSERT_EQ(client_->onReceiveFrame(bytesOf(2, {{"a", 2}})), RESULT_OK);
    kiv_runlater_run();
    kivtest::FrameSpy* left = first != nullptr ? first.get() : second.get();
    ASSERT_NE(left, nullptr);
    // Copied by the survivor after its first append, so it shows that the release happened between
    // the two frames.
    EXPECT_EQ(kept, std::vector<std::string>{"t=1 a=1"});
    EXPECT_EQ(left->appended(), (std::vector<std::string>{"t=1 a=1", "t=2 a=2"}));
    // The callback refers to locals of this test, so it is dropped before they go.
    left->afterAppend = nullptr;
    client_->removeFrameReceiver(left);
}

TEST_F(ModelClientTest, AlarmsAndDeviceStatusAreCoalescedPerRunLater) {
    ASSERT_NE(client_, nullptr);
    kivtest::CallRecorder listener;
    const kiv::EventId warnings(k::kWarningMessageSignal, k::kWarningMessageKey);
    const kiv::EventId status(dc::kDeviceStatusSignal, dc::kDeviceStatusKey);
    ASSERT_TRUE(listener.addSignalSlot("onWarning", warnings));
    ASSERT_TRUE(listener.addSignalSlot("onStatus", status));
    ASSERT_TRUE(kiv::connectSignal(clientComponent_, warnings, &listener, "onWarning", false));
    ASSERT_TRUE(kiv::connectSignal(clientComponent_, status, &listener, "onStatus", false));

    // Two records with 2 and 1 alarms, with status calls and an empty record mixed in, all before
    // a single run.
    Record first;
    first.push(std::string()).setValueByName("warningCode", 11);
    first.push(std::string()).setValueByName("warningCode", 12);
    Record second;
    second.push(std::string()).setValueByName("warningCode", 13);
    ASSERT_EQ(client_->onReceiveWarning(first), RESULT_OK);
    ASSERT_EQ(client_->onDeviceStatus(1), RESULT_OK);
    ASSERT_EQ(client_->onReceiveWarning(second), RESULT_OK);
    ASSERT_EQ(client_->onDeviceStatus(-1), RESULT_OK);
    ASSERT_EQ(client_->onReceiveWarning(Record()), RESULT_OK);
    kiv_runlater_run();
    // Status before alarms; one signal for all events.
    EXPECT_EQ(listener.calls(), (std::vector<std::string>{"onStatus(-1)", "onWarning(/3)"}));

    // Only empty alarm records: no signal.
    listener.clear();
    ASSERT_EQ(client_->onReceiveWarning(Record()), RESULT_OK);
    kiv_runlater_run();
    EXPECT_TRUE(listener.calls().empty());
    // The listener is a local and the client lives on in the fixture, so both connections are
    // taken down here.
    kiv::disconnectSignal(clientComponent_, warnings, &listener, nullptr);
    kiv::disconnectSignal(clientComponent_, status, &listener, nullptr);
}

TEST_F(ModelClientTest, WithoutAServerWritesAndQueriesSendNothing) {
    ASSERT_NE(client_, nullptr);
    kivtest::RecordingSession session;
    ASSERT_EQ(client_->attachServer(kiv::Feature()), RESULT_OK);
    Record request;
    request.setValueByName("field", std::string("a"));
    // With no server attached, a write and a query still return RESULT_OK; callers cannot tell
    // from the result that nothing was sent.
    EXPECT_EQ(client_->writeData(request), RESULT_OK);
    EXPECT_EQ(client_->queryData(7, {"a"}, 0, 10), RESULT_OK);
    EXPECT_TRUE(session.calls().empty());

    // A server session that went away is not called either.
    {
        kivtest::RecordingSession gone;
        // Attaching is enough to make the client call the server once, with the request for data.
        ASSERT_EQ(client_->attachServer(kiv::Feature(kiv::dkmtest::kSessionFeature, &gone)),
                  RESULT_OK);
        // Waits for that call before the list is compared and before the block ends and destroys
        // the session.
        ASSERT_TRUE(gone.waitFor(1));
        EXPECT_EQ(gone.services(), std::vector<std::string>{k::kServerRequestDataService});
    }
    // The client was last attached to gone, which no longer exists; the call must notice this and
    // not reach for it.
    EXPECT_EQ(client_->writeData(request), RESULT_OK);
    EXPECT_EQ(client_->queryData(7, {"a"}, 0, 10), RESULT_OK);
}

TEST_F(ModelClientTest, ALoggedInClientIsFedByTheServerAndItsWritesAreServed) {
    ASSERT_NE(client_, nullptr);
    kiv::IComponent* serverComponent = made_.make(k::kModelServerClass);
    k::IModelServer* server = k::IModelServer::cast(serverComponent);
    ASSERT_NE(server, nullptr);
    // The client itself serves as the server's model, so both sides read the same fields from a
    // frame.
    ASSERT_EQ(server->setModel(clientComponent_), RESULT_OK);  // the same field layout
    kivtest::FrameSpy view({"a", "b", "c"});
    ASSERT_TRUE(client_->addView(&view));
    // Two ends of one connection: what one is given arrives at the other.
    kivtest::RecordingSession atClient;
    kivtest::RecordingSession atServer;
    atClient.peer = &atServer;
    atServer.peer = &atClient;

    // The server gets its own end of the connection; what it sends there arrives at atClient's
    // side. The client has not been attached yet, so this first half tests the way from server to
    // client alone.
    ASSERT_EQ(server->login(L"panel", L"", L"", L"", &atServer), RESULT_OK);
    dc::IFrameWriter* frame = frame_.writer();
    frame->reset();
    frame->setTimeStamp(8);
    frame->setDouble("b", 2.5, 1, 0);
    ASSERT_EQ(server->appendFrame(frame), RESULT_OK);
    // Two changes are awaited: the login brings a last frame with no values, as nothing was
    // appended yet, and then comes the frame of time 8. The queue has to be served meanwhile, or
    // the view would see neither.
    ASSERT_TRUE(host_.serveUntil([&] { return view.changes().size() >= 2; }));
    EXPECT_EQ(view.changes(), (std::vector<std::string>{"t=0 a=- b=- c=-", "t=8 a=- b=2.5 c=-"}));

    // The client's write reaches the server as a call of the logged-in session.
    ASSERT_EQ(client_->attachServer(kiv::Feature(kiv::dkmtest::kSessionFeature, &atClient)),
              RESULT_OK);
    Record request;
    request.setValueByName("field", std::string("a"));
    request.setValueByName("value", 1.0);
    ASSERT_EQ(client_->writeData(request), RESULT_OK);
    // Two calls in order: the request for data made by attaching, then the write.
    ASSERT_TRUE(atClient.waitFor(2));
    EXPECT_EQ(atClient.services(),
              (std::vector<std::string>{k::kServerRequestDataService, k::kServerWriteDataService}));
}

TEST_F(ModelClientTest, AQueryIsAnsweredToTheCallingClientOnly) {
    ASSERT_NE(client_, nullptr);
    kiv::IComponent* serverComponent = made_.make(k::kModelServerClass);
    k::IModelServer* server = k::IModelServer::cast(serverComponent);
    ASSERT_NE(server, nullptr);
    ASSERT_TRUE(server->setTDEngine(made_.make(kiv::dkmtest::kStorageClass)));
    // No field names are given, since these spies are read for their answers only.
    kivtest::FrameSpy clientView({});
    kivtest::FrameSpy serverView({});
    ASSERT_TRUE(client_->addView(&clientView));
    ASSERT_TRUE(server->addView(&serverView));
    kivtest::RecordingSession atClient;
    kivtest::RecordingSession atServer;
    atClient.peer = &atServer;
    atServer.peer = &atClient;
    ASSERT_EQ(client_->attachServer(kiv::Feature(kiv::dkmtest::kSessionFeature, &atClient)),
              RESULT_OK);

    // The id 42 comes back with the answer, followed by the number of fields asked for: a and c
    // give "42:/2".
    ASSERT_EQ(client_->queryData(42, {"a", "c"}, 0, 1000), RESULT_OK);
    ASSERT_TRUE(host_.serveUntil([&] { return !clientView.answers().empty(); }));
    EXPECT_EQ(clientView.answers(), std::vector<std::string>{"42:/2"});
    // The server has a view of its own, and a query that came in through a session must not be
    // answered there.
    EXPECT_TRUE(serverView.answers().empty());

    // In process, the server answers its own views.
    ASSERT_EQ(server->onQueryData(43, {"b"}, 0, 1000), RESULT_OK);
    EXPECT_EQ(serverView.answers(), std::vector<std::string>{"43:/1"});
}

}  // namespace
