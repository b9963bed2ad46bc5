/*
 * Builds the framed dialog in code and sends its events to the bound component. A button click
 * does not close the dialog by itself: it calls accept or reject on the component, which decides.
 * When the dialog does close, Qt's signals go to the shared close-signal helper, which reports
 * them from the component.
 */
#include "kiv.gui/dialog/uitemplatedialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "kiv.gui/dialog/itemplatedialog.h"

namespace kiv::gui {

namespace {

// Null when no template dialog component is bound; the callers then do nothing.
ITemplateDialog* componentOf(const QObject* dialog) {
    return ITemplateDialog::cast(componentOfWidget(dialog));
}

}  // namespace

UiTemplateDialog::UiTemplateDialog(QWidget* parent)
    : SizeHinted<QDialog>(parent, Qt::WindowFlags()) {
    auto* vertical = new QVBoxLayout(this);
    vertical->setObjectName("verticalLayout");
    vertical->setSpacing(6);
    const QMargins margins = vertical->contentsMargins();
    // Only the top margin is dropped, so the content area starts at the upper edge while the
    // style's other margins stay.
    vertical->setContentsMargins(margins.left(), 0, margins.right(), margins.bottom());

    content_ = new QWidget(this);
    content_->setObjectName("contentWidget");
    // Expanding vertically gives the content area the spare height, keeping the line and buttons
    // at the bottom.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    policy.setHorizontalStretch(0);
    policy.setVerticalStretch(0);
    policy.setHeightForWidth(content_->sizePolicy().hasHeightForWidth());
    content_->setSizePolicy(policy);
    vertical->addWidget(content_);

    auto* line = new QFrame(this);
    line->setObjectName("line");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    vertical->addWidget(line);

    auto* horizontal = new QHBoxLayout;
    horizontal->setObjectName("horizontalLayout");
    horizontal->setSpacing(6);
    // The stretching spacer comes first in the row and pushes both buttons to the right.
    horizontal->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    ok_ = new QPushButton(QString::fromUtf8("确定"), this);
    ok_->setObjectName("okButton");
    horizontal->addWidget(ok_);
    cancel_ = new QPushButton(QString::fromUtf8("取消"), this);
    cancel_->setObjectName("cancelButton");
    horizontal->addWidget(cancel_);
    vertical->addLayout(horizontal);

    QObject::connect(ok_, &QPushButton::clicked, this, &UiTemplateDialog::okClicked);
    QObject::connect(cancel_, &QPushButton::clicked, this, &UiTemplateDialog::cancelClicked);
    // These are QDialog's signals, so closing by other means than the buttons is reported too.
    QObject::connect(this, &QDialog::accepted, this, &UiTemplateDialog::accepted);
    QObject::connect(this, &QDialog::finished, this, &UiTemplateDialog::finished);
    QObject::connect(this, &QDialog::rejected, this, &UiTemplateDialog::rejected);
}

void UiTemplateDialog::okClicked(bool) {
    if (ITemplateDialog* dialog = componentOf(this)) dialog->accept();
}

void UiTemplateDialog::cancelClicked(bool) {
    if (ITemplateDialog* dialog = componentOf(this)) dialog->reject();
}

void UiTemplateDialog::showEvent(QShowEvent* event) {
    // Calls QWidget's handler directly, skipping QDialog's, before the component's onShow runs.
    QWidget::showEvent(event);
    if (ITemplateDialog* dialog = componentOf(this)) dialog->onShow();
}

}  // namespace kiv::gui
