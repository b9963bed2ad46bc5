/*
 * Turns Qt events into calls on the grid controller and its view, and shows the controller's
 * scroll state on two child scroll bars. Values flow both ways: the controller places the bars
 * through placeBar, and a bar moved by the user or the wheel comes back through followBar, with a
 * flag per bar to break the loop. Most handlers open a HandlerScope, whose nested entries are
 * counted in depth_. While a wait message is shown, painting uses a frozen picture and mouse,
 * wheel and key input does not reach the grid.
 */
#include "kiv.grid3/view/gridwidget.h"

#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTransform>
#include <QWheelEvent>
#include <algorithm>

#include "kiv.grid3/gridlog.h"
#include "kiv.gui/widget/widgetevents.h"
#include "kiv/base/sysutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/data/variant.h"

namespace G3 {

namespace {

constexpr const char* kGridWidgetSource = "bundles/kiv.grid3/kiv.grid3/view/gridwidget.cpp";
// The components' run-later code that shows the hovered cell's tool tip, and its delay.
constexpr int kToolTipCode = 5;
constexpr int kToolTipDelay = 600;

// Brackets an event handler (G3::ICallStackRunner), also when it throws.
class HandlerScope {
public:
    explicit HandlerScope(ICallStackRunner& runner) : runner_(runner) { runner_.enter(); }
    ~HandlerScope() { runner_.leave(); }
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

private:
    ICallStackRunner& runner_;
};

}  // namespace

// Members are built in declaration order: grid_ receives this before the bar pointers are set, so
// its constructor must not place the bars, and ticks_ has to precede lastWheel_, which calls it.
GridWidget::GridWidget(QWidget* parent)
    : SizeHinted<QWidget>(parent),
      grid_(this),
      horizontal_(new QScrollBar(Qt::Horizontal, this)),
      vertical_(new QScrollBar(Qt::Vertical, this)),
      ticks_(&kiv::getTickCount),
      lastWheel_(ticks_()) {
    for (QScrollBar* bar : {horizontal_, vertical_}) {
        bar->setCursor(Qt::ArrowCursor);
        bar->setTracking(true);
        bar->hide();
    }
    connect(horizontal_, &QScrollBar::valueChanged, this,
            [this](int value) { followBar(true, value); });
    connect(vertical_, &QScrollBar::valueChanged, this,
            [this](int value) { followBar(false, value); });
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends move events only while a button is down, and hovering would go
    // unnoticed.
    setMouseTracking(true);
}

GridWidget::~GridWidget() = default;

void GridWidget::setOwnerView(kiv::IComponent* view) {
    ownerView_ = view;
    grid_.setComponent(view);
}

// The new clock is read at once, so it must be callable. Restarting lastWheel_ keeps the next
// wheel step from subtracting times of two different clocks.
void GridWidget::setTickSource(std::function<unsigned int()> ticks) {
    ticks_ = std::move(ticks);
    lastWheel_ = ticks_();
}

bool GridWidget::showMessage(const std::wstring& text) {
    if (messageShown_ && text == message_) return false;
    if (!messageShown_) {
        // The picture must be taken before messageShown_ is set, because grab() runs paintEvent,
        // which would otherwise draw the still empty frozen_. The bars are hidden afterwards and
        // so stay in the picture. A later text replaces only the message.
        frozen_ = grab();
        messageShown_ = true;
        horizontal_->hide();
        vertical_->hide();
    }
    message_ = text;
    update();
    return true;
}

bool GridWidget::hideMessage() {
    if (!messageShown_) return false;
    // Cleared before the bars are placed, since placeBar hides them as long as the flag is set.
    messageShown_ = false;
    message_.clear();
    frozen_ = QPixmap();
    placeScrollBars();
    update();
    return true;
}

void GridWidget::placeBar(QScrollBar& bar, bool& placing, bool visible, const QRect& geometry,
                          int value, int pageStep, int maximum) {
    // A shown message keeps both bars hidden.
    if (!visible || messageShown_) {
        bar.hide();
        return;
    }
    // The flag makes followBar ignore the valueChanged signals raised here, and stops a nested
    // call from placing the bar again. The range goes before the value because Qt clamps a value
    // to the current range: with an old maximum of 100, a value of 300 set first would end up as
    // 100.
    if (!placing) {
        placing = true;
        bar.setGeometry(geometry);
        bar.setRange(0, std::max(0, maximum));
        bar.setPageStep(pageStep);
        bar.setValue(value);
        placing = false;
    }
    if (!bar.isVisible()) bar.show();
}

void GridWidget::setHoriScrollBar(bool visible, const QRect& geometry, int value, int pageStep,
                                  int maximum) {
    placeBar(*horizontal_, placingHorizontal_, visible, geometry, value, pageStep, maximum);
}

void GridWidget::setVertScrollBar(bool visible, const QRect& geometry, int value, int pageStep,
                                  int maximum) {
    placeBar(*vertical_, placingVertical_, visible, geometry, value, pageStep, maximum);
}

void GridWidget::placeScrollBars() {
    grid_.updateScrollBars();
}

// Handles only moves that did not come from placeBar, and repaints only if the grid reports that
// it scrolled.
void GridWidget::followBar(bool horizontal, int value) {
    if (horizontal ? placingHorizontal_ : placingVertical_) return;
    HandlerScope scope(*this);
    const bool moved = horizontal ? grid_.scrollHorizontally(value) : grid_.scrollVertically(value);
    if (moved) update();
}

// Posted actions run even while a message is shown; returning true marks the event as handled.
bool GridWidget::event(QEvent* event) {
    if (event->type() == static_cast<QEvent::Type>(GGrid::kActionEvent)) {
        HandlerScope scope(*this);
        grid_.runPostedActions();
        return true;
    }
    return QWidget::event(event);
}

void GridWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (messageShown_) {
        painter.drawPixmap(0, 0, frozen_);
        painter.setFont(QFont(QStringLiteral("微软雅黑"), 18));
        painter.drawText(rect(), Qt::AlignCenter, QString::fromStdWString(message_));
        return;
    }
    HandlerScope scope(*this);
    if (grid_.view.antialias) {
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    }
    grid_.paint(painter, rect(), event->rect());
    // Selection and hover highlight over the cells.
    if (!grid_.formMode) {
        // The selection is painted in grid units, so the scale is set afresh, replacing any
        // transform left by the grid's painting.
        const float scale = grid_.unitScale();
        painter.setTransform(QTransform::fromScale(scale, scale));
        grid_.view.selection.paint(painter, hasFocus());
    }
    if (grid_.view.borderColour.alpha() != 0) {
        // The border is in widget pixels, so the scale has to go first. A one-pixel outline
        // reaches one pixel past the given size: at width 100, a rectangle 99 wide covers columns
        // 0 to 99.
        painter.resetTransform();
        painter.setPen(grid_.view.borderColour);
        painter.drawRect(0, 0, width() - 1, height() - 1);
    }
}

void GridWidget::resizeEvent(QResizeEvent* event) {
    {
        // The inner block closes the scope before the base class and the resize listeners run, by
        // which time the grid already has its new size.
        HandlerScope scope(*this);
        grid_.resize(event->size());
    }
    QWidget::resizeEvent(event);
    kiv::gui::widgetevents::sendResize(*this, *this);
}

// Faster turns scroll further: 1.5 times 2500 over the milliseconds since the last step (200
// within the same millisecond, at least 2).
void GridWidget::wheelEvent(QWheelEvent* event) {
    event->accept();
    if (messageShown_) return;
    HandlerScope scope(*this);
    QScrollBar& bar = (event->modifiers() & Qt::AltModifier) ? *horizontal_ : *vertical_;
    const unsigned int now = ticks_();
    // Unsigned subtraction survives a clock overflow: from 4294967290 to 5 gives 11.
    const unsigned int dt = now - lastWheel_;  // wraps safely
    const unsigned int speed = dt < 1 ? 200u : 2500u / dt;
    // A gap of 50 ms gives speed 50 and a step of 75; a gap of 2000 ms gives 1, raised to 2, and a
    // step of 3.
    const int step = static_cast<int>(std::max(speed, 2u) * 1.5);
    if (bar.isVisible()) {
        // With Alt held, Qt can report a wheel turn on the x axis on some platforms, hence the
        // fallback when y is zero.
        const int delta =
            event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
        if (delta < 0) {
            bar.setValue(std::min(bar.value() + step, bar.maximum()));
        } else {
            const int back = bar.value() - step;
            bar.setValue(back < 1 ? 0 : back);
        }
    }
    lastWheel_ = now;
}

namespace {

// The pointer's button as the grid view counts them: 1 left, 2 right, 3 middle.
int gridButton(Qt::MouseButton button) {
    switch (button) {
        case Qt::RightButton:
            return 2;
        case Qt::MiddleButton:
            return 3;
        default:
            return 1;
    }
}

}  // namespace

void GridWidget::showCursor(Qt::CursorShape shape) {
    if (cursor().shape() != shape) setCursor(shape);
}

void GridWidget::pointerStep(const QPoint& pos, Qt::MouseButton button) {
    // A running drag keeps the pointer even when it has left the handle, so no hover or tool tip
    // starts during it. The owner hears of a drag step only if dragTo reports a change; the cast
    // yields null when there is no owner.
    if (drag_.dragging() || drag_.hitTest(pos)) {
        if (drag_.dragTo(pos) != GLineDrag::Unchanged) {
            if (auto* owner = dynamic_cast<IGridWidget*>(ownerView_)) owner->sizesDragged();
        }
        showCursor(drag_.cursorShape());
        return;
    }
    // Over a cell the component is asked 600 ms later to show the hovered cell's tool tip.
    if (grid_.view.hoverCursor(gridButton(button), pos) != 0 &&
        grid_.view.selection.armToolTip(pos) && ownerView_ != nullptr) {
        const kiv::data::Variant value(kToolTipCode);
        add_timer_runlater(kToolTipDelay, ownerView_, &value);
    }
}

void GridWidget::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    if (messageShown_) return;
    HandlerScope scope(*this);
    // Exceptions must not escape into Qt's event loop. The scope stands outside the try, so it is
    // left in either case.
    try {
        pointerStep(event->pos(), event->button());
        if (event->button() == Qt::LeftButton) drag_.press(event->pos());
    } catch (const std::exception&) {
        writeGridLog(L"grid3", kGridWidgetSource, __LINE__, L"mousePressEvent异常", 2);
    }
}

void GridWidget::mouseMoveEvent(QMouseEvent* event) {
    QWidget::mouseMoveEvent(event);
    if (messageShown_) return;
    HandlerScope scope(*this);
    try {
        pointerStep(event->pos(), event->button());
    } catch (const std::exception&) {
        writeGridLog(L"grid3", kGridWidgetSource, __LINE__, L"mouseMoveEvent异常", 2);
    }
}

void GridWidget::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (messageShown_) return;
    HandlerScope scope(*this);
    const QPoint pos = event->pos();
    // The last position is applied while the drag is still active; only then does end() close it
    // and tell whether there was one. The handle is tested again afterwards, as the drag may have
    // moved it.
    pointerStep(pos, event->button());
    const bool dragged = drag_.end();
    const bool onHandle = drag_.hitTest(pos);
    showCursor(onHandle ? drag_.cursorShape() : Qt::ArrowCursor);
    // A drag that ends on its handle is no click; nor is a left click on a handle.
    if (dragged && onHandle) return;
    const int button = gridButton(event->button());
    if (button == 1 && onHandle) return;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // A right or middle click on a handle still arrives here if no drag ended with it; only the
    // left button is held back.
    grid_.view.click(button, pos, (modifiers & Qt::ControlModifier) != 0,
                     (modifiers & Qt::ShiftModifier) != 0);
    // A left click also runs the widget's action: "kiv.common.feature.signal.action.exec".
    if (button == 1) {
        if (kiv::Action* action = kiv::gui::boundAction(*this)) action->runAction();
    }
}

void GridWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (messageShown_ || event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    HandlerScope scope(*this);
    // A double click on a handle belongs to resizing and must not activate the cell beneath.
    if (drag_.dragging() || drag_.hitTest(event->pos())) return;
    grid_.view.doubleClick(event->pos());
}

void GridWidget::keyPressEvent(QKeyEvent* event) {
    if (messageShown_) {
        QWidget::keyPressEvent(event);
        return;
    }
    HandlerScope scope(*this);
    GGridView& view = grid_.view;
    const bool ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
    bool handled = true;
    // Each view call returns whether it used the key. Ctrl with Up or Down calls the request
    // variant instead of moving directly.
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            handled = view.activateCurrent();
            break;
        case Qt::Key_Down:
            handled = ctrl ? view.requestMoveDown() : view.moveDown();
            break;
        case Qt::Key_Up:
            handled = ctrl ? view.requestMoveUp() : view.moveUp();
            break;
        case Qt::Key_Right:
            handled = view.expandCurrent();
            break;
        case Qt::Key_Left:
            handled = view.collapseCurrent();
            break;
        default:
            handled = false;
            break;
    }
    if (handled) {
        event->accept();
    } else {
        // An unused key goes to the base class, which ignores it so that Qt can offer it to the
        // parent widget.
        QWidget::keyPressEvent(event);
    }
}

void GridWidget::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    // With no hovered cell there is nothing to clear, and the repaint is saved.
    if (!grid_.view.selection.hasHover()) return;
    grid_.view.selection.clearHover();
    grid_.update();
}

}  // namespace G3
