/*
 * Carries the component calls of the buttons over to their Qt widgets. An operation hands withUi a
 * lambda, which works on the live Qt button, and its RESULT goes back to the caller. Getters fill
 * their out parameters inside the lambda, so these stay as they were when there is no Qt button.
 * Setting a menu and creating with text need more than one step and check their input or an
 * earlier answer first.
 */
#include "kiv.gui/input/buttonimpls.h"

#include <QMenu>

namespace kiv::gui {

namespace {

// The interface setMenu asks a component for before it takes its owner number for a menu.
constexpr const char* kMenuInterface = "kiv.gui.IMenu";

}  // namespace

// The runtime data is set up first; create(nullptr) then makes the Qt button without a parent.
ButtonImpl::ButtonImpl(MetaObject* meta, IComponent* parent) : ButtonComponent(L"Button") {
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

RESULT ButtonImpl::setVisible(bool visible) {
    return withUi([&](UiButton& ui) { ui.setVisible(visible); });
}

RESULT ButtonImpl::setFlat(bool flat) {
    return withUi([&](UiButton& ui) { ui.setFlat(flat); });
}

RESULT ButtonImpl::isFlat(bool& out) {
    return withUi([&](UiButton& ui) { out = ui.isFlat(); });
}

// Both flags move together. With auto-default left on, a button in a dialog could still become the
// default on taking focus after setDefault(false).
RESULT ButtonImpl::setDefault(bool isDefault) {
    return withUi([&](UiButton& ui) {
        ui.setDefault(isDefault);
        ui.setAutoDefault(isDefault);
    });
}

RESULT ButtonImpl::isDefault(bool& out) {
    return withUi([&](UiButton& ui) { out = ui.isDefault(); });
}

// Null is a request to remove the menu, so it is handled before the checks on the component.
RESULT ButtonImpl::setMenu(IComponent* menu) {
    UiButton* ui = binder().ui();
    if (menu == nullptr) {
        if (ui == nullptr) return RESULT_NONE;
        ui->setMenu(nullptr);
        return RESULT_OK;
    }
    // All three must hold before owner() is read: a Qt button, a component with the menu
    // interface, and a ready one. A refusal leaves the present menu in place.
    if (ui == nullptr || menu->as(kMenuInterface) == nullptr || !menu->isReady()) {
        return RESULT_NONE;
    }
    // owner() gives the QObject's address as a number. The cast back needs a live QObject there;
    // qobject_cast then yields null for an object that is not a QMenu.
    auto* native =
        qobject_cast<QMenu*>(reinterpret_cast<QObject*>(static_cast<uintptr_t>(menu->owner())));
    if (native == nullptr) return RESULT_NONE;
    // Qt does not take ownership here, so the menu component still has to keep its QMenu alive.
    ui->setMenu(native);
    return RESULT_OK;
}

RESULT ButtonImpl::createWithText(IComponent* parent, const std::wstring& text) {
    // Any answer but RESULT_OK ends here, and no text is written.
    if (create(parent) != RESULT_OK) return RESULT_NONE;
    return withUi([&](UiButton& ui) { ui.setText(platform::fromWide(text)); });
}

RESULT ButtonImpl::setIconSize(int width, int height) {
    return withUi([&](UiButton& ui) { ui.setIconSize(QSize(width, height)); });
}

CheckBoxImpl::CheckBoxImpl(MetaObject* meta, IComponent* parent) : CheckComponent(L"Check Box") {
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

RadioButtonImpl::RadioButtonImpl(MetaObject* meta, IComponent* parent)
    : CheckComponent(L"RadioButton") {
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

// Has no create(nullptr), unlike the other constructors here. Since isReady answers true
// regardless, it cannot tell whether the Qt button exists yet.
CommandLinkButtonImpl::CommandLinkButtonImpl(MetaObject* meta, IComponent* parent)
    : ButtonComponent(L"Button") {
    runtimeData().create(meta, this, parent, true);
}

RESULT CommandLinkButtonImpl::setAutoExclusive(bool exclusive) {
    return withUi([&](UiCommandLinkButton& ui) { ui.setAutoExclusive(exclusive); });
}

RESULT CommandLinkButtonImpl::setAutoRepeat(bool repeat) {
    return withUi([&](UiCommandLinkButton& ui) { ui.setAutoRepeat(repeat); });
}

// The wait before the first repeat; setAutoRepeatInterval sets the gap between later ones. With
// 300 and 100, a button held down repeats at about 300, 400 and 500 ms, provided auto-repeat is
// on.
RESULT CommandLinkButtonImpl::setAutoRepeatDelay(int milliseconds) {
    return withUi([&](UiCommandLinkButton& ui) { ui.setAutoRepeatDelay(milliseconds); });
}

RESULT CommandLinkButtonImpl::setAutoRepeatInterval(int milliseconds) {
    return withUi([&](UiCommandLinkButton& ui) { ui.setAutoRepeatInterval(milliseconds); });
}

RESULT CommandLinkButtonImpl::setAutoDefault(bool autoDefault) {
    return withUi([&](UiCommandLinkButton& ui) { ui.setAutoDefault(autoDefault); });
}

RESULT CommandLinkButtonImpl::autoDefault(bool& out) {
    return withUi([&](UiCommandLinkButton& ui) { out = ui.autoDefault(); });
}

RESULT CommandLinkButtonImpl::setDefault(bool isDefault) {
    return withUi([&](UiCommandLinkButton& ui) { ui.setDefault(isDefault); });
}

RESULT CommandLinkButtonImpl::isDefault(bool& out) {
    return withUi([&](UiCommandLinkButton& ui) { out = ui.isDefault(); });
}

RESULT CommandLinkButtonImpl::setFlat(bool flat) {
    return withUi([&](UiCommandLinkButton& ui) { ui.setFlat(flat); });
}

RESULT CommandLinkButtonImpl::isFlat(bool& out) {
    return withUi([&](UiCommandLinkButton& ui) { out = ui.isFlat(); });
}

RESULT CommandLinkButtonImpl::setIconSize(int width, int height) {
    return withUi([&](UiCommandLinkButton& ui) { ui.setIconSize(QSize(width, height)); });
}

RESULT CommandLinkButtonImpl::iconSize(int& width, int& height) {
    return withUi([&](UiCommandLinkButton& ui) {
        width = ui.iconSize().width();
        height = ui.iconSize().height();
    });
}

}  // namespace kiv::gui
