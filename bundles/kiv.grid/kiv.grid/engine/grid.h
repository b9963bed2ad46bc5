#pragma once
// The layout-item grid: the rows of one grid record of the data model on a column axis and a
// row axis, laid out into a column track and a row track of visible segments.

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "kiv.grid/engine/columnaxis.h"
#include "kiv.grid/engine/gridcolors.h"
#include "kiv.grid/engine/gridscrollbars.h"
#include "kiv.grid/engine/layoutitem.h"
#include "kiv.grid/engine/rowaxis.h"
#include "kiv.grid/engine/rowaxishost.h"
#include "kiv.grid/engine/scrollbarplan.h"
#include "kiv.grid/engine/track.h"
#include "kiv/base/result.h"

namespace kiv::grid {

class GridOwner;
class IExpandableRender;
class IRender;
struct TemplateField;

// Where a point of the view lies in a grid (a subset of the core's cell reference).
struct GridHit {
    bool inside = false;
    bool header = false;
    bool rowHit = false;
    bool cellHit = false;
    bool onSeparator = false;
    int separatorColumn = 0;
    RowItem* row = nullptr;
    std::string field;
    ItemRect rowRect;
    ItemRect cellRect;
    ItemRect visibleRect;
};

// A point in the view: the scroll position and the pointer, in view coordinates.
struct GridQuery {
    int scrollX = 0;
    int scrollY = 0;
    int x = 0;
    int y = 0;
};

class Grid : public LayoutItem, private RowAxisHost {
public:
    static constexpr int kSeparatorTolerance = 3;
    static constexpr int kSeparatorCellMargin = 7;
    static constexpr int kScrollBarRoom = ScrollBarPlan::kBarRoom;

    Grid(std::string id, GridOwner* owner);
    ~Grid() override;

    void place(const ItemRect& rect) override;
    void relayout() override;
    Grid* asGrid() override { return this; }

    GridOwner* owner() const { return owner_; }
    // The owner went first: nothing is told from now on, not even the grid's end.
    void forgetOwner() { owner_ = nullptr; }
    ColumnAxis& columnAxis() { return columns_; }
    const ColumnAxis& columnAxis() const { return columns_; }
    RowAxis& rowAxis() { return rows_; }
    const RowAxis& rowAxis() const { return rows_; }
    // The axes' components ("kiv.grid.Axis", "kiv.grid.RepeatAxis"), attached to the axes;
    // null where the runtime made none.
    IComponent* columnAxisComponent() const { return columnAxisComponent_; }
    IComponent* rowAxisComponent() const { return rowAxisComponent_; }
    // The grid's own "kiv.grid.Grid" component, attached to it; null where the runtime made
    // none.
    IComponent* component() const { return component_; }
    // The grid's own scroll bars, made at the first paint inside a grid view.
    GridScrollBars& scrollBars() { return bars_; }
    const GridScrollBars& scrollBars() const { return bars_; }
    const Track& columnTrack() const { return columnTrack_; }
    // The scroll bars the content needs in the room the grid is placed in.
    ScrollBarPlan scrollBarPlan() const {
        return planScrollBars(columns_, rows_, rect(), columnTrack_.frozenEnd());
    }
    const Track& rowTrack() const { return rowTrack_; }
    // Non-negative values become the scroll offsets; then a relayout.
    void setScrollPos(int x, int y);

    bool supportResize() const { return supportResize_; }
    void setSupportResize(bool on) { supportResize_ = on; }
    bool stretchLastCell() const { return stretchLast_; }
    void setStretchLastCell(bool on) { stretchLast_ = on; }
    bool autoWidthPending() const { return autoWidthPending_; }
    void markAutoWidthPending() { autoWidthPending_ = true; }
    // Settings the core reads: 0 single, 1 multiple, 2 no selection; the hover highlight;
    // column resizing by dragging.
    int selectMode() const { return selectMode_; }
    void setSelectMode(int mode) { selectMode_ = mode; }
    bool supportHighlight() const { return supportHighlight_; }
    void setSupportHighlight(bool on) { supportHighlight_ = on; }
    bool allowDragColumnSize() const { return allowDragColumnSize_; }
    void setAllowDragColumnSize(bool on) { allowDragColumnSize_ = on; }
    void setGridLinesVisible(bool horizontal, bool vertical);
    GridColors& colors() { return colors_; }
    const GridColors& colors() const { return colors_; }
    // 0 none, 1 plain, 2 raised, 3 sunken, in the border colour (0xAABBGGRR, opaque).
    void setBorder(int style, unsigned int color);
    int borderStyle() const { return borderStyle_; }
    const QColor& borderColor() const { return borderColor_; }
    bool drawShadow() const { return drawShadow_; }
    void setDrawShadow(bool on) { drawShadow_ = on; }
    // The column index and the row segment index where grid lines begin.
    void setStartGridLine(int column, int row);
    int startGridLineX() const { return gridLineX_; }
    int startGridLineY() const { return gridLineY_; }

    // The grid record of this grid, null without one.
    IComponent* gridRecord();
    // The live row of that number, null for any other.
    RowItem* row(uint64_t serial) const { return rows_.rowBySerial(serial); }

    // A click on a field of a row: the right button asks for the context menu, a left press
    // activates the cell, a left release begins an edit through the owner. 0 without owner,
    // row, field or row object.
    RESULT cellClicked(int x, int y, int button, bool pressed, RowItem* row,
                       const std::string& field);
    // Whether the data model took the activation of the cell.
    bool reportActivation(RowItem* row, const std::string& field);

    bool expandRow(RowItem* row);
    bool collapseRow(RowItem* row);
    bool toggleRow(RowItem* row);

    // Cells that show a named animation, redrawn on its ticks; a freed row leaves them.
    using AnimatedCells = std::map<std::string, std::map<RowItem*, std::set<std::string>>>;
    void registerAnimatedCell(const std::string& animation, RowItem* row, const std::string& field);
    const AnimatedCells& animatedCells() const { return animated_; }
    void clearAnimatedCells() { animated_.clear(); }
    // Drops the row's cells from every animation.
    void forgetAnimatedRow(RowItem& row);

    // Moves the vertical bar (and for a cell the horizontal one) so that the row shows,
    // opening its closed ancestors first; true when a bar moved.
    bool scrollToRow(RowItem* row);
    bool scrollToCell(RowItem* row, const std::string& field);
    // The vertical bar by step: direction below 0 down, above 0 up; false when it cannot move.
    bool wheelScroll(int direction, int step);
    // Queues a redraw code on the grid's component.
    void requestRedraw(int code);

    bool hitTest(const GridQuery& query, GridHit& hit);
    // The rectangles of a row (and of its field, when named) for a scroll position; false
    // when the row is not laid out.
    bool locateCell(int scrollX, int scrollY, RowItem* row, const std::string& field, GridHit& hit);
    // Scroll offsets that bring the row's field into view (-1: that offset stays).
    bool offsetsForCell(RowItem* row, const std::string& field, int marginV, int marginH, int& x,
                        int& y) const;
    Grid* gridAt(const GridQuery& query);

private:
    IDataModel* rowModel() override;
    IComponent* rowGridRecord() override { return gridRecord(); }
    RecordTemplateData* findRecordTemplate(const std::string& id) override;
    int sharedTemplateHeight() override;
    void rowFreed(RowItem& row) override;
    void rowsChanged() override { autoWidthPending_ = true; }
    int preferredWidth(RowItem& row) override;

    void autoWidth();
    // The render's interfaces, cast once per render component during one object pass.
    bool castRender(IComponent* component, IRender*& render, IExpandableRender*& expandable);
    // Cell rectangles of the field in the row segment, origin (ox, oy) in the view.
    bool placeField(const TemplateField& field, const TrackSegment& rowSegment, int ox, int oy,
                    int scrollX, int scrollY, GridHit& hit) const;
    // The row band of a span, clipped to the grid; true when it is not empty.
    bool placeRowBand(const TrackSpan& span, int ox, int oy, int scrollX, int scrollY,
                      GridHit& hit) const;

    // Opens the row's closed ancestors as a scroll to it does; false without a grid record.
    bool openForScroll(RowItem* row);

    // The render's casts of the last render component, kept through one row axis object pass.
    struct RenderCasts {
        uint64_t pass = 0;
        IComponent* component = nullptr;
        IRender* render = nullptr;
        IExpandableRender* expandable = nullptr;
    };

    GridOwner* owner_;
    RenderCasts renderCasts_;
    ColumnAxis columns_;
    RowAxis rows_;
    IComponent* columnAxisComponent_ = nullptr;
    IComponent* rowAxisComponent_ = nullptr;
    IComponent* component_ = nullptr;
    GridColors colors_;
    AnimatedCells animated_;
    int borderStyle_ = 0;
    QColor borderColor_{192, 192, 192, 255};
    bool drawShadow_ = false;
    int gridLineX_ = 0;
    int gridLineY_ = 0;
    Track columnTrack_{Track::Horizontal};
    Track rowTrack_{Track::Vertical};
    GridScrollBars bars_;
    bool supportResize_ = true;
    bool stretchLast_ = true;
    bool autoWidthPending_ = true;
    int autoWidest_ = 0;
    // The style fonts' change count the rows were measured at.
    uint64_t fontChanges_ = 0;
    int selectMode_ = 0;
    bool supportHighlight_ = true;
    bool allowDragColumnSize_ = true;
};

}  // namespace kiv::grid
