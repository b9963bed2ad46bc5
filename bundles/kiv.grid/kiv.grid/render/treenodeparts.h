#pragma once
// The parts a tree node render lays out in a row: a text, images, icons, animation frames and
// hint badges. Images are kept as values, never borrowed from a resource.

#include <QIcon>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <string>

#include "kiv.grid/cellevents.h"
#include "kiv.grid/rowhandle.h"

class QPainter;

namespace kiv {
class IComponent;
}

namespace kiv::grid {

// Where and for which cell a part paints.
struct NodePartPaint {
    IComponent* helper = nullptr;
    QPainter* painter = nullptr;
    const DrawContext* context = nullptr;
    QSize imageSize;
    QPoint origin;
    QSize size;  // the part's as measured for this paint
    RowHandle row = 0;
    std::string field;
};

class NodePart {
public:
    virtual ~NodePart() = default;
    // Drawn at 0.65 of the default image size.
    virtual bool isSmall() const { return false; }
    virtual QSize measure(IComponent* style, const QSize& imageSize) const = 0;
    virtual void paint(const NodePartPaint& at) const = 0;
};

class TextPart : public NodePart {
public:
    TextPart(std::wstring text, unsigned int color, int flag)
        : text_(std::move(text)), color_(color), flag_(flag) {}
    void assign(const std::wstring& text, unsigned int color, int flag) {
        text_ = text;
        color_ = color;
        flag_ = flag;
    }
    const std::wstring& text() const { return text_; }
    QSize measure(IComponent* style, const QSize& imageSize) const override;
    void paint(const NodePartPaint& at) const override;

private:
    std::wstring text_;
    unsigned int color_;  // 0x00BBGGRR
    int flag_;            // kept, not drawn
};

// The size of image, icon and animation parts.
class PictureSlot : public NodePart {
public:
    explicit PictureSlot(bool small) : small_(small) {}
    bool isSmall() const override { return small_; }
    QSize measure(IComponent* style, const QSize& imageSize) const override;

protected:
    QRect target(const NodePartPaint& at) const;

private:
    bool small_;
};

class ImagePart : public PictureSlot {
public:
    ImagePart(QImage image, bool small) : PictureSlot(small), image_(std::move(image)) {}
    void paint(const NodePartPaint& at) const override;

private:
    QImage image_;
};

class IconPart : public PictureSlot {
public:
    IconPart(QIcon icon, bool small) : PictureSlot(small), icon_(std::move(icon)) {}
    void paint(const NodePartPaint& at) const override;

private:
    QIcon icon_;
};

// The animation's current frame through the helper, which then knows the cell is animated.
class AnimationPart : public PictureSlot {
public:
    AnimationPart(std::string name, bool small) : PictureSlot(small), name_(std::move(name)) {}
    void paint(const NodePartPaint& at) const override;

private:
    std::string name_;
};

// A badge: shape 0 pill, 1 box, any other rounded box; measured in "宋体", painted in "仿宋",
// both 10 points.
class HintTextPart : public NodePart {
public:
    HintTextPart(std::wstring text, unsigned int textColor, unsigned int background, int value,
                 int shape)
        : text_(std::move(text)),
          textColor_(textColor),
          background_(background),
          value_(value),
          shape_(shape) {}
    QSize measure(IComponent* style, const QSize& imageSize) const override;
    void paint(const NodePartPaint& at) const override;

private:
    std::wstring text_;
    unsigned int textColor_;   // 0x00BBGGRR
    unsigned int background_;  // 0x00BBGGRR
    int value_;                // kept, not drawn
    int shape_;
};

}  // namespace kiv::grid
