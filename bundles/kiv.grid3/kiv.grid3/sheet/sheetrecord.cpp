/*
 * Saves a sheet to a record, loads it back and converts two of its colours to and from text.
 * Writing leaves out spans of one and empty lists, and reading copes with their absence. Loading
 * is all or nothing: a scratch sheet takes in the whole record, and only on success does
 * takeContent move the result into the live sheet, which is then laid out anew.
 */
#include <QSizeF>
#include <cmath>

#include "kiv.grid3/sheet/gsheet.h"
#include "kiv.grid3/value/colortext.h"
#include "kiv/base/datetime.h"

namespace {

// The axis reader takes sizes above the minimum only; a hidden header (size 0) is index 0 of
// the current sizes as well.
void readHeaderSize(const kiv::data::Record& axisRecord, GAxis& axis) {
    const kiv::data::Record& sizes = axisRecord.at("current_sizes");
    for (unsigned i = 0; i < sizes.count(); ++i) {
        int index = -1;
        float size = 0;
        // Negative and non-finite sizes are ignored. If index 0 occurs several times, the last
        // valid size wins.
        if (sizes.at(i).getValueByName("index", index) && index == 0 &&
            sizes.at(i).getValueByName("size", size) && std::isfinite(size) && size >= 0) {
            axis.setHeaderSize(size);
        }
    }
}

}  // namespace

void GSheetCell::write(kiv::data::Record& record, GStyleRecordWriter* styles) const {
    record.setValueByName("gx", gx);
    record.setValueByName("gy", gy);
    // A span of 1 is left out; readRect starts from 1 to match.
    if (gw > 1) record.setValueByName("gw", gw);
    if (gh > 1) record.setValueByName("gh", gh);
    bind.write(record, styles);
}

// gx and gy are required, gw and gh optional. The outputs are written only after the rectangle has
// passed isCellRect, so a failure leaves the caller's values alone.
bool GSheetCell::readRect(const kiv::data::Record& record, int& x, int& y, int& w, int& h) {
    int readX = 0;
    int readY = 0;
    int readW = 1;
    int readH = 1;
    if (!record.getValueByName("gx", readX) || !record.getValueByName("gy", readY)) return false;
    record.getValueByName("gw", readW);
    record.getValueByName("gh", readH);
    if (!GSheet::isCellRect(readX, readY, readW, readH)) return false;
    x = readX;
    y = readY;
    w = readW;
    h = readH;
    return true;
}

bool GSheetCell::read(const kiv::data::Record& record, GSharedCellStyles* styles,
                      const kiv::data::Record* previous) {
    // If bind.read fails, the rectangle has already been replaced, so a cell that returned false
    // should be discarded, as readCells does.
    return readRect(record, gx, gy, gw, gh) && bind.read(record, styles, previous);
}

void GSheet::write(kiv::data::Record& record) const {
    record.clear();
    record.setValueByName(":type", "sheet");
    record.setValueByName(":datetime", kiv::DateTime::current());
    record.setValueByName("page_width", pageSize.width());
    record.setValueByName("page_height", pageSize.height());
    record.setValueByName("margin_left", marginLeftTop.width());
    record.setValueByName("margin_top", marginLeftTop.height());
    record.setValueByName("margin_right", marginRightBottom.width());
    record.setValueByName("margin_bottom", marginRightBottom.height());
    record.setValueByName("dpi", dpi);
    record.setValueByName("zoom_scale", zoom);
    record.setValueByName("page_mode", pageMode);
    record.setValueByName("design_mode", designMode);
    record.setValueByName("antialias", antialias);
    horiAxis.write(record.push("axis_hori"));
    vertAxis.write(record.push("axis_vert"));
    if (blocks_.count() > 0) blocks_.write(record.push("blocks"));
    if (!cells_.empty()) {
        kiv::data::Record& list = record.push("cells");
        // One style writer serves the whole list of cells; custom cells are written without it.
        GStyleRecordWriter styles;
        // Most cells are one by one: their place, two properties.
        for (const auto& entry : cells_) {
            entry.second->write(list.pushWithRoom("cell", 2), &styles);
        }
    }
    if (!customCells_.empty()) {
        kiv::data::Record& list = record.push("custom_cells");
        for (const auto& entry : customCells_) entry.second->write(list.push("cell"));
    }
}

bool GSheet::read(const kiv::data::Record& record) {
    GSheet scratch;
    // Numbering goes on from the serials in use, so a handle still held from the old content does
    // not come to name a new cell.
    scratch.serials_->continueFrom(*serials_);
    // Seeds the scratch sheet, so that settings the record lacks can keep this sheet's values.
    scratch.pageSize = pageSize;
    scratch.marginLeftTop = marginLeftTop;
    scratch.marginRightBottom = marginRightBottom;
    scratch.dpi = dpi;
    scratch.zoom = zoom;
    scratch.pageMode = pageMode;
    scratch.antialias = antialias;
    if (!scratch.readContent(record)) return false;
    // The sheet's content is untouched up to here, so a record that fails to load changes nothing.
    takeContent(scratch);
    // Announced only now, when the blocks belong to this sheet and not to the scratch one.
    blocks_.announceAll();
    relayout();
    return true;
}

bool GSheet::readContent(const kiv::data::Record& record) {
    const kiv::data::Record& blocksRecord = record.at("blocks");
    clear();
    double width = pageSize.width();
    double height = pageSize.height();
    record.getValueByName("page_width", width);
    record.getValueByName("page_height", height);
    pageSize = QSizeF(width, height);
    double left = marginLeftTop.width();
    double top = marginLeftTop.height();
    double right = marginRightBottom.width();
    double bottom = marginRightBottom.height();
    record.getValueByName("margin_left", left);
    record.getValueByName("margin_top", top);
    record.getValueByName("margin_right", right);
    record.getValueByName("margin_bottom", bottom);
    marginLeftTop = QSizeF(left, top);
    marginRightBottom = QSizeF(right, bottom);
    int readDpi = 0;
    // A dpi that isDpi refuses is skipped and the present one stays.
    if (record.getValueByName("dpi", readDpi) && isDpi(readDpi)) dpi = readDpi;
    double readZoom = zoom;
    record.getValueByName("zoom_scale", readZoom);
    record.getValueByName("page_mode", pageMode);
    record.getValueByName("design_mode", designMode);
    record.getValueByName("antialias", antialias);
    // When setZoom returns false the scale still has to be refreshed, since dpi may have changed
    // just above.
    if (!setZoom(readZoom)) updateScale();
    horiAxis.read(record.at("axis_hori"));
    readHeaderSize(record.at("axis_hori"), horiAxis);
    vertAxis.read(record.at("axis_vert"));
    readHeaderSize(record.at("axis_vert"), vertAxis);
    // A record without blocks is accepted, but blocks that cannot be read fail the whole load.
    if (blocksRecord.isValid() && !blocks_.read(blocksRecord)) return false;
    return readCells(record);
}

// The first cell that fails ends the load; if it is in the first list, the custom cells are not
// tried.
bool GSheet::readCells(const kiv::data::Record& record) {
    // Cells of the same style share it.
    GSharedCellStyles styles;
    // The record of the cell read just before, null for the first one. It carries over from the
    // first list into the custom cells.
    const kiv::data::Record* previous = nullptr;
    const auto readList = [&](const kiv::data::Record& list, auto&& keep) {
        for (unsigned i = 0; i < list.count(); ++i) {
            auto cell = std::make_shared<GSheetCell>(*serials_, 1, 1, 1, 1, styles.defaults());
            const kiv::data::Record& cellRecord = list.at(i);
            if (!cell->read(cellRecord, &styles, previous)) return false;
            previous = &cellRecord;
            keep(cell);
        }
        return true;
    };
    // Only cells of the first list are placed on the grid; custom cells are just filed by serial.
    return readList(record.at("cells"),
                    [this](const GSheetCellRef& cell) {
                        placeCell(cell);
                        cells_.put(cell->serial(), cell);
                    }) &&
           readList(record.at("custom_cells"),
                    [this](const GSheetCellRef& cell) { customCells_[cell->serial()] = cell; });
}

// Afterwards other holds the cleared remains of this sheet and is fit only to be discarded.
void GSheet::takeContent(GSheet& other) {
    clear();
    std::swap(serials_, other.serials_);
    // The serials came from the other sheet, which read destroys on return, so they must refer to
    // this sheet's own cache.
    serials_->renderCache = &cache_;
    // cellIndex_ hands out plain pointers to cells held in cells_, so the two have to change hands
    // together.
    cellIndex_.swap(other.cellIndex_);
    cells_.swap(other.cells_);
    std::swap(customCells_, other.customCells_);
    blocks_.swapContent(other.blocks_);
    std::swap(horiAxis, other.horiAxis);
    std::swap(vertAxis, other.vertAxis);
    pageSize = other.pageSize;
    marginLeftTop = other.marginLeftTop;
    marginRightBottom = other.marginRightBottom;
    dpi = other.dpi;
    zoom = other.zoom;
    // Copied along with dpi and zoom, which makes a call to updateScale unnecessary.
    scale = other.scale;
    pageMode = other.pageMode;
    designMode = other.designMode;
    antialias = other.antialias;
    usedExtent = other.usedExtent;
    usedSize = other.usedSize;
}

std::string GSheet::backgroundColorText() const {
    return G3::formatColorText(background);
}

std::string GSheet::gridColorText() const {
    return G3::formatColorText(gridColor);
}

// Returns what parseColorText reports. No repaint is requested, so a caller that wants the new
// colour shown has to ask for one.
bool GSheet::setBackgroundColorText(const std::string& text) {
    return G3::parseColorText(text, background);
}

bool GSheet::setGridColorText(const std::string& text) {
    return G3::parseColorText(text, gridColor);
}
