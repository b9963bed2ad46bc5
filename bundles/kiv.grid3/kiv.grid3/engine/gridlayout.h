#pragma once
// GGridLayout: places a grid's lines and the columns of each line in the viewport. Records
// repeat along the line direction (downwards, orientation 2, or to the right, orientation 1);
// the cross direction's item sizes are a GAxis. The line layout GRepeatLayout holds the line
// sizes, the header line, the locked lines, the header, custom and repeat areas and the lines
// themselves, and lays the visible line units out into a GLineView. Lengths are millimetres.
// A record's line is made when it is first reached: a build keeps, per shown record, its area
// and where it sits in the tree (its parent's line and its index there), and the sections keep
// every line's start, so that positions are answered without a line object per record.

#include <QColor>
#include <QSize>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kiv.grid3/engine/garea.h"
#include "kiv.grid3/engine/gaxis.h"
#include "kiv.grid3/engine/glines.h"

class GGrid;
class GGridLayout;
class GridContext;

struct GLineSegment {
    enum Kind { Header = 0, Locked = 1, Scrolling = 2 };
    enum Content { AreaUnit = 0, SingleUnit = 1, Filler = 2 };

    int unit = 0;
    float size = 0;
    float end = 0;
    float start = 0;
    int ordinal = 0;
    // Null for the header and for filler units; valid until the lines are rebuilt.
    GLine* line = nullptr;
    int unitInLine = 0;
    int kind = Header;
    int content = AreaUnit;
    // 0 header and locked lines, else 1 or 2 alternating per line.
    unsigned char stripe = 0;
};

struct GLineView {
    float viewLength = 0;
    int firstLine = 0;
    float scrollOffset = 0;
    bool dirty = true;
    std::vector<GLineSegment> segments;
};

// The scroll ranges of the viewport (millimetres) and whether the bars are needed.
struct GScrollState {
    // Fits the offsets to view (a, b), content (c, d) and the wanted offsets (x, y); true when
    // an offset was clamped or a bar is not needed.
    bool fit(float a, float b, float c, float d, float x, float y);

    float viewWidth = 1;
    float viewHeight = 1;
    float contentWidth = 1;
    float contentHeight = 1;
    float pageWidth = 1;
    float pageHeight = 1;
    float horizontal = 0;
    float vertical = 0;
    bool horizontalBar = false;
    bool verticalBar = false;
    float thickness = 16;
};

class GRepeatLayout : public GLineMaker {
public:
    explicit GRepeatLayout(GridContext* owner);
    ~GRepeatLayout() override;
    GRepeatLayout(const GRepeatLayout&) = delete;
    GRepeatLayout& operator=(const GRepeatLayout&) = delete;

    // Rebuilds the lines when the data changed (its generation or its record count), then
    // lays both sections out; the total extent, or 0 when nothing was rebuilt.
    float syncLines(GGridLayout& layout, bool force);
    void rebuildLines(GGridLayout& layout);
    void relayoutSections();
    // Lines, sections, custom areas, the header area's content and the repeat areas.
    void clear();
    void dropLines();
    int layoutLines(GLineView& view, GGridLayout& layout);

    float lineSize(int unit) const;
    // The size of one line unit from 1 on: false for unit 0 and below, a size not above the
    // minimum line size, and the size it has already.
    bool setLineSize(int unit, float size);
    // The sizes of count units from the first.
    float unitsExtent(int first, int count) const {
        if (count <= 0) return 0;
        if (lineSizes.empty()) return float(double(count) * defaultLineSize);
        return sizedUnitsExtent(first, count);
    }
    int lastSizedUnit() const { return lineSizes.empty() ? -1 : lineSizes.rbegin()->first; }
    // The units an area spans along the line direction and across it.
    int unitsOf(const GArea* area) const;
    int crossOf(const GArea* area) const;
    bool hasHeader() const { return !headerArea.cells.empty(); }
    int topLevelLineCount() const { return topLevel_; }

    // The line's section, and its start and first unit there.
    const GLineSection& sectionOf(const GLine& line) const {
        return (line.flags & 7) == GLine::Locked ? locked : scrolling;
    }
    float startOf(const GLine& line) const {
        return sectionOf(line).startAt(std::size_t(line.index));
    }
    int firstUnitOf(const GLine& line) const {
        return sectionOf(line).firstUnitAt(std::size_t(line.index));
    }

    GLine* nextLine(const GLine* line) const;
    GLine* previousLine(const GLine* line) const;
    int lineNumber(const GLine* line) const;
    bool nextEditableField(const std::string& key, const std::wstring& field, std::string& nextKey,
                           std::wstring& nextField) const;

    bool readSizes(const kiv::data::Record& record, bool fromFirst, GAxis& cross);
    void writeSizes(kiv::data::Record& record, const GAxis& cross) const;
    bool setDefine(const kiv::data::Record& def, GGridLayout& layout);
    // A header from the bound view's kept columns when the header differs from them; false
    // without data, without kept columns, or when nothing was generated.
    bool buildAutoHeader(GGridLayout& layout);
    // True while the areas come from a non-empty definition rather than from the data.
    bool defined() const { return defined_; }

    GLineSection locked;
    GLineSection scrolling;
    float totalExtent = 0;
    int lockedLines = 0;
    float defaultLineSize = 9;
    float minLineSize = 0.5f;
    float headerLineSize = 9;
    int orientation = 2;
    bool fillView = true;
    GGrid* grid;
    GridContext* context;
    GArea headerArea;
    std::vector<std::unique_ptr<GArea>> customAreas;
    GAreaSet areaSet;
    std::map<int, float> lineSizes;

    GLine* makeLine(const GLineSection& section, std::size_t index) override;
    const std::string& pendingKey(const GLineSection& section, std::size_t index) override;
    // For records with ids of their own in their tree view: the record's place under the data
    // followed down the rows, when that takes at most kDirectKeyLimit steps (say the cursor's
    // record on a first paint).
    bool findKey(const GLineSection& section, const std::string& key, std::size_t& index) override;
    bool showsFoundRecord(const GLineSection& section, std::size_t index,
                          const std::string& key) override;

private:
    // A line in display order: its area, for a record its parent's row (-1: the data's top
    // level) and its index under that parent, and the row after its shown descendants; fixed
    // lines (header, custom, cursor) have parent kFixedRow and are made at once.
    struct Row {
        GArea* area = nullptr;
        int parent = -1;
        unsigned child = 0;
        unsigned end = 0;
    };
    static constexpr int kFixedRow = -2;
    static constexpr unsigned kDirectKeyLimit = 1024;

    // unitsExtent while some unit has a size of its own.
    float sizedUnitsExtent(int first, int count) const;
    // Adds a fixed line, made at once.
    void addLine(std::unique_ptr<G3::IObject> object);
    // Adds a pending line for each shown record under the node, in preorder.
    void addRecordRows(const kiv::BTree& node);
    // Adds a pending line for each object of the bound view's list, in its order.
    void addListRows();
    // Pending lines for that many rows after the present ones: the locked section takes the
    // first while it has room, the scrolling one the rest.
    void addPendingRows(std::size_t count);
    // The row of the list's object at the row of the lines, or -1 when the lines are no list.
    int listRowOf(std::size_t row) const;
    // The row of the lines of the listed object, or -1.
    long long rowOfListed(const std::string& key) const;
    GLineSection& sectionForNextRow();
    std::size_t rowOf(const GLineSection& section, std::size_t index) const;
    GLine* madeLineAt(std::size_t row) const;
    // The rows were built from the data as it is: records are found by their place in it.
    bool rowsMatchData() const;
    // The record the row shows; nil for fixed rows, records gone since the build, and any row
    // once the data changed since then (the rows no longer tell where a record is).
    const kiv::BTree& nodeAt(std::size_t row) const;
    // nodeAt for rows known to match the data.
    const kiv::BTree& nodeInRows(std::size_t row) const;
    // Starts and first units of the section's lines and its totals, its units numbered from
    // unitOffset + 1.
    void relayoutSection(GLineSection& section, int unitOffset);
    // The kept column widths of the bound view as cross sizes, and a header from its columns.
    bool headerFromColumns(GGridLayout& layout);

    // The row at `row`: a listed object's is not stored but made from its place.
    Row rowAt(std::size_t row) const {
        if (listed_ && row >= rows_.size()) {
            return Row{listedArea_, -1, unsigned(row - rows_.size()), unsigned(row + 1)};
        }
        return rows_[row];
    }
    std::size_t rowCount() const { return rows_.size() + (listed_ ? listedCount_ : 0); }

    // The fixed rows, and for lines that are no list the records' rows; a list's rows follow
    // the stored ones (rowAt).
    std::vector<Row> rows_;
    // The lines were built from the bound view's list.
    bool listed_ = false;
    // The list's objects, after the stored rows, and the area they share.
    std::size_t listedCount_ = 0;
    GArea* listedArea_ = nullptr;
    // The node of a listed row last asked for.
    mutable kiv::BTree listedNode_;
    // The lines made so far, in the order they were made.
    std::vector<std::unique_ptr<GLine>> made_;
    int topLevel_ = 0;
    // The rows before the first record's.
    std::size_t fixedRows_ = 0;
    std::uint64_t nextSerial_ = 0;
    std::uint64_t builtGeneration_ = 0;
    bool built_ = false;
    bool defined_ = false;
};

class GGridLayout {
public:
    explicit GGridLayout(GridContext* owner);

    bool setOrientation(int orientation);
    bool setHeaders(bool first, bool second);
    void headers(bool& first, bool& second) const;
    void setHoriLock(int count);
    void setVertLock(int count);
    void setDpi(int dpi);

    // The viewport in millimetres; 0 when nothing had to be laid out again.
    int resize(float width, float height);
    // Resizes to the viewport kept in pixels.
    void resizeToWidget();
    void scrollTo(float x, float y);
    void update();
    void updateScrollState();
    void relayout();
    // relayout right after the lines' syncLines laid their sections out: the view alone.
    void relayoutSynced();
    // The lines built anew from the data, laid out again.
    void reload();
    bool ensureLineVisible(GLine* line, bool toTop);
    // Scrolls both directions so that the cell of the field in the line shows; the line alone
    // when the field has no cell there.
    bool ensureCellVisible(GLine* line, const std::wstring& field);

    bool exportLayout(const kiv::data::Record& options, kiv::data::Record& out);
    bool exportLines(const GLineSection& section, const kiv::data::Record& options,
                     kiv::data::Record& out);

    int orientation() const { return lines.orientation; }
    float crossOffset() const { return crossView.scrollOffset; }
    float lineOffset() const { return lineView.scrollOffset; }

    GAxis crossAxis;
    GAxisView crossView;
    GRepeatLayout lines;
    GLineView lineView;
    float unitsPerMm = float(72 / 25.4);
    int dpi = 72;
    QSize textPadding{1, 0};
    int spareLines = 1;
    GGrid* grid;
    GridContext* context;
    GScrollState scroll;
    // The viewport in pixels.
    QSize viewport;
    // Alternate row colours (unset: invalid).
    QColor alternate1;
    QColor alternate2;

private:
    void layoutCross();
    float lineViewLength(bool horizontalBar) const;
};
