#pragma once
// GRowSelection: which rows of a grid are selected, which one is under the pointer, and the
// tool tip of the hovered cell. Rows are kept as line serials with their record ids in
// selection order, never as addresses: a rebuild of the lines maps the selection again by
// record id and drops rows that vanished, and every layout pass forgets the hover references,
// so that nothing refers to a deleted line or frame.

#include <QColor>
#include <QList>
#include <QPoint>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "kiv/store/btree.h"

class GAreaPart;
class GLine;
class GridContext;
class GRepeatLayout;
class QPainter;

class GRowSelection {
public:
    enum Mode { Single = 0, Multiple = 1 };

    explicit GRowSelection(GridContext* grid) : grid_(grid) {}

    // True when the selection changed; refused in form mode, for no line, and in a mode that
    // selects nothing.
    bool select(GLine* line, bool exclusive);
    // The line becomes the only selected and the hovered row.
    bool selectCurrent(GLine* line);
    bool clearSelection();
    // Removes the line's row; false when it was not selected.
    bool deselect(const GLine* line);
    // The record id of the first row in selection order (empty when none).
    std::string firstSelectedId() const {
        return entries_.empty() ? std::string() : entries_.front().recordId;
    }
    // The selected record ids in ascending order (rows without a record give none).
    void selectedIds(std::vector<std::string>& out) const;
    bool isSelected(const GLine* line) const;
    std::size_t selectedCount() const { return entries_.size(); }
    // The record of the hovered row, else of the first selected row still laid out.
    kiv::BTree currentRowTree() const;
    // After the lines were rebuilt: each row found again by its record id, the others dropped.
    void remap(const GRepeatLayout& lines);
    void clearHover();
    // Each row's record id passed through `rename` (the records were renumbered); a row whose
    // id it refuses is dropped. The hover is forgotten.
    void renameIds(const std::function<bool(std::string&)>& rename);
    bool hasHover() const { return hoveredLine != 0; }
    // The selection and hover blocks over the painted cells (logical coordinates).
    void paint(QPainter& painter, bool widgetHasFocus);

    // Tool tips (gridview.cpp, beside the frames they read). A hovered cell arms its tool tip
    // at the position (widget coordinates): true when the widget should show it later
    // (showToolTip); a visible tool tip is hidden first.
    bool armToolTip(const QPoint& pos);
    // The hovered cell's tool tip, when the field-tooltip flag is on or its content is cut; the
    // text shown, empty when none was.
    QString showToolTip();

    // The tool tip of cell values, the string values joined by spaces: without the field flag
    // as a plain-text paragraph; with it the listener's text as given, else
    // "<b>field</b> : values" with field and values escaped. Markup in a value never acts.
    static QString tooltipText(const QList<QVariant>& values, bool fieldFlag,
                               const std::wstring& field, const std::wstring* listenerText);

    int mode = Multiple;
    // The hover state kept by the hit test: the hovered line's serial (0: none), its record
    // id, the hovered part and frame key.
    std::uint64_t hoveredLine = 0;
    std::string hoveredRecordId;
    const GAreaPart* hoveredPart = nullptr;
    std::wstring hoveredFrame;
    bool overClearArea = false;
    bool clearAllowed = false;
    bool changed = false;
    bool partHoverChanged = false;
    bool highlight = true;
    QColor focusColour{0, 50, 255, 30};
    QColor noFocusColour{128, 128, 128, 40};
    QColor hoverColour{0, 255, 50, 30};
    QColor currentColour{100, 100, 255, 60};
    QPoint tooltipPosition;

private:
    struct Entry {
        std::uint64_t serial;
        std::string recordId;
    };

    void add(GLine* line);
    void removeAll();
    // The line laid out for the data's current record, or null.
    GLine* currentLine() const;

    std::vector<Entry> entries_;
    std::set<std::uint64_t> serials_;
    GridContext* grid_;
};
