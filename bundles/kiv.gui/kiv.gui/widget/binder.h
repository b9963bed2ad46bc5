#pragma once
// The binding between a component and its Qt object. The component holds a binder (TWidget for
// a widget, TUiObject for another Qt object); the Qt class carries a Wrapper that points back.
// Whichever goes first clears the other side's pointer, so neither calls into a freed object:
// the component lets its Qt object go with retireLater, a Qt object deleted by Qt makes the
// binder forget it.
//
// A widget's binder is also the widget's own kiv::Action. Changes made to that action through
// another handle reach the widget (label, icon id, tool tip, enabled, visible; checked and
// checkable through the procedures "setChecked" and "setCheckable" when their key is "!7"), and
// running it sends "kiv.common.feature.signal.action.exec" from the widget component.

#include <QObject>
#include <QWidget>
#include <QtPlugin>
#include <type_traits>

#include "kiv.gui/features.h"
#include "kiv/component/action.h"
#include "kivcommon/api.h"

namespace kiv::gui {

class IWidget;

// What a Qt object knows of its binder.
class Binder {
public:
    // The Qt object is being destroyed.
    virtual void forgetUi() = 0;

protected:
    ~Binder() = default;
};

// The second base of every bound Qt class.
class KIV_API Wrapper {
public:
    Wrapper() = default;
    Wrapper(const Wrapper&) = delete;
    Wrapper& operator=(const Wrapper&) = delete;
    // Runs before the Qt base is destroyed: the binder forgets the object first.
    virtual ~Wrapper();
    // The binder let go.
    virtual void forgetBinder() { binder_ = nullptr; }

    void bind(Binder* binder) { binder_ = binder; }
    Binder* binder() const { return binder_; }

private:
    Binder* binder_ = nullptr;
};
using UiWrapper = Wrapper;

// The marker of the Qt widgets that take drops (the containers a form is laid out in).
class IAcceptDrops {
protected:
    ~IAcceptDrops() = default;
};

}  // namespace kiv::gui

// Qt's cast by name finds the Wrapper part of a bound Qt object under "Wrapper", the drop
// marker under "IAcceptDrops".
Q_DECLARE_INTERFACE(kiv::gui::Wrapper, "Wrapper")
Q_DECLARE_INTERFACE(kiv::gui::IAcceptDrops, "IAcceptDrops")

namespace kiv::gui {

// True when the Qt object answers Qt's cast by name for the drop marker.
inline bool implementsAcceptDrops(QObject* object) {
    return object != nullptr && object->qt_metacast("IAcceptDrops") != nullptr;
}

}  // namespace kiv::gui

namespace kiv::gui {

// A binder's end of the link: its Qt object and the object's Wrapper.
class KIV_API QtLink {
public:
    QObject* object() const { return object_; }
    // Links the object back to the binder; the object held before is let go first.
    void adopt(QObject* object, Wrapper* link, Binder* binder);
    // The object forgets its binder and is deleted by the event loop.
    void release();
    // The object forgets its binder and is handed out, not deleted.
    QObject* take();
    void forget() {
        object_ = nullptr;
        link_ = nullptr;
    }

private:
    QObject* object_ = nullptr;
    Wrapper* link_ = nullptr;
};

// The component side of a widget binding: the widget's action, its Qt widget and the action
// feature of the widget ("kiv.common.feature.Action", bound to the component itself when the
// Qt widget is first made, or to another action's component by setActionFeature).
class KIV_API WidgetBinder : public kiv::Action, public Binder {
public:
    explicit WidgetBinder(IWidget* holder);
    ~WidgetBinder() override;
    WidgetBinder(const WidgetBinder&) = delete;
    WidgetBinder& operator=(const WidgetBinder&) = delete;

    QWidget* widget() const { return static_cast<QWidget*>(link_.object()); }
    IWidget* component() const { return holder_; }
    common::feature::Action& actionFeature() { return actionFeature_; }
    void forgetUi() override;

    // Lets the Qt widget go: it forgets its binder and is deleted by the event loop.
    void releaseWidget();

    void onRun() override;
    void onLabelChanged(const std::wstring& label) override;
    void onIconIdChanged(const std::string& iconId) override;
    void onTooltipChanged(const std::wstring& tooltip) override;
    void onEnabledChanged(bool enabled) override;
    void onCheckedChanged(bool checked) override;
    void onCheckableChanged(bool checkable) override;
    void onVisibleChanged(bool visible) override;
    void onAttached() override;

protected:
    // Steps of attaching a new Qt widget: the old one goes, the new one links back, the action
    // feature is bound to the holder when it is not yet bound.
    void adopt(QWidget* widget, Wrapper* link);
    // The holder's label, enabled and visible state become the action's.
    void takeStateFromWidget();

private:
    // Calls the holder's procedure `name` with the flag when its key is exactly "!7".
    void callFlagProcedure(const char* name, bool value);

    QtLink link_;
    IWidget* holder_;
    common::feature::Action actionFeature_;
};

// The binder of a widget of the Qt class UiX (a QWidget subclass that also derives Wrapper).
// UiX may offer connectOwnSignals(), called once when a widget is attached.
template <class UiX>
class TWidget : public WidgetBinder {
public:
    explicit TWidget(IWidget* holder) : WidgetBinder(holder) {}

    UiX* ui() const { return static_cast<UiX*>(widget()); }

    // Makes `widget` the bound Qt widget (the previous one, if any, is let go).
    void attach(UiX* widget) {
        adopt(widget, widget);
        if (widget == nullptr) return;
        if constexpr (HasOwnSignals<UiX>::value) widget->connectOwnSignals();
        takeStateFromWidget();
    }

private:
    template <class T, class = void>
    struct HasOwnSignals : std::false_type {};
    template <class T>
    struct HasOwnSignals<T, std::void_t<decltype(std::declval<T&>().connectOwnSignals())>>
        : std::true_type {};
};

// The binder of a Qt object that is not a widget (layouts, the tray icon).
class ObjectBinder : public Binder {
public:
    ObjectBinder() = default;
    ~ObjectBinder() { releaseObject(); }
    ObjectBinder(const ObjectBinder&) = delete;
    ObjectBinder& operator=(const ObjectBinder&) = delete;

    QObject* object() const { return link_.object(); }
    void forgetUi() override { link_.forget(); }
    void releaseObject() { link_.release(); }
    // Both sides forget each other; the object is handed to the caller, who deletes it.
    QObject* detachObject() { return link_.take(); }

protected:
    void adopt(QObject* object, Wrapper* link) { link_.adopt(object, link, this); }

private:
    QtLink link_;
};

template <class UiX>
class TUiObject : public ObjectBinder {
public:
    UiX* ui() const { return static_cast<UiX*>(object()); }
    void attach(UiX* object) { adopt(object, object); }
};

// The widget component a Qt widget is bound to, or null (none, or it let go).
KIV_API IWidget* componentOfWidget(const QObject* widget);

}  // namespace kiv::gui
