#pragma once
// GSheet: the model of one sheet, a report page of cells on a grid of columns and rows in
// millimetres. A cell covers a rectangle of grid positions and holds a bind of parts and a
// style; no two placed cells share a position. Cells and parts are named by serials from one
// counter per sheet (from 1), looked up among the live ones and never reused, so a freed or
// made-up handle finds nothing. Column 0 and row 0 are the headers; cells start at 1. The
// sheet also keeps the page settings, the scale (dpi / 25.4 x zoom pixels per millimetre), the
// named blocks and the text dictionary, and reads and writes itself as the sheet record.

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kiv.grid3/cells/gcache.h"
#include "kiv.grid3/cells/renderfactory.h"
#include "kiv.grid3/data/dbobject.h"
#include "kiv.grid3/data/icontroller.h"
#include "kiv.grid3/data/idict.h"
#include "kiv.grid3/editor/editorfactory.h"
#include "kiv.grid3/engine/gaxis.h"
#include "kiv.grid3/sheet/gsheetcell.h"
#include "kiv.grid3/sheet/sheetbind.h"
#include "kiv.grid3/sheet/sheetblocks.h"
#include "kiv.grid3/sheet/sheetcellindex.h"
#include "kiv.grid3/sheet/sheetcellset.h"
#include "kiv.grid3/sheet/sheetcontext.h"

class QMouseEvent;
class QPainter;
class QWidget;

namespace kiv {
class IComponent;
}

// The scroll bars of the view showing a sheet, placed by the sheet (widget pixels).
class GSheetScrollArea {
public:
    virtual void placeHorizontal(bool show, const QRect& geometry, int value, int pageStep,
                                 int maximum) = 0;
    virtual void placeVertical(bool show, const QRect& geometry, int value, int pageStep,
                               int maximum) = 0;

protected:
    ~GSheetScrollArea() = default;
};

// The controller the engine's renders, cache and cell editors reach the sheet through; the
// data binding of its bound parts.
class GSheet : public G3::IController, public G3::IDict, public G3::DBObject, public SheetContext {
public:
    static constexpr int kMaxGridIndex = 1048576;
    static constexpr long long kMaxCellPositions = 65536;
    static constexpr float kHeaderColumnWidth = 16;
    static constexpr float kHeaderRowHeight = 9;

    // The widget shows the sheet and parents its cell editors; null for a sheet without view.
    explicit GSheet(QWidget* widget = nullptr);
    ~GSheet() override;
    GSheet(const GSheet&) = delete;
    GSheet& operator=(const GSheet&) = delete;

    // Whether a cell may cover the rectangle: from column and row 1, at most
    // kMaxCellPositions positions, within kMaxGridIndex columns and rows.
    static bool isCellRect(long long gx, long long gy, long long gw, long long gh);
    // The dpi settings a sheet takes: 11 to 5999.
    static bool isDpi(int dpi) { return dpi >= 11 && dpi <= 5999; }
    // Whether the axis gives its header (item 0) a size.
    static bool showsHeader(const GAxis& axis) { return axis.size(0) > 0.0001f; }

    // The component the sheet's signals go out through (null: none are sent); also the owner
    // of the data binding.
    void setComponent(kiv::IComponent* component);

    // --- The controller ---
    bool writeField(kiv::BField& field) override;
    void onEditorEnter(bool focus) override;
    void onEditorCommit(bool focus) override;
    void onEditorCancel(bool focus) override;
    kiv::IComponent* component() override { return component_; }
    float unitScale() override { return scale; }
    float fontScale() override { return deviceScale; }
    QPaintDevice* paintDevice() override { return paintDevice_; }
    QWidget* widget() override { return widget_; }
    const QSize* textPadding() override { return &partSpacing; }
    const QColor* backgroundColor() override { return &background; }
    kiv::BTree& currentTree() override { return noTree_; }
    bool isClickEdit() override { return autoPopup(); }
    bool containsKey(const std::string& key) override { return acceptsObject(key); }
    const kiv::data::Record& editorDefine(const std::string& key,
                                          const std::wstring& field) override;
    GCache* cache() override { return &cache_; }
    GRenderFactories& renderFactories() override { return renders_; }
    GEditorFactory& editorFactories() override { return editors_; }
    G3::DBObject* dbObject() override { return this; }
    void setTextMode(int mode) override { partCount_ = mode; }
    int textMode() override { return partCount_; }
    bool initCustomCombox(const std::string* recordId, const std::wstring* field,
                          std::vector<std::wstring>* items, bool* editable) override;
    bool formatField(kiv::BField& field, std::wstring* text) override;
    bool fieldTooltip(const std::string* key, const std::wstring* field,
                      std::wstring* text) override;
    void setSupportKeyboard(bool on) override { supportKeyboard_ = on; }
    bool supportKeyboard() override { return supportKeyboard_; }
    // --- The context of binds and blocks ---
    G3::IController* controller() override { return this; }
    bool isDesignMode() const override { return designMode; }
    float pixelsPerMm() const override { return scale; }
    const QSize& spacing() const override { return partSpacing; }
    const GAxis& columnAxis() const override { return horiAxis; }
    const GAxis& rowAxis() const override { return vertAxis; }
    const G3::IDict& dict() const override { return *this; }
    // --- The sheet's own answers to the engine ---
    // The sheet has no sub-tables: always the empty tree.
    kiv::BTree subTree(const std::string& id, const std::wstring& field, int row) const;
    // List editors open their list as soon as they are shown.
    bool autoPopup() const { return true; }
    // False while the value tree has no tree view or no ids; then true for the empty id (the
    // cursor record), else whether the view holds a tree under the id.
    bool acceptsObject(const std::string& id) const;
    // A reference "object id:field" (split at its last ':') names that field of that object,
    // when both parts are there and the sheet holds the object.
    bool resolveValue(const std::wstring& reference, std::string& id,
                      std::wstring& field) const override;
    // The field of the node with the id in the bound data: false when there is none.
    bool lookupFieldValue(const std::string& id, const std::wstring& field,
                          kiv::BField& out) override;

    // --- The cell grid ---
    void clear();
    // A placed cell drawn with the default style (margins 0.1), over whatever it covers; null
    // when refused.
    GSheetCellRef createCell(int gx, int gy, int gw, int gh);
    // Records the cell on the grid, removing every cell it covers (the cell itself too when
    // it was placed); the caller enters it in `cells` again.
    bool placeCell(const GSheetCellRef& cell);
    // False when the handle names no placed cell.
    bool removeCell(std::uint64_t cell);
    GSheetCellRef findCell(int gx, int gy, int gw, int gh) const;
    // Appends the distinct cells met, in handle order; whether the list is then non-empty.
    bool cellsIn(int gx, int gy, int gw, int gh, std::vector<std::uint64_t>& out) const;
    bool removeCellsIn(int gx, int gy, int gw, int gh);
    bool setCellSpan(std::uint64_t cell, int gw, int gh);
    bool readCellRecord(std::uint64_t cell, const kiv::data::Record& record);
    bool writeCellRecord(std::uint64_t cell, kiv::data::Record& record) const;
    // The placed cell of the handle, else null.
    GSheetCell* cell(std::uint64_t handle) const;
    // The live part of the handle (of a placed or custom cell), else null.
    GSheetBind::Part* part(std::uint64_t handle) const;
    const GSheetCellSet& cells() const { return cells_; }
    const GSheetCellIndex& cellIndex() const { return cellIndex_; }
    const std::map<std::uint64_t, GSheetCellRef>& customCells() const { return customCells_; }
    GSheetBlockSet& blocks() { return blocks_; }
    GSheetCell* hoverCell() const { return hoverCell_.get(); }
    // The placed cell at the position becomes the hover cell (null elsewhere).
    void setHover(int column, int row);

    // --- Interaction (widget pixels) ---
    enum HitCode { Outside = 0, ColumnBorder = 2, RowBorder = 3, EmptyPosition = 5, InCell = 6 };
    // What lies under the point; column and row only on the laid-out grid, the sheet point
    // (millimetres) only on a cell.
    int hitTest(int x, int y, int& column, int& row, QPointF& sheetPoint);
    // True when the widget must repaint.
    bool mouseMove(const QMouseEvent& event);
    bool mousePress(const QMouseEvent& event);
    bool mouseRelease(const QMouseEvent& event);
    bool dragResize(int code, const QPoint& pos, bool held);
    bool setSelection(int gx, int gy, int gw, int gh);
    bool clearSelection();
    bool selectionRect(int& gx, int& gy, int& gw, int& gh) const;
    int hoverColumn() const { return hoverColumn_; }
    int hoverRow() const { return hoverRow_; }

    // --- The record form ---
    // Empties the record, then the page settings, the axes, the blocks and the cells.
    void write(kiv::data::Record& record) const;
    // Reads into a scratch sheet and takes its content only on success: false leaves the sheet
    // as it was.
    bool read(const kiv::data::Record& record);
    // Replaces the content with a record template: column sizes, a cell per binding, the
    // header and the repeated sections one empty row apart, each a block; design mode on.
    bool importTemplate(const kiv::data::Record& define);
    std::string backgroundColorText() const;
    std::string gridColorText() const;
    bool setBackgroundColorText(const std::string& text);
    bool setGridColorText(const std::string& text);

    // --- Settings ---
    bool setPageMode(bool on);
    bool setPageSize(const QSizeF& size);
    bool setMargins(const QSizeF& leftTop, const QSizeF& rightBottom, bool& changed);
    // Checked before narrowing: 0.1 < zoom < 10.
    bool setZoom(double zoom);
    bool setDpi(int dpi);
    bool setHead(bool headerRow, bool headerColumn);
    void head(bool& headerRow, bool& headerColumn) const;
    bool setDefaultCellSize(double width, double height);
    bool setColumnSize(int index, float size);
    // The number of locked columns or rows (0 to GAxis::kMaxAxisIndex); the used size counts
    // only the items past them.
    bool setLockCount(GAxis& axis, int count);
    bool setRowSize(int index, float size);

    // --- Styles (handle 0: the default style) and parts ---
    // The style to change: the cell's own from then on.
    GCellStyle* style(std::uint64_t cell);
    const GCellStyle& defaultStyle() const { return defaultStyle_; }
    bool setCellAlignment(std::uint64_t cell, int alignment);
    bool setCellFill(std::uint64_t cell, std::uint32_t colour);
    // side: -1 all four, else 0 left, 1 top, 2 right, 3 bottom.
    bool setCellBorder(std::uint64_t cell, int side, float width, std::uint32_t colour,
                       int penStyle);
    bool setCellFont(std::uint64_t cell, const std::wstring& family, float pointSize,
                     std::uint32_t colour, bool bold, bool italic, bool underline);
    static void setFont(GCellStyle& style, const std::wstring& family, float pointSize,
                        std::uint32_t colour, bool bold, bool italic, bool underline);
    // A new part at the end of the cell's parts; null for no placed cell.
    GSheetBind::Part* addPart(std::uint64_t cell, int type, int sizePolicy);
    bool setDictText(const std::string& id, const std::wstring& text);
    const std::map<std::string, std::wstring>& dictionary() const override { return dictionary_; }

    // --- Layout and painting (widget pixels; the sheet paints in millimetres) ---
    // Lays the axes out into the visible columns and rows and repaints; nothing while the
    // viewport is empty.
    void relayout();
    int layoutGeneration() const { return layoutGeneration_; }
    void resizeViewport(int width, int height);
    QSize viewportSize() const { return viewportSize_; }
    // In page mode the bars are hidden and the scroll offsets return to 0.
    void updateScrollBars();
    void setScrollArea(GSheetScrollArea* area) { scrollArea_ = area; }
    // A scroll bar moved: the offset (pixels) in that direction.
    void scrollTo(bool horizontal, int pixels);
    void updateUsedExtent();
    void updateUsedSize();
    // The cell's content and visible rectangles from the layouts; its visible flag.
    bool layoutCell(GSheetCell& cell) const;
    void paint(QPainter* painter);
    // Paints one page on another device at its dpi and zoom 1, then restores the view state.
    void renderToDevice(QPainter* painter, int width, int height, int deviceDpi);
    QRectF clipBounds(const QRectF& rect) const override {
        return pageMode ? rect.intersected(pageRect_) : rect;
    }
    // Clips to the rect, within the page's content in page mode.
    void setClip(QPainter* painter, const QRectF& rect) const override;
    GLineLayouts* printedLines() override { return printing ? &printedLines_ : nullptr; }
    // Lets go of the lines kept while printing pages.
    void releasePrintedLines() { printedLines_.clear(); }
    void repaint();
    bool isEmpty() const { return cells_.empty(); }
    const GAxisView& columnLayout() const override { return horiLayout_; }
    const GAxisView& rowLayout() const override { return vertLayout_; }
    const QRectF& pageRect() const override { return pageRect_; }

    GAxis horiAxis;
    GAxis vertAxis;
    float scale = 72 / 25.4f * 0.6f;
    float zoom = 0.6f;
    int dpi = 72;
    QColor gridColor{160, 160, 160};
    QColor headerColor{240, 240, 240};
    QColor background{255, 255, 255};
    bool horiGridLine = true;
    bool vertGridLine = true;
    bool dragAxisOnlyHeader = true;
    bool antialias = false;
    bool mouseWheelZoom = false;
    QSizeF pageSize{210, 297};
    QSizeF marginLeftTop{15, 15};
    QSizeF marginRightBottom{15, 15};
    bool pageMode = true;
    bool printing = false;
    bool designMode = false;
    int scrollSpace = 2;
    QSize usedExtent{-1, -1};
    QSizeF usedSize{-1, -1};
    int editMode = 0;
    bool resizing = false;
    QSize partSpacing{1, 0};
    float deviceScale = 1;

protected:
    // The sheet finds its objects in the tree's id map.
    bool takesList() const override { return false; }

private:
    // What `read` fills: everything but the component and the view state.
    bool readContent(const kiv::data::Record& record);
    bool readCells(const kiv::data::Record& record);
    void takeContent(GSheet& other);
    // scale from dpi and zoom.
    void updateScale() { scale = zoom * dpi / 25.4f; }
    // The free cells of a template section and its name; false for a section that refers to
    // another template.
    bool readTemplateSection(const kiv::data::Record& section, std::vector<GSheetCellRef>& out,
                             std::string& name);
    bool readFieldBinding(const kiv::data::Record& binding, const std::wstring& field,
                          GSheetBind& bind);
    bool readPlainBinding(const kiv::data::Record& binding, GSheetBind& bind);
    void readTemplatePart(const kiv::data::Record& record, GSheetBind& bind,
                          std::vector<std::wstring>& names);
    void fileTemplateText(const kiv::data::Record& record, GSheetBind::Part& part);
    // The style new cells share.
    const GSharedCellStyle& newCellStyle();
    // The cell's entry in the cell set.
    GSheetCellRef placedRef(const GSheetCell* cell) const;
    // removeCell of each placed cell of the handles, in their order.
    void removeCells(const std::vector<std::uint64_t>& handles);
    void announceRemoved(const GSheetCell& cell);
    void paintGridLines(QPainter* painter);
    void paintHeaders(QPainter* painter);
    // A header's text centred in the rect within the clip; from its kept line, without the
    // clip, where it stays inside.
    void drawHeaderText(QPainter* painter, const QRectF& clip, const QRectF& rect,
                        const QString& text);
    bool paintCells(QPainter* painter);
    // Frees the line layouts of the cells painted last time and not in this paint, so that
    // only the cells on screen keep theirs.
    void dropLayoutsOffScreen(const std::vector<GSheetCell*>& shown);

    // Declared first: cells and parts leave it when they go.
    std::unique_ptr<GSheetSerials> serials_;
    GSheetCellIndex cellIndex_;
    GSheetCellSet cells_;
    std::map<std::uint64_t, GSheetCellRef> customCells_;
    kiv::IComponent* component_ = nullptr;
    GSheetBlockSet blocks_;
    GSheetCellRef hoverCell_;
    // A free cell (never placed) holding the selected rectangle.
    GSheetCellRef selection_;
    int hoverColumn_ = -1;
    int hoverRow_ = -1;
    int pressColumn_ = -1;
    int pressRow_ = -1;
    QPoint pressPos_;
    QPoint lastPos_;
    int resizeColumn_ = -1;
    int resizeRow_ = -1;
    int resizeKind_ = 0;
    float sizeAtPress_ = 0;
    std::map<std::string, std::wstring> dictionary_;
    int layoutGeneration_ = 0;
    // The cells the last paint drew and the count of paints.
    std::vector<std::uint64_t> paintedCells_;
    unsigned paintCount_ = 0;
    QWidget* widget_;
    QPaintDevice* paintDevice_ = nullptr;
    GSheetScrollArea* scrollArea_ = nullptr;
    QSize viewportSize_{-1, -1};
    GAxisView horiLayout_;
    GAxisView vertLayout_;
    QRectF pageRect_;
    int partCount_ = 1;
    bool supportKeyboard_ = false;
    kiv::BTree noTree_;
    GCellStyle defaultStyle_;
    GSharedCellStyle newCellStyle_;
    bool newCellStyleStale_ = true;
    GCache cache_;
    GLineLayouts printedLines_;
    GRenderFactories renders_;
    GEditorFactory editors_;
};
