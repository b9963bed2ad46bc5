#include "kiv.gui/input/rangecontrolimpls.h"

#include "kiv.gui/platform/text.h"

namespace kiv::gui {

namespace {

template <class Impl>
void startUp(Impl& self, MetaObject* meta, IComponent* parent) {
    self.runtimeData().create(meta, &self, parent, true);
    self.create(nullptr);
}

}  // namespace

ProgressBarImpl::ProgressBarImpl(MetaObject* meta, IComponent* parent) {
    startUp(*this, meta, parent);
}

RESULT ProgressBarImpl::label(std::wstring& out) {
    return on([&](UiProgressBar& ui) { out = platform::toWide(ui.text()); });
}

RESULT ProgressBarImpl::setIconId(const std::string& iconId) {
    binder().setIconId(iconId);
    return RESULT_OK;
}

RESULT ProgressBarImpl::setTextVisible(bool visible) {
    return on([&](UiProgressBar& ui) { ui.setTextVisible(visible); });
}

RESULT ProgressBarImpl::isTextVisible(bool& out) {
    return on([&](UiProgressBar& ui) { out = ui.isTextVisible(); });
}

RESULT ProgressBarImpl::setMaximum(int value) {
    return on([&](UiProgressBar& ui) { ui.setMaximum(value); });
}

RESULT ProgressBarImpl::maximum(int& out) {
    return on([&](UiProgressBar& ui) { out = ui.maximum(); });
}

RESULT ProgressBarImpl::setMinimum(int value) {
    return on([&](UiProgressBar& ui) { ui.setMinimum(value); });
}

RESULT ProgressBarImpl::minimum(int& out) {
    return on([&](UiProgressBar& ui) { out = ui.minimum(); });
}

RESULT ProgressBarImpl::setValue(int value) {
    return on([&](UiProgressBar& ui) { ui.setValue(value); });
}

RESULT ProgressBarImpl::value(int& out) {
    return on([&](UiProgressBar& ui) { out = ui.value(); });
}

RESULT ProgressBarImpl::reset() {
    return on([&](UiProgressBar& ui) { ui.reset(); });
}

HSliderImpl::HSliderImpl(MetaObject* meta, IComponent* parent) {
    startUp(*this, meta, parent);
}

VSliderImpl::VSliderImpl(MetaObject* meta, IComponent* parent) {
    startUp(*this, meta, parent);
}

HScrollBarImpl::HScrollBarImpl(MetaObject* meta, IComponent* parent) {
    startUp(*this, meta, parent);
}

VScrollBarImpl::VScrollBarImpl(MetaObject* meta, IComponent* parent) {
    startUp(*this, meta, parent);
}

}  // namespace kiv::gui
