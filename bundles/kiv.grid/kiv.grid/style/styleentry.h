#pragma once
// StyleEntry: the data of one cell style, as the grid draws with it. Each entry carries its
// own "kiv.grid.Style" component, made with the entry and released with it; the owner (a
// style table, a template cell, a list view) creates and destroys entries.

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <cstdint>
#include <string>

#include "kiv.grid/gradientstops.h"
#include "kiv.grid/handles.h"
#include "kiv.grid/style/textsizecache.h"

class QPainter;

namespace kiv::data {
class Record;
}

namespace kiv::grid {

// A rectangle by inclusive bounds, as the cell code measures them.
struct CellBounds {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class StyleEntry {
public:
    StyleEntry();
    ~StyleEntry();
    StyleEntry(const StyleEntry&) = delete;
    StyleEntry& operator=(const StyleEntry&) = delete;

    // The font and its metrics together: every font change goes through here.
    void setFont(const QFont& font);
    // How many times any entry's font changed: grids measure their widths again when it moves.
    static uint64_t fontChanges();
    const QFont& font() const { return font_; }
    const QFontMetrics& fontMetrics() const { return metrics_; }
    // The bounding box of a one-line text in the font, measured once per distinct text.
    QSize textBox(const std::wstring& text) { return textSizes_.size(metrics_, text); }

    // Reads a style-definition record; absent parts change nothing.
    void loadDefine(const data::Record& define);

    // Where content of width w and height h sits in the cell, by margins and alignment.
    CellBounds contentRect(const CellBounds& cell, int contentWidth, int contentHeight) const;
    void drawBorders(QPainter& painter, const CellBounds& box) const;
    void fillBackground(QPainter& painter, const CellBounds& box, int columnSpan, int rowSpan,
                        const QColor& background, bool force) const;

    IComponent* styleComponent() const { return style_.component(); }

    std::string name;
    int borderSides = 0;  // 1 left, 2 top, 4 right, 8 bottom
    QColor borderColor{0, 0, 0, 255};
    int borderWidth = 0;
    int penStyle = 1;   // Qt pen style
    int fillStyle = 0;  // 0 none, 1 solid, 2 raised, 3 recessed
    QColor fillColor{200, 200, 155, 255};
    GradientStops gradient;  // nothing fills it
    int alignment = 0x81;    // Qt alignment flags
    int marginLeft = 0;
    int marginTop = 0;
    int marginRight = 0;
    int marginBottom = 0;
    QColor textColor{0, 0, 0, 255};
    int textDecoration = 0;  // 0 none, 1 blink, 2 underline, 3 line-through, 4 overline

private:
    QFont font_;
    QFontMetrics metrics_;
    TextSizeCache textSizes_;
    Style style_;
};

}  // namespace kiv::grid
