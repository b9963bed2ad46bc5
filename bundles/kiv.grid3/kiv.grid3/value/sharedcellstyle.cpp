/*
 * Finds or adds the shared style equal to a record's, trying the cheapest test first: same keys as
 * the previous record, then the last style, then the hash bucket.
 */
#include "kiv.grid3/value/sharedcellstyle.h"

#include "kiv/data/record.h"

const GSharedCellStyle& GSharedCellStyles::read(const kiv::data::Record& record,
                                                const kiv::data::Record* previous) {
    if (previous != nullptr && last_ != nullptr && lastRead_ == previous &&
        GCellStyle::sameStyleKeys(*previous, record)) {
        lastRead_ = &record;
        return *last_;
    }
    lastRead_ = &record;
    scratch_ = *defaults_;
    scratch_.read(record);
    if (last_ != nullptr && (*last_)->sameAs(scratch_)) return *last_;
    std::vector<GSharedCellStyle>& same = styles_[scratch_.hash()];
    for (const GSharedCellStyle& style : same) {
        if (style->sameAs(scratch_)) {
            last_ = &style;
            return style;
        }
    }
    same.emplace_back(scratch_);
    ++count_;
    // Adding to the bucket may move its styles, so last_ is set again afterwards.
    last_ = &same.back();
    return *last_;
}
