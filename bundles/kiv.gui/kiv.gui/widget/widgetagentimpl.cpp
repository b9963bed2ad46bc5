#include "kiv.gui/widget/widgetagentimpl.h"

#include <QApplication>
#include <QWidget>

#include "kiv.gui/platform/text.h"

namespace kiv::gui {

namespace {

// The address names a Qt widget that exists now; the address is compared, never followed.
bool isLiveWidget(const QWidget* widget) {
    return QApplication::allWidgets().contains(const_cast<QWidget*>(widget));
}

}  // namespace

WidgetAgentImpl::UiAgent::UiAgent(QWidget* widget, WidgetAgentImpl* agent)
    : QObject(widget), agent_(agent) {}

WidgetAgentImpl::UiAgent::~UiAgent() {
    if (agent_ == nullptr) return;
    agent_->widget_ = nullptr;
    agent_->watcher_ = nullptr;
}

namespace {

// The agent has no action; its size hints and design samples are not the widget's.
InertAnswers agentAnswers() {
    InertAnswers answers;
    answers.action = RESULT_NONE;
    answers.sizeHints = RESULT_NONE;
    answers.samples = RESULT_NONE;
    return answers;
}

}  // namespace

WidgetAgentImpl::WidgetAgentImpl(MetaObject* meta, IComponent* parent)
    : PropertiesByName(agentAnswers()) {
    runtimeData().create(meta, this, parent, true);
}

WidgetAgentImpl::~WidgetAgentImpl() {
    letGo();
    runtimeData().release();
}

RESULT WidgetAgentImpl::setWidget(QWidget* widget) {
    if (widget != nullptr && !isLiveWidget(widget)) return RESULT_NONE;
    letGo();
    if (widget != nullptr) {
        widget_ = widget;
        watcher_ = new UiAgent(widget, this);
    }
    return RESULT_OK;
}

void WidgetAgentImpl::letGo() {
    if (watcher_ != nullptr) {
        watcher_->forgetAgent();
        delete watcher_;
    }
    widget_ = nullptr;
    watcher_ = nullptr;
}

RESULT WidgetAgentImpl::setStyleSheet(const std::string& styleSheet) {
    if (widget_ == nullptr) return RESULT_NONE;
    widget_->setStyleSheet(platform::fromNarrow(styleSheet));
    return RESULT_OK;
}

RESULT WidgetAgentImpl::styleSheet(std::string& out) {
    if (widget_ == nullptr) return RESULT_NONE;
    out = platform::toNarrow(widget_->styleSheet());
    return RESULT_OK;
}

}  // namespace kiv::gui
