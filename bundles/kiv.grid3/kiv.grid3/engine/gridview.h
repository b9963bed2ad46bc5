#pragma once
// GGridView: turns the laid-out line and column segments of a grid into a matrix of cells and
// one cell frame per visible area cell (a cell spanning several matrix cells has one frame),
// and paints the row backgrounds in alternating colours, the rulers and the frames. Frames are
// keyed "%s-%x" by the area cell's name and the line's serial.

#include <QColor>
#include <QList>
#include <QRectF>
#include <QVariant>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kiv.grid3/engine/garea.h"
#include "kiv.grid3/engine/rowselection.h"

class GCellFrame;
class GGrid;
class GLine;
class QPainter;
class QRect;

struct GMatrixCell {
    int column = -1;
    int line = -1;
    QRectF cellRect;
    QRectF visibleRect;
    GCellFrame* frame = nullptr;
};

class GCellFrame {
public:
    void paint(GGrid* grid, QPainter& painter);
    bool tooltip(GGrid* grid, QList<QVariant>& values);
    bool isTruncated(GGrid* grid);

    GLine* line = nullptr;
    QRectF rect;
    QRectF visible;
    int areaColumn = 0;
    int unitInLine = 0;
    GCell* cell = nullptr;
    // The bind filling the cell; none for a static cell.
    GArea::Bind* bind = nullptr;
};

class GGridView {
public:
    explicit GGridView(GGrid* grid);
    ~GGridView();
    GGridView(const GGridView&) = delete;
    GGridView& operator=(const GGridView&) = delete;

    void resizeMatrix(int columns, int rows);
    void buildCells();
    void paintRowBackgrounds(QPainter& painter);
    void paintRulers(QPainter& painter);
    void paintFrames(QPainter& painter, const QRect& rect);
    void setAlternateColor1(const QColor& colour);
    void setAlternateColor2(const QColor& colour);
    void setAntialias(bool on);
    // The blended alternate colours follow a new background.
    void setBackground(const QColor& colour);
    // The key of a frame: the cell's name and the line's serial.
    static std::wstring frameKey(const std::wstring& cellName, std::uint64_t serial);
    // The background of a line: its alternate colour when that is on, else the background.
    QColor lineBackground(const GLine* line) const;

    GMatrixCell* cellAt(int column, int row);

    int viewWidth = 0;
    int viewHeight = 0;
    int matrixColumns = 0;
    int matrixRows = 0;
    QColor rulerColour{240, 240, 240};
    QColor background{252, 252, 252};
    QColor borderColour{0, 0, 0, 0};
    bool antialias = false;
    float indentStep = 8;
    std::vector<GMatrixCell> cells;
    std::map<std::wstring, std::unique_ptr<GCellFrame>> frames;
    GRowSelection selection;
    GGrid* grid;
    QColor gridColour{120, 120, 120};
    QColor alternate1;
    QColor blended1;
    bool alternate1On = false;
    QColor alternate2;
    QColor blended2;
    bool alternate2On = false;

private:
    QColor blend(const QColor& colour) const;
};
