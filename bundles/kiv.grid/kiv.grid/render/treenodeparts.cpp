/*
 * Measures and paints the single parts of a tree node, each at the origin it is given. The layout
 * code measures a part first and passes the result in NodePartPaint::size, which texts and
 * pictures need for their vertical position. Hint badges measure themselves again while painting,
 * because they are painted in another font than the one that measured them. Their rounded
 * backgrounds come from a shared image cache when the painter allows an exact copy.
 */
#include "kiv.grid/render/treenodeparts.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cstdint>

#include "kiv.grid/ieditorrenderhelper.h"
#include "kiv.grid/istyle.h"
#include "kiv.grid/render/rendercolors.h"
#include "kiv.grid/render/resourceimage.h"
#include "kiv.grid/render/shapeimages.h"
#include "kiv.grid/style/textsizecache.h"
#include "kiv.gui/platform/text.h"

namespace kiv::grid {

namespace {

constexpr double kSmallScale = 0.65;
constexpr int kBadgePointSize = 10;

// 0x00BBGGRR as an opaque Qt colour.
QColor opaqueColor(unsigned int packed) {
    // The lowest byte is red: 0x00FF8000 gives red 0, green 128, blue 255. The top byte is
    // ignored.
    return QColor(packed & 0xFF, (packed >> 8) & 0xFF, (packed >> 16) & 0xFF);
}

// The badge fonts and their metrics, made once and kept to the end of the process (never
// destroyed after the application's font database).
struct BadgeFont {
    // The metrics are built from the font, so `font` must stay declared before `metrics`.
    explicit BadgeFont(const char* family)
        : font(QString::fromUtf8(family), kBadgePointSize), metrics(font) {}
    // The text's bounding box, kept for the few texts badges show (counts mostly).
    QSize box(const std::wstring& text) const { return sizes.size(metrics, text); }

    QFont font;
    QFontMetrics metrics;
    // Mutable because box() is const yet fills the cache.
    mutable TextSizeCache sizes;
};

const BadgeFont& measuringFont() {
    static const BadgeFont* font = new BadgeFont("宋体");
    return *font;
}

const BadgeFont& paintingFont() {
    static const BadgeFont* font = new BadgeFont("仿宋");
    return *font;
}

int pillWidth(const QSize& box) {
    // Keeps a pill at least as wide as it is high: a 6 by 13 text gives 18, equal to the badge
    // height of 13 + 5 and so a circle, while a 20 by 13 text gives 28.
    return box.width() < box.height() ? box.height() + 5 : box.width() + 8;
}

// The badge's rounded background, antialiased, as an image of its own size.
const QImage& badgeImage(bool pill, const QSize& size, double radius, unsigned int background) {
    static ShapeImages images(32);
    // Bits 40 to 63 hold the colour, bit 39 the pill flag, bits 19 to 38 the width and the rest
    // the height. The radius is left out because the caller derives it from the pill flag and the
    // height; a radius chosen otherwise would have to join the key.
    const std::uint64_t key =
        (std::uint64_t(background & 0xFFFFFFu) << 40) | (std::uint64_t(pill) << 39) |
        (std::uint64_t(size.width() & 0xFFFFF) << 19) | std::uint64_t(size.height() & 0x7FFFF);
    return images.image(key, size, [&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        painter.setBrush(opaqueColor(background));
        painter.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), radius, radius);
    });
}

}  // namespace

QSize TextPart::measure(IComponent* style, const QSize&) const {
    int width = 0;
    int height = 0;
    if (IStyle* measure = IStyle::cast(style)) measure->textSize(text_, width, height);
    return QSize(width, height);
}

void TextPart::paint(const NodePartPaint& at) const {
    IStyle* style = IStyle::cast(at.context->style);
    if (style == nullptr) return;
    // Fills the top byte that the stored colour leaves at zero: 0x000000FF becomes 0xFF0000FF.
    const unsigned int color = at.context->status == 2 ? kErrorTextColor : (color_ | 0xFF000000u);
    style->drawTextAtInColor(at.painter, at.origin.x(),
                             (at.context->height + at.size.height()) / 2 - 1, text_, color);
}

QSize PictureSlot::measure(IComponent*, const QSize& imageSize) const {
    if (!small_) return imageSize;
    // The cast cuts off the fraction, so a 16 by 16 slot becomes 10 by 10, not 10.4.
    return QSize(static_cast<int>(imageSize.width() * kSmallScale),
                 static_cast<int>(imageSize.height() * kSmallScale));
}

QRect PictureSlot::target(const NodePartPaint& at) const {
    // Small pictures hang 2 pixels below the origin; full ones are centred and then lowered by 2,
    // so 16 pixels in a height of 20 start at 4.
    const int top = isSmall() ? at.origin.y() + 2 : (at.context->height - at.size.height()) / 2 + 2;
    return QRect(QPoint(at.origin.x(), top), at.size);
}

void ImagePart::paint(const NodePartPaint& at) const {
    at.painter->drawImage(target(at), image_);
}

void IconPart::paint(const NodePartPaint& at) const {
    icon_.paint(at.painter, target(at), Qt::AlignCenter, QIcon::Normal, QIcon::Off);
}

void AnimationPart::paint(const NodePartPaint& at) const {
    auto* helper = IEditorRenderHelper::cast(at.helper);
    if (helper == nullptr) return;
    IComponent* frame = nullptr;
    helper->animationFrame(name_, frame);
    const QImage image = imageOfComponent(frame);
    if (!image.isNull()) at.painter->drawImage(target(at), image);
    // Runs even when no frame could be drawn, so the helper still learns of this cell.
    helper->addAnimationCell(name_, at.row, at.field);
}

QSize HintTextPart::measure(IComponent*, const QSize&) const {
    const QSize box = measuringFont().box(text_);
    // Outside the pill the text has 3 pixels on either side, the same offset paint gives textX.
    const int width = shape_ == 0 ? pillWidth(box) : box.width() + 6;
    return QSize(width, box.height() + 5);
}

void HintTextPart::paint(const NodePartPaint& at) const {
    QPainter& painter = *at.painter;
    const BadgeFont& font = paintingFont();
    // at.size came from the measuring font, so the background is sized from this box to fit the
    // glyphs painted here.
    const QSize box = font.box(text_);
    const int w = box.width();
    const int h = box.height();
    // With a text 13 high in a height of 20, the badge starts at 2 and is 18 high, and the
    // baseline lies at 16.
    const int top = (at.context->height - h) / 2 - 1;
    const int x = at.origin.x();
    const int baseline = (h + at.context->height) / 2;
    const QString text = gui::platform::fromWide(text_);
    painter.save();
    painter.setFont(font.font);
    painter.setPen(Qt::NoPen);
    painter.setBrush(opaqueColor(background_));
    const bool smooth = painter.testRenderHint(QPainter::Antialiasing);
    int textX = x + 3;
    if (shape_ == 1) {
        painter.fillRect(QRect(x, top, w + 6, h + 5), opaqueColor(background_));
    } else {
        const bool pill = shape_ == 0;
        const int width = pill ? pillWidth(box) : w + 6;
        // Half the height rounds a pill's ends fully: 9 for a text 13 high, against 4.75 for the
        // rounded box.
        const double radius = pill ? (h + 5) * 0.5 : (h + 6) * 0.25;
        // A pill can be wider than the text plus padding, so the text is centred: 6 pixels in a
        // width of 18 start at x + 6.
        if (pill) textX = (width - w) / 2 + x;
        if (copiesShapesExactly(painter)) {
            painter.drawImage(QPoint(x, top),
                              badgeImage(pill, QSize(width, h + 5), radius, background_));
        } else {
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.drawRoundedRect(QRectF(x, top, width, h + 5), radius, radius);
            // Puts the hint back before the text is drawn, so both branches leave the painter with
            // the same hints for it.
            if (!smooth) painter.setRenderHint(QPainter::Antialiasing, false);
        }
    }
    painter.setPen(opaqueColor(textColor_));
    painter.drawText(textX, baseline, text);
    painter.restore();
}

}  // namespace kiv::grid
