#pragma once
// Pictures of a scene: UiKx::Image (one picture, read at its first paint) and UiKx::ImageArray
// (frames shown one at a time, each read when first shown, stepped by the animation). Both
// read through the canvas's image cache; a negative width or height mirrors the picture.

#include <QImage>
#include <QRect>
#include <string>
#include <vector>

#include "kiv.gui/display/uikx/part.h"

namespace kiv::gui::UiKx {

class Image : public Part {
public:
    using Part::Part;
    const char* kind() const override { return "image"; }
    Part* clone() const override;
    void paintSelf(const PaintContext& context, QPainter& painter) override;
    void clip(const PaintContext& context, QPainter& painter) override;
    bool boundingRect(const PaintContext& context, QRectF& out) override;
    // Fails without a URL.
    bool loadSelf(const data::Record& record, Scene& scene) override;

    // Reads the picture once after each load.
    void ensureLoaded();
    const QImage& image() const { return image_; }

private:
    std::wstring url_;
    QImage image_;
    QRect rect_;
    bool loadTried_ = false;
};

class ImageArray : public Part {
public:
    // The most ticks a frame is held, whatever the speed.
    static constexpr int kMaxPeriod = 1 << 30;

    using Part::Part;
    const char* kind() const override { return "imagearray"; }
    bool update(const data::Record&) override { return true; }
    bool setValue(const std::string& name, const data::Record& in) override;
    bool value(const std::string& name, data::Record& out) const override;
    Part* clone() const override;
    void paintSelf(const PaintContext& context, QPainter& painter) override;
    void clip(const PaintContext& context, QPainter& painter) override;
    bool contains(const QPointF& point) const override;
    bool boundingRect(const PaintContext& context, QRectF& out) override;
    // Fails without URL records.
    bool loadSelf(const data::Record& record, Scene& scene) override;
    bool step() override;

    int current() const { return current_; }
    int period() const { return period_; }
    const std::vector<QImage>& frames() const { return frames_; }

private:
    // The rectangle with its absolute width and height.
    QRect drawnRect() const;

    std::vector<std::wstring> urls_;
    std::vector<QImage> frames_;
    int current_ = 0;
    int period_ = 100;
    int counter_ = 0;
    bool animate_ = false;
    QRect rect_;
};

}  // namespace kiv::gui::UiKx
