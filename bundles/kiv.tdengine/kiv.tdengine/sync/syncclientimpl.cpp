/*
 * Serves chart views that register a request feature: a command is answered by the one SliceServer
 * out of the asking view's own session, and the answer goes back through that view's feature. One
 * mutex covers the server, the views and the plugged definition. Work runs in two steps: state is
 * read or changed under the lock, then messages go out from local copies after its release,
 * because a view may call in again while it handles one. Views whose feature is no longer valid
 * are dropped on the next walk over the list, not at the moment they go.
 */
#include "kiv.tdengine/sync/syncclientimpl.h"

#include <algorithm>

#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmcommon/iframe.h"
#include "kiv.tdengine/tdstatements.h"
#include "kiv/base/datetime.h"
#include "kiv/component/procargs.h"
#include "kiv/kit/kitlog.h"

namespace kiv::tdengine {

namespace {

constexpr const wchar_t* kSyncClientChannel = L"SyncClient";
constexpr const char* kSyncClientSource = "SyncClientImpl";
constexpr const char* kSyncDefineSlot = "define";
constexpr const char* kViewIdProcedure = "viewId";

void logClient(int line, const std::string& text) {
    kit::logOrigin(kSyncClientChannel, 3, kSyncClientSource, line, text);
}

// The message is the caller's own and handed over as it is (a chunk is not copied again).
void deliver(Feature& request, data::Record& message, const std::string& text) {
    if (!request.isValid()) return;
    // The argument slots are untyped, non-const pointers, so the const text is copied into a local
    // that lives through the call.
    std::string note = text;
    void* args[] = {ProcArgs::countSlot(2), &message, &note};
    request.kpc(dkmcommon::kOnMessageProcedure, args);
}

}  // namespace

SyncClientImpl::SyncClientImpl() : SyncClientImpl(&configuredClient) {}

SyncClientImpl::SyncClientImpl(ClientSource source)
    : define_(kSyncDefineSlot, this), server_(source()) {
    // Plugging by name goes through setDataDefine, so it takes the same lock as a direct call and
    // cannot swap the definition while a request is being answered.
    plugs_.slot(define_, dkmcommon::kDataDefineId)
        .emptiedByName()
        .installedBy([this](IComponent* plug) {
            return setDataDefine(dkmcommon::IDataDefine::cast(plug)) == RESULT_OK;
        })
        .removedBy([this](IComponent*) { setDataDefine(nullptr); });
}

// The server is closed before the definition is let go, both under the lock that sendCommand holds
// while it uses them.
SyncClientImpl::~SyncClientImpl() {
    std::lock_guard<std::mutex> hold(mutex_);
    server_.close();
    define_.unplug();
}

RESULT SyncClientImpl::setDataDefine(dkmcommon::IDataDefine* define) {
    std::lock_guard<std::mutex> hold(mutex_);
    if (define == nullptr) {
        define_.unplug();
    } else {
        define_.plug(define);
    }
    return RESULT_OK;
}

RESULT SyncClientImpl::setConfig(const data::Record& config) {
    std::lock_guard<std::mutex> hold(mutex_);
    server_.setConfig(config);
    return RESULT_OK;
}

// The pointer leads into views_, so it holds only until the list changes or the lock is released.
// An empty id matches no view, since addSyncRequest refuses one; addFrame passes it just for the
// clean-up.
SyncClientImpl::View* SyncClientImpl::viewOf(const std::string& id) {
    // Views gone take their sessions (a slice read for them) along.
    views_.erase(std::remove_if(views_.begin(), views_.end(),
                                [](const View& view) { return !view.request.isValid(); }),
                 views_.end());
    for (View& view : views_) {
        if (view.id == id) return &view;
    }
    return nullptr;
}

RESULT SyncClientImpl::addSyncRequest(const Feature& request) {
    IComponent* component = request.component();
    std::string id;
    void* args[] = {ProcArgs::countSlot(1), &id};
    // The component is asked before the lock is taken: the mutex is not recursive, so a component
    // calling back into this client from here would otherwise block itself.
    if (component == nullptr || component->kpc(kViewIdProcedure, args) != RESULT_OK || id.empty()) {
        logClient(__LINE__, "a request feature without a view id is not served");
        return RESULT_NONE;
    }
    std::lock_guard<std::mutex> hold(mutex_);
    // An id registered twice replaces the earlier view together with its session, so the new one
    // starts with nothing read.
    views_.erase(
        std::remove_if(views_.begin(), views_.end(),
                       [&](const View& view) { return view.id == id || !view.request.isValid(); }),
        views_.end());
    View view;
    view.id = id;
    view.request = request;
    views_.push_back(std::move(view));
    return RESULT_OK;
}

RESULT SyncClientImpl::removeSyncRequest(const Feature& request) {
    IComponent* component = request.component();
    std::lock_guard<std::mutex> hold(mutex_);
    // A request without a component matches no live view and only clears those gone; finding
    // nothing to remove is still a success.
    views_.erase(
        std::remove_if(views_.begin(), views_.end(),
                       [&](const View& view) {
                           return !view.request.isValid() ||
                                  (component != nullptr && view.request.component() == component);
                       }),
        views_.end());
    return RESULT_OK;
}

RESULT SyncClientImpl::sendCommand(const std::string& viewId, const data::Record& request) {
    Feature target;
    data::Record message;
    std::string why;
    bool answered = false;
    {
        std::lock_guard<std::mutex> hold(mutex_);
        View* view = viewOf(viewId);
        if (view == nullptr) {
            why = "no view of the id \"" + viewId + "\" gave its request feature";
        } else {
            // The feature is copied because `view` must not be used once the lock is gone, while
            // the delivery below happens after that.
            target = view->request;
            answered = server_.answer(view->session, define_.get(), request, message, why);
        }
    }
    if (answered) {
        deliver(target, message, std::string());
        return RESULT_OK;
    }
    logClient(__LINE__, "request \"" + request.keyword() + "\" refused: " + why);
    if (target.isValid()) {
        // The failure names the storage and slice asked for, so the view ends that slice's read.
        data::Record failure(request.keyword());
        for (const char* key : {"name", "slice"}) {
            const data::Variant& value = request.getValueByName(key);
            // An absent key yields the shared nil object, so comparing addresses tells "not asked
            // for" from a value that is present but empty.
            if (&value != &data::Variant::nil()) failure.setValueByName(key, value);
        }
        deliver(target, failure, why);
    }
    return RESULT_NONE;
}

}  // namespace kiv::tdengine

namespace kiv::tdengine {

RESULT SyncClientImpl::addFrame(dkmcommon::IFrame* frame) {
    long long stamp = 0;
    if (frame == nullptr || frame->timeStamp(stamp) != RESULT_OK) return RESULT_NONE;
    const long long at = epochMilliseconds(DateTime(stamp));
    std::vector<std::pair<Feature, std::wstring>> told;
    {
        std::lock_guard<std::mutex> hold(mutex_);
        viewOf(std::string());
        for (View& view : views_) {
            if (SliceServer::followLive(view.session, at)) {
                // Feature and name are copied out, so the messages below need neither the lock nor
                // the list, which a view may change while it is being told.
                told.emplace_back(view.request, view.session.name);
            }
        }
    }
    // The current period ended and a new one began; the view asks for the new slice at once.
    for (auto& [request, name] : told) {
        for (const char* keyword : {"newstorage", "newslice"}) {
            data::Record message(keyword);
            message.setValueByName("name", name);
            deliver(request, message, std::string());
        }
    }
    return RESULT_OK;
}

}  // namespace kiv::tdengine
