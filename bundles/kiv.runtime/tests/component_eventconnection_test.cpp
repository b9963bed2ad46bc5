#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "component_testkit.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/eventslot.h"

using kiv::EventId;
using kiv::EventSlot;
using kiv::IComponent;
using kivtest::Widget;

namespace {

// A connection table that calls every connected slot method directly, and remembers what it
// was asked.
class RecordingTable : public EventSlot {
public:
    struct Connection {
        IComponent* listener;
        std::string slot;
        bool option;
        bool response;
    };

    ~RecordingTable() override { ++destroyed; }

    bool connectListener(const EventId& id, IComponent* listener, const char* slotName, bool option,
                         bool response) override {
        connections[id.name()].push_back({listener, slotName, option, response});
        return true;
    }
    void disconnectListener(const EventId& id, IComponent* listener, const char* slot) override {
        auto& list = connections[id.name()];
        for (auto it = list.begin(); it != list.end();) {
            if (it->listener == listener && (slot == nullptr || it->slot == slot)) {
                it = list.erase(it);
            } else {
                ++it;
            }
        }
    }
    void disconnectComponent(IComponent* listener) override {
        for (auto& event : connections)
            disconnectListener(EventId(event.first, ""), listener, nullptr);
    }
    kiv::RESULT dispatch(const EventId& id, void** args) override {
        auto it = connections.find(id.name());
        if (it == connections.end() || it->second.empty()) return kiv::RESULT_NO_LISTENER;
        flags |= kDispatching;
        kiv::RESULT result = kiv::RESULT_NO_LISTENER;
        for (const auto& c : std::vector<Connection>(it->second)) {
            result = c.listener->kpc(c.slot, args);
        }
        flags &= ~kDispatching;
        return result;
    }
    bool isSignalConnected(const EventId& id) override {
        auto it = connections.find(id.name());
        return it != connections.end() && !it->second.empty();
    }

    static int destroyed;
    std::map<std::string, std::vector<Connection>> connections;
};

int RecordingTable::destroyed = 0;

RecordingTable* notifyHub = nullptr;
std::vector<std::string> messageQueue;  // what the queue bridge was asked
bool queueTakesMessages = false;

class ComponentEventConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        RecordingTable::destroyed = 0;
        messageQueue.clear();
        queueTakesMessages = false;
        notifyHub = nullptr;
        auto& services = kiv::componentServices();
        services.createEventSlot = []() -> EventSlot* { return new RecordingTable(); };
        services.notifyTable = []() -> EventSlot* { return notifyHub; };
        services.subscribeNotify = [](const EventId& id) {
            messageQueue.push_back("subscribe " + id.name());
        };
        services.cancelNotifySubscription = [](const EventId& id) {
            messageQueue.push_back("cancel " + id.name());
        };
        services.publishNotify = [](const EventId& id, void**) {
            messageQueue.push_back("publish " + id.name());
            return queueTakesMessages;
        };
    }
    Widget* make() {
        auto* w = new Widget();
        w->runtimeData().create(classes.widget, w, nullptr, false);
        return w;
    }
    static RecordingTable* tableOf(IComponent* c) {
        return static_cast<RecordingTable*>(c->runtimeData().eventSlot());
    }

    kivtest::ServicesGuard guard;
    kivtest::WidgetClasses classes;
    const EventId ping{kivtest::kPingSignal, "#l"};
    const EventId theme{kivtest::kThemeNotify, ""};
};

}  // namespace

TEST_F(ComponentEventConnectionTest, ASignalConnectsOnlyToASlotDeclaredWithTheSameMask) {
    Widget* sender = make();
    Widget* listener = make();
    EXPECT_FALSE(
        kiv::connectSignal(sender, EventId(kivtest::kPingSignal, "#B"), listener, "onPing", false));
    EXPECT_FALSE(kiv::connectSignal(sender, ping, listener, "reset", false));
    EXPECT_FALSE(kiv::connectSignal(sender, ping, listener, nullptr, false));
    EXPECT_EQ(sender->runtimeData().eventSlot(), nullptr);

    ASSERT_TRUE(kiv::connectSignal(sender, ping, listener, "onPing", true));
    const auto& connection = tableOf(sender)->connections[kivtest::kPingSignal].at(0);
    EXPECT_TRUE(connection.option);
    EXPECT_TRUE(connection.response);  // as the sender's class declared the signal
    EXPECT_TRUE(sender->runtimeData().isSignalConnected(ping));

    int64_t count = 1;
    int value = 3;
    void* args[] = {&count, &value};
    EXPECT_EQ(sender->runtimeData().sendEvent(ping, args), kiv::RESULT_OK);
    EXPECT_EQ(listener->pings, 1);

    kiv::disconnectSignal(sender, ping, listener, nullptr);
    EXPECT_FALSE(sender->runtimeData().isSignalConnected(ping));
    EXPECT_EQ(sender->runtimeData().sendEvent(ping, args), kiv::RESULT_NO_LISTENER);
    sender->release();
    listener->release();
    EXPECT_EQ(RecordingTable::destroyed, 1);
}

TEST_F(ComponentEventConnectionTest, NotificationsWaitForTheEventSystem) {
    Widget* listener = make();
    EXPECT_FALSE(kiv::connectNotify(theme, listener, "onTheme", false));
    kiv::sendNotify(theme, nullptr);
    kiv::disconnectNotify(theme, listener);
    EXPECT_TRUE(messageQueue.empty());

    RecordingTable hub;
    notifyHub = &hub;
    EXPECT_FALSE(
        kiv::connectNotify(EventId(kivtest::kThemeNotify, "#l"), listener, "onTheme", false));
    ASSERT_TRUE(kiv::connectNotify(theme, listener, "onTheme", true));
    EXPECT_FALSE(hub.connections[kivtest::kThemeNotify].at(0).response);

    int64_t none = 0;
    void* args[] = {&none};
    queueTakesMessages = true;
    kiv::sendNotify(theme, args);
    EXPECT_EQ(listener->pings, 0);  // the queue delivers it
    queueTakesMessages = false;
    kiv::sendNotify(theme, args);
    EXPECT_EQ(listener->pings, 1);

    // Releasing the listener leaves the notification table and the queue's topic.
    listener->release();
    EXPECT_TRUE(hub.connections[kivtest::kThemeNotify].empty());
    EXPECT_EQ(messageQueue,
              (std::vector<std::string>{"subscribe " + theme.name(), "publish " + theme.name(),
                                        "publish " + theme.name(), "cancel " + theme.name()}));
    notifyHub = nullptr;
}

TEST_F(ComponentEventConnectionTest, ATableReleasedDuringItsDeliveryIsLeftToTheDispatcher) {
    static IComponent* doomed = nullptr;
    Widget* sender = make();
    doomed = sender;
    kiv::MetaObject* meta = classes.widget;
    meta->registerKpcCallBack("onBoom", "#l", [](IComponent*, void**) {
        doomed->release();
        return kiv::RESULT_OK;
    });
    meta->addSignalSlot("onBoom", ping);
    Widget* listener = make();
    ASSERT_TRUE(kiv::connectSignal(sender, ping, listener, "onBoom", false));
    RecordingTable* table = tableOf(sender);

    int64_t none = 0;
    void* args[] = {&none};
    sender->runtimeData().sendEvent(ping, args);
    EXPECT_EQ(RecordingTable::destroyed, 0);
    EXPECT_TRUE(table->flags & EventSlot::kDestroyWhenIdle);
    delete table;  // the dispatcher's part
    listener->release();
}

TEST(ComponentEventId, MatchesOnlyWhenNameAndMaskAreEqual) {
    const EventId paint("kiv.gui.signal.widget.paintEvent", "!ZEkiv.IComponent #B");
    const struct {
        EventId other;
        bool same;
    } cases[] = {
        {EventId(std::string("kiv.gui.signal.widget.paintEvent"), "!ZEkiv.IComponent #B"), true},
        {EventId("kiv.gui.signal.widget.paintEvent", "#x"), false},
        {EventId("kiv.gui.signal.widget.PaintEvent", "!ZEkiv.IComponent #B"), false},
        {EventId(), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(paint.is(c.other), c.same) << c.other.name() << " " << c.other.mask();
    }
    EXPECT_TRUE(EventId("", "").is(EventId()));
    EventId copy;
    copy = paint;
    EXPECT_TRUE(copy.is(paint.name(), paint.mask()));
}
