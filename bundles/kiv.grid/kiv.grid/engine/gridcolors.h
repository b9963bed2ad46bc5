#pragma once
// The colours of a grid as its component sets and reads them (0xAABBGGRR): row backgrounds,
// hover and selection tints (alpha at most 50), grid lines (always opaque), background and
// border.

#include <QColor>

namespace kiv::grid {

class GridColors {
public:
    static constexpr int kMaxTintAlpha = 50;

    // A colour with alpha 0 switches its row colour off.
    void setAlternateColors(unsigned int odd, unsigned int even, bool perRow);
    bool alternateOddOn() const { return oddOn_; }
    bool alternateEvenOn() const { return evenOn_; }
    bool alternatePerRow() const { return perRow_; }
    const QColor& alternateOdd() const { return odd_; }
    const QColor& alternateEven() const { return even_; }

    void setHighlight(unsigned int packed) { highlight_ = tint(packed); }
    unsigned int highlight() const;
    void setSelected(unsigned int packed) { selected_ = tint(packed); }
    unsigned int selected() const;
    void setGridLine(unsigned int packed);
    unsigned int gridLine() const;
    const QColor& gridLineColor() const { return gridLine_; }
    void setBackground(unsigned int packed);
    const QColor& background() const { return background_; }
    // Nothing of the grid's own is drawn under its cells: no fill, no lines.
    bool transparent() const { return background_.alpha() == 0; }
    unsigned int backgroundPacked() const;

private:
    static QColor tint(unsigned int packed);

    QColor odd_{0, 0, 0, 0};
    QColor even_{0, 0, 0, 0};
    bool oddOn_ = false;
    bool evenOn_ = false;
    bool perRow_ = true;
    QColor highlight_{80, 255, 80, 40};
    QColor selected_{50, 50, 255, 40};
    QColor gridLine_{200, 200, 200, 255};
    QColor background_{255, 255, 255, 255};
};

}  // namespace kiv::grid
