#pragma once
// UiNavgSpliter: the Qt side of a navigation separator, a plain widget that paints one vertical
// line at x = margin whose visible part grows with the scale (nothing shows at 0.5 or less).

#include <QColor>
#include <QWidget>

#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/sizehinted.h"

namespace kiv::gui {

class UiNavgSpliter : public SizeHinted<QWidget>, public Wrapper {
    Q_OBJECT

public:
    static constexpr int kDefaultMargin = 4;
    static constexpr float kDefaultScale = 0.5f;
    static constexpr float kHiddenScale = 0.01f;

    explicit UiNavgSpliter(QWidget* parent);

    // Values above 1 are kept as 1.
    void setScale(float scale);
    float scale() const { return scale_; }
    // Both size hints become (2 * margin + 1, 1).
    void setMargin(int margin);
    int margin() const { return margin_; }
    void setLineColor(const QColor& color);
    const QColor& lineColor() const { return lineColor_; }

    // The line's ends, y1 = height * 0.5 / scale and y2 = height / scale; false when nothing is
    // painted (scale 0.01 or below).
    static bool lineExtent(int height, float scale, int& top, int& bottom) {
        if (scale <= kHiddenScale) return false;
        top = static_cast<int>(static_cast<float>(height) * 0.5f / scale);
        bottom = static_cast<int>(static_cast<float>(height) / scale);
        return true;
    }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int margin_ = kDefaultMargin;
    float scale_ = kDefaultScale;
    QColor lineColor_{255, 255, 255, 100};
};

}  // namespace kiv::gui
