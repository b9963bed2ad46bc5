/*
 * Writes accepted log lines to the file at once, keeps them per channel in memory and signals
 * listeners about changes. The in-memory part belongs to the thread that constructed the log:
 * there, operations run directly through the functions ending in Here. On other threads they
 * become records in pending_, which onRunLater later takes and hands to carryOut. channelsMutex_
 * guards the channel map and pendingLock_ the queue; signals go out with channelsMutex_ released.
 * Once shutdown has cleared alive_, writes and queued operations are refused or dropped.
 */
#include "kiv/runtime/logcomponent.h"

#include <cmath>

#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procargs.h"
#include "kiv/data/variant.h"
#include "kiv/log/logchannel.h"
#include "kiv/log/logfile.h"
#include "kiv/tasks/runlater.h"

namespace kiv {

namespace {

// Keywords and value names of the pending operations.
constexpr const char* kWriteRecord = "writeRecord";
constexpr const char* kDefineChannel = "defineChannel";
constexpr const char* kClearChannel = "clearChannel";
constexpr const char* kClearAll = "clearAll";
constexpr const char* kSetCurrentChannel = "setCurrentChannel";
constexpr const char* kLogChannel = "channel";
constexpr const char* kText = "text";
constexpr const char* kLevel = "level";
constexpr const char* kSave = "save";
constexpr const char* kIcon = "icon";

}  // namespace

// The signal ids are never destroyed: senders late in unload still find them.
const EventId& Log::addRecordSignal() {
    // The second string must fit the argument array built for sendEvent: channel name and index
    // here, the channel name alone for the two channel signals, nothing for clear all.
    static const EventId* const id = new EventId("__KIV_LOG_SIGNAL_ADD_RECORD__", "#C !l");
    return *id;
}

const EventId& Log::removeChannelSignal() {
    static const EventId* const id = new EventId("__KIV_LOG_SIGNAL_REMOVE_CHANNEL__", "#C");
    return *id;
}

const EventId& Log::clearAllSignal() {
    static const EventId* const id = new EventId("__KIV_LOG_SIGNAL_CLEAR_ALL__", "");
    return *id;
}

const EventId& Log::currentChannelSignal() {
    static const EventId* const id = new EventId("__KIV_LOG_SIGNAL_CURRENT_CHANNEL__", "#C");
    return *id;
}

Log::Log(LogFile& file) : file_(file), owner_(std::this_thread::get_id()) {
    auto* meta = new MetaObject(nullptr, kClassId, kClassId, nullptr, false);
    meta->addSignal(addRecordSignal(), false);
    meta->addSignal(removeChannelSignal(), false);
    meta->addSignal(clearAllSignal(), false);
    meta->addSignal(currentChannelSignal(), false);
    runtimeData().create(meta, this, nullptr, false);
    // Made now, so that threads queuing work for the log never create it concurrently.
    componentWeakRefOf(this);
    file_.setLogLevel(kDefaultLevel);
}

Log::~Log() {
    // Emptying the log comes first, so that work still arriving finds alive_ false.
    shutdown();
    // Queued run-later work finds the log unavailable and is dropped.
    runtimeData().prepareToRelease();
}

namespace {

// Shuts the process-wide log down when the library unloads. Made inside Log::instance, so it
// goes after every static object that was constructed after the log and may still log.
struct LogCloser {
    ~LogCloser() { Log::instance().shutdown(); }
};

LogService& processLogService() {
    return Log::instance();
}

// Installs the process-wide log behind the functions of log.h when the library loads; the log
// itself is still made on first use.
[[maybe_unused]] const bool logServiceInstalled = [] {
    installLogService(processLogService);
    return true;
}();

}  // namespace

Log& Log::instance() {
    // Never deleted: late writers during unload find it shut down, not freed.
    static Log* log = new Log(LogFile::instance());
    static LogCloser closer;
    return *log;
}

// alive_ changes under the same lock that empties the map, so addRecordHere and defineChannelHere,
// which check it again under that lock, cannot create a channel afterwards. The channels
// themselves are freed on return, with no lock held. An operation queued slightly later does no
// harm, as onRunLater looks at alive_ first. A second call finds nothing left to do.
void Log::shutdown() {
    ChannelMap gone;
    {
        std::lock_guard<std::mutex> hold(channelsMutex_);
        alive_ = false;
        gone.swap(channels_);
    }
    ScopedLock hold(pendingLock_);
    pending_.clearChildren();
}

// The sign is dropped and the size capped at kMaxLevel. The file gets the same limit, so both
// filter alike.
void Log::setLevel(float level) {
    const float value = std::min(std::fabs(level), kMaxLevel);
    level_ = value;
    file_.setLogLevel(value);
}

bool Log::writeRecord(const std::wstring& channel, const std::wstring& text, float level,
                      bool save) {
    if (!alive_ || !enabled_) return false;
    // Higher numbers are less important. With level_ at 3, a record of level 3 passes, 3.5 is
    // refused, and -1 is written as level 0, whatever the limit is.
    if (level < 0) {
        level = 0;
    } else if (level > level_.load()) {
        return false;
    } else {
        level = std::min(level, kMaxLevel);
    }
    // The file line is written on the calling thread, before any queuing, so it does not depend on
    // the owner thread getting round to the queue. `save` has no influence on it; that flag only
    // decides whether the record stays in memory.
    file_.writeRecordLine(channel, text, level);
    if (isOwnerThread()) {
        addRecordHere(channel, text, level, save);
        return true;
    }
    auto* operation = new data::Record(kWriteRecord);
    operation->setValueByName(kLogChannel, channel);
    operation->setValueByName(kText, text);
    operation->setValueByName(kLevel, level);
    operation->setValueByName(kSave, save);
    return queue(operation, false);
}

bool Log::defineChannel(const std::wstring& channel, const std::string& iconId) {
    if (!alive_) return false;
    if (isOwnerThread()) {
        defineChannelHere(channel, iconId);
        return true;
    }
    auto* operation = new data::Record(kDefineChannel);
    operation->setValueByName(kLogChannel, channel);
    operation->setValueByName(kIcon, iconId);
    return queue(operation, false);
}

// On the owner thread false means that the channel is unknown. On another thread the result only
// tells whether the request was queued; an unknown channel is then ignored later without notice.
bool Log::setCurrentChannel(const std::wstring& channel) {
    if (!alive_) return false;
    if (isOwnerThread()) return setCurrentChannelHere(channel);
    auto* operation = new data::Record(kSetCurrentChannel);
    operation->setValueByName(kLogChannel, channel);
    return queue(operation, false);
}

void Log::clearChannel(const std::wstring& channel) {
    if (!alive_) return;
    if (isOwnerThread()) {
        clearChannelHere(channel);
        return;
    }
    auto* operation = new data::Record(kClearChannel);
    operation->setValueByName(kLogChannel, channel);
    queue(operation, true);
}

void Log::clearAll() {
    if (!alive_) return;
    if (isOwnerThread()) {
        clearAllHere();
        return;
    }
    queue(new data::Record(kClearAll), true);
}

// The operation is pushed before the wake-up, otherwise a pass could run, find the queue empty and
// leave the operation waiting. pending_ takes the record itself, not a copy, so callers must not
// touch it afterwards. With `wakeUnderLock` the queue cannot be taken before the wake-up has been
// requested. If wake returns false the operation still stays queued, and the next successful
// wake-up carries it out.
bool Log::queue(data::Record* operation, bool wakeUnderLock) {
    {
        ScopedLock hold(pendingLock_);
        pending_.pushWithoutClone(*operation);
        if (wakeUnderLock) return wake();
    }
    return wake();
}

bool Log::wake() {
    // The value is a mere trigger; onRunLater ignores its items and reads pending_.
    return RunLaterManager::instance().add(this, data::Variant(static_cast<int32_t>(0)));
}

RESULT Log::onRunLater(const std::list<data::Variant>& /*items*/) {
    if (!alive_) return RESULT_NONE;
    data::Record taken;
    {
        ScopedLock hold(pendingLock_);
        // Takes the whole queue in one swap, so other threads can go on queuing while listeners
        // run. If three writes were queued, the first pass carries out all three in order, and a
        // pass for a later wake-up may find nothing.
        taken.swap(pending_);
    }
    for (unsigned i = 0; i < taken.count(); ++i) carryOut(taken.const_at(i));
    return RESULT_OK;
}

// Value names and types must match what the queuing methods store, since an operation with a
// missing value is dropped silently. The level is not compared with level_ again: a record
// accepted when it was queued is kept even if the limit has been lowered since.
void Log::carryOut(const data::Record& operation) {
    const std::string& kind = operation.keyword();
    std::wstring channel;
    const bool hasChannel = operation.getValueByName(kLogChannel, channel);
    if (kind == kWriteRecord) {
        std::wstring text;
        float level = 0;
        bool save = false;
        if (hasChannel && operation.getValueByName(kText, text) &&
            operation.getValueByName(kLevel, level) && operation.getValueByName(kSave, save)) {
            addRecordHere(channel, text, level, save);
        }
    } else if (kind == kDefineChannel) {
        std::string icon;
        if (hasChannel && operation.getValueByName(kIcon, icon)) defineChannelHere(channel, icon);
    } else if (kind == kClearChannel) {
        if (hasChannel) clearChannelHere(channel);
    } else if (kind == kSetCurrentChannel) {
        if (hasChannel) setCurrentChannelHere(channel);
    } else if (kind == kClearAll) {
        clearAllHere();
    }
}

void Log::addRecordHere(const std::wstring& channel, const std::wstring& text, float level,
                        bool save) {
    const LogRecord* added = nullptr;
    int index = 0;
    {
        std::lock_guard<std::mutex> hold(channelsMutex_);
        // Checked again because another thread may have shut the log down since writeRecord or
        // onRunLater looked.
        if (!alive_) return;
        std::unique_ptr<LogChannel>& slot = channels_[channel];
        if (!slot) slot = std::make_unique<LogChannel>(channel);
        added = &slot->append(text, std::min(level, kMaxLevel), index);
    }
    // Sent after the lock is released: channelsMutex_ is not recursive, and a listener will
    // typically call back to read the new record.
    if (runtimeData().eventSlot() != nullptr) {
        std::wstring name = channel;
        void* args[] = {ProcArgs::countSlot(2), &name, &index};
        runtimeData().sendEvent(addRecordSignal(), args);
    }
    // An unsaved record is thus readable only while its signal is being delivered.
    if (save) return;
    // A listener may have added records or cleared the channel meanwhile: the unsaved record
    // itself goes, wherever it is now.
    std::lock_guard<std::mutex> hold(channelsMutex_);
    auto it = channels_.find(channel);
    if (it != channels_.end()) it->second->remove(added);
}

// Creates the channel or just changes its icon; existing records stay and no signal is sent.
void Log::defineChannelHere(const std::wstring& channel, const std::string& iconId) {
    std::lock_guard<std::mutex> hold(channelsMutex_);
    if (!alive_) return;
    std::unique_ptr<LogChannel>& slot = channels_[channel];
    if (!slot) slot = std::make_unique<LogChannel>(channel);
    slot->setIconId(iconId);
}

bool Log::setCurrentChannelHere(const std::wstring& channel) {
    {
        std::lock_guard<std::mutex> hold(channelsMutex_);
        if (channels_.count(channel) == 0) return false;
    }
    // Nothing is stored here: the choice of current channel is only announced to listeners.
    sendChannelSignal(currentChannelSignal(), channel);
    return true;
}

void Log::clearChannelHere(const std::wstring& channel) {
    std::unique_ptr<LogChannel> gone;
    {
        std::lock_guard<std::mutex> hold(channelsMutex_);
        auto it = channels_.find(channel);
        if (it == channels_.end()) return;
        // Moved out rather than erased in place, so that the name is still there for the signal
        // and the records are freed outside the lock. The icon goes too; a later write creates a
        // plain new channel.
        gone = std::move(it->second);
        channels_.erase(it);
    }
    sendChannelSignal(removeChannelSignal(), gone->name());
}

void Log::clearAllHere() {
    ChannelMap gone;
    {
        std::lock_guard<std::mutex> hold(channelsMutex_);
        gone.swap(channels_);
    }
    // Freed before the signal, so listeners already see an empty log. The signal is sent even if
    // there were no channels.
    gone.clear();
    if (runtimeData().eventSlot() == nullptr) return;
    void* args[] = {ProcArgs::countSlot(0)};
    runtimeData().sendEvent(clearAllSignal(), args);
}

// Callers must have released channelsMutex_, as listeners may call the log's queries.
void Log::sendChannelSignal(const EventId& id, const std::wstring& channel) {
    if (runtimeData().eventSlot() == nullptr) return;
    std::wstring name = channel;
    void* args[] = {ProcArgs::countSlot(1), &name};
    runtimeData().sendEvent(id, args);
}

int Log::channelCount() const {
    std::lock_guard<std::mutex> hold(channelsMutex_);
    return alive_ ? static_cast<int>(channels_.size()) : 0;
}

// Names are appended; what `out` already holds stays.
bool Log::getChannels(std::vector<std::wstring>& out) const {
    std::lock_guard<std::mutex> hold(channelsMutex_);
    if (!alive_) return false;
    for (const auto& item : channels_) out.push_back(item.first);
    return true;
}

bool Log::getChannelIconId(const std::wstring& channel, std::string& out) const {
    std::lock_guard<std::mutex> hold(channelsMutex_);
    auto it = channels_.find(channel);
    if (!alive_ || it == channels_.end()) return false;
    out = it->second->iconId();
    return true;
}

// -1 stands for an unknown channel or a closed log, so an existing channel without records can be
// told apart by its 0. Records still queued by other threads are not counted yet.
int Log::recordCountOfChannel(const std::wstring& channel) const {
    std::lock_guard<std::mutex> hold(channelsMutex_);
    auto it = channels_.find(channel);
    if (!alive_ || it == channels_.end()) return -1;
    return it->second->count();
}

bool Log::getRecordByIndex(const std::wstring& channel, int index, std::wstring& text,
                           float& level) const {
    std::lock_guard<std::mutex> hold(channelsMutex_);
    auto it = channels_.find(channel);
    if (!alive_ || it == channels_.end()) return false;
    const LogRecord* record = it->second->at(index);
    if (record == nullptr) return false;
    // Copied under the lock, because the record may be removed as soon as it is released.
    text = record->text;
    level = record->level;
    return true;
}

// Needs no check of alive_: shutdown empties the map, which gives 0.
int Log::recordCount() const {
    std::lock_guard<std::mutex> hold(channelsMutex_);
    int total = 0;
    for (const auto& item : channels_) total += item.second->count();
    return total;
}

namespace {

bool signalOfKind(LogSignalType kind, EventId& id) {
    switch (kind) {
        case LOG_SIGNAL_ADD_RECORD:
            id = Log::addRecordSignal();
            return true;
        case LOG_SIGNAL_REMOVE_CHANNEL:
            id = Log::removeChannelSignal();
            return true;
        case LOG_SIGNAL_CURRENT_CHANNEL:
            id = Log::currentChannelSignal();
            return true;
        case LOG_SIGNAL_CLEAR_ALL:
            id = Log::clearAllSignal();
            return true;
    }
    // Reached for a value outside the four kinds; `id` is then unchanged and the callers give up.
    return false;
}

}  // namespace

// Connects at once on the calling thread; unlike the channel operations, this is never queued.
bool Log::connectSignal(LogSignalType kind, IComponent* listener, const std::string& slot) {
    EventId id;
    if (listener == nullptr || !signalOfKind(kind, id)) return false;
    return runtimeData().connectEventListener(id, listener, slot.c_str(), false);
}

void Log::disconnectSignal(LogSignalType kind, IComponent* listener, const std::string& slot) {
    EventId id;
    if (listener == nullptr || !signalOfKind(kind, id)) return;
    runtimeData().disconnectEventListener(id, listener, slot.c_str());
}

}  // namespace kiv
