#pragma once
// UIEditorImpl ("kiv.designer.UIEditor"): the workbench editor of one ".jm" file. It loads the
// module into the GUI bundle's design widget, saves it back, and keeps one save action that the
// design widget's UI view, module view and script editor share; a change of that action's
// enabled state becomes one "kiv.gui.signal.uidesigner.dataChanged" a run-later turn.

#include <list>
#include <string>
#include <vector>

#include "kiv.designer/iuieditor.h"
#include "kiv.designer/views/designviewtype.h"
#include "kiv/component/action.h"
#include "kiv/component/component.h"
#include "kiv/component/plugslots.h"
#include "kiv/data/record.h"
#include "kiv/kit/accessors.h"
#include "kiv/kit/plugtable.h"

namespace kiv {
class MetaObject;
}  // namespace kiv

namespace kiv::designer {

class UIEditorImpl : public kit::PropertiesByName<IUIEditor> {
public:
    static constexpr const char* kSaveActionId = "kiv.gui.uieditor.save";
    static constexpr const wchar_t* kSaveActionLabel = L"保存UI";
    static constexpr const char* kApplicationSlot = "Application";

    // The editor's save action: every change of its enabled state queues the uint32 0 item.
    class SaveAction : public Action {
    public:
        explicit SaveAction(UIEditorImpl* editor) : editor_(editor) {}
        void onEnabledChanged(bool enabled) override;

    private:
        UIEditorImpl* editor_;
    };

    UIEditorImpl(MetaObject* meta, IComponent* parent);
    ~UIEditorImpl() override;

    RESULT setTitle(const std::wstring& title) override;
    RESULT getTitle(std::wstring& out) override;
    RESULT setIconId(const std::string& iconId) override;
    RESULT getIconId(std::string& out) override;
    RESULT setChanged(bool changed) override;
    RESULT getChanged(bool& out) override;
    RESULT getDocumentType(std::wstring&) override { return RESULT_OK; }
    RESULT setDocumentUrl(const std::wstring& url, const data::Record& data) override;
    RESULT getDocumentUrl(std::wstring& url, data::Record& data) override;
    RESULT getCloseable(bool&) override { return RESULT_OK; }
    RESULT getTooltip(std::wstring& out) override;
    RESULT createEditor() override;
    RESULT onOpen() override;
    RESULT save() override;
    RESULT saveAs() override { return RESULT_OK; }
    RESULT reload() override { return RESULT_OK; }
    RESULT undo() override { return RESULT_OK; }
    RESULT redo() override { return RESULT_OK; }
    RESULT onRequestClose(bool&) override { return RESULT_OK; }
    RESULT setContext(IComponent*) override { return RESULT_OK; }

    IComponent* designWidget() const { return designWidget_.component(); }
    // The design widget's plugs "uiView" and "moduleView"; null without a design widget.
    IComponent* uiView() const;
    IComponent* moduleView() const;
    IComponent* uiDefine() const { return mergedUiDefine_.component(); }
    IComponent* focusUnit() const { return focusUnit_.component(); }
    IComponent* application() const { return applicationSlot_.component(); }
    bool installApplication(IComponent* application);
    bool uninstallApplication();
    Action& saveAction() { return saveAction_; }

    // The save action's owner method: saves, then refreshes the tab, or shows the failure.
    RESULT onSaveAction(Action* action);
    // The editor's own "dataChanged": refreshes the tab.
    RESULT onDataChanged(bool changed);
    // The design widget changed its page: the merged menus and tool bars are built again.
    RESULT onViewSwitch(DesignViewType viewType);

    IComponent* getPlug(const std::string& name) override;
    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override;
    bool installPlugToSlot(const std::string& name, IComponent* plug) override;
    void uninstallPlugFromSlot(const std::string& name, IComponent* plug) override;
    RESULT onRunLater(const std::list<data::Variant>& items) override;

private:
    void mergeUiDefines();
    void shareSaveAction();
    // The desktop's editorChanged for this editor; 0 without a desktop.
    RESULT notifyWorkbench();
    IComponent* desktop() const;

    PlugSlotS<IComponent> applicationSlot_;
    kit::PlugTable plugs_;
    std::wstring title_;
    std::wstring documentUrl_;
    data::Record documentData_;
    std::string iconId_;
    Component designWidget_;
    Component focusUnit_;
    data::Record module_;
    bool loaded_ = false;
    SaveAction saveAction_;
    Component ownUiDefine_;
    Component mergedUiDefine_;
};

}  // namespace kiv::designer
