#include "kiv.grid3/view/gridwidget.h"

#include <QEvent>
#include <QFont>
#include <QPainter>
#include <QResizeEvent>

namespace G3 {

GridWidget::GridWidget(QWidget* parent) : SizeHinted<QWidget>(parent), grid_(this) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

GridWidget::~GridWidget() = default;

void GridWidget::setOwnerView(kiv::IComponent* view) {
    ownerView_ = view;
    grid_.setComponent(view);
}

bool GridWidget::showMessage(const std::wstring& text) {
    if (messageShown_ && text == message_) return false;
    if (!messageShown_) {
        frozen_ = grab();
        messageShown_ = true;
    }
    message_ = text;
    update();
    return true;
}

bool GridWidget::hideMessage() {
    if (!messageShown_) return false;
    messageShown_ = false;
    message_.clear();
    frozen_ = QPixmap();
    update();
    return true;
}

bool GridWidget::event(QEvent* event) {
    if (event->type() == static_cast<QEvent::Type>(GGrid::kActionEvent)) {
        grid_.runPostedActions();
        return true;
    }
    return QWidget::event(event);
}

void GridWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (messageShown_) {
        painter.drawPixmap(0, 0, frozen_);
        painter.setFont(QFont(QStringLiteral("微软雅黑"), 18));
        painter.drawText(rect(), Qt::AlignCenter, QString::fromStdWString(message_));
        return;
    }
    grid_.paint(painter, rect());
}

void GridWidget::resizeEvent(QResizeEvent* event) {
    grid_.resize(event->size());
    QWidget::resizeEvent(event);
}

}  // namespace G3
