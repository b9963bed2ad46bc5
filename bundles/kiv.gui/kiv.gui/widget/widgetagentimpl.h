#pragma once
// WidgetAgentImpl ("kiv.gui.WidgetAgent"): the widget agent. Its native object is the foreign
// widget; a watcher object placed under that widget clears the agent when Qt destroys it. Only
// the style sheet reaches the widget; the other widget operations do nothing (the action's
// operations, the size hints and the design samples answer 0, the rest 3).

#include <QObject>

#include "kiv.gui/widget/inertwidget.h"
#include "kiv.gui/widget/iwidgetagent.h"
#include "kiv/kit/accessors.h"

namespace kiv {
class MetaObject;
}

namespace kiv::gui {

class WidgetAgentImpl : public kit::PropertiesByName<InertWidget<IWidgetAgent>> {
public:
    // Lives under the foreign widget and tells the agent when the widget goes.
    class UiAgent : public QObject {
    public:
        UiAgent(QWidget* widget, WidgetAgentImpl* agent);
        ~UiAgent() override;
        void forgetAgent() { agent_ = nullptr; }

    private:
        WidgetAgentImpl* agent_;
    };

    WidgetAgentImpl(MetaObject* meta, IComponent* parent);
    ~WidgetAgentImpl() override;

    RESULT setWidget(QWidget* widget) override;

    // kiv::IComponent
    uint64_t owner() const override { return reinterpret_cast<uintptr_t>(widget_); }

    // kiv::gui::IWidget: only the style sheet reaches the widget.
    RESULT setStyleSheet(const std::string& styleSheet) override;
    RESULT styleSheet(std::string& out) override;

private:
    // The widget and its watcher are forgotten; the watcher goes, the widget stays.
    void letGo();

    QWidget* widget_ = nullptr;
    UiAgent* watcher_ = nullptr;
};

}  // namespace kiv::gui
