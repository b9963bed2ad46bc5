#include "kiv.gui/design/uiitem.h"

#include <QDrag>
#include <QFontMetrics>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>

#include "kiv.gui/designer/designdrag.h"
#include "kiv.gui/features.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/procargs.h"

namespace kiv::gui {

namespace {

constexpr int kIconSide = 18;
constexpr int kTextAfterIcon = 24;
constexpr int kPadding = 6;
constexpr int kTallText = 19;
const QColor kHover(200, 200, 255);

QFont itemFont() {
    return QFont(QStringLiteral("Fixedsys"), 10);
}

// The "kiv.gui.Image" component's picture.
QImage pictureOf(IComponent* image) {
    const auto* picture = reinterpret_cast<const QImage*>(static_cast<uintptr_t>(image->owner()));
    return picture != nullptr ? *picture : QImage();
}

}  // namespace

UiItem::UiItem(QWidget* parent) : SizeHinted<QWidget>(parent) {
    setAcceptDrops(true);
    updateMinimumSize();
}

void UiItem::setText(const QString& text) {
    text_ = text;
    updateMinimumSize();
}

void UiItem::setIcon(const QIcon& icon) {
    icon_ = icon;
    updateMinimumSize();
}

void UiItem::setItem(const std::string& componentClass, const std::string& objectName,
                     const QSize& designSize, const data::Record& data) {
    componentClass_ = componentClass;
    objectName_ = objectName;
    designSize_ = designSize;
    data_.clear();
    data_.copyFrom(data, true);
}

void UiItem::updateMinimumSize() {
    textSize_ = text_.isEmpty() ? QSize(0, 0) : QFontMetrics(itemFont()).boundingRect(text_).size();
    if (icon_.isNull()) {
        setMinimumSize(textSize_.width() + kPadding, textSize_.height() + kPadding);
    } else {
        const int height =
            textSize_.height() >= kTallText ? textSize_.height() + kPadding : kTextAfterIcon;
        setMinimumSize(textSize_.width() + kTextAfterIcon, height);
    }
    update();
}

void UiItem::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (hover_) {
        QColor fill = kHover;
        fill.setAlpha(128);
        painter.fillRect(rect(), fill);
        painter.setPen(kHover);
        painter.drawRect(0, 0, width() - 1, height() - 1);
    }
    int textLeft = 0;
    if (!icon_.isNull()) {
        const QPixmap pixmap = icon_.pixmap(QSize(kIconSide, kIconSide),
                                            isEnabled() ? QIcon::Normal : QIcon::Disabled);
        if (!pixmap.isNull()) {
            painter.drawPixmap(1, (height() - kIconSide) / 2, pixmap);
            textLeft = kTextAfterIcon;
        }
    }
    painter.setPen(Qt::black);
    painter.setFont(itemFont());
    painter.drawText(textLeft, (textSize_.height() + height()) / 2 - 2, text_);
}

void UiItem::enterEvent(QEvent* event) {
    hover_ = true;
    update();
    QWidget::enterEvent(event);
}

void UiItem::leaveEvent(QEvent* event) {
    hover_ = false;
    update();
    QWidget::leaveEvent(event);
}

bool UiItem::prepareDrag(QByteArray& bytes, QImage& picture) const {
    if (componentClass_.empty()) return false;
    IComponent* made = createComponent(componentClass_, nullptr);
    if (made == nullptr) return false;
    feature::DesignHelper helper(made);
    IComponent* image = nullptr;
    RESULT drawn = RESULT_NONE;
    if (helper.isValid()) {
        int width = designSize_.width();
        int height = designSize_.height();
        data::Record data;
        data.copyFrom(data_, true);
        void* args[] = {ProcArgs::countSlot(4), &width, &height, &data, &image};
        drawn = helper.kpc("createDragImageForDesign", args);
    }
    made->release();
    if (drawn != RESULT_OK || image == nullptr) {
        if (image != nullptr) image->release();
        return false;
    }
    picture = designdrag::translucent(pictureOf(image));
    image->release();
    bytes = designdrag::encode(componentClass_, objectName_, designSize_, data_);
    return true;
}

void UiItem::mousePressEvent(QMouseEvent*) {
    QByteArray bytes;
    QImage picture;
    if (!prepareDrag(bytes, picture)) return;
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(designdrag::kMimeType), bytes);
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(QPixmap::fromImage(picture));
    drag->setHotSpot(QPoint(0, 0));
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

}  // namespace kiv::gui
