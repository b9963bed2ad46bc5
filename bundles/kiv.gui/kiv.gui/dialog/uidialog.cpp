/*
 * Turns the closing of a Qt dialog into component signals. Qt's accepted or rejected is only
 * noted; when finished arrives, the component's action runs and its signal goes out, once for the
 * end itself and once more for the noted outcome.
 */
#include "kiv.gui/dialog/uidialog.h"

#include "kiv.gui/dialog/idialog.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/widget/triggerguard.h"

namespace kiv::gui {

namespace {

void sendClose(Wrapper& dialog, const SignalDef& signal, int* result) {
    auto* binder = dynamic_cast<WidgetBinder*>(dialog.binder());
    if (binder == nullptr) return;
    // Fetched before the action runs, since the signal is sent from it afterwards.
    IWidget* component = binder->component();
    {
        TriggerGuard running(binder->widget());  // the dialog may be let go by the action
        binder->runAction();
    }
    if (result != nullptr) {
        sendSignal(component, signal, *result);
    } else {
        sendSignal(component, signal);
    }
}

}  // namespace

void DialogCloseSignals::onFinished(int result) {
    const Pending pending = pending_;
    // Reset before sending, so a close with another code, such as done(3), later reports only
    // "finished" and no stale outcome.
    pending_ = Pending::None;
    sendClose(dialog_, kDialogFinishedSignal, &result);
    if (pending == Pending::Accepted) sendClose(dialog_, kDialogAcceptedSignal, nullptr);
    if (pending == Pending::Rejected) sendClose(dialog_, kDialogRejectedSignal, nullptr);
}

UiDialog::UiDialog(QWidget* parent) : SizeHinted<QDialog>(parent, Qt::WindowFlags()) {
    setWindowModality(Qt::WindowModal);
    // The slots share their names with QDialog's signals, hence the explicit class on each side.
    QObject::connect(this, &QDialog::accepted, this, &UiDialog::accepted);
    QObject::connect(this, &QDialog::finished, this, &UiDialog::finished);
    QObject::connect(this, &QDialog::rejected, this, &UiDialog::rejected);
}

void UiDialog::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (IDialog* dialog = IDialog::cast(componentOfWidget(this))) dialog->onShow();
}

}  // namespace kiv::gui
