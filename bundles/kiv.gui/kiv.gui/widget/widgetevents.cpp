#include "kiv.gui/widget/widgetevents.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWidget>
#include <vector>

#include "kiv.gui/signals.h"
#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/iwidget.h"

namespace kiv::gui {

namespace {

const WidgetBinder* widgetBinder(const Wrapper& link) {
    return dynamic_cast<const WidgetBinder*>(link.binder());
}

}  // namespace

IComponent* boundComponent(const Wrapper& link) {
    const WidgetBinder* binder = widgetBinder(link);
    return binder != nullptr ? binder->component() : nullptr;
}

Action* boundAction(const Wrapper& link) {
    return dynamic_cast<WidgetBinder*>(link.binder());
}

namespace widgetevents {

void sendPlain(const Wrapper& link, const SignalDef& signal) {
    IComponent* component = boundComponent(link);
    sendSignal(component, signal, component);
}

void sendKey(const Wrapper& link, const QKeyEvent& event, bool pressed) {
    IComponent* component = boundComponent(link);
    if (component == nullptr) return;
    KeyEvent key;
    key.key = event.key();
    key.pressed = pressed;
    key.modifiers = static_cast<int32_t>(event.modifiers());
    sendSignal(component, pressed ? kKeyPressSignal : kKeyReleaseSignal, component, key);
}

void sendMouse(const Wrapper& link, const SignalDef& signal, const QMouseEvent& event) {
    IComponent* component = boundComponent(link);
    if (component == nullptr) return;
    MouseEvent mouse;
    mouse.x = event.pos().x();
    mouse.y = event.pos().y();
    mouse.button = static_cast<int32_t>(event.button());
    sendSignal(component, signal, component, mouse);
}

void sendWheel(const Wrapper& link, const QWheelEvent& event) {
    IComponent* component = boundComponent(link);
    if (component == nullptr) return;
    MouseEvent mouse;
    mouse.x = static_cast<int32_t>(event.position().x());
    mouse.y = static_cast<int32_t>(event.position().y());
    mouse.button = Qt::MiddleButton;
    int32_t delta = event.angleDelta().y() != 0 ? event.angleDelta().y() : event.angleDelta().x();
    sendSignal(component, kMouseWheelSignal, component, mouse, delta);
}

void sendTimer(const Wrapper& link, int timerId) {
    IComponent* component = boundComponent(link);
    int32_t id = timerId;
    sendSignal(component, kTimerEventSignal, component, id);
}

void sendResize(const Wrapper& link, const QWidget& widget) {
    IComponent* component = boundComponent(link);
    int32_t width = widget.width();
    int32_t height = widget.height();
    sendSignal(component, kResizeEventSignal, component, width, height);
}

namespace {

// The painters of the paint signals being sent now (a paint may nest in another's slot); GUI
// thread only.
std::vector<const QPainter*>& paintersBeingSent() {
    static std::vector<const QPainter*> painters;
    return painters;
}

// Counts the painter as painting for its own lifetime.
class Painting {
public:
    explicit Painting(const QPainter& painter) { paintersBeingSent().push_back(&painter); }
    ~Painting() { paintersBeingSent().pop_back(); }
    Painting(const Painting&) = delete;
    Painting& operator=(const Painting&) = delete;
};

}  // namespace

void sendPaint(const Wrapper& link, QPainter& painter) {
    IComponent* component = boundComponent(link);
    uint64_t address = reinterpret_cast<uintptr_t>(&painter);
    const Painting painting(painter);
    sendSignal(component, kPaintEventSignal, component, address);
}

QPainter* paintingPainter(uint64_t address) {
    for (const QPainter* painter : paintersBeingSent()) {
        if (reinterpret_cast<uintptr_t>(painter) == address) return const_cast<QPainter*>(painter);
    }
    return nullptr;
}

}  // namespace widgetevents

}  // namespace kiv::gui
