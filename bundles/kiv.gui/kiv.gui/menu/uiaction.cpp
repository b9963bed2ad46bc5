/*
 * Ties an action to a QAction in both directions. The constructor copies the action's state into
 * the QAction and connects its trigger; afterwards the change handlers pass on single changes, and
 * a trigger runs the action. Either side may go first, so qaction_ is set to null once it is given
 * up, and the change handlers test it.
 */
#include "kiv.gui/menu/uiaction.h"

#include <QAction>
#include <QIcon>

#include "kiv.gui/platform/text.h"
#include "kiv.gui/widget/triggerguard.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/procargs.h"
#include "kiv/runtime/componentmanager.h"

namespace kiv::gui {

namespace {

// Adds a space on each side: "Open" is shown as " Open ".
QString shownText(const std::wstring& label) {
    return QStringLiteral(" ") + platform::fromWide(label) + QStringLiteral(" ");
}

}  // namespace

UiAction::UiAction(QAction* qaction, const kiv::Action* source, IComponent* resource,
                   IUiActionShell* shell)
    : QObject(qaction), kiv::Action(source), qaction_(qaction), resource_(resource), shell_(shell) {
    syncFromAction();
    if (qaction_ == nullptr) return;
    // The choice is made once: an action made checkable later still triggers without a state.
    if (qaction_->isCheckable()) {
        connect(qaction_, SIGNAL(triggered(bool)), this, SLOT(onTriggered(bool)));
    } else {
        connect(qaction_, SIGNAL(triggered()), this, SLOT(onTriggered()));
    }
}

UiAction::~UiAction() {
    if (shell_ != nullptr) shell_->detachAction();
    // Cleared before destroy(), so that onDestroy, should it follow, leaves the QAction alone.
    qaction_ = nullptr;
    destroy();
}

void UiAction::syncFromAction() {
    if (qaction_ == nullptr || !actionValid()) return;
    // Comes first, because the checked state below is passed on only to a checkable QAction, and
    // the constructor picks its signal by the same flag.
    qaction_->setCheckable(checkable());
    qaction_->setText(shownText(label()));
    applyIcon(iconId());
    if (qaction_->isCheckable()) qaction_->setChecked(checked());
    qaction_->setToolTip(platform::fromWide(tooltip()));
    qaction_->setEnabled(enabled());
    qaction_->setVisible(visible());
}

void UiAction::applyIcon(const std::string& iconId) {
    // The resource can be gone before this action, so its existence is checked before the call.
    if (resource_ == nullptr || iconId.empty() || !component_exist(resource_)) return;
    std::string id = iconId;
    IComponent* icon = nullptr;
    void* args[] = {ProcArgs::countSlot(2), &id, &icon};
    if (resource_->kpc("getIcon", args) != RESULT_OK || icon == nullptr) return;
    const auto* native = reinterpret_cast<const QIcon*>(static_cast<uintptr_t>(icon->owner()));
    if (native != nullptr) qaction_->setIcon(*native);
}

void UiAction::onTriggered() {
    TriggerGuard running(qaction_);
    runAction();
}

void UiAction::onTriggered(bool checked) {
    TriggerGuard running(qaction_);
    // Set before runAction, so the handler reads the new state.
    setChecked(checked);
    runAction();
}

void UiAction::onDestroy() {
    if (qaction_ == nullptr) return;
    // qaction_ is the QObject parent of this object, and deleting it outright would delete this
    // object in the middle of its own call.
    retireLater(qaction_);
    qaction_ = nullptr;
}

void UiAction::onLabelChanged(const std::wstring& label) {
    if (qaction_ != nullptr) qaction_->setText(shownText(label));
}

void UiAction::onIconIdChanged(const std::string& iconId) {
    if (qaction_ != nullptr) applyIcon(iconId);
}

void UiAction::onTooltipChanged(const std::wstring& tooltip) {
    if (qaction_ != nullptr) qaction_->setToolTip(platform::fromWide(tooltip));
}

void UiAction::onEnabledChanged(bool enabled) {
    if (qaction_ != nullptr) qaction_->setEnabled(enabled);
}

void UiAction::onCheckedChanged(bool checked) {
    if (qaction_ != nullptr && qaction_->isCheckable()) qaction_->setChecked(checked);
}

void UiAction::onCheckableChanged(bool checkable) {
    if (qaction_ != nullptr && qaction_->isCheckable() != checkable) {
        qaction_->setCheckable(checkable);
    }
}

}  // namespace kiv::gui
