/*
 * Ties notifications to topics of an external queue in both directions. Outgoing ones enter
 * through the hooks installed at load, are resolved to a topic, serialized and handed to the
 * client component serving that topic. Incoming payloads are matched to a subscription, parked
 * under a lock and later dispatched to the hub's table by a run-later callback. A subscription
 * outlives its client: stopping or reconfiguring drops the clients but keeps the subscriptions and
 * their reference counts, and configuring attaches them again. Closing is final, since no code
 * here resets the closed flag.
 */
#include "kiv/component/notifymq.h"

#include <algorithm>
#include <memory>

#include "kiv/base/textutils.h"
#include "kiv/component/commandargs.h"
#include "kiv/component/commanddispatch.h"
#include "kiv/component/componentfactory.h"
#include "kiv/component/componentlog.h"
#include "kiv/component/componentservices.h"
#include "kiv/component/corecomponent.h"
#include "kiv/component/eventid.h"
#include "kiv/component/eventslot.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/notifypayload.h"
#include "kiv/component/procargs.h"
#include "kiv/component/signaldefine.h"
#include "kiv/component/variantio.h"
#include "kiv/log/log.h"
#include "kiv/support/format.h"

namespace kiv {

namespace {

constexpr const wchar_t* kChannel = L"MQ";
constexpr const wchar_t* kConfigChannel = L"MQ_CONFIG";
constexpr const char* kServers = "mqservers";

std::string lowerCase(std::string text) {
    return toLower(text);
}

// The procedures a client component must offer, with their keys.
bool isQueueClient(const IComponent& client) {
    static const char* const kProcedures[][2] = {
        {"setClientId", "#B"}, {"setServerAddress", "#B !l"}, {"start", ""},
        {"subscribe", "#B"},   {"cancelSubscribe", "#B"},     {"sendMessage", "#B !A"},
    };
    for (const auto& procedure : kProcedures) {
        // One absent procedure, or one offered under another key, disqualifies the component.
        if (!client.metaObject().hasKpcKeyed(procedure[0], procedure[1])) return false;
    }
    return true;
}

// Arguments travel as untyped addresses, so their number and types must match what the procedure
// expects; the compiler checks neither. Callers pass local copies of stored strings, so nothing
// the client writes through the pointer reaches the queue's own state.
RESULT callClient(IComponent& client, const char* procedure, std::initializer_list<void*> args) {
    ProcArgs list;
    for (void* arg : args) list.push(arg);
    return client.kpc(procedure, list.data());
}

bool deliverReceivedHandler(const data::Variant& item) {
    // Returning false tells that the item carries some other code and was not handled here.
    if (!isCoreRunLaterCode(item, kNotifyMessageRunLaterCode)) return false;
    NotifyMessageQueue::instance().deliverReceived();
    return true;
}

void subscribeHook(const EventId& id) {
    if (runningNotifyTable() != nullptr) NotifyMessageQueue::instance().subscribe(id);
}

void cancelHook(const EventId& id) {
    if (runningNotifyTable() != nullptr) NotifyMessageQueue::instance().cancelSubscribe(id);
}

// Short-circuiting yields false while the hub is disabled, so the queue does not claim the
// notification.
bool publishHook(const EventId& id, void** args) {
    return runningNotifyTable() != nullptr && NotifyMessageQueue::instance().sendMessage(id, args);
}

// Installs the queue's entries when the library loads.
[[maybe_unused]] const bool hooksInstalled = [] {
    ComponentServices& services = componentServices();
    services.subscribeNotify = subscribeHook;
    services.cancelNotifySubscription = cancelHook;
    services.publishNotify = publishHook;
    registerCoreRunLaterCallback(deliverReceivedHandler);
    return true;
}();

}  // namespace

// One subscribed topic and the notification it carries.
struct NotifyMessageQueue::Subscription {
    std::string topic;
    EventId id;  // the notification
    // Weak, so it yields null after the client is gone, and a subscription may exist with no
    // client at all.
    ComponentWeakHandle client;
    // Counts subscribe calls not yet cancelled; the queue's client is told only of the first and
    // the last.
    int refs = 1;
};

NotifyMessageQueue::NotifyMessageQueue() = default;

// Closing comes first because stop() still walks the subscriptions to reset their client handles;
// deleting through one map frees each of them once.
NotifyMessageQueue::~NotifyMessageQueue() {
    close();
    for (auto& entry : subscriptionsByNotify_) delete entry.second;
}

NotifyMessageQueue& NotifyMessageQueue::instance() {
    // Allocated and not deleted, so the destructor does not run for this instance at exit;
    // stopNotifyMessageQueue() is what shuts it down.
    static NotifyMessageQueue* queue = new NotifyMessageQueue();
    return *queue;
}

bool NotifyMessageQueue::configure(const data::Record& config) {
    if (closed_) return false;
    std::string clientId;
    std::string userId;
    // Checked before stop(), so a configuration lacking either name leaves the running clients and
    // the stored settings untouched.
    if (!config.getValueByName("client", clientId) || !config.getValueByName("user_id", userId)) {
        KIV_COMPONENT_LOG(kConfigChannel, 3, "不正确的参数设置，没有消息队列构建名或客户端id");
        return false;
    }
    // Clients made from the previous settings go before the settings are replaced; the
    // subscriptions stay and are attached to new clients at the end.
    stop();
    clientId_ = clientId;
    userId_ = userId;
    config_.copyFrom(config, true);
    // Each server list copied along with the rest is taken out, so that a single filtered list can
    // be pushed below.
    for (int at = config_.indexOf(kServers); at >= 0; at = config_.indexOf(kServers)) {
        config_.remove(static_cast<unsigned>(at));
    }

    // Later entries win: walk from the last, keep the first sight of each topic.
    const data::Record& servers = config.const_at(kServers);
    // The key drops a trailing star and letter case, so "Orders*" and "orders" compete for one
    // place.
    std::map<std::string, unsigned> kept;  // lower-case topic without "*" -> entry index
    for (unsigned i = servers.count(); i-- > 0;) {
        const data::Record& entry = servers.const_at(i);
        std::string topic;
        if (!entry.getValueByName("topic", topic)) continue;
        if (entry.getValueByName("ip").type() != type::TYPE_STR ||
            entry.getValueByName("port").type() != type::TYPE_INT32) {
            KIV_COMPONENT_LOG(kConfigChannel, 3,
                              formatString("不正确的服务器参数 [%s]", topic.c_str()));
            continue;
        }
        if (!topic.empty() && topic.back() == '*') topic.pop_back();
        if (!kept.emplace(lowerCase(topic), i).second) {
            KIV_COMPONENT_LOG(kConfigChannel, 3, formatString("重复topic [%s]", topic.c_str()));
        }
    }
    std::vector<unsigned> order;
    for (const auto& entry : kept) order.push_back(entry.second);
    // The map is ordered by topic, while clientForTopic() takes the first matching entry. Sorting
    // the indexes restores the configured order: kept entries 4, 0 and 2 are stored as 0, 2 and 4.
    std::sort(order.begin(), order.end());
    data::Record& stored = config_.push(kServers);
    for (unsigned index : order) {
        const data::Record& entry = servers.const_at(index);
        data::Record& copy = stored.push(entry.keyword());
        copy.copyFromWithoutChild(entry, true);
        std::string topic;
        entry.getValueByName("topic", topic);
        if (!topic.empty() && topic.back() == '*') copy.setValueByName("all", true);
    }

    for (auto& entry : subscriptionsByTopic_) {
        Subscription& subscription = *entry.second;
        if (subscription.topic.empty()) continue;
        IComponent* client = clientForTopic(subscription.topic);
        if (client == nullptr) continue;
        subscription.client.assign(client);
        std::string topic = subscription.topic;
        callClient(*client, "subscribe", {&topic});
        // stop() emptied the use counts, so the whole count of the subscription is added back. Two
        // topics served by one client with 2 and 1 references bring it to 3, which matches the
        // cancellations still to come.
        clientUse_[client] += subscription.refs;
    }
    return true;
}

// Finds the client for the first configured entry that matches the topic, creating it on first
// use. When a matching entry's client cannot be created, the search goes on to later entries. The
// caller must add its own references to the use count.
IComponent* NotifyMessageQueue::clientForTopic(const std::string& topic) {
    if (closed_) return nullptr;
    const data::Record& servers = config_.const_at(kServers);
    if (servers.count() == 0) {
        KIV_COMPONENT_LOG(kConfigChannel, 1, "空的消息队列配置");
        return nullptr;
    }
    const std::string wanted = lowerCase(topic);
    for (unsigned i = 0; i < servers.count(); ++i) {
        const data::Record& entry = servers.const_at(i);
        std::string entryTopic;
        if (!entry.getValueByName("topic", entryTopic)) {
            KIV_COMPONENT_LOG(
                kConfigChannel, 3,
                formatString("MQ服务器 %s 定义节点没有发现主题描述", entry.keyword().c_str()));
            continue;
        }
        std::string base = lowerCase(entryTopic);
        const bool wildcard = !base.empty() && base.back() == '*';
        if (wildcard) base.pop_back();
        // An entry "orders*" serves "orders" and "orders.new" but not "orders2", because the
        // character after the base must be a dot.
        const bool matches = wanted == base || (wildcard && wanted.size() > base.size() &&
                                                wanted.compare(0, base.size(), base) == 0 &&
                                                wanted[base.size()] == '.');
        if (!matches) continue;
        auto known = clients_.find(entryTopic);
        if (known != clients_.end()) {
            // A handle whose client has gone is dropped, and a new client is created from the same
            // entry.
            if (IComponent* client = known->second.get()) return client;
            clients_.erase(known);
        }
        if (IComponent* client = createClient(entry)) {
            // Filed under the entry's topic rather than the requested one, so all topics matched
            // by that entry share a client.
            clients_[entryTopic].assign(client);
            clientUse_[client] = 0;
            return client;
        }
    }
    KIV_COMPONENT_LOG(kConfigChannel, 3,
                      formatString("未能找到与主题 %s 匹配的消息队列", topic.c_str()));
    return nullptr;
}

IComponent* NotifyMessageQueue::createClient(const data::Record& entry) {
    IComponent* client = ComponentFactory::instance().createComponent(clientId_, nullptr);
    if (client == nullptr) {
        KIV_COMPONENT_LOG(kConfigChannel, 1,
                          formatString("加载消息队列构件 %s 失败", clientId_.c_str()));
        return nullptr;
    }
    // The interface is checked before the first call, and a component that fails it is released
    // here because nobody else has received it.
    if (!isQueueClient(*client)) {
        client->release();
        KIV_COMPONENT_LOG(kConfigChannel, 1,
                          formatString("消息队列构件 %s, 没有实现队列接口", clientId_.c_str()));
        return nullptr;
    }
    std::string userId = userId_;
    std::string ip;
    entry.getValueByName("ip", ip);
    int port = entry.getValueByName("port").toInt32();
    // Identity and address are set before the client is started.
    callClient(*client, "setClientId", {&userId});
    callClient(*client, "setServerAddress", {&ip, &port});
    callClient(*client, "start", {});
    return client;
}

// Resolves a notification to its topic and remembers the answer, an empty topic included. A failed
// lookup is not remembered, so a notification defined later can still be found.
bool NotifyMessageQueue::topicOf(const std::string& notification, std::string& topic) {
    auto it = topicOfNotify_.find(notification);
    if (it != topicOfNotify_.end()) {
        topic = it->second;
        return true;
    }
    std::string key;
    std::string ps;
    if (!findNotifyDefine(notification, key, ps, topic)) return false;
    topicOfNotify_[notification] = topic;
    return true;
}

bool NotifyMessageQueue::subscribe(const EventId& id) {
    // A closed queue accepts the request without recording anything; callers cannot take true as
    // proof that a subscription exists.
    if (closed_) return true;
    std::string topic;
    if (!topicOf(id.name(), topic)) {
        KIV_COMPONENT_LOG(kChannel, 1,
                          formatString("添加消息映射出错[%s], 取消链接", id.name().c_str()));
        return false;
    }
    // A notification without a topic is purely local, which is not an error.
    if (topic.empty()) return true;
    auto existing = subscriptionsByNotify_.find(id.name());
    if (existing != subscriptionsByNotify_.end()) {
        Subscription& subscription = *existing->second;
        ++subscription.refs;
        // Each repeated subscription also counts as a use of the client, which keeps the client's
        // count equal to the sum of the references attached to it.
        if (IComponent* client = subscription.client.get()) ++clientUse_[client];
        return true;
    }
    const std::string topicKey = lowerCase(topic);
    // A topic belongs to one notification, whatever its letter case, since an incoming message is
    // matched to its notification by topic alone.
    if (subscriptionsByTopic_.count(topicKey) != 0) {
        KIV_COMPONENT_LOG(
            kChannel, 1,
            formatString("主题重复定义[%s - %s], 取消链接", id.name().c_str(), topic.c_str()));
        return false;
    }
    auto* subscription = new Subscription{topic, id, ComponentWeakHandle(), 1};
    // Filed before a client is sought, so that a subscription made ahead of configuration is kept
    // and configure() can attach it later.
    subscriptionsByTopic_[topicKey] = subscription;
    subscriptionsByNotify_[id.name()] = subscription;
    IComponent* client = clientForTopic(topic);
    if (client == nullptr) {
        KIV_COMPONENT_LOG(kChannel, 2,
                          formatString("没有安装公告消息队列[%s], 未能订阅", id.name().c_str()));
        return true;
    }
    subscription->client.assign(client);
    ++clientUse_[client];
    callClient(*client, "subscribe", {&topic});
    return true;
}

// Gives back one reference. The last one cancels the topic at the client and removes the
// subscription from both maps; earlier ones only lower the counts.
void NotifyMessageQueue::cancelSubscribe(const EventId& id) {
    auto it = subscriptionsByNotify_.find(id.name());
    if (it == subscriptionsByNotify_.end()) return;
    Subscription* subscription = it->second;
    // Fetched up front because the subscription may be deleted before the client's use is given
    // back.
    IComponent* client = subscription->client.get();
    if (subscription->refs <= 1) {
        if (client != nullptr) {
            std::string topic = subscription->topic;
            callClient(*client, "cancelSubscribe", {&topic});
        } else {
            KIV_COMPONENT_LOG(
                kChannel, 2,
                formatString("没有安装公告消息队列[%s], 未能取消订阅", id.name().c_str()));
        }
        subscriptionsByTopic_.erase(lowerCase(subscription->topic));
        subscriptionsByNotify_.erase(it);
        delete subscription;
    } else {
        --subscription->refs;
    }
    // Comes last, since it may release the client that has just been asked to cancel the topic.
    if (client != nullptr) releaseClientUse(client);
}

void NotifyMessageQueue::releaseClientUse(IComponent* client) {
    auto use = clientUse_.find(client);
    // A client with 2 uses drops to 1 and stays; the next call reaches 0 and lets it go. A client
    // without a count is ignored.
    if (use == clientUse_.end() || --use->second > 0) return;
    clientUse_.erase(use);
    // Clients are filed by entry topic, so the pointer has to be searched for. The entries go
    // before the release, so later lookups do not meet this client.
    for (auto it = clients_.begin(); it != clients_.end();) {
        it = it->second.get() == client ? clients_.erase(it) : std::next(it);
    }
    try {
        client->release();
    } catch (...) {
        logWriteRecord(kChannel, L"析构MessageQueue异常", 1);
    }
}

// False leaves the notification to local delivery. Once a subscription is found the answer is
// true, even if no client is attached, the arguments do not fit or the client reports an error;
// the message is then logged and dropped.
bool NotifyMessageQueue::sendMessage(const EventId& id, void** args) {
    std::string topic;
    if (!topicOf(id.name(), topic) || topic.empty()) return false;
    auto it = subscriptionsByNotify_.find(id.name());
    if (it == subscriptionsByNotify_.end()) {
        // Sending needs a subscription too, so the first send of a notification creates it.
        subscribe(id);
        // Looked up again rather than trusting the result, because a closed queue answers true
        // without creating one.
        it = subscriptionsByNotify_.find(id.name());
        if (it == subscriptionsByNotify_.end()) return false;
    }
    Subscription& subscription = *it->second;
    IComponent* client = subscription.client.get();
    if (client == nullptr) {
        KIV_COMPONENT_LOG(kChannel, 2, formatString("没有安装公告消息队列[%s]", id.name().c_str()));
        return true;
    }
    ByteArray payload(0, 512);
    if (!writeNotifyPayload(subscription.id.mask(), args, payload)) {
        KIV_COMPONENT_LOG(kChannel, 1, formatString("参数类型不正确[%s]", id.name().c_str()));
        return true;
    }
    // Writing left the position at the end; the client gets the payload positioned at its start.
    payload.setPosition(0);
    std::string sentTopic = subscription.topic;
    if (callClient(*client, "sendMessage", {&sentTopic, &payload}) != RESULT_OK) {
        KIV_COMPONENT_LOG(kChannel, 2, formatString("发送消息错误[%s]", id.name().c_str()));
    }
    return true;
}

bool NotifyMessageQueue::takeMessage(const std::string& topic, const ByteArray& payload) {
    auto it = closed_ ? subscriptionsByTopic_.end() : subscriptionsByTopic_.find(lowerCase(topic));
    if (it == subscriptionsByTopic_.end()) {
        KIV_COMPONENT_LOG(kChannel, 2, formatString("未知的主题[%s]", topic.c_str()));
        return false;
    }
    const Subscription& subscription = *it->second;
    EventSlot* hub = runningNotifyTable();
    // With no listener connected the message is refused here and takes no place in the waiting
    // list.
    if (hub == nullptr || !hub->isSignalConnected(subscription.id)) return false;
    {
        ScopedLock hold(receivedLock_);
        received_.push_back(Received{subscription.id, payload});
    }
    std::map<IMessageQueueListener*, std::set<std::string>> listeners;
    {
        ScopedLock hold(listenerLock_);
        // The callbacks run on a copy without the lock held, so a listener can add or remove
        // registrations from inside its callback.
        listeners = listeners_;
    }
    for (const auto& entry : listeners) {
        if (entry.second.count(subscription.id.name()) == 0) continue;
        try {
            entry.first->onMessage(subscription.id.name(), topic);
        } catch (...) {
            KIV_COMPONENT_LOG(kChannel, 0, "公告侦听响应异常");
        }
    }
    // One item is queued per message, yet the first to run takes all that wait. If two messages
    // arrive before it, the second item finds an empty list.
    queueCoreRunLater(kNotifyMessageRunLaterCode);
    return true;
}

void NotifyMessageQueue::deliverReceived() {
    std::vector<Received> messages;
    {
        ScopedLock hold(receivedLock_);
        // Swapping keeps the lock short and lets new messages arrive during dispatch; those wait
        // for their own item.
        messages.swap(received_);
    }
    for (const Received& message : messages) deliver(message);
}

void NotifyMessageQueue::deliver(const Received& message) {
    EventSlot* hub = runningNotifyTable();
    std::vector<std::unique_ptr<VariantIO>> values;
    // A payload too short for its count is dropped silently.
    if (hub == nullptr || message.payload.size() < 2) return;
    if (!readNotifyPayload(message.id.mask(), message.payload, values)) {
        KIV_COMPONENT_LOG(kChannel, 1,
                          formatString("消息与通知参数不符, 丢弃[%s]", message.id.name().c_str()));
        return;
    }
    // The list holds pointers into the values, so the values must live until the dispatch returns.
    ProcArgs args;
    for (const auto& value : values) args.push(value->pointer());
    hub->dispatchDirect(message.id, args.data());
}

void NotifyMessageQueue::stop() {
    if (closed_) return;
    for (auto& entry : clients_) {
        IComponent* client = entry.second.get();
        // The pointer was read first, and the handle is cleared before the client is stopped and
        // released.
        entry.second.reset();
        if (client == nullptr) continue;
        callClient(*client, "stop", {});
        client->release();
    }
    clients_.clear();
    clientUse_.clear();
    for (auto& entry : subscriptionsByNotify_) entry.second->client.reset();
}

void NotifyMessageQueue::close() {
    // This order matters: stop() returns at once when the closed flag is set, so setting it
    // earlier would leave the clients running.
    stop();
    closed_ = true;
}

// Each new registration holds one subscription reference, and registering the same pair again
// takes no other. The lock is let go around subscribe(), which can call into a client.
bool NotifyMessageQueue::addListener(const std::string& notification,
                                     IMessageQueueListener* listener) {
    {
        ScopedLock hold(listenerLock_);
        auto it = listeners_.find(listener);
        if (it != listeners_.end() && it->second.count(notification) != 0) return true;
    }
    if (!subscribe(EventId(notification, std::string()))) return false;
    ScopedLock hold(listenerLock_);
    listeners_[listener].insert(notification);
    return true;
}

bool NotifyMessageQueue::removeListener(const std::string& notification,
                                        IMessageQueueListener* listener) {
    std::set<std::string> cancelled;
    {
        ScopedLock hold(listenerLock_);
        auto it = listeners_.find(listener);
        if (it == listeners_.end()) return false;
        if (notification.empty()) {
            // Taking the whole set leaves it empty, so the listener's entry is erased below.
            cancelled.swap(it->second);
        } else if (it->second.erase(notification) != 0) {
            cancelled.insert(notification);
        }
        if (it->second.empty()) listeners_.erase(it);
    }
    // Cancelled after the lock is released, one reference for each name actually removed. A name
    // that was not registered cancels nothing, though the result is still true for a known
    // listener.
    for (const std::string& name : cancelled) cancelSubscribe(EventId(name, std::string()));
    return true;
}

int NotifyMessageQueue::subscriptionRefs(const std::string& notification) const {
    auto it = subscriptionsByNotify_.find(notification);
    return it != subscriptionsByNotify_.end() ? it->second->refs : 0;
}

int NotifyMessageQueue::clientUse(const IComponent* client) const {
    // The cast only satisfies the map's key type; the component is not modified.
    auto it = clientUse_.find(const_cast<IComponent*>(client));
    return it != clientUse_.end() ? it->second : 0;
}

IComponent* NotifyMessageQueue::clientOfTopic(const std::string& topic) const {
    auto it = subscriptionsByTopic_.find(lowerCase(topic));
    return it != subscriptionsByTopic_.end() ? it->second->client.get() : nullptr;
}

bool setMessageQueueConfig(const data::Record& config) {
    return runningNotifyTable() != nullptr && NotifyMessageQueue::instance().configure(config);
}

bool setMessageToNotify(const std::string& topic, const ByteArray& payload) {
    return runningNotifyTable() != nullptr &&
           NotifyMessageQueue::instance().takeMessage(topic, payload);
}

bool addMessageQueueListener(const std::string& notification, IMessageQueueListener* listener) {
    return runningNotifyTable() != nullptr && listener != nullptr &&
           NotifyMessageQueue::instance().addListener(notification, listener);
}

bool removeMessageQueueListener(const std::string& notification, IMessageQueueListener* listener) {
    return runningNotifyTable() != nullptr &&
           NotifyMessageQueue::instance().removeListener(notification, listener);
}

void stopNotifyMessageQueue() {
    // Unlike the entry points above, this does not ask whether the hub is enabled, so the queue
    // can still be closed after the hub was disabled.
    NotifyMessageQueue::instance().close();
}

}  // namespace kiv
