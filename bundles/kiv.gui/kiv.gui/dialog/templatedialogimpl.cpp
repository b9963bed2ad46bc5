#include "kiv.gui/dialog/templatedialogimpl.h"

#include <QVBoxLayout>

#include "kiv.gui/platform/text.h"
#include "kiv.gui/widget/procedurecall.h"

namespace kiv::gui {

namespace {

constexpr const char* kTemplateFeaturePlug = "TemplateDialogFeature";

}  // namespace

TemplateDialogImpl::TemplateDialogImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

TemplateDialogImpl::~TemplateDialogImpl() {
    binder().releaseWidget();
    provider_.detach();
}

IComponent* TemplateDialogImpl::getPlug(const std::string& name) {
    if (name == kTemplateFeaturePlug) return dialogFeature().component();
    return WidgetComponent::getPlug(name);
}

void TemplateDialogImpl::onInstallPlug(const std::string& name, IComponent* plug) {
    if (!isDialogFeatureInstall(name, plug)) return;
    feature::TemplateDialogFeature provider(plug);
    if (!provider.isValid()) return;
    if (IComponent* content = provider.component()->getPlug("contentWidget")) {
        setContentWidget(content);
    }
}

RESULT TemplateDialogImpl::setLabel(const std::wstring& label) {
    binder().setLabel(label);
    return withUi([&](UiTemplateDialog& ui) {
        ui.setWindowTitle(platform::fromWide(label));
        ui.setWindowIconText(platform::fromWide(label));
    });
}

RESULT TemplateDialogImpl::createWidget(IComponent* parent) {
    QWidget* parentWidget = core().parentWidgetFor(parent);
    if (UiTemplateDialog* ui = binder().ui()) {
        ui->setParent(parentWidget, ui->windowFlags());
    } else {
        binder().attach(new UiTemplateDialog(parentWidget));
    }
    return binder().ui() != nullptr ? RESULT_OK : RESULT_NONE;
}

bool TemplateDialogImpl::providerAgrees(const char* procedure) {
    IComponent* owner = provider_.feature().component();
    return owner == nullptr || callWithoutArguments(owner, procedure) == RESULT_OK;
}

RESULT TemplateDialogImpl::accept() {
    if (binder().ui() != nullptr && !providerAgrees("accept")) return RESULT_NONE;
    return closeIf([] { return true; }, &QDialog::accept);
}

RESULT TemplateDialogImpl::reject() {
    if (binder().ui() != nullptr && !providerAgrees("reject")) return RESULT_NONE;
    return closeIf([] { return true; }, &QDialog::reject);
}

// The content area holds the new widget alone. The widgets it held are taken out, not deleted:
// they belong to their own components.
RESULT TemplateDialogImpl::setContentWidget(IComponent* widget) {
    UiTemplateDialog* ui = binder().ui();
    if (ui == nullptr) return RESULT_NONE;
    QWidget* content = nativeWidget(widget);
    if (content == nullptr) return RESULT_OK;
    QWidget* area = ui->content();
    takeDownLayout(*area, content);
    auto* box = new QVBoxLayout(area);
    box->setSpacing(6);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(content);
    return RESULT_OK;
}

}  // namespace kiv::gui
