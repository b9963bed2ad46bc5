/*
 * Holds the workbook model: typed cells in a map ordered by row and column, sheets, fonts and
 * formats owned by the book, and conversion between calendar dates and serial day numbers. The
 * cell writers go through `freshCell` to `cellAt`, which drops the cached used range, so the next
 * range query scans the cells again. Objects sit behind `unique_ptr`, so a pointer handed out
 * survives growth of the vectors. Both date conversions depend on the book's 1904 flag, so it has
 * to be set before serials are packed or unpacked.
 */
#include "kiv.utility/xl/book.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

namespace kiv::utility::xl {

namespace {

constexpr int kFirstCustomFormat = 164;
constexpr long long kMillisecondsPerDay = 86400000;

// Days since 1970-01-01 of a proleptic Gregorian date.
long long civilToDays(long long year, unsigned month, unsigned day) {
    // Years run from 1 March here, so a leap day comes last and shifts no later month; January
    // 2024 counts as year 2023.
    year -= month <= 2 ? 1 : 0;
    // The 399 makes the division round down for negative years: -1 gives -400 / 400 = -1, and
    // `yearOfEra` stays within 0-399.
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
    // Months become 0 for March to 11 for February, and (153 * m + 2) / 5 is the number of days
    // before month m: 0, 31, 61, 92. The -3 turns unsigned and the sum wraps back, so March gives
    // 0.
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<long long>(dayOfEra) - 719468;
}

void daysToCivil(long long days, int& year, int& month, int& day) {
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned dayOfEra = static_cast<unsigned>(days - era * 146097);
    // Taking out the leap days already passed leaves years of 365 days. The last day of an era,
    // 146096, gives (146096 - 100 + 4 - 1) / 365 = 399; a plain division would give 400.
    const unsigned yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Inverts the month formula of `civilToDays`: day 306 gives 1532 / 153 = 10, which is January,
    // and the day comes out as 306 - 306 + 1 = 1.
    const unsigned shifted = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * shifted + 2) / 5 + 1);
    month = static_cast<int>(shifted < 10 ? shifted + 3 : shifted - 9);
    year = static_cast<int>(static_cast<long long>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0));
}

// Day 0 is 30 December 1899 so that serials from 1 March 1900 (61) on need no correction; earlier
// ones are shifted by one day where they are converted.
const long long kEpoch1900 = civilToDays(1899, 12, 30);
const long long kEpoch1904 = civilToDays(1904, 1, 1);
const long long kMarch1900 = civilToDays(1900, 3, 1);

bool validSheetName(const std::wstring& name) {
    if (name.size() > 31) return false;
    // `front` and `back` need a name that is not empty; `addSheet` fills in a default name before
    // it calls this.
    if (name.front() == L'\'' || name.back() == L'\'') return false;
    return name.find_first_of(L"[]:*?/\\") == std::wstring::npos;
}

bool sameName(const std::wstring& a, const std::wstring& b) {
    // The sizes are compared first because `std::equal` reads as many characters from `b` as `a`
    // has. Case folding goes character by character and follows the current C locale.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
               return std::towlower(static_cast<wint_t>(x)) ==
                      std::towlower(static_cast<wint_t>(y));
           });
}

}  // namespace

// The ends are exclusive: cells at (2, 1) and (5, 3) give rows 2 to 6 and columns 1 to 4. The
// result is cached until `cellAt` is called again, so a change made later through a kept `Cell`
// reference is not noticed.
void Sheet::usedRange(int& rowFirst, int& rowEnd, int& colFirst, int& colEnd) const {
    if (used_) {
        rowFirst = (*used_)[0];
        rowEnd = (*used_)[1];
        colFirst = (*used_)[2];
        colEnd = (*used_)[3];
        return;
    }
    rowFirst = rowEnd = colFirst = colEnd = 0;
    bool any = false;
    for (const auto& [position, cell] : cells_) {
        if (cell.type == CellType::Empty) continue;
        if (!any) {
            rowFirst = position.first;
            rowEnd = position.first + 1;
            colFirst = position.second;
            colEnd = position.second + 1;
            any = true;
            continue;
        }
        rowFirst = std::min(rowFirst, position.first);
        rowEnd = std::max(rowEnd, position.first + 1);
        colFirst = std::min(colFirst, position.second);
        colEnd = std::max(colEnd, position.second + 1);
    }
    used_ = std::array<int, 4>{rowFirst, rowEnd, colFirst, colEnd};
}

int Sheet::firstRow() const {
    int rowFirst, rowEnd, colFirst, colEnd;
    usedRange(rowFirst, rowEnd, colFirst, colEnd);
    return rowFirst;
}

int Sheet::lastRow() const {
    int rowFirst, rowEnd, colFirst, colEnd;
    usedRange(rowFirst, rowEnd, colFirst, colEnd);
    return rowEnd;
}

int Sheet::firstCol() const {
    int rowFirst, rowEnd, colFirst, colEnd;
    usedRange(rowFirst, rowEnd, colFirst, colEnd);
    return colFirst;
}

int Sheet::lastCol() const {
    int rowFirst, rowEnd, colFirst, colEnd;
    usedRange(rowFirst, rowEnd, colFirst, colEnd);
    return colEnd;
}

const Cell& Sheet::cell(int row, int col) const {
    // One shared cell stands in for every missing position, so a lookup inserts nothing and leaves
    // the used range as it was.
    static const Cell empty;
    const auto it = cells_.find({row, col});
    return it == cells_.end() ? empty : it->second;
}

bool Sheet::getMerge(int row, int col, Range& range) const {
    // The bounds are inclusive, and where ranges overlap the one added first wins. `range` is left
    // untouched when none matches.
    for (const Range& merge : merges_) {
        if (row >= merge.rowFirst && row <= merge.rowLast && col >= merge.colFirst &&
            col <= merge.colLast) {
            range = merge;
            return true;
        }
    }
    return false;
}

Cell* Sheet::freshCell(int row, int col, CellType type, const Format* format) {
    if (row < 0 || col < 0) return nullptr;
    Cell& cell = cellAt(row, col);
    // Resetting the whole cell keeps an earlier text, number or date flag from surviving a change
    // of type.
    cell = Cell{};
    cell.type = type;
    cell.format = format;
    return &cell;
}

bool Sheet::writeStr(int row, int col, const std::wstring& text, const Format* format) {
    Cell* cell = freshCell(row, col, CellType::String, format);
    if (cell != nullptr) cell->text = text;
    return cell != nullptr;
}

bool Sheet::writeNum(int row, int col, double value, const Format* format) {
    Cell* cell = freshCell(row, col, CellType::Number, format);
    if (cell != nullptr) cell->number = value;
    return cell != nullptr;
}

bool Sheet::writeBool(int row, int col, bool value, const Format* format) {
    Cell* cell = freshCell(row, col, CellType::Boolean, format);
    if (cell != nullptr) cell->boolean = value;
    return cell != nullptr;
}

bool Sheet::setRow(int row, double height) {
    if (row < 0) return false;
    rowHeights_[row] = height;
    return true;
}

bool Sheet::setCol(int colFirst, int colLast, double width) {
    if (colFirst < 0 || colLast < colFirst) return false;
    // Each column gets its own entry, so a later call can override part of an earlier span.
    for (int col = colFirst; col <= colLast; ++col) colWidths_[col] = width;
    return true;
}

bool Sheet::setMerge(int rowFirst, int rowLast, int colFirst, int colLast) {
    if (rowFirst < 0 || colFirst < 0 || rowLast < rowFirst || colLast < colFirst) return false;
    // Overlaps are accepted here; `BookWriter::write` drops a range that clashes with an earlier
    // one.
    merges_.push_back(Range{rowFirst, rowLast, colFirst, colLast});
    return true;
}

Book::Book() = default;
Book::~Book() = default;

Sheet* Book::addSheet(const std::wstring& name) {
    // The default name counts existing sheets, so the third sheet is "Sheet3". It passes the same
    // checks as a given name and is refused if already taken.
    std::wstring actual = name.empty() ? L"Sheet" + std::to_wstring(sheets_.size() + 1) : name;
    if (!validSheetName(actual)) return nullptr;
    for (const auto& sheet : sheets_) {
        if (sameName(sheet->name(), actual)) return nullptr;
    }
    return appendSheet(actual);
}

Sheet* Book::appendSheet(const std::wstring& name) {
    sheets_.push_back(std::make_unique<Sheet>(name));
    return sheets_.back().get();
}

Sheet* Book::getSheet(int index) const {
    if (index < 0 || index >= sheetCount()) return nullptr;
    return sheets_[static_cast<std::size_t>(index)].get();
}

Font* Book::addFont() {
    fonts_.push_back(std::make_unique<Font>());
    return fonts_.back().get();
}

Format* Book::addFormat() {
    formats_.push_back(std::make_unique<Format>());
    return formats_.back().get();
}

int Book::addCustomNumFormat(const std::wstring& code) {
    for (const auto& [id, text] : customFormats_) {
        if (text == code) return id;
    }
    // Entries are not removed, so the size yields an unused id: 164 first, then 165.
    const int id = kFirstCustomFormat + static_cast<int>(customFormats_.size());
    customFormats_[id] = code;
    return id;
}

const std::wstring* Book::customNumFormat(int code) const {
    const auto it = customFormats_.find(code);
    return it == customFormats_.end() ? nullptr : &it->second;
}

double Book::datePack(int year, int month, int day, int hour, int min, int sec, int msec) const {
    const double fraction = ((hour * 60.0 + min) * 60.0 + sec + msec / 1000.0) / 86400.0;
    // A time without a date is the fraction of a day.
    if (year == 0 && month == 0 && day == 0) return fraction;
    const long long days =
        civilToDays(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    long long serial = 0;
    if (date1904_) {
        serial = days - kEpoch1904;
    } else {
        // The 1900 system counts a 29 February 1900 that never was.
        serial = days - kEpoch1900 - (days < kMarch1900 ? 1 : 0);
    }
    return static_cast<double>(serial) + fraction;
}

bool Book::dateUnpack(double value, int& year, int& month, int& day, int& hour, int& min, int& sec,
                      int& msec) const {
    // The range check also keeps the millisecond product far inside `long long`. On false the
    // output arguments are unchanged.
    if (!std::isfinite(value) || value < 0 || value > 2958466.0) return false;
    // Rounding the whole value before splitting it lets a time just short of midnight carry into
    // the day: 1.9999999999 becomes day 2 at 0:00, not day 1 at 24:00.
    long long total = std::llround(value * static_cast<double>(kMillisecondsPerDay));
    const long long serial = total / kMillisecondsPerDay;
    long long rest = total % kMillisecondsPerDay;
    msec = static_cast<int>(rest % 1000);
    rest /= 1000;
    sec = static_cast<int>(rest % 60);
    rest /= 60;
    min = static_cast<int>(rest % 60);
    hour = static_cast<int>(rest / 60);
    // In the 1900 system serial 0 is a time without a date, matching the all-zero date in
    // `datePack`; in the 1904 system it is 1 January 1904.
    if (serial == 0 && !date1904_) {
        year = month = day = 0;
    } else if (date1904_) {
        daysToCivil(kEpoch1904 + serial, year, month, day);
    } else if (serial == 60) {
        year = 1900;
        month = 2;
        day = 29;
    } else {
        daysToCivil(kEpoch1900 + serial + (serial < 60 ? 1 : 0), year, month, day);
    }
    return true;
}

}  // namespace kiv::utility::xl
