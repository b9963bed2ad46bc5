#pragma once
// The Qt widgets of the display components: UiLabel (a label that runs its action when the
// mouse is released on it) and UiImageWidget (a frame that paints one picture by draw mode).

#include <QImage>
#include <QLabel>

#include "kiv.gui/container/uiframes.h"
#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/sizehinted.h"

namespace kiv::gui {

class UiLabel : public SizeHinted<QLabel>, public Wrapper {
    Q_OBJECT

public:
    explicit UiLabel(QWidget* parent) : SizeHinted<QLabel>(parent) {}

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class UiImageWidget : public UiFrame {
    Q_OBJECT

public:
    static constexpr int kDefaultDrawMode = 2;

    explicit UiImageWidget(QWidget* parent) : UiFrame(parent) {}

    bool antialias() const { return antialias_; }
    void setAntialias(bool antialias) { antialias_ = antialias; }
    int drawMode() const { return drawMode_; }
    void setDrawMode(int mode) { drawMode_ = mode; }
    const QImage& picture() const { return picture_; }
    void setPicture(const QImage& picture) { picture_ = picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool antialias_ = true;
    int drawMode_ = kDefaultDrawMode;
    QImage picture_;
};

}  // namespace kiv::gui
