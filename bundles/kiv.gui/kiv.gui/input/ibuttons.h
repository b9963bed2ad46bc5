#pragma once
// The button interfaces: kiv::gui::IButton ("kiv.gui.IButton", the push button), ICheckBox,
// IRadioButton and ICommandLinkButton. Checked and checkable live in the button's action first,
// so that holders of the same action follow even before the Qt button exists.

#include <string>

#include "kiv.gui/widget/iwidget.h"

namespace kiv::gui {

#define KIV_GUI_CHECK_OPERATIONS                     \
    virtual RESULT setChecked(bool checked) = 0;     \
    virtual RESULT isChecked(bool& out) = 0;         \
    virtual RESULT setCheckable(bool checkable) = 0; \
    virtual RESULT isCheckable(bool& out) = 0;

class IButton : public IWidget {
public:
    KIV_INTERFACE(IButton, "kiv.gui.IButton")

    virtual RESULT setFlat(bool flat) = 0;
    virtual RESULT isFlat(bool& out) = 0;
    // Also the auto-default flag.
    virtual RESULT setDefault(bool isDefault) = 0;
    virtual RESULT isDefault(bool& out) = 0;
    // Null removes the menu; a menu component counts once its Qt menu exists.
    virtual RESULT setMenu(IComponent* menu) = 0;
    KIV_GUI_CHECK_OPERATIONS
    // Creates the Qt button under the parent and shows the text (the action's label stays).
    virtual RESULT createWithText(IComponent* parent, const std::wstring& text) = 0;
    virtual RESULT setIconSize(int width, int height) = 0;
};

// The check box and the radio button have the same operations.
#define KIV_GUI_CHECK_BOX_OPERATIONS                      \
    virtual RESULT setLayoutDirection(int direction) = 0; \
    virtual RESULT layoutDirection(int& out) = 0;         \
    KIV_GUI_CHECK_OPERATIONS

class ICheckBox : public IWidget {
public:
    KIV_INTERFACE(ICheckBox, "kiv.gui.ICheckBox")
    KIV_GUI_CHECK_BOX_OPERATIONS
};

class IRadioButton : public IWidget {
public:
    KIV_INTERFACE(IRadioButton, "kiv.gui.IRadioButton")
    KIV_GUI_CHECK_BOX_OPERATIONS
};

class ICommandLinkButton : public IWidget {
public:
    KIV_INTERFACE(ICommandLinkButton, "kiv.gui.ICommandLinkButton")

    virtual RESULT setAutoExclusive(bool exclusive) = 0;
    virtual RESULT setAutoRepeat(bool repeat) = 0;
    virtual RESULT setAutoRepeatDelay(int milliseconds) = 0;
    virtual RESULT setAutoRepeatInterval(int milliseconds) = 0;
    virtual RESULT setAutoDefault(bool autoDefault) = 0;
    virtual RESULT autoDefault(bool& out) = 0;
    // The default flag only.
    virtual RESULT setDefault(bool isDefault) = 0;
    virtual RESULT isDefault(bool& out) = 0;
    virtual RESULT setFlat(bool flat) = 0;
    virtual RESULT isFlat(bool& out) = 0;
    virtual RESULT setIconSize(int width, int height) = 0;
    virtual RESULT iconSize(int& width, int& height) = 0;
    KIV_GUI_CHECK_OPERATIONS
};

}  // namespace kiv::gui
