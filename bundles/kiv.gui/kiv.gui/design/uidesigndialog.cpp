#include "kiv.gui/design/uidesigndialog.h"

#include <QCloseEvent>

#include "kiv/component/componentweakref.h"
#include "kiv/component/icomponent.h"

namespace kiv::gui {

UiViewDialog::UiViewDialog(QWidget* parent, Qt::WindowFlags flags, QWidget* surface,
                           IComponent* owner)
    : QDialog(parent, flags), surface_(surface) {
    if (owner == nullptr) return;
    owner_ = owner->runtimeData().weakRef();
    if (owner_ != nullptr) owner_->incRef();
}

UiViewDialog::~UiViewDialog() {
    IComponent* owner = this->owner();
    if (owner != nullptr) {
        owner_->decRef();
        owner_ = nullptr;
        owner->release();
    } else if (!surface_.isNull() && surface_->parentWidget() == this) {
        surface_->hide();
        surface_->setParent(nullptr);
    }
    if (owner_ != nullptr) owner_->decRef();
}

IComponent* UiViewDialog::owner() const {
    return owner_ != nullptr ? owner_->component() : nullptr;
}

void UiViewDialog::closeEvent(QCloseEvent* event) {
    QDialog::closeEvent(event);
    if (isModal() && owner() == nullptr) return;
    if (!testAttribute(Qt::WA_DeleteOnClose)) deleteLater();
}

}  // namespace kiv::gui
