#pragma once
// Makes the "row" record of one CSV line: a row of n fields is cloned from a row made once for
// n, so that its records come in one go, each sharing its heap block with its property store;
// each field's value, empty in the pattern, then takes the field's text.

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "kiv/data/record.h"

namespace kiv::utility {

class CsvRowMaker {
public:
    // Rows up to this many fields are cloned whole; longer ones add the rest a field at a time,
    // so that no pattern row is ever larger than this.
    static constexpr std::size_t kMaxPatternFields = 64;

    CsvRowMaker();
    ~CsvRowMaker();
    CsvRowMaker(const CsvRowMaker&) = delete;
    CsvRowMaker& operator=(const CsvRowMaker&) = delete;

    // Appends to `out` the row of the line's comma-separated fields with the index.
    void append(std::string_view line, int rowIndex, data::Record& out);

private:
    struct Release {
        void operator()(data::Record* record) const { data::releaseRecord(record); }
    };
    using Owned = std::unique_ptr<data::Record, Release>;

    // The row of `fields` fields (1 to kMaxPatternFields): indices set, every value empty.
    const data::Record& pattern(std::size_t fields);

    std::vector<Owned> patterns_;  // by field count; made on first use
};

}  // namespace kiv::utility
