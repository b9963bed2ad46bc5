// The notify message queue with a fake message-queue client component.

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "component_testkit.h"
#include "eventslot_testkit.h"
#include "kiv/base/bytearray.h"
#include "kiv/component/componentfactory.h"
#include "kiv/component/eventslot.h"
#include "kiv/component/notifymq.h"
#include "kiv/component/procargs.h"
#include "kiv/component/signaldefine.h"
#include "kiv/data/record.h"

using namespace kivtest;

namespace {

constexpr const char* kClientClass = "kiv.test.MqClient";
const std::string kAlarm = "kivmq.notify.g.alarm";  // "#l", topic "plant.alarm"
const std::string kState = "kivmq.notify.g.state";  // "#B", topic "Plant.State"
const std::string kRoot = "kivmq.notify.g.root";    // "#l", topic "plant"
const std::string kOther = "kivmq.notify.g.other";  // "#l", topic "plantx"
const std::string kFar = "kivmq.notify.g.far";      // "#l", topic "office.door"
const std::string kLocal = "kivmq.notify.g.local";  // "#l", no topic

void defineNotifications() {
    static const bool defined = [] {
        kiv::data::Record define;
        kiv::data::Record& group = define.push("notifies").push("g");
        const std::vector<std::vector<std::string>> events = {
            {"alarm", "#l", "plant.alarm"}, {"state", "#B", "Plant.State"}, {"root", "#l", "plant"},
            {"other", "#l", "plantx"},      {"far", "#l", "office.door"},   {"local", "#l", ""}};
        for (const auto& event : events) {
            kiv::data::Record& entry = group.push(event[0]);
            entry.setValueByName("key", event[1]);
            if (!event[2].empty()) entry.setValueByName("topic", event[2]);
        }
        return kiv::readSignalDefines("kivmq", define);
    }();
    (void)defined;
}

// What the fake clients were asked to do, in order.
struct ClientLog {
    std::mutex mutex;
    std::vector<std::string> calls;
    std::vector<std::vector<unsigned char>> payloads;
    int alive = 0;

    void add(const std::string& call) {
        std::lock_guard<std::mutex> hold(mutex);
        calls.push_back(call);
    }
    int count(const std::string& call) {
        std::lock_guard<std::mutex> hold(mutex);
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
};
ClientLog* clientLog = nullptr;

// A message-queue client that notes every call.
class FakeClient : public kiv::BasicComponent {
public:
    FakeClient() { ++clientLog->alive; }
    ~FakeClient() override { --clientLog->alive; }

    static kiv::IComponent* create(kiv::MetaObject* meta, kiv::IComponent* parent) {
        auto* client = new FakeClient();
        client->runtimeData().create(meta, client, parent, true);
        return client;
    }
    static std::string text(void** args, int i) { return *static_cast<std::string*>(args[i]); }
    static kiv::RESULT setClientId(kiv::IComponent*, void** a) {
        clientLog->add("setClientId:" + text(a, 1));
        return kiv::RESULT_OK;
    }
    static kiv::RESULT setServerAddress(kiv::IComponent*, void** a) {
        clientLog->add("setServerAddress:" + text(a, 1) + ":" +
                       std::to_string(*static_cast<int*>(a[2])));
        return kiv::RESULT_OK;
    }
    static kiv::RESULT start(kiv::IComponent*, void**) {
        clientLog->add("start");
        return kiv::RESULT_OK;
    }
    static kiv::RESULT stop(kiv::IComponent*, void**) {
        clientLog->add("stop");
        return kiv::RESULT_OK;
    }
    static kiv::RESULT subscribe(kiv::IComponent*, void** a) {
        clientLog->add("subscribe:" + text(a, 1));
        return kiv::RESULT_OK;
    }
    static kiv::RESULT cancelSubscribe(kiv::IComponent*, void** a) {
        clientLog->add("cancelSubscribe:" + text(a, 1));
        return kiv::RESULT_OK;
    }
    static kiv::RESULT sendMessage(kiv::IComponent*, void** a) {
        clientLog->add("sendMessage:" + text(a, 1));
        const auto& payload = *static_cast<kiv::ByteArray*>(a[2]);
        std::lock_guard<std::mutex> hold(clientLog->mutex);
        clientLog->payloads.emplace_back(payload.getBuffer(), payload.getBuffer() + payload.size());
        return kiv::RESULT_OK;
    }
};

kiv::EventSlot* testHub = nullptr;

kiv::ByteArray bytes(const std::vector<unsigned char>& data) {
    kiv::ByteArray out;
    if (!data.empty()) out.create(data.data(), static_cast<unsigned>(data.size()));
    return out;
}

// Counts the messages it is told of.
class CountingListener : public kiv::IMessageQueueListener {
public:
    void onMessage(const std::string& notification, const std::string& topic) override {
        seen.push_back(notification + "@" + topic);
    }
    std::vector<std::string> seen;
};

class NotifyQueueTest : public ::testing::Test {
protected:
    NotifyQueueTest() : bundle_("kiv.test") {
        defineNotifications();
        clientLog = &log;
        testHub = &hub;
        kiv::componentServices().notifyTable = [] { return testHub; };
        auto* meta =
            new kiv::MetaObject(&bundle_, kClientClass, kClientClass, FakeClient::create, false);
        meta->registerKpcCallBack("setClientId", "#B", FakeClient::setClientId);
        meta->registerKpcCallBack("setServerAddress", "#B !l", FakeClient::setServerAddress);
        meta->registerKpcCallBack("start", "", FakeClient::start);
        meta->registerKpcCallBack("stop", "", FakeClient::stop);
        meta->registerKpcCallBack("subscribe", "#B", FakeClient::subscribe);
        meta->registerKpcCallBack("cancelSubscribe", "#B", FakeClient::cancelSubscribe);
        meta->registerKpcCallBack("sendMessage", "#B !A", FakeClient::sendMessage);
        kiv::ComponentFactory::instance().registerClass(meta);
    }
    ~NotifyQueueTest() override {
        queue.close();
        if (probe) probe->release();
        kiv::ComponentFactory::instance().unregisterClass(kClientClass);
        testHub = nullptr;
        clientLog = nullptr;
    }

    // A configuration with one server entry per (topic, ip) pair.
    static const kiv::data::Record& config(
        const std::vector<std::pair<std::string, std::string>>& servers) {
        static kiv::data::Record record;
        record.clearChildren();
        record.clearProperty();
        record.setValueByName("client", std::string(kClientClass));
        record.setValueByName("user_id", std::string("station-7"));
        record.setValueByName("note", std::string("kept"));
        kiv::data::Record& list = record.push("mqservers");
        for (const auto& server : servers) {
            kiv::data::Record& entry = list.push("server");
            entry.setValueByName("topic", server.first);
            entry.setValueByName("ip", server.second);
            entry.setValueByName("port", 1883);
        }
        return record;
    }
    void listenToAlarm() {
        probe = new Probe(probeClass.meta, "probe", journal);
        ASSERT_TRUE(hub.connect(kiv::EventId(kAlarm, "#l"), probe, "onInt", false, false));
        ASSERT_TRUE(queue.subscribe(kiv::EventId(kAlarm, "#l")));
    }

    ServicesGuard services;
    TestBundle bundle_;
    ClientLog log;
    kiv::EventSlot hub{false};
    ProbeClass probeClass;
    Journal journal;
    Probe* probe = nullptr;
    kiv::NotifyMessageQueue queue;
};

TEST_F(NotifyQueueTest, ConfigurationWithoutUserIdIsRefused) {
    kiv::data::Record record;
    record.copyFrom(config({{"plant*", "10.0.0.1"}}), true);
    record.removeProperty("user_id");
    EXPECT_FALSE(queue.configure(record));
    EXPECT_EQ(queue.config().getValueByName("client").type(), kiv::type::TYPE_UNKNOW);
    ASSERT_TRUE(queue.configure(config({{"plant*", "10.0.0.1"}})));
    EXPECT_EQ(queue.config().getValueByName("note").toString(), "kept");
}

TEST_F(NotifyQueueTest, WildcardServesItsTopicAndSubTopicsWhateverTheCase) {
    ASSERT_TRUE(queue.configure(config({{"plant*", "10.0.0.1"}})));
    const std::vector<std::pair<std::string, bool>> cases = {
        {kAlarm, true}, {kState, true}, {kRoot, true}, {kOther, false}, {kFar, false}};
    for (const auto& c : cases) {
        std::string key, ps, topic;
        ASSERT_TRUE(kiv::findNotifyDefine(c.first, key, ps, topic));
        EXPECT_TRUE(queue.subscribe(kiv::EventId(c.first, key)));
        EXPECT_EQ(queue.clientOfTopic(topic) != nullptr, c.second) << topic;
    }
    EXPECT_EQ(log.count("subscribe:Plant.State"), 1);
    EXPECT_EQ(log.count("setClientId:station-7"), 1);  // one client serves the entry
    EXPECT_EQ(log.alive, 1);
}

TEST_F(NotifyQueueTest, LaterServerEntryWinsForTheSameTopic) {
    ASSERT_TRUE(queue.configure(config({{"plant", "10.0.0.1"}, {"PLANT*", "10.0.0.2"}})));
    const kiv::data::Record& stored = queue.config().const_at("mqservers");
    ASSERT_EQ(stored.count(), 1u);
    EXPECT_EQ(stored.const_at(0u).getValueByName("ip").toString(), "10.0.0.2");
    EXPECT_TRUE(stored.const_at(0u).getValueByName("all").toBool());
    ASSERT_TRUE(queue.subscribe(kiv::EventId(kAlarm, "#l")));
    EXPECT_EQ(log.count("setServerAddress:10.0.0.2:1883"), 1);
}

TEST_F(NotifyQueueTest, ConnectionsShareOneSubscriptionAndTheLastCancelReleasesTheClient) {
    ASSERT_TRUE(queue.configure(config({{"plant*", "10.0.0.1"}})));
    const kiv::EventId alarm(kAlarm, "#l");
    ASSERT_TRUE(queue.subscribe(alarm));
    ASSERT_TRUE(queue.subscribe(alarm));
    kiv::IComponent* client = queue.clientOfTopic("plant.alarm");
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(queue.subscriptionRefs(kAlarm), 2);
    EXPECT_EQ(queue.clientUse(client), 2);
    EXPECT_EQ(log.count("subscribe:plant.alarm"), 1);

    queue.cancelSubscribe(alarm);
    EXPECT_EQ(queue.subscriptionRefs(kAlarm), 1);
    EXPECT_EQ(log.count("cancelSubscribe:plant.alarm"), 0);
    queue.cancelSubscribe(alarm);
    EXPECT_EQ(queue.subscriptionRefs(kAlarm), 0);
    EXPECT_EQ(log.count("cancelSubscribe:plant.alarm"), 1);
    EXPECT_EQ(log.alive, 0);
}

TEST_F(NotifyQueueTest, SubscriptionWaitsForALaterConfiguration) {
    const kiv::EventId alarm(kAlarm, "#l");
    ASSERT_TRUE(queue.subscribe(alarm));  // no queue configured yet
    EXPECT_EQ(queue.clientOfTopic("plant.alarm"), nullptr);
    ASSERT_TRUE(queue.configure(config({{"plant*", "10.0.0.1"}})));
    EXPECT_NE(queue.clientOfTopic("plant.alarm"), nullptr);
    EXPECT_EQ(log.count("subscribe:plant.alarm"), 1);
    // A new configuration stops and releases the old client first.
    ASSERT_TRUE(queue.configure(config({{"plant*", "10.0.0.3"}})));
    EXPECT_EQ(log.count("stop"), 1);
    EXPECT_EQ(log.alive, 1);
}

TEST_F(NotifyQueueTest, SendPublishesTheArgumentsInMaskOrder) {
    ASSERT_TRUE(queue.configure(config({{"plant*", "10.0.0.1"}})));
    int value = 42;
    std::vector<void*> args = argsOf(&value);
    EXPECT_TRUE(queue.sendMessage(kiv::EventId(kAlarm, "#l"), args.data()));
    EXPECT_EQ(log.count("sendMessage:plant.alarm"), 1);
    ASSERT_EQ(log.payloads.size(), 1u);
    EXPECT_EQ(log.payloads[0], (std::vector<unsigned char>{1, 0, 5, 42, 0, 0, 0}));

    EXPECT_FALSE(queue.sendMessage(kiv::EventId(kLocal, "#l"), args.data()));  // delivered locally
    std::vector<void*> none = {kiv::ProcArgs::countSlot(0)};
    EXPECT_TRUE(queue.sendMessage(kiv::EventId(kAlarm, "#l"), none.data()));  // taken, not sent
    EXPECT_EQ(log.payloads.size(), 1u);
}

TEST_F(NotifyQueueTest, ReceivedMessageReachesListenersAndIsDeliveredLater) {
    ASSERT_TRUE(queue.configure(config({{"plant*", "10.0.0.1"}})));
    listenToAlarm();
    CountingListener listener;
    ASSERT_TRUE(queue.addListener(kAlarm, &listener));
    ASSERT_TRUE(queue.takeMessage("PLANT.ALARM", bytes({1, 0, 5, 42, 0, 0, 0})));
    EXPECT_EQ(listener.seen, (std::vector<std::string>{kAlarm + "@PLANT.ALARM"}));
    EXPECT_TRUE(journal.of("probe").empty());  // not before the run-later delivery
    queue.deliverReceived();
    EXPECT_EQ(journal.of("probe"), (std::vector<std::string>{"onInt:42"}));
    EXPECT_TRUE(queue.removeListener("", &listener));
    EXPECT_FALSE(queue.removeListener("", &listener));
}

TEST_F(NotifyQueueTest, PayloadsThatDoNotFitTheNotificationAreDropped) {
    ASSERT_TRUE(queue.configure(config({{"plant*", "10.0.0.1"}})));
    listenToAlarm();
    const std::vector<std::vector<unsigned char>> bad = {
        {},                                    // empty
        {1},                                   // shorter than the count
        {2, 0, 5, 1, 0, 0, 0, 5, 2, 0, 0, 0},  // two values for one parameter
        {0, 0},                                // none for one parameter
        {1, 0, 5, 1, 0},                       // a cut value
        {1, 0, 14, 9, 9},                      // a broken record
        {0xFF, 0xFF, 5, 1, 0, 0, 0},           // a negative count
    };
    for (const auto& payload : bad) EXPECT_TRUE(queue.takeMessage("plant.alarm", bytes(payload)));
    queue.deliverReceived();
    EXPECT_TRUE(journal.of("probe").empty());
    EXPECT_TRUE(queue.takeMessage("plant.alarm", bytes({1, 0, 5, 7, 0, 0, 0})));
    queue.deliverReceived();
    EXPECT_EQ(journal.of("probe"), (std::vector<std::string>{"onInt:7"}));
}

TEST_F(NotifyQueueTest, UnknownTopicsAndClosedQueueRefuseMessages) {
    ASSERT_TRUE(queue.configure(config({{"plant*", "10.0.0.1"}})));
    listenToAlarm();
    EXPECT_FALSE(queue.takeMessage("plant.unknown", bytes({0, 0})));
    queue.close();
    EXPECT_EQ(log.alive, 0);
    EXPECT_FALSE(queue.takeMessage("plant.alarm", bytes({1, 0, 5, 7, 0, 0, 0})));
    EXPECT_FALSE(queue.configure(config({{"plant*", "10.0.0.1"}})));
}

TEST_F(NotifyQueueTest, ExportedEntriesNeedTheNotifyHub) {
    testHub = nullptr;
    EXPECT_FALSE(kiv::setMessageQueueConfig(config({{"plant*", "10.0.0.1"}})));
    EXPECT_FALSE(kiv::setMessageToNotify("plant.alarm", bytes({0, 0})));
    CountingListener listener;
    EXPECT_FALSE(kiv::addMessageQueueListener(kAlarm, &listener));
}

}  // namespace
