#pragma once
// UiNavgButton: the Qt side of a navigation button. Image and text (the window title) on a flat
// background, highlighted under the mouse and running its action on a press while it acts as a
// button; its size hints follow text, image, margin and font.

#include <QColor>
#include <QImage>
#include <QSize>
#include <QWidget>
#include <string>

#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/sizehinted.h"

namespace kiv::gui {

class UiNavgButton : public SizeHinted<QWidget>, public Wrapper {
    Q_OBJECT

public:
    static constexpr int kDefaultMargin = 4;

    explicit UiNavgButton(QWidget* parent);

    // Keeps id and drawing size; the image is replaced only when `path` loads.
    void setImage(const std::wstring& id, const QSize& size, const QString& path);
    const std::wstring& imageId() const { return imageId_; }
    const QSize& imageSize() const { return imageSize_; }
    const QImage& image() const { return image_; }
    void setMargin(int margin);
    int margin() const { return margin_; }
    void setLabel(const QString& text);
    void setLabelFont(const QFont& font);
    void setLabelColor(const QColor& color) { labelColor_ = color; }
    const QColor& labelColor() const { return labelColor_; }
    void setHighlightColor(const QColor& color);
    const QColor& highlightColor() const { return highlightColor_; }
    void setBorder(const QColor& color, int width);
    const QColor& borderColor() const { return borderColor_; }
    int borderWidth() const { return borderWidth_; }
    void setBackground(const QColor& color);
    const QColor& background() const { return background_; }
    void setAsButton(bool asButton) { asButton_ = asButton; }
    bool asButton() const { return asButton_; }
    void setStatus(int status);
    int status() const { return status_; }
    bool hovered() const { return hovered_; }

    // Recomputes the size hints from text, image, margin and font.
    void recomputeSizes();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QColor background_{0, 0, 0, 0};
    std::wstring imageId_;
    QImage image_;
    QSize imageSize_{32, 32};
    QColor labelColor_{200, 200, 200, 255};
    QColor highlightColor_{0, 0, 0, 50};
    QColor borderColor_{100, 100, 100, 255};
    int borderWidth_ = 0;
    int margin_ = kDefaultMargin;
    bool hovered_ = false;
    bool asButton_ = true;
    int status_ = 0;
};

}  // namespace kiv::gui
