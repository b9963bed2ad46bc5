/*
 * Shows the task centre's tasks as rows in a popup bubble above the indicator. The dialog builds a
 * row for each index at construction, then follows addTask and removeTask, and its height follows
 * the centre's count. Rows store no progress: they read the centre again at every paint, so a
 * repaint is the refresh. Focus loss and window closing both lead to closeThroughManager, which
 * only emits a request; forgetManager silences it by clearing the indicator.
 */
#include "kiv.gui/window/uitasklist.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QVBoxLayout>
#include <cmath>

#include "kiv.gui/platform/text.h"

namespace kiv::gui {

namespace {

const QColor kActive(100, 100, 200);
const QColor kIdle(200, 200, 200);

// A pause or stop glyph: filled in the active colour when the task allows it, else outlined.
void drawGlyph(QPainter& painter, const QRect& shape, bool allowed) {
    if (allowed) {
        painter.fillRect(shape, kActive);
    } else {
        painter.setPen(kIdle);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(shape);
    }
}

}  // namespace

// --- UiTaskItem

UiTaskItem::UiTaskItem(QWidget* parent, const UiTaskDialog& container, const std::string& name)
    : QWidget(parent), container_(container), name_(name) {}

// Without a centre nothing is painted. For a task the centre does not know, `info` keeps its
// defaults: an empty label, no progress and idle glyphs.
void UiTaskItem::paintEvent(QPaintEvent*) {
    if (!container_.center().isAlive()) return;
    TaskInfo info;
    container_.center().info(name_, info);
    canStop_ = info.canStop;
    canPause_ = info.canPause;
    QPainter painter(this);
    const int w = width();
    const int h = height();
    painter.fillRect(QRect(3, 3, w - 6, h - 6), QColor(250, 250, 250));
    painter.setPen(QColor(180, 180, 180));
    painter.drawRect(rect().adjusted(1, 1, -2, -2));

    painter.setPen(QColor(80, 80, 80));
    const QString label =
        painter.fontMetrics().elidedText(platform::fromWide(info.label), Qt::ElideRight, w - 12);
    painter.drawText(QRect(8, 8, w - 12, 16), Qt::AlignLeft | Qt::AlignVCenter, label);

    painter.setPen(QColor(220, 220, 220));
    painter.drawRect(QRect(8, 24, w - 72, 16));
    if (info.percent > 0) {
        // The bar starts 2 pixels inside the frame. At the row's 300 pixels the full length is
        // 224, so 50 percent fills 112 and 100 percent still ends inside the frame.
        const int filled = static_cast<int>(std::floor(info.percent / 100.0 * (w - 76)));
        painter.fillRect(QRect(10, 26, filled, 13), QColor(100, 100, 255));
    }

    // The three glyphs are 11 pixel boxes set 17 apart from the right edge. Play is drawn idle
    // whatever the task allows.
    const QRect play(w - 56, 26, 11, 11);
    painter.setPen(kIdle);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(
        QPolygon({play.topLeft(), QPoint(play.right() - 1, play.top() + 6), play.bottomLeft()}));
    const QRect pause(w - 39, 26, 11, 11);
    drawGlyph(painter, QRect(pause.x() + 2, pause.y(), 2, 11), canPause_);
    drawGlyph(painter, QRect(pause.x() + 7, pause.y(), 2, 11), canPause_);
    drawGlyph(painter, QRect(w - 22, 26, 11, 11), canStop_);
}

// --- TaskScrollArea

TaskScrollArea::TaskScrollArea(UiTaskDialog* list, QWidget* parent)
    : QScrollArea(parent), list_(list) {
    setWidgetResizable(true);
}

void TaskScrollArea::focusOutEvent(QFocusEvent* event) {
    QScrollArea::focusOutEvent(event);
    list_->onScrollAreaFocusOut();
}

// --- UiTaskDialog

UiTaskDialog::UiTaskDialog(QWidget* indicator, const TaskCenterClient& center)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      center_(center),
      indicator_(indicator) {
    // The translucent background lets the area around the bubble show through, where paintEvent
    // draws the shadow.
    setAttribute(Qt::WA_TranslucentBackground);
    scrollArea_ = new TaskScrollArea(this, this);
    inner_ = new QWidget(scrollArea_);
    innerLayout_ = new QVBoxLayout(inner_);
    scrollArea_->setWidget(inner_);
    const int count = center_.count();
    for (int i = 0; i < count; ++i) appendRow(center_.taskName(i));
    placePopup();
    setFocusPolicy(Qt::StrongFocus);
    setFocus(Qt::OtherFocusReason);
}

UiTaskItem* UiTaskDialog::row(const std::string& name) const {
    auto found = rows_.find(name);
    return found != rows_.end() ? found->second : nullptr;
}

void UiTaskDialog::appendRow(const std::string& name) {
    auto* item = new UiTaskItem(inner_, *this, name);
    innerLayout_->addWidget(item);
    item->show();
    // The reference is to the map's own slot, null for a new name, so assigning through it stores
    // the row. For a name already there the newer row wins.
    UiTaskItem*& entry = rows_[name];
    if (entry != nullptr) entry->deleteLater();  // two indices answered one name
    entry = item;
}

void UiTaskDialog::addTask(const std::string& name) {
    if (UiTaskItem* existing = row(name)) {
        // The repaint makes the row fetch its label, percent and flags anew.
        existing->update();
        return;
    }
    appendRow(name);
    placePopup();
}

void UiTaskDialog::removeTask(const std::string& name) {
    auto found = rows_.find(name);
    if (found == rows_.end()) return;
    // Hidden at once, since deleteLater leaves the row in place until the event loop runs.
    found->second->hide();
    found->second->deleteLater();
    rows_.erase(found);
    placePopup();
}

void UiTaskDialog::placePopup() {
    if (indicator_ == nullptr) return;
    const QPoint corner = indicator_->mapToGlobal(QPoint(0, 0));
    // Each task takes 60 pixels, plus 60 for the bubble itself: three tasks want 240. With the
    // indicator at y 900 the room is 750 and 240 is used; at y 300 the room is 150 and the list is
    // cut to that; at y 100 the room is negative and 200 is used.
    const int wanted = 60 * center_.count() + 60;
    const int room = corner.y() - 150;
    const int height = room >= wanted ? wanted : (room < 0 ? 200 : room);
    const QRect placed(corner.x() + indicator_->width() - kWidth, corner.y() - height, kWidth,
                       height);
    // An unchanged place is left alone, so repeated calls neither raise the window nor resize it.
    if (geometry() != placed) {
        raise();
        setGeometry(placed);
    }
}

bool UiTaskDialog::focusLeft() const {
    QWidget* focused = QApplication::focusWidget();
    // isAncestorOf does not count the widget itself, so `this` is tested separately. No focus
    // widget at all counts as left.
    return focused == nullptr || (focused != this && !isAncestorOf(focused));
}

void UiTaskDialog::closeThroughManager() {
    // After forgetManager the indicator is null and no request goes out, so a close begun by the
    // manager does not ask the manager again.
    if (indicator_ != nullptr) Q_EMIT closeRequested();
}

void UiTaskDialog::onScrollAreaFocusOut() {
    if (focusLeft()) closeThroughManager();
}

void UiTaskDialog::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // When the focus goes with the active window the list asks to close without looking at the
    // focus widget; for other reasons, a move to a widget inside the list keeps it open.
    if (event->reason() == Qt::ActiveWindowFocusReason || focusLeft()) closeThroughManager();
}

void UiTaskDialog::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int m = kShadow;
    // Keeps the rows inside the bubble's outline: at 370 by 240 the area starts at 11, 31 and
    // measures 347 by 190.
    scrollArea_->setGeometry(m + 1, m + 21, width() - 3 * m + 7, height() - 2 * m - 30);
}

void UiTaskDialog::closeEvent(QCloseEvent* event) {
    closeThroughManager();
    // Emptying rows_ as well makes row() answer null for the rows now waiting for deletion.
    for (auto& entry : rows_) entry.second->deleteLater();
    rows_.clear();
    QWidget::closeEvent(event);
}

void UiTaskDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int m = kShadow;
    const int w = width();
    const int h = height();
    int alpha = 140;
    // The first pass fills the bubble, and the later ones stroke outlines growing outward by a
    // pixel as the shadow. The pointer's tip stays at the window's bottom edge, 68 pixels left of
    // the outline's right side.
    for (int i = 0; i < m; ++i) {
        const int d = m - i;
        const int right = w - m + i;
        const int bottom = h - m + i;
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);
        path.addPolygon(
            QPolygonF(QPolygon({QPoint(d, d), QPoint(right, d), QPoint(right, bottom),
                                QPoint(right - 60, bottom), QPoint(right - 68, h - m + 10),
                                QPoint(right - 76, bottom), QPoint(d, bottom), QPoint(d, d)})));
        if (i == 0) {
            painter.fillPath(path, QColor(0, 0, 0, 180));
            painter.strokePath(path, QPen(QColor(0, 0, 0, 140)));
        } else {
            painter.strokePath(path, QPen(QColor(0, 0, 0, alpha)));
            // Sets the alpha of the next outline: pass 1 draws with 140, and passes 2, 3 and 4
            // with 25, 14 and 6. From pass 5 on it is 0, where the clamp keeps negative values out
            // of QColor.
            const int next = static_cast<int>((100 - 50 * std::sqrt(double(i))) * 0.5);
            alpha = next < 0 ? 0 : next;
        }
    }
}

}  // namespace kiv::gui
