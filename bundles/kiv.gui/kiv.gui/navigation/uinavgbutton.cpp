/*
 * Draws a flat button with an image and a label and runs the action bound to it when pressed.
 * Setters that change the content, margin or font go through recomputeSizes, which turns them into
 * the size hints for the layout, while colours, border and status only ask for a repaint. The
 * label is kept as the widget's window title, and measuring and painting both read it back from
 * there. Without a bound action the widget paints nothing and ignores presses; hover and presses
 * also need asButton_.
 */
#include "kiv.gui/navigation/uinavgbutton.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include "kiv.gui/widget/triggerguard.h"
#include "kiv.gui/widget/widgetevents.h"
#include "kiv/component/action.h"

namespace kiv::gui {

namespace {

// Centred both ways, one line, not clipped.
constexpr int kNavButtonTextFlags = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip;

}  // namespace

UiNavgButton::UiNavgButton(QWidget* parent) : SizeHinted<QWidget>(parent) {
    recomputeSizes();
}

void UiNavgButton::setImage(const std::wstring& id, const QSize& size, const QString& path) {
    imageId_ = id;
    imageSize_ = size;
    if (!path.isEmpty()) {
        // A file that cannot be loaded leaves the previous image in place, while the new id and
        // size are already taken.
        QImage loaded(path);
        if (!loaded.isNull()) image_ = loaded;
    }
    recomputeSizes();
}

void UiNavgButton::setMargin(int margin) {
    margin_ = margin;
    recomputeSizes();
}

void UiNavgButton::setLabel(const QString& text) {
    setWindowTitle(text);
    recomputeSizes();
}

void UiNavgButton::setLabelFont(const QFont& font) {
    setFont(font);
    recomputeSizes();
}

void UiNavgButton::setHighlightColor(const QColor& color) {
    highlightColor_ = color;
    update();
}

void UiNavgButton::setBorder(const QColor& color, int width) {
    borderColor_ = color;
    borderWidth_ = width;
    update();
}

void UiNavgButton::setBackground(const QColor& color) {
    background_ = color;
    update();
}

void UiNavgButton::setStatus(int status) {
    status_ = status;
    update();
}

void UiNavgButton::recomputeSizes() {
    const int m = margin_;
    QSize size(2 * m, 2 * m);
    const QString text = windowTitle();
    if (!text.isEmpty()) {
        const QRect bounds = fontMetrics().boundingRect(QRect(), kNavButtonTextFlags, text);
        // Half a margin parts image and label: margin 8, a 40 wide label and a 24 wide image give
        // 16 + 40 + 4 + 24 = 84.
        size.rwidth() += bounds.width() + (image_.isNull() ? 0 : m / 2);
        size.rheight() += bounds.height();
    }
    if (!image_.isNull()) {
        size.rwidth() += imageSize_.width();
        // Compared without the margins: a label 16 high is lower than an image of 24, so the
        // height becomes 24 + 16 = 40.
        if (size.height() - 2 * m < imageSize_.height()) {
            size.setHeight(imageSize_.height() + 2 * m);
        }
    }
    setMinimumSizeHintOverride(size);
    setSizeHintOverride(size);
    updateGeometry();
    update();
}

void UiNavgButton::paintEvent(QPaintEvent*) {
    if (boundAction(*this) == nullptr) return;
    QPainter painter(this);
    const int m = margin_;
    painter.fillRect(rect(), background_);
    if (hovered_ && asButton_) painter.fillRect(rect(), highlightColor_);
    const int imageWidth = imageSize_.width();
    if (!image_.isNull()) {
        painter.drawImage(
            QRect(m, (height() - imageSize_.height()) / 2, imageWidth, imageSize_.height()),
            image_);
    }
    const QString text = windowTitle();
    if (!text.isEmpty()) {
        QColor color = labelColor_;
        if (status_ != 0) {
            // A non-zero status inverts the label colour and makes it opaque: 220, 220, 220
            // becomes 35, 35, 35.
            color = QColor(255 - color.red(), 255 - color.green(), 255 - color.blue(), 255);
        }
        painter.setPen(color);
        painter.setFont(font());
        const QRect box = image_.isNull() ? QRect(m, m, width() - 2 * m, height() - 2 * m)
                                          : QRect(m + m / 2 + imageWidth, m,
                                                  width() - 3 * m - imageWidth, height() - 2 * m);
        painter.drawText(box, kNavButtonTextFlags, text);
    }
    const int w = borderWidth_;
    if (w > 0 && borderColor_.alpha() > 0) {
        QPen pen(borderColor_, w);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // The stroke is centred on the rectangle, which is therefore inset to keep the border
        // inside the widget: a width of 2 starts it at 1, covering pixels 0 and 1.
        painter.drawRect(QRect(w - 1, w - 1, width() - w, height() - w));
    }
}

void UiNavgButton::enterEvent(QEvent*) {
    if (!asButton_) return;
    hovered_ = true;
    update();
}

void UiNavgButton::leaveEvent(QEvent*) {
    if (!asButton_) return;
    hovered_ = false;
    update();
}

// A listener's exception stops here, as Qt cannot carry it.
void UiNavgButton::mousePressEvent(QMouseEvent*) {
    if (!asButton_) return;
    Action* action = boundAction(*this);
    if (action == nullptr) return;
    TriggerGuard running(this);  // the button may be let go under its own press
    try {
        action->runAction();
    } catch (...) {
    }
}

}  // namespace kiv::gui
