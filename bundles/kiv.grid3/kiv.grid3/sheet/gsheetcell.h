#pragma once
// GSheetCell: one placed cell of a sheet, the rectangle of grid positions it covers, its bind of
// parts and style, and its serial.

#include <cstdint>
#include <memory>

#include "kiv.grid3/sheet/sheetbind.h"

namespace kiv::data {
class Record;
}

class GSheetCell {
public:
    GSheetCell(GSheetSerials& serials, int x, int y, int w, int h);
    // Sharing the style.
    GSheetCell(GSheetSerials& serials, int x, int y, int w, int h, const GSharedCellStyle& style);

    // "gx", "gy", "gw" and "gh" past 1, then the bind's keys.
    void write(kiv::data::Record& record, GStyleRecordWriter* styles = nullptr) const;
    // False without "gx" or "gy", for a rectangle the sheet cannot hold (the cell then keeps
    // its position and span) or when the bind fails; `styles` as for the bind.
    bool read(const kiv::data::Record& record, GSharedCellStyles* styles = nullptr,
              const kiv::data::Record* previous = nullptr);
    // The position and span of a cell record; false, the values unchanged, without "gx" or
    // "gy" or for a rectangle the sheet cannot hold.
    static bool readRect(const kiv::data::Record& record, int& gx, int& gy, int& gw, int& gh);
    std::uint64_t serial() const { return serial_; }
    bool covers(int column, int row) const {
        return gx <= column && column < gx + gw && gy <= row && row < gy + gh;
    }

    int gx;
    int gy;
    int gw;
    int gh;
    GSheetBind bind;

private:
    std::uint64_t serial_;
};

using GSheetCellRef = std::shared_ptr<GSheetCell>;
