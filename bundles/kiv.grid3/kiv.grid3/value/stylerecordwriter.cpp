/*
 * Keeps the records of the last style written and pushes them again while following cells share
 * that style object.
 */
#include "kiv.grid3/value/stylerecordwriter.h"

void GStyleRecordWriter::write(const GSharedCellStyle& style, kiv::data::Record& cellRecord) {
    const GCellStyle* shared = &*style;
    if (shared != written_) {
        records_.clear();
        shared->write(records_, false);
        written_ = shared;
    }
    for (unsigned i = 0; i < records_.count(); ++i) cellRecord.push(records_.const_at(i));
}
