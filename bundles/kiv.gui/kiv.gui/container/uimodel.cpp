/*
 * Passes the canvas's Qt events to the model it owns. Paint, pointer and resize events end with
 * the model, while its answer decides whether a wheel or key event travels on to the parent
 * widget.
 */
#include "kiv.gui/container/uimodel.h"

#include <QHideEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>

#include "kiv.gui/funcmodel/model.h"

namespace kiv::gui {

UiModel::UiModel(QWidget* parent, IComponent* owner)
    : QWidget(parent), model_(std::make_unique<ds::Model>(this, owner)) {
    // Without tracking, Qt sends move events only while a button is down.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

// Defined here because unique_ptr needs the complete ds::Model to delete it, and the header only
// declares it.
UiModel::~UiModel() = default;

void UiModel::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    model_->paint(painter, event->rect());
}

void UiModel::mousePressEvent(QMouseEvent* event) {
    model_->onMousePress(*event);
}
void UiModel::mouseMoveEvent(QMouseEvent* event) {
    model_->onMouseMove(*event);
}
void UiModel::mouseReleaseEvent(QMouseEvent* event) {
    model_->onMouseRelease(*event);
}
void UiModel::mouseDoubleClickEvent(QMouseEvent* event) {
    model_->onMouseDoubleClick(*event);
}

void UiModel::wheelEvent(QWheelEvent* event) {
    if (!model_->onWheel(*event)) event->ignore();
}

void UiModel::keyReleaseEvent(QKeyEvent* event) {
    if (!model_->onKeyRelease(*event)) QWidget::keyReleaseEvent(event);
}

void UiModel::resizeEvent(QResizeEvent* event) {
    model_->onResize(event->size());
}

void UiModel::hideEvent(QHideEvent* event) {
    model_->onHide();
    QWidget::hideEvent(event);
}

}  // namespace kiv::gui
