#pragma once
// PreviewWidgetImpl ("kiv.gui.PreviewWidget"): shows a document through a previewer and passes
// on each "loaded" report, or, with "AutoDelect" set, deletes the loaded file instead. Only
// files the widget issued itself, in its own temporary folder, are ever deleted.

#include <QTemporaryDir>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kiv.gui/focusgroupslot.h"
#include "kiv.gui/idesignwidgets.h"
#include "kiv.gui/uiframes.h"
#include "kiv.gui/widgetcomponent.h"

namespace kiv {
class MetaObject;
}

namespace kiv::gui {

class PreviewWidgetImpl : public WidgetComponent<IPreviewWidget, UiFrame> {
public:
    PreviewWidgetImpl(MetaObject* meta, IComponent* parent);
    ~PreviewWidgetImpl() override;

    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override;
    bool installPlugToSlot(const std::string& name, IComponent* plug) override;
    void uninstallPlugFromSlot(const std::string& name, IComponent* plug) override;
    // A new frame gets a horizontal box for the previewer's widget.
    RESULT createWidget(IComponent* parent) override;

    bool setFocusGroup(IComponent* group) override { return focusGroup_.plug(group); }
    bool clearFocusGroup() override { return focusGroup_.unplug(); }
    RESULT focusNotify() override { return RESULT_OK; }
    RESULT focusNotifyAlt() override { return RESULT_OK; }

    RESULT setAutoDelect(bool autoDelete) override;
    RESULT isAutoDelect(bool& out) override;
    // 0 for a suffix that is not a plain file ending or when no folder could be made.
    RESULT issueTemporaryFile(const std::wstring& suffix, std::wstring& path) override;
    RESULT onLoaded(const std::wstring& path, bool flag) override;

private:
    FocusGroupSlot focusGroup_{this};
    bool autoDelete_ = false;
    std::unique_ptr<QTemporaryDir> folder_;
    std::set<std::wstring> issued_;
    unsigned issuedCount_ = 0;
};

}  // namespace kiv::gui
