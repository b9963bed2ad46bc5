#pragma once
// GSheetBlockSet: the named blocks of a sheet, ranges of columns and rows with a label and a
// record of the application's own ("extend"), the current block by name and whether frames are
// shown. Names are unique and ranges never share a position, also when read from a "blocks"
// record. New and selected blocks are announced through the sheet's component.

#include <QRectF>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kiv/data/record.h"

class SheetContext;
class QFont;
class QPainter;

class GSheetBlock {
public:
    GSheetBlock(int gx, int gy, int gw, int gh, const std::string& name);

    // "gx", "gy", "gw", "gh" required in that order, then "label" (empty when absent) and
    // "extend".
    bool read(const kiv::data::Record& record);
    void write(kiv::data::Record& record) const;
    // Both the column and the row ranges overlap.
    bool meets(int x, int y, int w, int h) const;
    // The frame and clip rectangles from the sheet's laid-out axes: false when the range is
    // not laid out.
    bool updateGeometry(const SheetContext& sheet);
    // 0 outside the clip rectangle, 2-9 on a handle of the frame (top-left, top, top-right,
    // left, bottom-left, right, bottom, bottom-right), else 1.
    int hitTest(const SheetContext& sheet, float x, float y) const;
    void paint(SheetContext& sheet, QPainter* painter, const QFont& font, bool selected) const;

    int gx;
    int gy;
    int gw;
    int gh;
    kiv::data::Record extend;
    std::wstring label;
    std::string name;
    bool visible = false;
    QRectF frameRect;
    QRectF clipRect;
};

class GSheetBlockSet {
public:
    explicit GSheetBlockSet(SheetContext& sheet);
    ~GSheetBlockSet();
    GSheetBlockSet(const GSheetBlockSet&) = delete;
    GSheetBlockSet& operator=(const GSheetBlockSet&) = delete;

    // Refused when the range meets a block or the name is taken; an empty name becomes the
    // first free "块<n>". Announces the block, then selects it.
    bool add(int gx, int gy, int gw, int gh, const std::string& name,
             const kiv::data::Record& extend);
    bool clear();
    bool remove(const std::string& name);
    bool rename(const std::string& name, const std::string& newName);
    bool extendOf(const std::string& name, kiv::data::Record& out) const;
    bool setExtend(const std::string& name, const kiv::data::Record& extend);
    // Any name, also one of no block; false when it is the current one already.
    bool select(const std::string& name);
    int count() const { return static_cast<int>(order_.size()); }
    bool nameAt(int index, std::string& name) const;
    bool indexOf(const std::string& name, int& index) const;
    GSheetBlock* find(const std::string& name) const;
    const std::string& selection() const { return selection_; }
    bool show = true;

    // Clears, then reads every child; false at a child that is incomplete, repeats a name or
    // meets an earlier block (the blocks before it stay).
    bool read(const kiv::data::Record& record);
    void write(kiv::data::Record& record) const;
    // The blocks, the selection and the switch change places with the other set's; nothing is
    // announced.
    void swapContent(GSheetBlockSet& other);
    // Announces every block as created, in creation order.
    void announceAll() const;
    const std::vector<GSheetBlock*>& blocks() const { return order_; }
    // The frames of the laid-out blocks, the current one with handles; nothing when hidden.
    void paint(QPainter* painter);
    // Over the current block's frame (sheet units): the widget's resize cursor; false when
    // hidden, without a current block or outside it.
    bool updateCursor(float x, float y);
    // Whether a laid-out block's clip rectangle holds the point (sheet units).
    bool blockAt(float x, float y) const;

private:
    bool meetsAny(int gx, int gy, int gw, int gh) const;
    void enter(std::unique_ptr<GSheetBlock> block);
    void announce(bool created, const std::string& name) const;

    SheetContext* sheet_;
    std::map<std::string, std::unique_ptr<GSheetBlock>> index_;
    std::vector<GSheetBlock*> order_;
    std::string selection_;
};
