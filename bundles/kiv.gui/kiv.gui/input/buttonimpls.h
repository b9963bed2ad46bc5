#pragma once
// The button components: ButtonImpl ("kiv.gui.Button", a push button), CheckBoxImpl,
// RadioButtonImpl and CommandLinkButtonImpl. The first three make their Qt button at
// construction; the command-link button makes it at its first create and counts as ready
// before that.

#include "kiv.gui/input/buttoncomponent.h"
#include "kiv.gui/input/ibuttons.h"
#include "kiv.gui/input/uibuttons.h"

namespace kiv {
class MetaObject;
}

namespace kiv::gui {

class ButtonImpl : public ButtonComponent<IButton, UiButton> {
public:
    ButtonImpl(MetaObject* meta, IComponent* parent);

    // Only the Qt button's visibility; the action follows when its handle is read.
    RESULT setVisible(bool visible) override;
    RESULT setFlat(bool flat) override;
    RESULT isFlat(bool& out) override;
    RESULT setDefault(bool isDefault) override;
    RESULT isDefault(bool& out) override;
    RESULT setMenu(IComponent* menu) override;
    RESULT createWithText(IComponent* parent, const std::wstring& text) override;
    RESULT setIconSize(int width, int height) override;
};

// The check box and the radio button share their operations.
template <class Interface, class UiX>
class CheckComponent : public ButtonComponent<Interface, UiX> {
public:
    using ButtonComponent<Interface, UiX>::ButtonComponent;

    RESULT setLayoutDirection(int direction) override {
        return this->withUi(
            [&](UiX& ui) { ui.setLayoutDirection(static_cast<Qt::LayoutDirection>(direction)); });
    }
    RESULT layoutDirection(int& out) override {
        return this->withUi([&](UiX& ui) { out = ui.layoutDirection(); });
    }
};

class CheckBoxImpl : public CheckComponent<ICheckBox, UiCheckBox> {
public:
    CheckBoxImpl(MetaObject* meta, IComponent* parent);
};

class RadioButtonImpl : public CheckComponent<IRadioButton, UiRadioButton> {
public:
    RadioButtonImpl(MetaObject* meta, IComponent* parent);

    // A radio button takes no focus by mouse.
    RESULT setMouseFocus() override { return RESULT_NONE; }
};

class CommandLinkButtonImpl : public ButtonComponent<ICommandLinkButton, UiCommandLinkButton> {
public:
    CommandLinkButtonImpl(MetaObject* meta, IComponent* parent);

    bool isReady() override { return true; }
    RESULT setAutoExclusive(bool exclusive) override;
    RESULT setAutoRepeat(bool repeat) override;
    RESULT setAutoRepeatDelay(int milliseconds) override;
    RESULT setAutoRepeatInterval(int milliseconds) override;
    RESULT setAutoDefault(bool autoDefault) override;
    RESULT autoDefault(bool& out) override;
    RESULT setDefault(bool isDefault) override;
    RESULT isDefault(bool& out) override;
    RESULT setFlat(bool flat) override;
    RESULT isFlat(bool& out) override;
    RESULT setIconSize(int width, int height) override;
    RESULT iconSize(int& width, int& height) override;
};

}  // namespace kiv::gui
