/*
 * Hosts the sheet model in a Qt widget and carries events both ways. Size, mouse and wheel input
 * goes into the model, and a true answer from its move or press handler leads to a repaint. The
 * model in turn calls back through the scroll area interface to lay out two child scroll bars,
 * whose value changes scroll the model again. A guard per bar breaks that loop, and index 0 means
 * horizontal and 1 vertical in every array here.
 */
#include "kiv.grid3/view/sheetwidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "kiv.gui/signals.h"
#include "kiv/base/sysutils.h"

namespace kiv::grid3 {

SheetWidget::SheetWidget(QWidget* parent)
    : SizeHinted<QWidget>(parent),
      sheet_(this),
      lastWheel_(getTickCount()),
      horiBar_(new QScrollBar(Qt::Horizontal, this)),
      vertBar_(new QScrollBar(Qt::Vertical, this)) {
    // Without tracking Qt sends moves only while a button is down, so the model would get no hover
    // positions.
    setMouseTracking(true);
    QScrollBar* bars[] = {horiBar_, vertBar_};
    for (int i = 0; i < 2; ++i) {
        bars[i]->setCursor(Qt::ArrowCursor);
        bars[i]->setTracking(true);
        bars[i]->hide();
        connect(bars[i], &QScrollBar::valueChanged, this, [this, i](int value) {
            if (!guards_[i]) sheet_.scrollTo(i == 0, value);
        });
    }
    // Comes last because the model's placement calls dereference both bars.
    sheet_.setScrollArea(this);
}

SheetWidget::~SheetWidget() {
    // The model is a member and is destroyed after this body, so it has to drop its pointer to the
    // widget first.
    sheet_.setScrollArea(nullptr);
}

void SheetWidget::setScrollBarSwitches(bool horizontal, bool vertical) {
    switches_[0] = horizontal;
    switches_[1] = vertical;
    // Switching a bar on shows nothing by itself; it appears at the next placement that asks for
    // it.
    if (!horizontal) horiBar_->hide();
    if (!vertical) vertBar_->hide();
}

void SheetWidget::place(int bar, bool show, const QRect& geometry, int value, int pageStep,
                        int maximum) {
    QScrollBar* scroll = bar == 0 ? horiBar_ : vertBar_;
    if (!show || !switches_[bar]) {
        scroll->hide();
        return;
    }
    // setRange can clamp the value and setValue can change it, and both then emit valueChanged.
    // The guard keeps these changes from reaching scrollTo as if the user had scrolled.
    if (!guards_[bar]) {
        guards_[bar] = true;
        scroll->setGeometry(geometry);
        scroll->setRange(0, maximum);
        scroll->setPageStep(pageStep);
        scroll->setValue(value);
        guards_[bar] = false;
    }
    if (!scroll->isVisible()) scroll->show();
}

void SheetWidget::placeHorizontal(bool show, const QRect& geometry, int value, int pageStep,
                                  int maximum) {
    place(0, show, geometry, value, pageStep, maximum);
}

void SheetWidget::placeVertical(bool show, const QRect& geometry, int value, int pageStep,
                                int maximum) {
    place(1, show, geometry, value, pageStep, maximum);
}

void SheetWidget::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    sheet_.paint(&painter);
    // The corner and frame are in widget pixels, so no transform left by the sheet's painting may
    // apply.
    painter.resetTransform();
    if (horiBar_->isVisible() && vertBar_->isVisible()) {
        painter.fillRect(QRect(width() - 16, height() - 16, 16, 16), QColor(220, 220, 220));
    }
    if (frameColor.alpha() > 0) {
        painter.setPen(QPen(frameColor, 1));
        painter.setBrush(Qt::NoBrush);
        // A one pixel pen draws a rectangle one pixel wider and higher than its size, hence the
        // minus 1.
        painter.drawRect(QRect(0, 0, width() - 1, height() - 1));
    }
}

void SheetWidget::resizeEvent(QResizeEvent* event) {
    sheet_.resizeViewport(event->size().width(), event->size().height());
    if (IComponent* owner = sheet_.component()) {
        int width = event->size().width();
        int height = event->size().height();
        gui::sendSignal(owner, gui::kResizeEventSignal, owner, width, height);
    }
}

void SheetWidget::mouseMoveEvent(QMouseEvent* event) {
    if (sheet_.mouseMove(*event)) update();
}

void SheetWidget::mousePressEvent(QMouseEvent* event) {
    if (sheet_.mousePress(*event)) update();
}

void SheetWidget::mouseReleaseEvent(QMouseEvent* event) {
    sheet_.mouseRelease(*event);
}

void SheetWidget::wheel(const QWheelEvent& event, unsigned int now) {
    // Some platforms report a wheel turn with Alt held as horizontal, leaving y at 0.
    const int delta = event.angleDelta().y() != 0 ? event.angleDelta().y() : event.angleDelta().x();
    if (sheet_.mouseWheelZoom) {
        sheet_.setZoom(sheet_.zoom * (delta > 0 ? 1.1 : 0.9));
    } else {
        // Unsigned subtraction stays right when the tick counter wraps. A gap of 50 ms gives speed
        // 50 and step 75; 2000 ms gives 1, raised to 2, so step 3; a gap of 0 takes 200, so step
        // 300.
        const unsigned int elapsed = now - lastWheel_;
        int speed = elapsed > 0 ? static_cast<int>(2500 / elapsed) : 200;
        speed = std::max(speed, 2);
        const int step = static_cast<int>(speed * 1.5);
        QScrollBar* bar = (event.modifiers() & Qt::AltModifier) ? horiBar_ : vertBar_;
        if (bar->isVisible()) {
            // Not guarded, so valueChanged passes the new position on to the model.
            bar->setValue(delta < 0 ? std::min(bar->value() + step, bar->maximum())
                                    : std::max(bar->value() - step, 0));
        }
    }
    lastWheel_ = now;
}

void SheetWidget::wheelEvent(QWheelEvent* event) {
    wheel(*event, getTickCount());
}

void SheetWidget::leaveEvent(QEvent*) {
    // A made-up move far outside the widget, so that the model no longer takes the pointer to be
    // over the sheet.
    QMouseEvent away(QEvent::MouseMove, QPointF(-1000000, -1000000), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    sheet_.mouseMove(away);
}

}  // namespace kiv::grid3
