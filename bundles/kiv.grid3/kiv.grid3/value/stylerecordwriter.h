#pragma once
// GStyleRecordWriter: writes cell styles into cell records one after another. Cells that share
// one style (GSharedCellStyle) take copies of the style records written for the first of them,
// so that a sheet whose cells share a few styles writes each one once.

#include "kiv.grid3/value/sharedcellstyle.h"
#include "kiv/data/record.h"

class GStyleRecordWriter {
public:
    // The style's keys into a cell record that holds none of them yet, as GCellStyle::write
    // with the defaults left out.
    void write(const GSharedCellStyle& style, kiv::data::Record& cellRecord);

private:
    const GCellStyle* written_ = nullptr;
    kiv::data::Record records_{"style"};
};
