#pragma once
// LogWidgetImpl ("kiv.gui.LogWidget"): shows the runtime's log live. It connects the log's four
// signals to its procedures "onLogRecordAdded", "onLogChannelRemoved", "onLogSetCurrentChannel"
// and "onLogClearAll" and never writes to the log itself. The label stays in the widget's
// action: the tab widget shows no title.

#include <string>
#include <vector>

#include "kiv.gui/container/focusgroupslot.h"
#include "kiv.gui/dialog/ilogwidget.h"
#include "kiv.gui/dialog/uilogwidget.h"
#include "kiv.gui/widget/widgetcomponent.h"
#include "kiv/kit/plugtable.h"

namespace kiv {
class MetaObject;
}

namespace kiv::gui {

class LogWidgetImpl : public WidgetComponent<ILogWidget, UiLogWidget> {
public:
    LogWidgetImpl(MetaObject* meta, IComponent* parent);
    ~LogWidgetImpl() override;

    // kiv::IComponent
    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override;
    bool installPlugToSlot(const std::string& name, IComponent* plug) override;
    void uninstallPlugFromSlot(const std::string& name, IComponent* plug) override;

    // kiv::gui::IWidget, where the log view differs
    RESULT setLabel(const std::wstring& label) override;
    RESULT label(std::wstring& out) override;
    RESULT setIconId(const std::string& iconId) override;

    // kiv::gui::IFocusWidget
    bool setFocusGroup(IComponent* group) override { return focusGroup_.plug(group); }
    bool clearFocusGroup() override { return focusGroup_.unplug(); }
    RESULT focusNotify() override { return RESULT_OK; }
    RESULT focusNotifyAlt() override { return RESULT_OK; }

    // The log's signals.
    RESULT onLogRecordAdded(const std::wstring& channel, int index);
    RESULT onLogChannelRemoved(const std::wstring& channel);
    RESULT onLogSetCurrentChannel(const std::wstring& channel);
    RESULT onLogClearAll();

    // Without effect.
    RESULT reserved284(data::Record&) override { return RESULT_OK; }
    RESULT reserved285(data::Record&) override { return RESULT_OK; }
    RESULT reserved286() override { return RESULT_OK; }

private:
    FocusGroupSlot focusGroup_{this};
    kit::PlugTable plugs_;
};

}  // namespace kiv::gui
