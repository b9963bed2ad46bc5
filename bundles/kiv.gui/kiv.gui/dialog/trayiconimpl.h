#pragma once
// TrayIconImpl ("kiv.gui.TrayIcon"): the tray icon component. It keeps its icon id, tool tip,
// id, label, enabled state and record whether or not the system offers a tray, and owns the
// exit action "tray_close" ("退出系统"), which ends exec(false). The context menu shows the
// entries of the UI definition plugged into "uidefine", then a separator and the exit entry of
// the tray's own definition.

#include <string>
#include <vector>

#include "kiv.gui/app/iapplication.h"
#include "kiv.gui/dialog/itrayicon.h"
#include "kiv.gui/dialog/uitrayicon.h"
#include "kiv.gui/widget/binder.h"
#include "kiv/component/action.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/accessors.h"
#include "kiv/kit/plugtable.h"

namespace kiv {
class MetaObject;
}

namespace kiv::gui {

class TrayIconImpl : public kit::PlugsByTable<kit::PropertiesByName<ITrayIcon>> {
public:
    static constexpr const char* kUiDefineSlot = "uidefine";
    static constexpr const char* kUiDefineInterface = "kiv.gui.IUiDefine";

    // The exit entry: running it sets the closed flag and quits the application's loop.
    class CloseAction : public kiv::Action {
    public:
        CloseAction();
        void onRun() override { close(); }
        void close();
        bool closed() const { return closed_; }

    private:
        bool closed_ = false;
        Application application_;
    };

    TrayIconImpl(MetaObject* meta, IComponent* parent);
    ~TrayIconImpl() override;

    // kiv::IComponent
    void onParentChanged() override {}
    uint64_t owner() const override;
    IComponent* getPlug(const std::string&) override { return nullptr; }
    bool isReady() override { return binder_.ui() != nullptr; }
    RESULT onRunLater(const std::list<data::Variant>&) override { return RESULT_OK; }
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }

    // kiv::gui::ITrayIcon
    RESULT setModule(const std::wstring& url) override;
    RESULT module(std::wstring& out) override;
    RESULT setId(const std::string& id) override;
    RESULT id(std::string& out) override;
    RESULT setLabel(const std::wstring& label) override;
    RESULT label(std::wstring& out) override;
    RESULT setIconId(const std::string& iconId) override;
    RESULT iconId(std::string& out) override;
    RESULT setToolTip(const std::wstring& text) override;
    RESULT toolTip(std::wstring& out) override;
    RESULT setEnabled(bool enabled) override;
    RESULT isEnabled(bool& out) override;
    RESULT setVisiable(bool visible) override;
    RESULT isVisiable(bool& out) override;
    RESULT setRecord(const data::Record& record) override;
    RESULT record(data::Record& out) override;
    RESULT actionHandle(unsigned long long& out) override;
    bool plugUiDefine(IComponent* define) override;
    bool unplugUiDefine(IComponent* define) override;
    RESULT showMessage(const std::wstring& title, const std::wstring& message,
                       int milliseconds) override;
    RESULT exec(bool showOnly) override;
    RESULT close() override;

    const CloseAction& closeAction() const { return closeAction_; }

    // Without effect.
    RESULT reserved1053(data::Record&) override { return RESULT_OK; }
    RESULT reserved1054(data::Record&) override { return RESULT_OK; }

private:
    static bool isUiDefine(IComponent* component);
    // The own definition: the exit entry behind a separator, and the exit action.
    void createOwnDefine();
    // Rebuilds the menu with the plugged definition (or none) before the own one.
    void refreshMenu(IComponent* plugged);

    PlugSlotS<IComponent> uiDefine_{kUiDefineSlot, this};
    std::string iconId_;
    std::wstring toolTip_;
    std::string id_;
    std::wstring label_;
    bool enabled_ = true;
    data::Record record_;
    CloseAction closeAction_;
    IComponent* ownDefine_ = nullptr;
    TUiObject<UiTrayIcon> binder_;
};

}  // namespace kiv::gui
