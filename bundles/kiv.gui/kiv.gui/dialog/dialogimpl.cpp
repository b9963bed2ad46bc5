/*
 * Runs a Qt dialog on behalf of a provider component. Plugging the provider in fetches its actions
 * and content; triggering an action enters accept or reject, which ask the provider first and
 * close the Qt dialog when it agrees. Methods that go through withUi or closeIf answer 0 while no
 * Qt dialog exists.
 */
#include "kiv.gui/dialog/dialogimpl.h"

#include <QIcon>
#include <QVBoxLayout>

#include "kiv.gui/dialog/dialogplugs.h"
#include "kiv.gui/platform/text.h"
#include "kiv.gui/signals.h"
#include "kiv/base/codepage.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/procargs.h"
#include "kiv/resources/resourcepath.h"

namespace kiv::gui {

namespace {

constexpr const char* kDialogContentPlug = "DialogContent";

}  // namespace

DialogImpl::DialogImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

DialogImpl::~DialogImpl() {
    binder().releaseWidget();
    provider_.detach();
}

IComponent* DialogImpl::getPlug(const std::string& name) {
    if (name == kDialogContentPlug) return dialogFeature().component();
    return WidgetComponent::getPlug(name);
}

// The provider gets the dialog in its "DialogWidget" slot before its plugs are read, so it can
// already use the dialog when asked for actions and content.
void DialogImpl::onInstallPlug(const std::string& name, IComponent* plug) {
    if (!isDialogFeatureInstall(name, plug)) return;
    feature::DialogFeature provider(plug);
    IComponent* owner = provider.component();
    if (owner == nullptr) return;
    owner->installPlugToSlot("DialogWidget", this);
    okAction_.bindTo(owner->getPlug("okAction"));
    cancelAction_.bindTo(owner->getPlug("cancelAction"));
    IComponent* content = owner->getPlug("contentWidget");
    // With just one valid action, neither signal is connected and the content's size is not taken
    // over, yet the content is still set.
    if (okAction_.isValid() && cancelAction_.isValid()) {
        const EventId exec(kActionExecSignal.id, kActionExecSignal.key);
        connectSignal(okAction_.component(), exec, this, "onSaveAction", false);
        connectSignal(cancelAction_.component(), exec, this, "onCancelAction", false);
        int width = 0;
        int height = 0;
        // Read before the content goes into the box layout, which from then on manages its size.
        if (IWidget* widget = IWidget::cast(content);
            widget != nullptr && widget->size(width, height) == RESULT_OK) {
            resize(width, height);
        }
    }
    setContentWidget(content);
}

// The text is kept before the Qt dialog is tried, so label() returns it even when this call
// answers 0.
RESULT DialogImpl::setLabel(const std::wstring& label) {
    label_ = label;
    return withUi([&](UiDialog& ui) { ui.setWindowTitle(platform::fromWide(label)); });
}

RESULT DialogImpl::label(std::wstring& out) {
    out = label_;
    return RESULT_OK;
}

RESULT DialogImpl::setIconId(const std::string& iconId) {
    iconId_ = iconId;
    UiDialog* ui = binder().ui();
    std::wstring url;
    std::wstring path;
    if (!iconId.empty() && ui != nullptr && ansiToUnicode(iconId, url) &&
        getResourceUrl(url, path, true)) {
        ui->setWindowIcon(QIcon(platform::fromWide(path)));
    }
    return RESULT_NONE;
}

RESULT DialogImpl::iconId(std::string& out) {
    out = iconId_;
    return RESULT_OK;
}

RESULT DialogImpl::createWidget(IComponent* parent) {
    QWidget* parentWidget = core().parentWidgetFor(parent);
    UiDialog* ui = binder().ui();
    if (ui == nullptr) {
        binder().attach(new UiDialog(parentWidget));
    } else if (ui->parentWidget() != parentWidget) {
        // The flags are passed along because setParent without them resets the window flags and
        // could embed the dialog in its parent.
        ui->setParent(parentWidget, ui->windowFlags());
    }
    return binder().ui() != nullptr ? RESULT_OK : RESULT_NONE;
}

RESULT DialogImpl::setWindowFlags(int flags) {
    return withUi([&](UiDialog& ui) { ui.setWindowFlags(Qt::WindowFlags(flags)); });
}

RESULT DialogImpl::windowFlags(int& out) {
    return withUi([&](UiDialog& ui) { out = static_cast<int>(ui.windowFlags()); });
}

// Without a provider nothing objects. With one, close starts as false, so the dialog stays open
// unless the procedure writes true through its out-argument.
bool DialogImpl::providerAgrees(const char* procedure) {
    IComponent* owner = provider_.feature().component();
    if (owner == nullptr) return true;
    bool close = false;
    void* args[] = {ProcArgs::countSlot(1), &close};
    owner->kpc(procedure, args);
    return close;
}

// A refusal is no error: closeIf answers RESULT_OK and the dialog stays open.
RESULT DialogImpl::accept() {
    return closeIf([this] { return providerAgrees("accept"); }, &QDialog::accept);
}

RESULT DialogImpl::reject() {
    return closeIf([this] { return providerAgrees("reject"); }, &QDialog::reject);
}

// The content sits alone in a margin-less vertical box; the earlier content is taken out.
RESULT DialogImpl::setContentWidget(IComponent* widget) {
    UiDialog* ui = binder().ui();
    if (ui == nullptr) return RESULT_NONE;
    QWidget* content = nativeWidget(widget);
    // A null content leaves the earlier one in place.
    if (content == nullptr) return RESULT_OK;
    // QWidget::setLayout does not replace a layout already set, so the old one goes first; content
    // is spared in case it was already inside.
    takeDownLayout(*ui, content);
    auto* box = new QVBoxLayout;
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(content);
    ui->setLayout(box);
    return RESULT_OK;
}

// Closes without asking the provider, unlike accept and reject.
RESULT DialogImpl::done(int result) {
    return withUi([&](UiDialog& ui) { ui.done(result); });
}

RESULT DialogImpl::onSaveAction(const Feature&) {
    accept();
    return RESULT_OK;
}

RESULT DialogImpl::onCancelAction(const Feature&) {
    reject();
    return RESULT_OK;
}

}  // namespace kiv::gui
