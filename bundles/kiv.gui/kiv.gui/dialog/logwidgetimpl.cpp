#include "kiv.gui/dialog/logwidgetimpl.h"

#include "kiv/log/log.h"

namespace kiv::gui {

namespace {

struct LogSlot {
    LogSignalType kind;
    const char* procedure;
};

constexpr LogSlot kLogSlots[] = {
    {LOG_SIGNAL_ADD_RECORD, "onLogRecordAdded"},
    {LOG_SIGNAL_REMOVE_CHANNEL, "onLogChannelRemoved"},
    {LOG_SIGNAL_CURRENT_CHANNEL, "onLogSetCurrentChannel"},
    {LOG_SIGNAL_CLEAR_ALL, "onLogClearAll"},
};

}  // namespace

LogWidgetImpl::LogWidgetImpl(MetaObject* meta, IComponent* parent) {
    plugs_.slot(focusGroup_, IFocusGroup::kInterfaceId);
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
    for (const LogSlot& slot : kLogSlots) logConnectSignal(slot.kind, this, slot.procedure);
}

LogWidgetImpl::~LogWidgetImpl() {
    for (const LogSlot& slot : kLogSlots) logDisconnectSignal(slot.kind, this, slot.procedure);
    binder().releaseWidget();
    focusGroup_.unplug();
}

bool LogWidgetImpl::getPlugs(const std::string& name, std::vector<IComponent*>& out) {
    return plugs_.getPlugs(name, out);
}

bool LogWidgetImpl::installPlugToSlot(const std::string& name, IComponent* plug) {
    return plugs_.install(name, plug);
}

void LogWidgetImpl::uninstallPlugFromSlot(const std::string& name, IComponent* plug) {
    plugs_.uninstall(name, plug);
}

RESULT LogWidgetImpl::setLabel(const std::wstring& label) {
    return withUi([&](UiLogWidget&) { binder().setLabel(label); });
}

RESULT LogWidgetImpl::label(std::wstring& out) {
    return withUi([&](UiLogWidget&) { out = binder().label(); });
}

RESULT LogWidgetImpl::setIconId(const std::string& iconId) {
    binder().setIconId(iconId);
    return RESULT_OK;
}

RESULT LogWidgetImpl::onLogRecordAdded(const std::wstring& channel, int index) {
    return withUi([&](UiLogWidget& ui) { ui.addRecord(channel, index); });
}

RESULT LogWidgetImpl::onLogChannelRemoved(const std::wstring& channel) {
    UiLogWidget* ui = binder().ui();
    return ui != nullptr && ui->clearChannel(channel) ? RESULT_OK : RESULT_NONE;
}

RESULT LogWidgetImpl::onLogSetCurrentChannel(const std::wstring& channel) {
    UiLogWidget* ui = binder().ui();
    return ui != nullptr && ui->showChannel(channel) ? RESULT_OK : RESULT_NONE;
}

RESULT LogWidgetImpl::onLogClearAll() {
    return withUi([](UiLogWidget& ui) { ui.clearAll(); });
}

}  // namespace kiv::gui
