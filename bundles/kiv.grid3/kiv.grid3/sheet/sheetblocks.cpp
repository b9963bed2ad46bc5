/*
 * Keeps the named rectangular blocks of cells laid over a sheet, draws them as translucent frames
 * and finds which part of a frame a point touches. The set owns its blocks through the index by
 * name, while a second list of bare pointers keeps the order they were entered in, so both must
 * change together. Blocks store grid positions; their rects in sheet units are worked out again
 * from the axes before each paint or hit test. Adding and reading refuse a block that overlaps one
 * already there or repeats its name. Creation and selection are announced as signals through the
 * sheet's controller.
 */
#include "kiv.grid3/sheet/sheetblocks.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "kiv.grid3/data/icontroller.h"
#include "kiv.grid3/engine/gaxis.h"
#include "kiv.grid3/sheet/sheetcontext.h"
#include "kiv.grid3/signals.h"
#include "kiv.gui/signals.h"

// The label starts as the name; the two can differ after read().
GSheetBlock::GSheetBlock(int x, int y, int w, int h, const std::string& blockName)
    : gx(x),
      gy(y),
      gw(w),
      gh(h),
      label(QString::fromStdString(blockName).toStdWString()),
      name(blockName) {}

// All four grid numbers are required. On false some of them may already be overwritten, so a block
// that failed to read should be dropped, as the set's read() does.
bool GSheetBlock::read(const kiv::data::Record& record) {
    if (!record.getValueByName("gx", gx) || !record.getValueByName("gy", gy) ||
        !record.getValueByName("gw", gw) || !record.getValueByName("gh", gh)) {
        return false;
    }
    // Emptied first, so that a record without a label does not leave the one the constructor took
    // from the name.
    label.clear();
    record.getValueByName("label", label);
    kiv::data::Record value;
    if (record.getValueByName("extend", value)) extend.copyFrom(value);
    return true;
}

// The name is not written here: the set stores it as the keyword of the child record.
void GSheetBlock::write(kiv::data::Record& record) const {
    record.setValueByName("gx", gx);
    record.setValueByName("gy", gy);
    record.setValueByName("gw", gw);
    record.setValueByName("gh", gh);
    record.setValueByName("label", label);
    if (extend.count() > 0 || extend.propertyCount() > 0) record.setValueByName("extend", extend);
}

// Both ranges include their last cell, so neighbours do not meet. With gx 2 and gw 3 the block
// covers columns 2 to 4: a range starting at column 4 meets it, one starting at 5 does not.
bool GSheetBlock::meets(int x, int y, int w, int h) const {
    const bool columns = x <= gx + gw - 1 && gx <= x + w - 1;
    const bool rows = y <= gy + gh - 1 && gy <= y + h - 1;
    return columns && rows;
}

// Must succeed before the rects are used: on a failed axis range they keep their values from an
// earlier call.
bool GSheetBlock::updateGeometry(const SheetContext& sheet) {
    visible = false;
    float rowClip = 0, rowEnd = 0, rowStart = 0;
    float columnClip = 0, columnEnd = 0, columnStart = 0;
    if (!sheet.rowAxis().range(sheet.rowLayout(), gy, gy + gh - 1, rowClip, rowEnd, rowStart) ||
        !sheet.columnAxis().range(sheet.columnLayout(), gx, gx + gw - 1, columnClip, columnEnd,
                                  columnStart)) {
        return false;
    }
    // The two rects share their right and bottom ends and differ only in where they start.
    // Painting and hit tests are limited by the first, while the border and handles follow the
    // second.
    clipRect = QRectF(QPointF(columnClip, rowClip), QPointF(columnEnd, rowEnd));
    frameRect = QRectF(QPointF(columnStart, rowStart), QPointF(columnEnd, rowEnd));
    visible = clipRect.width() > 0 && clipRect.height() > 0 && frameRect.width() > 0 &&
              frameRect.height() > 0;
    return visible;
}

// Gives 0 outside, 1 for the body, and 2 to 9 for the handles: 2, 3, 4 along the top, 5 and 7 at
// the left and right, 6, 8, 9 along the bottom. updateCursor() uses the code as an index, so the
// numbering must match its table.
int GSheetBlock::hitTest(const SheetContext& sheet, float x, float y) const {
    // Comes before the handle boxes, so the part of a handle lying beyond the clip rect does not
    // respond.
    if (!clipRect.contains(QPointF(x, y))) return 0;
    // A handle box is 10 pixels wide at any zoom. At 4 pixels per mm, e is 2.5 and h 1.25, so a
    // left edge at 20 is caught from 18.75 to 21.25.
    const float e = 10 / sheet.pixelsPerMm();
    const float h = e / 2;
    const float left = static_cast<float>(frameRect.left());
    const float right = static_cast<float>(frameRect.right());
    const float top = static_cast<float>(frameRect.top());
    const float bottom = static_cast<float>(frameRect.bottom());
    // The box's near edge, not its centre: for a frame from 20 to 40 with e 2.5 it is 28.75,
    // giving a box from 28.75 to 31.25 around 30.
    const float middle = (left + right - e) / 2;
    const float centre = (top + bottom - e) / 2;
    const struct {
        float x, y;
        int code;
    } boxes[] = {{left - h, top - h, 2},  {middle, top - h, 3},      {right - h, top - h, 4},
                 {left - h, centre, 5},   {right - h, centre, 7},    {left - h, bottom - h, 6},
                 {middle, bottom - h, 8}, {right - h, bottom - h, 9}};
    // On a small frame the boxes overlap and the first match wins, so the top left corner goes
    // before the others.
    for (const auto& box : boxes) {
        if (x >= box.x && x <= box.x + e && y >= box.y && y <= box.y + e) return box.code;
    }
    return 1;
}

// Needs the rects of a successful updateGeometry(). The painter is left with this pen and font,
// and with clipping off.
void GSheetBlock::paint(SheetContext& sheet, QPainter* painter, const QFont& font,
                        bool selected) const {
    const float a = 5 / sheet.pixelsPerMm();
    // Widened by 5 pixels because the border is centred on the frame's edge and the handles reach
    // 4 pixels beyond it; a clip at the bare rect would cut them.
    sheet.setClip(painter, clipRect.adjusted(-a, -a, a, a));
    painter->setPen(QPen(selected ? QColor(160, 0, 0, 128) : QColor(0, 0, 160, 128), a));
    painter->fillRect(frameRect, QColor(0, 0, 255, 5));
    painter->drawRect(frameRect);
    painter->setPen(QPen(QColor(255, 255, 0, 200), a, Qt::DashLine));
    painter->drawRect(frameRect);
    // Inset by half the pen's width, so the label starts inside the border.
    const QRectF labelRect(frameRect.left() + a / 2, frameRect.top() + a / 2, frameRect.width() - a,
                           3.5);
    painter->setPen(QColor(220, 220, 220, 255));
    painter->setFont(font);
    const QString text = QString::fromStdWString(label);
    const QFontMetricsF metrics(font, painter->device());
    QRectF background = labelRect;
    const double textWidth = metrics.boundingRect(text).width();
    // The backing shrinks to a short text but never outgrows the label rect: in a width of 20, a
    // text of 12 gets a backing of 12, while one of 30 keeps 20 and is elided.
    if (textWidth < background.width()) background.setWidth(textWidth);
    painter->fillRect(background, QColor(10, 10, 10, 180));
    painter->drawText(labelRect, Qt::TextSingleLine,
                      metrics.horizontalAdvance(text) > labelRect.width()
                          ? metrics.elidedText(text, Qt::ElideRight, labelRect.width())
                          : text);
    if (selected) {
        // 1.6 times the 5 pixel pen makes handles of 8 pixels, a little smaller than the 10 pixel
        // boxes hitTest() accepts.
        const float side = 1.6f * a;
        const QPointF points[] = {frameRect.topLeft(),
                                  QPointF(frameRect.center().x(), frameRect.top()),
                                  frameRect.topRight(),
                                  QPointF(frameRect.left(), frameRect.center().y()),
                                  QPointF(frameRect.right(), frameRect.center().y()),
                                  frameRect.bottomLeft(),
                                  QPointF(frameRect.center().x(), frameRect.bottom()),
                                  frameRect.bottomRight()};
        for (const QPointF& point : points) {
            painter->fillRect(QRectF(point.x() - side / 2, point.y() - side / 2, side, side),
                              QColor(200, 0, 0, 255));
        }
    }
    painter->setClipping(false);
}

GSheetBlockSet::GSheetBlockSet(SheetContext& sheet) : sheet_(&sheet) {}

void GSheetBlockSet::paint(QPainter* painter) {
    if (!show) return;
    QFont font(QStringLiteral("Courier New"));
    font.setPointSizeF(3);
    for (const auto& entry : index_) {
        if (entry.second->updateGeometry(*sheet_)) {
            entry.second->paint(*sheet_, painter, font, entry.first == selection_);
        }
    }
}

// Only the selected block's handles and body change the cursor. False means the cursor was left
// alone, so the caller can choose another.
bool GSheetBlockSet::updateCursor(float x, float y) {
    if (!show || selection_.empty()) return false;
    GSheetBlock* block = find(selection_);
    if (block == nullptr || !block->updateGeometry(*sheet_)) return false;
    const int code = block->hitTest(*sheet_, x, y);
    if (code == 0) return false;
    // Indexed by the hitTest() code. Entry 0 is just a filler, since code 0 has already returned;
    // opposite corners share a diagonal.
    static const Qt::CursorShape shapes[] = {
        Qt::ArrowCursor,     Qt::SizeAllCursor,  Qt::SizeFDiagCursor, Qt::SizeVerCursor,
        Qt::SizeBDiagCursor, Qt::SizeHorCursor,  Qt::SizeBDiagCursor, Qt::SizeHorCursor,
        Qt::SizeVerCursor,   Qt::SizeFDiagCursor};
    if (QWidget* view = sheet_->controller()->widget()) view->setCursor(shapes[code]);
    return true;
}

bool GSheetBlockSet::blockAt(float x, float y) const {
    return std::any_of(order_.begin(), order_.end(), [&](GSheetBlock* block) {
        return block->updateGeometry(*sheet_) && block->clipRect.contains(QPointF(x, y));
    });
}

// clear() sends a signal if blocks remain, so the sheet and its controller must still be alive
// here.
GSheetBlockSet::~GSheetBlockSet() {
    clear();
}

bool GSheetBlockSet::meetsAny(int gx, int gy, int gw, int gh) const {
    return std::any_of(order_.begin(), order_.end(),
                       [&](const GSheetBlock* block) { return block->meets(gx, gy, gw, gh); });
}

// The name must be free: assigning over a taken one would destroy the old block while the ordered
// list still points to it.
void GSheetBlockSet::enter(std::unique_ptr<GSheetBlock> block) {
    order_.push_back(block.get());
    const std::string name = block->name;
    index_[name] = std::move(block);
}

// With `created` false this is the selection signal, where an empty name tells that nothing is
// selected.
void GSheetBlockSet::announce(bool created, const std::string& name) const {
    std::string argument = name;
    kiv::gui::sendSignal(
        sheet_->controller()->component(),
        created ? kiv::grid3::kBlockCreatedSignal : kiv::grid3::kBlockSelectedSignal, argument);
}

// False, with nothing changed, when the cells meet another block or the given name is taken.
bool GSheetBlockSet::add(int gx, int gy, int gw, int gh, const std::string& name,
                         const kiv::data::Record& extend) {
    if (meetsAny(gx, gy, gw, gh)) return false;
    std::string chosen = name;
    if (chosen.empty()) {
        // The empty test forces the first pass; after that the number rises until the name is
        // free. With 块1 and 块2 taken, the new block becomes 块3.
        for (int n = 1; chosen.empty() || index_.count(chosen) > 0; ++n) {
            chosen = "块" + std::to_string(n);
        }
    } else if (index_.count(chosen) > 0) {
        return false;
    }
    auto block = std::make_unique<GSheetBlock>(gx, gy, gw, gh, chosen);
    if (extend.isValid()) block->extend.copyFrom(extend);
    enter(std::move(block));
    // Sent once the block can be found by name and before select() sends its own signal, so
    // listeners hear of the block before it is selected.
    announce(true, chosen);
    select(chosen);
    return true;
}

// An already empty set returns false and sends no signal.
bool GSheetBlockSet::clear() {
    if (order_.empty()) return false;
    order_.clear();
    index_.clear();
    selection_.clear();
    announce(false, selection_);
    return true;
}

bool GSheetBlockSet::remove(const std::string& name) {
    auto found = index_.find(name);
    if (found == index_.end()) return false;
    // The pointer leaves the list first, because erasing the index entry destroys the block.
    order_.erase(std::find(order_.begin(), order_.end(), found->second.get()));
    index_.erase(found);
    return true;
}

// The block object itself stays put and only its owner moves to a new key, so its pointer and its
// place in the order remain valid. A new name already in use, the block's current one included,
// gives false.
bool GSheetBlockSet::rename(const std::string& name, const std::string& newName) {
    auto found = index_.find(name);
    if (found == index_.end() || index_.count(newName) > 0) return false;
    std::unique_ptr<GSheetBlock> block = std::move(found->second);
    index_.erase(found);
    block->name = newName;
    // The label follows the name, replacing any label read from a record.
    block->label = QString::fromStdString(newName).toStdWString();
    index_[newName] = std::move(block);
    return true;
}

bool GSheetBlockSet::extendOf(const std::string& name, kiv::data::Record& out) const {
    const GSheetBlock* block = find(name);
    if (block == nullptr) return false;
    out.copyFrom(block->extend);
    return true;
}

// An invalid record empties the block's extra data instead of being copied.
bool GSheetBlockSet::setExtend(const std::string& name, const kiv::data::Record& extend) {
    GSheetBlock* block = find(name);
    if (block == nullptr) return false;
    if (extend.isValid()) {
        block->extend.copyFrom(extend);
    } else {
        block->extend.clear();
    }
    return true;
}

// The name is stored without being looked up. Selecting the current name again returns false and
// sends no signal, so repeated calls do not flood listeners.
bool GSheetBlockSet::select(const std::string& name) {
    if (name == selection_) return false;
    selection_ = name;
    announce(false, name);
    return true;
}

bool GSheetBlockSet::nameAt(int index, std::string& name) const {
    if (index < 0 || index >= count()) return false;
    name = order_[static_cast<std::size_t>(index)]->name;
    return true;
}

// Positions count from 0 in the order of entry, as in nameAt(); `index` is untouched when the name
// is not found.
bool GSheetBlockSet::indexOf(const std::string& name, int& index) const {
    for (std::size_t i = 0; i < order_.size(); ++i) {
        if (order_[i]->name == name) {
            index = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

// The set keeps ownership: the pointer holds until the block is removed or the set is cleared or
// read again.
GSheetBlock* GSheetBlockSet::find(const std::string& name) const {
    auto found = index_.find(name);
    return found != index_.end() ? found->second.get() : nullptr;
}

// Replaces the whole content. At the first bad child it stops with false, and the blocks before it
// stay in the set, already announced.
bool GSheetBlockSet::read(const kiv::data::Record& record) {
    clear();
    record.getValueByName("show", show);
    for (unsigned i = 0; i < record.count(); ++i) {
        const kiv::data::Record& child = record.at(i);
        // The grid numbers are placeholders that the block's own read() overwrites; the name comes
        // from the child's keyword.
        auto block = std::make_unique<GSheetBlock>(1, 1, 1, 1, child.keyword());
        if (!block->read(child) || index_.count(block->name) > 0 ||
            meetsAny(block->gx, block->gy, block->gw, block->gh)) {
            return false;
        }
        const std::string name = block->name;
        enter(std::move(block));
        announce(true, name);
    }
    return true;
}

// Children go out in the order of entry, so reading them back restores the same positions. The
// selection is not stored.
void GSheetBlockSet::write(kiv::data::Record& record) const {
    record.setValueByName("show", show);
    for (const GSheetBlock* block : order_) block->write(record.push(block->name));
}

// Each set stays tied to its own sheet. Swapping the containers does not move the blocks
// themselves, so the list's pointers stay valid. No signal is sent; announceAll() can report the
// blocks afterwards.
void GSheetBlockSet::swapContent(GSheetBlockSet& other) {
    std::swap(index_, other.index_);
    std::swap(order_, other.order_);
    std::swap(selection_, other.selection_);
    std::swap(show, other.show);
}

void GSheetBlockSet::announceAll() const {
    for (const GSheetBlock* block : order_) announce(true, block->name);
}
