#pragma once
// kiv::gui::ITrayIcon ("kiv.gui.ITrayIcon"): the application in the system tray, with an icon,
// a tool tip, balloon messages, a context menu that ends with the exit entry "退出系统", an
// optional module shown on a double click, and a run of the event loop until that exit entry
// is chosen. Every operation answers 3; without a tray host the settings are kept all the same.

#include <string>

#include "kiv/component/icomponent.h"
#include "kiv/component/interfacecast.h"
#include "kiv/data/record.h"

namespace kiv::gui {

class ITrayIcon : public IComponent {
public:
    KIV_INTERFACE(ITrayIcon, "kiv.gui.ITrayIcon")

    // Runs the module at the url; its UI view opens on a double click.
    virtual RESULT setModule(const std::wstring& url) = 0;
    virtual RESULT module(std::wstring& out) = 0;
    virtual RESULT setId(const std::string& id) = 0;
    virtual RESULT id(std::string& out) = 0;
    virtual RESULT setLabel(const std::wstring& label) = 0;
    virtual RESULT label(std::wstring& out) = 0;
    virtual RESULT setIconId(const std::string& iconId) = 0;
    virtual RESULT iconId(std::string& out) = 0;
    virtual RESULT setToolTip(const std::wstring& text) = 0;
    virtual RESULT toolTip(std::wstring& out) = 0;
    virtual RESULT setEnabled(bool enabled) = 0;
    virtual RESULT isEnabled(bool& out) = 0;
    // Shows or hides the icon.
    virtual RESULT setVisiable(bool visible) = 0;
    virtual RESULT isVisiable(bool& out) = 0;
    virtual RESULT setRecord(const data::Record& record) = 0;
    virtual RESULT record(data::Record& out) = 0;
    virtual RESULT actionHandle(unsigned long long& out) = 0;
    // The "uidefine" slot: a UI definition whose menu entries come before the exit entry.
    virtual bool plugUiDefine(IComponent* define) = 0;
    virtual bool unplugUiDefine(IComponent* define) = 0;
    virtual RESULT showMessage(const std::wstring& title, const std::wstring& message,
                               int milliseconds) = 0;
    // Shows the icon; with `showOnly` false also runs the application's event loop until the
    // exit entry is chosen or close() is called, then hides the icon.
    virtual RESULT exec(bool showOnly) = 0;
    virtual RESULT close() = 0;

    // Without effect; named by their table position (each class gives the answer).
    virtual RESULT reserved1053(data::Record&) = 0;
    virtual RESULT reserved1054(data::Record&) = 0;
};

}  // namespace kiv::gui
