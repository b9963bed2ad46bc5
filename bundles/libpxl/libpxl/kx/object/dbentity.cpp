#include "kx/object/dbentity.h"

#include "kx/object/eventslot.h"

namespace kx {

namespace {

// Which signals make an entity listen to which kind of mouse event.
struct ListenerSignals {
    uint16_t bit;
    const char* names[3];
};

const ListenerSignals kListenerSignals[] = {
    {DbObject::StatusPressListener, {"mousepress", "click", "dbclick"}},
    {DbObject::StatusReleaseListener, {"mouserelease", "click", "dbclick"}},
    {DbObject::StatusMoveListener, {"mousemove", "enter", "leave"}},
    {DbObject::StatusWheelListener, {"mousewheel", nullptr, nullptr}},
};

}  // namespace

DbEntity::DbEntity(ClassDefine* classDefine, IObjectContainer* container)
    : DbObject(classDefine, container) {
    setStatus(StatusVisible | StatusEnabled, true);
}

const QRectF& DbEntity::boundRect() const {
    QRectF rect;
    boundRect_ = onGetBoundRect(rect) ? rect : QRectF();
    return boundRect_;
}

bool DbEntity::onGetBoundRect(QRectF&) const {
    return false;
}

void DbEntity::updateListenerStatus() {
    for (const ListenerSignals& listener : kListenerSignals) {
        bool connected = false;
        for (const char* signal : listener.names) {
            if (signal && isSignalConnected(signal)) connected = true;
        }
        setStatus(listener.bit, connected);
    }
}

void DbEntity::onConnectEvent(const std::string&, DbObject*) {
    updateListenerStatus();
}

void DbEntity::onDisconnectEvent(const std::string&, DbObject*) {
    updateListenerStatus();
}

}  // namespace kx
