#include "kiv.utility/csv/csvrowmaker.h"

#include <algorithm>
#include <string>

namespace kiv::utility {

namespace {

// The names every row and field take, made once.
struct CsvNames {
    const std::string row = "row";
    const std::string col = "col";
    const std::string rowIndex = "rowIndex";
    const std::string colIndex = "colIndex";
    const std::string value = "value";
};

const CsvNames& names() {
    static const CsvNames made;
    return made;
}

// Gives the field's value, empty in the pattern, its own copy of the text.
void setText(data::Record& col, std::string_view text) {
    data::Variant& value = col(names().value);
    if (!value.isValid()) return;
    data::Variant::Value held;
    held.str = new std::string(text);
    value.attach(type::TYPE_STR, held);
}

}  // namespace

CsvRowMaker::CsvRowMaker() = default;

CsvRowMaker::~CsvRowMaker() = default;

const data::Record& CsvRowMaker::pattern(std::size_t fields) {
    if (patterns_.size() <= fields) patterns_.resize(fields + 1);
    Owned& made = patterns_[fields];
    if (made == nullptr) {
        const CsvNames& name = names();
        made.reset(&data::createRecord(name.row));
        made->setValueByName(name.rowIndex, 0, true);
        for (std::size_t c = 1; c <= fields; ++c) {
            made->push(name.col)
                .setValueByName(name.colIndex, static_cast<int>(c), true)
                .setValueByName(name.value, data::Variant(), true);
        }
    }
    return *made;
}

void CsvRowMaker::append(std::string_view line, int rowIndex, data::Record& out) {
    const CsvNames& name = names();
    const std::size_t fields =
        static_cast<std::size_t>(std::count(line.begin(), line.end(), ',')) + 1;
    data::Record& row = out.push(pattern(std::min(fields, kMaxPatternFields)));
    row.setValueByName(name.rowIndex, rowIndex, true);
    std::size_t start = 0;
    for (std::size_t c = 0; c < fields; ++c) {
        const std::size_t comma = std::min(line.find(',', start), line.size());
        if (c < kMaxPatternFields) {
            setText(row.at(static_cast<unsigned>(c)), line.substr(start, comma - start));
        } else {
            data::Record& col = row.push(pattern(1).const_at(0u));
            col.setValueByName(name.colIndex, static_cast<int>(c + 1), true);
            setText(col, line.substr(start, comma - start));
        }
        start = comma + 1;
    }
}

}  // namespace kiv::utility
