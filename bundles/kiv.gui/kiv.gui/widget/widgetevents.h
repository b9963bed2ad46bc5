#pragma once
// Qt events of a bound widget re-sent as framework signals of its widget component. Every
// function sends nothing once no component owns the widget (its binder let go).

#include <cstdint>

#include "kiv/kit/nativekind.h"
#include "kivcommon/api.h"

class QKeyEvent;
class QMouseEvent;
class QPainter;
class QWheelEvent;
class QWidget;

namespace kiv {
class Action;
class IComponent;
}  // namespace kiv

namespace kiv::gui {

class Wrapper;
struct SignalDef;

// "kiv.gui.KeyEvent" as the key signals carry it.
struct KeyEvent {
    int32_t key = 0;
    bool pressed = false;
    int32_t modifiers = 0;
};

// "kiv.gui.MouseEvent": widget coordinates and the Qt button (4 for the wheel).
struct MouseEvent {
    int32_t x = 0;
    int32_t y = 0;
    int32_t button = 0;
};

// The widget component bound to the Qt object, or null.
KIV_API IComponent* boundComponent(const Wrapper& link);
// The bound widget's action, or null once the binder let go.
KIV_API Action* boundAction(const Wrapper& link);

namespace widgetevents {

// A signal whose only argument is the widget component (enter, leave, hide, destroy).
KIV_API void sendPlain(const Wrapper& link, const SignalDef& signal);
KIV_API void sendKey(const Wrapper& link, const QKeyEvent& event, bool pressed);
KIV_API void sendMouse(const Wrapper& link, const SignalDef& signal, const QMouseEvent& event);
KIV_API void sendWheel(const Wrapper& link, const QWheelEvent& event);
KIV_API void sendTimer(const Wrapper& link, int timerId);
KIV_API void sendResize(const Wrapper& link, const QWidget& widget);
// The painter travels as its address; it counts as painting only while the signal is sent.
KIV_API void sendPaint(const Wrapper& link, QPainter& painter);
// The painter whose paint signal is being sent under that address; null for any other number
// (a stale or made-up address handed to the slot by name).
KIV_API QPainter* paintingPainter(uint64_t address);

}  // namespace widgetevents

}  // namespace kiv::gui

// Procedures that hear the key and mouse signals take the structures by reference.
template <>
struct kiv::kit::StructName<kiv::gui::KeyEvent> {
    static constexpr const char* value = "kiv.gui.KeyEvent";
};
template <>
struct kiv::kit::StructName<kiv::gui::MouseEvent> {
    static constexpr const char* value = "kiv.gui.MouseEvent";
};
