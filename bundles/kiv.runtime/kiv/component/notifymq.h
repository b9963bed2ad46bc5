#pragma once
// The notify message queue: notifications with a message-queue topic are published through a
// message-queue client component, and messages received on subscribed topics are delivered to
// the notification's listeners on the run-later thread.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kiv/component/eventid.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/data/record.h"
#include "kiv/support/lock.h"
#include "kivcommon/api.h"

namespace kiv {

class IComponent;

// Told of every message taken in for a notification it registered for.
class KIV_API IMessageQueueListener {
public:
    virtual ~IMessageQueueListener() = default;
    virtual void onMessage(const std::string& notification, const std::string& topic) = 0;
};

// Run-later code of received notifications.
constexpr int32_t kNotifyMessageRunLaterCode = 1007;

// Subscriptions by topic and notification, the client components serving the configured
// servers, and the received messages waiting for delivery. Configuration, subscription and
// sending run on the notify hub's thread; takeMessage may come from the client's thread.
class KIV_API NotifyMessageQueue {
public:
    NotifyMessageQueue();
    ~NotifyMessageQueue();
    NotifyMessageQueue(const NotifyMessageQueue&) = delete;
    NotifyMessageQueue& operator=(const NotifyMessageQueue&) = delete;

    // The queue of the runtime's notify hub.
    static NotifyMessageQueue& instance();

    bool configure(const data::Record& config);
    bool subscribe(const EventId& id);
    void cancelSubscribe(const EventId& id);
    // True when the queue took the notification (it is then not delivered locally).
    bool sendMessage(const EventId& id, void** args);
    // A message from the client: true when queued for delivery.
    bool takeMessage(const std::string& topic, const ByteArray& payload);
    // On the run-later thread: delivers the received messages to the notify hub.
    void deliverReceived();
    // Stops and releases every client; subscriptions stay.
    void stop();
    // Runtime exit: stops and refuses all further work.
    void close();

    bool addListener(const std::string& notification, IMessageQueueListener* listener);
    bool removeListener(const std::string& notification, IMessageQueueListener* listener);

    // Inspection.
    const data::Record& config() const { return config_; }
    int subscriptionRefs(const std::string& notification) const;
    int clientUse(const IComponent* client) const;
    IComponent* clientOfTopic(const std::string& topic) const;
    bool isClosed() const { return closed_; }

private:
    struct Subscription;
    struct Received {
        EventId id;  // the subscription's, so that its table finds the event by the stamp
        ByteArray payload;
    };

    IComponent* clientForTopic(const std::string& topic);
    IComponent* createClient(const data::Record& entry);
    void releaseClientUse(IComponent* client);
    bool topicOf(const std::string& notification, std::string& topic);
    void deliver(const Received& message);

    std::map<std::string, Subscription*> subscriptionsByTopic_;  // by lower-case topic
    std::map<std::string, Subscription*> subscriptionsByNotify_;
    std::map<std::string, std::string> topicOfNotify_;
    std::map<std::string, ComponentWeakHandle> clients_;  // by server-entry topic
    std::map<IComponent*, int> clientUse_;
    std::string clientId_;
    data::Record config_;
    std::string userId_;
    bool closed_ = false;

    Lock receivedLock_;
    std::vector<Received> received_;
    Lock listenerLock_;
    std::map<IMessageQueueListener*, std::set<std::string>> listeners_;
};

// Exported entry points; each answers false while the notify hub is disabled.
KIV_API bool setMessageQueueConfig(const data::Record& config);
KIV_API bool setMessageToNotify(const std::string& topic, const ByteArray& payload);
KIV_API bool addMessageQueueListener(const std::string& notification,
                                     IMessageQueueListener* listener);
// An empty name removes every registration of the listener.
bool removeMessageQueueListener(const std::string& notification, IMessageQueueListener* listener);
// Runtime exit: stops the queue and closes it.
void stopNotifyMessageQueue();

}  // namespace kiv
