#pragma once
// GGridView: turns the laid-out line and column segments of a grid into a matrix of cells and
// one cell frame per visible area cell (a cell spanning several matrix cells has one frame),
// and paints the row backgrounds in alternating colours, the rulers and the frames. Frames are
// keyed "%s-%x" by the area cell's name and the line's serial.

#include <QColor>
#include <QList>
#include <QPoint>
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
class GridContext;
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
    // What a frame's hit test finds: nothing, the tree expansion box, a bind part.
    enum HitKind { NoHit = 0, ExpansionBox = 1, PartHit = 2 };

    void paint(GridContext* grid, QPainter& painter);
    // The bind part under the point (layout units), with its rectangle, the hit kind and
    // whether the point is over the part's clear marker; null without data, line or bind.
    GAreaPart* hitTest(GGrid* grid, const QPointF& p, QRectF& partRect, int& kind,
                       bool& overClearArea);
    int hoverKind(GGrid* grid, const QPointF& p);
    // A released click at the point: a header check box toggles; the hit kind.
    int click(GGrid* grid, const QPointF& p, int button);
    // The line's tree node opened or closed, the fold action queued.
    bool toggleExpand(GGrid* grid);
    bool tooltip(GridContext* grid, QList<QVariant>& values);
    bool isTruncated(GridContext* grid);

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
    explicit GGridView(GridContext* grid);
    ~GGridView();
    GGridView(const GGridView&) = delete;
    GGridView& operator=(const GGridView&) = delete;

    void resizeMatrix(int columns, int rows);
    void buildCells();
    void paintRowBackgrounds(QPainter& painter);
    // The ruler bands, their cells only where they reach `dirty` (layout units).
    void paintRulers(QPainter& painter, const QRectF& dirty);
    // The frames that reach `dirty` (layout units), and the open editor's frame wherever it is.
    void paintFrames(QPainter& painter, const QRectF& dirty);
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

    // Pointer and keys (gridinput.cpp). Points are widget pixels.
    enum HoverKind { Nothing = 0, CrossBoundary = 1, LineBoundary = 4, InsideGrid = 5, OnPart = 6 };
    // The hover hit test: keeps the hovered line, frame and part; indices gets the cross-axis
    // item and the line under the point.
    int hitTest(int x, int y, int indices[2]);
    // After a move's hit test: repaints when the hover changed, the pointing hand over
    // clickable places; the frame's hit kind.
    int hoverCursor(int button, const QPoint& pos);
    // A released click (button 1 left, 2 right, 3 middle).
    void click(int button, const QPoint& pos, bool ctrl, bool shift);
    void doubleClick(const QPoint& pos);
    // The right button: a header label's menu, else the context-menu signal and the plugged
    // pop-up menu block (headermenu.cpp).
    void contextMenu(const QPoint& pos);
    bool activateCurrent();
    bool moveDown() { return moveBy(1); }
    bool moveUp() { return moveBy(-1); }
    bool requestMoveDown() { return requestMove(1); }
    bool requestMoveUp() { return requestMove(-1); }
    bool expandCurrent() { return foldCurrent(true); }
    bool collapseCurrent() { return foldCurrent(false); }
    bool setCurrentLine(GLine* line, bool ensureVisible);
    bool setCurrentCell(GLine* line, const std::wstring& field);
    // The laid-out line of the hover, null when none.
    GLine* hoveredLine() const;
    GCellFrame* hoveredFrame() const;

    int viewWidth = 0;
    int viewHeight = 0;
    int matrixColumns = 0;
    int matrixRows = 0;
    QColor rulerColour{240, 240, 240};
    QColor background{252, 252, 252};
    QColor borderColour{0, 0, 0, 0};
    bool antialias = false;
    // A cross-axis boundary can be dragged only in the header line and the first line.
    bool dragAxisOnlyHeader = false;
    // Boundaries between lines can be dragged too.
    bool allowDragRepeatAxis = false;
    float indentStep = 8;
    std::vector<GMatrixCell> cells;
    std::map<std::wstring, std::unique_ptr<GCellFrame>> frames;
    GRowSelection selection;
    GGrid* grid;
    GridContext* context;
    QColor gridColour{120, 120, 120};
    QColor alternate1;
    QColor blended1;
    bool alternate1On = false;
    QColor alternate2;
    QColor blended2;
    bool alternate2On = false;

private:
    QColor blend(const QColor& colour) const;
    // The first selected line still laid out, else the first scrolling line with a record.
    GLine* currentLine() const;
    bool moveBy(int step);
    bool requestMove(int step);
    bool foldCurrent(bool open);
    // Forgets the hovered line, frame and part.
    void forgetHover();

    // The last hit test's point and the hovered frame's hit kind there, so that the move's
    // cursor step does not test the frame again; forgotten when the cells are rebuilt.
    QPoint hitPoint_;
    int hitKind_ = 0;
    bool hitKnown_ = false;
};
