#include "kx/view/mouseevent.h"

#include <QMatrix>
#include <exception>
#include <utility>

#include "kx/base/encoding.h"
#include "kx/base/log.h"
#include "kx/entity/entity.h"
#include "kx/init.h"
#include "kx/value/variable.h"
#include "kx/view/uiview.h"

namespace kx {

// ---- pending signals

PendingEntitySignal::PendingEntitySignal() = default;
PendingEntitySignal::~PendingEntitySignal() = default;
PendingEntitySignal::PendingEntitySignal(PendingEntitySignal&&) noexcept = default;
PendingEntitySignal& PendingEntitySignal::operator=(PendingEntitySignal&&) noexcept = default;

namespace {

std::vector<PendingEntitySignal>& pendingSignals() {
    static std::vector<PendingEntitySignal> pending;
    return pending;
}

template <class... Args>
void queueSignal(const char* signal, View* view, const DbObjectReader& object, Args&&... args) {
    PendingEntitySignal pending;
    pending.signal = signal;
    pending.view = view;
    pending.object = object;
    pending.args.reserve(sizeof...(Args) + 1);
    pending.args.push_back(std::make_unique<Variable>(object));
    (pending.args.push_back(std::make_unique<Variable>(std::forward<Args>(args))), ...);
    queueEntitySignal(std::move(pending));
}

void sendOne(PendingEntitySignal& pending) {
    if (!View::isAlive(pending.view)) return;
    View::setCurrent(pending.view);
    DbObject* object = pending.object.object();
    if (!object) return;
    std::vector<Variable*> args;
    args.reserve(pending.args.size());
    for (const auto& arg : pending.args) args.push_back(arg.get());
    try {
        object->sendSignal(pending.signal, args);
    } catch (...) {
        logWrite(L"Signal",
                 logOrigin(__FILE__, __LINE__) + L"发送信号异常: " + toWString(pending.signal), 3,
                 true);
    }
}

ViewEntityMouseEvent::TickSource& mouseTickSource() {
    static ViewEntityMouseEvent::TickSource source = nullptr;
    return source;
}

uint32_t tickNow() {
    const ViewEntityMouseEvent::TickSource source = mouseTickSource();
    return source ? source() : getTickCount();
}

bool sameEntity(const DbObjectReader& a, const DbObjectReader& b) {
    return a.isValid() && a.object() == b.object();
}

// The first list event of the entity, or null.
EntityMouseEvent* findEvent(std::vector<EntityMouseEvent>& events, const DbObjectReader& entity) {
    for (EntityMouseEvent& event : events)
        if (sameEntity(entity, event.entity())) return &event;
    return nullptr;
}

template <class Stack>
bool holds(const Stack& stack, const DbObjectReader& entity) {
    for (const auto& entry : stack)
        if (sameEntity(entity, entry.second.entity())) return true;
    return false;
}

// Follows the entities under the cursor for moves and wheel turns. Mode 1 sends to every entity
// that was under the cursor (as leaving) and then to every hit entity; otherwise entities still
// hit keep their place, the others leave the stack, and new hits join levels not yet taken.
// `send(event, position, inside)` delivers one event.
template <class Stack, class Send>
bool followStack(Stack& stack, std::vector<EntityMouseEvent>& events, int mode, Send send) {
    bool taken = false;
    if (mode == 1) {
        Stack left;
        left.swap(stack);
        for (auto& entry : left)
            taken = send(entry.second, entry.second.position(), false) || taken;
        for (EntityMouseEvent& event : events) {
            taken = send(event, event.position(), true) || taken;
            stack.emplace(event.level(), event);
        }
        return taken;
    }
    for (auto it = stack.begin(); it != stack.end();) {
        EntityMouseEvent& entry = it->second;
        if (const EntityMouseEvent* event = findEvent(events, entry.entity())) {
            taken = send(entry, event->position(), true) || taken;
            ++it;
        } else {
            taken = send(entry, entry.position(), false) || taken;
            it = stack.erase(it);
        }
    }
    for (EntityMouseEvent& event : events) {
        if (holds(stack, event.entity()) || stack.count(event.level()) != 0) continue;
        taken = send(event, event.position(), true) || taken;
        stack.emplace(event.level(), event);
    }
    return taken;
}

// Each delivery answers false and queues nothing once the entity is gone.
bool deliverPress(EntityMouseEvent& event, View* view, const QPointF& viewPos, long long key) {
    if (!event.entity().isValid()) return false;
    event.setKey(key);
    queueSignal("mousepress", view, event.entity(), event.position(), viewPos, event.key());
    return true;
}

bool deliverRelease(EntityMouseEvent& event, View* view, const QPointF& pos,
                    const QPointF& viewPos) {
    if (!event.entity().isValid()) return false;
    event.setPosition(pos);
    queueSignal("mouserelease", view, event.entity(), event.position(), viewPos, event.key());
    return true;
}

bool deliverMove(EntityMouseEvent& event, View* view, const QPointF& pos, const QPointF& viewPos,
                 long long key, bool inside) {
    if (!event.entity().isValid()) return false;
    if (!inside) {
        queueSignal("leave", view, event.entity());
        return true;
    }
    event.setKey(key);
    if (event.statusWord() == EntityMouseEvent::StatusOutside) {
        event.setStatusWord(EntityMouseEvent::StatusEntered);
        queueSignal("enter", view, event.entity(), event.position(), viewPos);
    } else {
        event.setStatusWord(EntityMouseEvent::StatusMoved);
        queueSignal("mousemove", view, event.entity(), pos, viewPos, key);
    }
    return true;
}

bool deliverWheel(EntityMouseEvent& event, View* view, const QPointF& pos, const QPointF& viewPos,
                  long long key, int delta) {
    if (!event.entity().isValid()) return false;
    event.setKey(key);
    event.setDelta(delta);
    queueSignal("mousewheel", view, event.entity(), pos, viewPos, static_cast<long long>(delta),
                key);
    return true;
}

bool deliverClick(EntityMouseEvent& event, View* view, const QPointF& viewPos) {
    if (!event.entity().isValid()) return false;
    queueSignal("click", view, event.entity(), event.position(), viewPos, event.key());
    return true;
}

bool deliverDbClick(EntityMouseEvent& event, View* view, const QPointF& viewPos) {
    if (!event.entity().isValid()) return false;
    queueSignal("dbclick", view, event.entity(), event.position(), viewPos);
    return true;
}

}  // namespace

void queueEntitySignal(PendingEntitySignal&& pending) {
    pendingSignals().push_back(std::move(pending));
}

bool flushEntitySignals(bool result) {
    // Each round sends a list of its own, so a handler that routes again (a nested event loop)
    // queues into a fresh list and never invalidates the one being sent.
    while (!pendingSignals().empty()) {
        std::vector<PendingEntitySignal> round;
        round.swap(pendingSignals());
        for (PendingEntitySignal& pending : round) sendOne(pending);
    }
    return result;
}

size_t pendingEntitySignalCount() {
    return pendingSignals().size();
}

// ---- the routing state of a view

void ViewEntityMouseEvent::setTickSource(TickSource source) {
    mouseTickSource() = source;
}

ViewEntityMouseEvent::ViewEntityMouseEvent() = default;

ViewEntityMouseEvent::~ViewEntityMouseEvent() {
    clear();
}

int ViewEntityMouseEvent::takeMode(DbEntity* hit, bool& useEmpty) {
    int mode = 1;
    useEmpty = false;
    if (current_.isValid()) {
        mode = current_.is(hit) ? 2 : 1;
    } else {
        useEmpty = hit == nullptr;
    }
    current_ = hit;
    return mode;
}

std::vector<EntityMouseEvent> ViewEntityMouseEvent::grabEvents(DbEntity* grab,
                                                               const QPointF& viewPos,
                                                               unsigned short kind,
                                                               int delta) const {
    QPointF position = viewPos;
    QMatrix matrix;
    if (grab->mapToParent(nullptr, matrix, true)) {
        bool invertible = false;
        const QMatrix inverse = matrix.inverted(&invertible);
        if (invertible) position = inverse.map(viewPos);
    }
    std::vector<EntityMouseEvent> events;
    events.emplace_back(grab, position, kind, 0, delta);
    return events;
}

bool ViewEntityMouseEvent::onMousePress(View* view, DbEntity* hit, const QPointF& viewPos,
                                        std::vector<EntityMouseEvent>& events, long long key) {
    grab_ = nullptr;
    bool useEmpty = false;
    const int mode = takeMode(hit, useEmpty);
    std::vector<EntityMouseEvent> none;
    return flushEntitySignals(
        processPressStack(view, viewPos, useEmpty ? none : events, key, mode));
}

bool ViewEntityMouseEvent::onMouseMove(View* view, DbEntity* hit, const QPointF& viewPos,
                                       std::vector<EntityMouseEvent>& events, long long key) {
    DbEntity* grab = grab_.entity();
    if (grab && key != 0) {
        std::vector<EntityMouseEvent> own = grabEvents(grab, viewPos, EntityMouseEvent::Move, 0);
        const int mode = current_.isValid() ? 2 : 1;
        const std::weak_ptr<bool> alive = alive_;
        const bool result = flushEntitySignals(processMoveStack(view, viewPos, own, key, mode));
        if (alive.expired()) return result;
        // A handler may have ended the grab or deleted the entity.
        current_ = grab_.entity();
        return result;
    }
    bool useEmpty = false;
    const int mode = takeMode(hit, useEmpty);
    std::vector<EntityMouseEvent> none;
    return flushEntitySignals(processMoveStack(view, viewPos, useEmpty ? none : events, key, mode));
}

bool ViewEntityMouseEvent::onMouseRelease(View* view, DbEntity* hit, const QPointF& viewPos,
                                          std::vector<EntityMouseEvent>& events) {
    if (DbEntity* grab = grab_.entity()) {
        std::vector<EntityMouseEvent> own = grabEvents(grab, viewPos, EntityMouseEvent::Release, 0);
        if (current_.isValid()) {
            processReleaseStack(view, viewPos, own, 2);
        } else {
            pressStack_.clear();
        }
        const std::weak_ptr<bool> alive = alive_;
        flushEntitySignals(false);
        if (!alive.expired()) grab_ = nullptr;
        return false;
    }
    bool useEmpty = false;
    const int mode = takeMode(hit, useEmpty);
    std::vector<EntityMouseEvent> none;
    return flushEntitySignals(processReleaseStack(view, viewPos, useEmpty ? none : events, mode));
}

bool ViewEntityMouseEvent::onMouseWheel(View* view, DbEntity* hit, const QPointF& viewPos,
                                        std::vector<EntityMouseEvent>& events, long long key,
                                        int delta) {
    DbEntity* grab = grab_.entity();
    if (grab && key != 0) {
        std::vector<EntityMouseEvent> own =
            grabEvents(grab, viewPos, EntityMouseEvent::Wheel, delta);
        const int mode = current_.isValid() ? 2 : 1;
        const std::weak_ptr<bool> alive = alive_;
        const bool result =
            flushEntitySignals(processWheelStack(view, viewPos, own, key, delta, mode));
        if (alive.expired()) return result;
        current_ = grab_.entity();
        return result;
    }
    bool useEmpty = false;
    const int mode = takeMode(hit, useEmpty);
    std::vector<EntityMouseEvent> none;
    return flushEntitySignals(
        processWheelStack(view, viewPos, useEmpty ? none : events, key, delta, mode));
}

bool ViewEntityMouseEvent::onGrabMouse(View*, DbEntity* entity) {
    grab_ = entity;
    if (entity) current_ = entity;
    return true;
}

void ViewEntityMouseEvent::clear() {
    current_ = nullptr;
    grab_ = nullptr;
    pressStack_.clear();
    moveStack_.clear();
    wheelStack_.clear();
    lastClicked_.clear();
}

bool ViewEntityMouseEvent::processPressStack(View* view, const QPointF& viewPos,
                                             std::vector<EntityMouseEvent>& events, long long key,
                                             int) {
    pressStack_.clear();
    bool taken = false;
    for (EntityMouseEvent& event : events) {
        taken = deliverPress(event, view, viewPos, key) || taken;
        pressStack_.emplace(event.level(), event);
    }
    return taken;
}

bool ViewEntityMouseEvent::processMoveStack(View* view, const QPointF& viewPos,
                                            std::vector<EntityMouseEvent>& events, long long key,
                                            int mode) {
    // An entity the cursor left is told so with no buttons.
    return followStack(moveStack_, events, mode,
                       [&](EntityMouseEvent& event, const QPointF& position, bool inside) {
                           return deliverMove(event, view, position, viewPos, inside ? key : 0,
                                              inside);
                       });
}

bool ViewEntityMouseEvent::processReleaseStack(View* view, const QPointF& viewPos,
                                               std::vector<EntityMouseEvent>& events, int mode) {
    if (mode == 1) {
        pressStack_.clear();
        return false;
    }
    bool taken = false;
    for (auto it = pressStack_.begin(); it != pressStack_.end();) {
        if (const EntityMouseEvent* event = findEvent(events, it->second.entity())) {
            taken = deliverRelease(it->second, view, event->position(), viewPos) || taken;
            ++it;
        } else {
            it = pressStack_.erase(it);
        }
    }
    const bool clicked = checkClick(view, viewPos);
    return clicked || taken;
}

bool ViewEntityMouseEvent::checkClick(View* view, const QPointF& viewPos) {
    const uint32_t now = tickNow();
    bool taken = false;
    for (auto& entry : pressStack_) taken = deliverClick(entry.second, view, viewPos) || taken;
    // A double click needs the previous click on the same entity within the interval.
    if (static_cast<uint32_t>(now - lastClickTime_) < static_cast<uint32_t>(dbClickInterval_)) {
        for (const EntityMouseEvent& clicked : lastClicked_) {
            for (auto& entry : pressStack_)
                if (sameEntity(clicked.entity(), entry.second.entity()))
                    taken = deliverDbClick(entry.second, view, viewPos) || taken;
        }
    }
    lastClicked_.clear();
    for (auto& entry : pressStack_) {
        bool known = false;
        for (const EntityMouseEvent& clicked : lastClicked_)
            known = known || sameEntity(clicked.entity(), entry.second.entity());
        if (!known) lastClicked_.push_back(entry.second);
    }
    pressStack_.clear();
    lastClickTime_ = now;
    return taken;
}

bool ViewEntityMouseEvent::processWheelStack(View* view, const QPointF& viewPos,
                                             std::vector<EntityMouseEvent>& events, long long key,
                                             int delta, int mode) {
    return followStack(wheelStack_, events, mode,
                       [&](EntityMouseEvent& event, const QPointF& position, bool) {
                           return deliverWheel(event, view, position, viewPos, key, delta);
                       });
}

}  // namespace kx
