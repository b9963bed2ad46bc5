/*
 * Carries messages from a drawing's message entity to the component's signal. onMessage copies the
 * data into a record and either sends it at once or queues it with the run-later manager, whose
 * items come back through deliverQueued; both ways end in send.
 */
#include "kiv.dkmview1/drawing/drawingmessages.h"

#include "kiv.dkmview1/drawing/messagerecord.h"
#include "kiv.dkmview1/ids.h"
#include "kiv.dkmview1/pxl.h"
#include "kiv/component/componentruntimedata.h"
#include "kiv/component/eventid.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/tasks/runlater.h"

namespace kiv::dkmview1 {

namespace {

// A message handed over from another thread: "code" and the record as the one child.
constexpr const char* kQueuedMessage = "pxlMessage";

kx::DbMessage* messageEntity(kx::BlockRef& drawing) {
    // An entity of that name but another type also gives null, so attach and withdraw then do
    // nothing.
    return dynamic_cast<kx::DbMessage*>(drawing.find(kMessageEntityName));
}

}  // namespace

DrawingMessageRelay::DrawingMessageRelay(IComponent& owner)
    : owner_(owner), guiThread_(std::this_thread::get_id()) {}

void DrawingMessageRelay::attach(kx::BlockRef& drawing, kx::IDbMessageReceiver* receiver) {
    if (kx::DbMessage* entity = messageEntity(drawing)) entity->setReceiver(receiver);
}

void DrawingMessageRelay::withdraw(kx::BlockRef& drawing, kx::IDbMessageReceiver* receiver) {
    kx::DbMessage* entity = messageEntity(drawing);
    // A receiver set by someone else is left alone.
    if (entity != nullptr && entity->receiver() == receiver) entity->setReceiver(nullptr);
}

void DrawingMessageRelay::onMessage(int code, const kx::Data& tree) {
    data::Record record;
    // Copied before the thread check, so a queued message does not depend on the caller's tree.
    dataToRecord(tree, record);
    if (std::this_thread::get_id() == guiThread_) {
        send(code, record);
        return;
    }
    data::Record queued(kQueuedMessage);
    queued.setValueByName("code", code, true);
    queued.push(record);
    RunLaterManager::instance().add(&owner_, data::Variant(queued));
}

void DrawingMessageRelay::deliverQueued(const std::list<data::Variant>& items) {
    for (const data::Variant& item : items) {
        data::Record message;
        // Items of another keyword or shape are skipped, and the rest are still delivered.
        if (!item.get(message) || message.keyword() != kQueuedMessage || message.count() != 1) {
            continue;
        }
        int code = 0;
        message.getValueByName("code", code);
        send(code, message.const_at(0u));
    }
}

void DrawingMessageRelay::send(int code, const data::Record& record) {
    // The first slot holds the argument count, 2; the others point at locals that live through the
    // call.
    void* args[] = {ProcArgs::countSlot(2), &code, const_cast<data::Record*>(&record)};
    owner_.runtimeData().sendEvent(EventId(kPxlMessageSignal, kPxlMessageKey), args);
}

}  // namespace kiv::dkmview1
