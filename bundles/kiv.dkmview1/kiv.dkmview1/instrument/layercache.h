#pragma once
// LayerCache: a layer of an instrument's paint that changes only with its settings and the
// widget's size (a dial's face, ticks and numbers), drawn once into a pixmap and blitted on the
// paints after. The layer is drawn anew whenever the key it was drawn for differs from the one
// given, so a setting that goes into the key can never leave a stale picture behind.

#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <optional>

namespace kiv::dkmview1 {

// True when the painter draws pixel for pixel onto its device (no more than a whole-pixel
// translation), so that blitting a layer looks exactly like drawing it.
bool blitsPixelForPixel(const QPainter& painter);

// The pen, brush and font a painter begun on `widget` starts with, for a painter on a layer.
void startLikeWidget(QPainter& painter, const QWidget& widget);

template <class Key>
class LayerCache {
public:
    // Paints the part `area` (widget coordinates) of the layer drawn by `draw(QPainter&)` in widget
    // coordinates; from the pixmap when it was drawn for `key` and the device's pixel ratio.
    template <class Draw>
    void paint(QPainter& painter, const QRect& area, const Key& key, Draw&& draw) {
        if (!blitsPixelForPixel(painter)) {
            draw(painter);
            return;
        }
        const qreal ratio = painter.device()->devicePixelRatioF();
        if (!key_ || !(*key_ == key) || area_ != area || ratio_ != ratio) {
            pixmap_ = QPixmap(area.size() * ratio);
            pixmap_.setDevicePixelRatio(ratio);
            pixmap_.fill(Qt::transparent);
            QPainter layer(&pixmap_);
            layer.translate(-area.topLeft());
            draw(layer);
            key_ = key;
            area_ = area;
            ratio_ = ratio;
        }
        painter.drawPixmap(area.topLeft(), pixmap_);
    }

private:
    std::optional<Key> key_;
    QRect area_;
    qreal ratio_ = 0;
    QPixmap pixmap_;
};

}  // namespace kiv::dkmview1
