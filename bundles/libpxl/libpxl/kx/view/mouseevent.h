#pragma once
// Run-mode mouse routing: the per-view state that turns hit-tested mouse events into the
// entities' "mousepress", "mouserelease", "enter", "mousemove", "leave", "mousewheel", "click"
// and "dbclick" signals, and the process-wide list of signals waiting to be sent.

#include <QPointF>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kivcommon/api.h"
#include "kx/entity/entitymouseevent.h"
#include "kx/value/objectref.h"

namespace kx {

class DbEntity;
class Variable;
class View;

// A signal queued by an entity's mouse handler; the arguments are owned.
struct PendingEntitySignal {
    std::string signal;
    View* view = nullptr;
    DbObjectReader object;
    std::vector<std::unique_ptr<Variable>> args;

    PendingEntitySignal();
    ~PendingEntitySignal();
    PendingEntitySignal(PendingEntitySignal&&) noexcept;
    PendingEntitySignal& operator=(PendingEntitySignal&&) noexcept;
};

// Appends a signal to the pending list.
void queueEntitySignal(PendingEntitySignal&& pending);
// Sends the pending signals in the order queued and empties the list; answers result unchanged.
// Signals queued while sending are sent in a following round of the same call.
bool flushEntitySignals(bool result);
// How many signals wait to be sent.
KIV_API size_t pendingEntitySignalCount();

// The routing state of one view: the entities that took the last press, the entities under the
// cursor, the entities that took the last wheel turn, the mouse grab and the last click.
class KIV_API ViewEntityMouseEvent {
public:
    // Milliseconds within which a second click on the same entity is a double click.
    static constexpr short DbClickInterval = 500;

    // The tick source of click timing; null restores kx::getTickCount.
    using TickSource = uint32_t (*)();
    static void setTickSource(TickSource source);

    ViewEntityMouseEvent();
    ~ViewEntityMouseEvent();
    ViewEntityMouseEvent(const ViewEntityMouseEvent&) = delete;
    ViewEntityMouseEvent& operator=(const ViewEntityMouseEvent&) = delete;

    // Entry operations of the view's run-mode handlers: hit is the hit entity (or null), events
    // the list the hit test filled. True when some handler took the event.
    bool onMousePress(View* view, DbEntity* hit, const QPointF& viewPos,
                      std::vector<EntityMouseEvent>& events, long long key);
    bool onMouseMove(View* view, DbEntity* hit, const QPointF& viewPos,
                     std::vector<EntityMouseEvent>& events, long long key);
    bool onMouseRelease(View* view, DbEntity* hit, const QPointF& viewPos,
                        std::vector<EntityMouseEvent>& events);
    bool onMouseWheel(View* view, DbEntity* hit, const QPointF& viewPos,
                      std::vector<EntityMouseEvent>& events, long long key, int delta);

    // Sets the grab entity and makes it current; null drops the grab. Always true.
    bool onGrabMouse(View* view, DbEntity* entity);
    const DbObjectReader& grabMouseEntity() const { return grab_; }

    // Clicks (and double clicks) for the press-stack entries left after a release.
    bool checkClick(View* view, const QPointF& viewPos);
    // Drops the current and grab entities, the stacks and the last click.
    void clear();

private:
    using Stack = std::map<short, EntityMouseEvent>;

    // Mode 1 when the hit entity changed since the previous event, 2 when it is the same; makes
    // the hit entity current. Sets useEmpty when the step must run on an empty list.
    int takeMode(DbEntity* hit, bool& useEmpty);
    // The one-event list of the grab entity with viewPos mapped into its coordinates.
    std::vector<EntityMouseEvent> grabEvents(DbEntity* grab, const QPointF& viewPos,
                                             unsigned short kind, int delta) const;

    bool processPressStack(View* view, const QPointF& viewPos,
                           std::vector<EntityMouseEvent>& events, long long key, int mode);
    bool processMoveStack(View* view, const QPointF& viewPos, std::vector<EntityMouseEvent>& events,
                          long long key, int mode);
    bool processReleaseStack(View* view, const QPointF& viewPos,
                             std::vector<EntityMouseEvent>& events, int mode);
    bool processWheelStack(View* view, const QPointF& viewPos,
                           std::vector<EntityMouseEvent>& events, long long key, int delta,
                           int mode);

    DbObjectReader current_;
    DbObjectReader grab_;
    Stack pressStack_;
    Stack moveStack_;
    Stack wheelStack_;
    // The entities of the previous click.
    std::vector<EntityMouseEvent> lastClicked_;
    uint32_t lastClickTime_ = 0;
    short dbClickInterval_ = DbClickInterval;
    // Expires with this state: a slot may close the view that owns it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace kx
