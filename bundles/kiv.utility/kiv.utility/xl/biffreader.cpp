// A BIFF workbook (".xls") read through FreeXL: numbers, texts and dates only.

#include <fcntl.h>
#include <freexl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "kiv.utility/xl/bookreaders.h"
#include "kiv.utility/xl/compoundfile.h"
#include "kiv/base/codepage.h"

namespace kiv::utility::xl {

namespace {

// FreeXL hands dates and times out as "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" or "HH:MM:SS".
double packedDateText(const Book& book, const char* text, int type) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (type == FREEXL_CELL_TIME) {
        std::sscanf(text, "%d:%d:%d", &hour, &minute, &second);
    } else {
        std::sscanf(text, "%d-%d-%d %d:%d:%d", &year, &month, &day, &hour, &minute, &second);
    }
    return book.datePack(year, month, day, hour, minute, second, 0);
}

std::wstring wideOf(const char* utf8) {
    std::wstring wide;
    if (utf8 != nullptr) utf8ToUnicode(utf8, static_cast<int>(std::char_traits<char>::length(utf8)), wide);
    return wide;
}

void readBiffCell(const Book& book, const FreeXL_CellValue& value, Cell& cell) {
    switch (value.type) {
        case FREEXL_CELL_INT:
            cell.type = CellType::Number;
            cell.number = value.value.int_value;
            break;
        case FREEXL_CELL_DOUBLE:
            cell.type = CellType::Number;
            cell.number = value.value.double_value;
            break;
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
            cell.type = CellType::String;
            cell.text = wideOf(value.value.text_value);
            break;
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME:
            cell.type = CellType::Number;
            cell.date = true;
            cell.number = packedDateText(book, value.value.text_value, value.type);
            break;
        default:
            break;
    }
}

// The cells the sheets' DIMENSIONS records announce, added up. FreeXL makes room for that many
// when it selects a sheet, before the count can be checked against the cap.
long long announcedCells(const std::vector<unsigned char>& stream) {
    constexpr unsigned kDimensions = 0x0200;
    const auto le16 = [&](std::size_t at) { return stream[at] | stream[at + 1] << 8; };
    const auto le32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(le16(at)) | static_cast<std::uint32_t>(le16(at + 2)) << 16;
    };
    long long cells = 0;
    for (std::size_t at = 0; at + 4 <= stream.size();) {
        const unsigned type = static_cast<unsigned>(le16(at));
        const std::size_t length = static_cast<std::size_t>(le16(at + 2));
        const std::size_t data = at + 4;
        if (data + length > stream.size()) break;
        if (type == kDimensions && length >= 14) {  // rows and columns, each first and past last
            cells += static_cast<long long>(le32(data + 4)) * le16(data + 10);
        } else if (type == kDimensions && length >= 10) {  // the older, 16-bit form
            cells += static_cast<long long>(le16(data + 2)) * le16(data + 6);
        }
        if (cells > kMaxWorkbookCells) return cells;
        at = data + length;
    }
    return cells;
}

bool readBiffSheets(Book& book, const void* handle) {
    unsigned int count = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) return false;
    long long cells = 0;
    for (unsigned int index = 0; index < count; ++index) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(handle, static_cast<unsigned short>(index), &name) !=
                FREEXL_OK ||
            freexl_select_active_worksheet(handle, static_cast<unsigned short>(index)) !=
                FREEXL_OK) {
            return false;
        }
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK) return false;
        cells += static_cast<long long>(rows) * columns;
        if (cells > kMaxWorkbookCells) {
            book.setError("more than a million cells");
            return false;
        }
        Sheet& sheet = *book.appendSheet(wideOf(name));
        for (unsigned int row = 0; row < rows; ++row) {
            for (unsigned short col = 0; col < columns; ++col) {
                FreeXL_CellValue value;
                if (freexl_get_cell_value(handle, row, col, &value) != FREEXL_OK) continue;
                if (value.type == FREEXL_CELL_NULL) continue;
                readBiffCell(book, value, sheet.cellAt(static_cast<int>(row), col));
            }
        }
    }
    return true;
}

}  // namespace

bool readBiffBook(Book& book, const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        book.setError("the file cannot be opened");
        return false;
    }
    std::string error;
    std::vector<unsigned char> workbook;
    bool ok = readCheckedStream(fd, {u"Workbook", u"Book"}, workbook, error);
    if (ok && announcedCells(workbook) > kMaxWorkbookCells) {
        error = "more than a million cells";
        ok = false;
    }
    if (!ok) {
        book.setError(error);
    } else {
        // FreeXL opens the file that was checked, whatever happens to the path meanwhile.
        const std::string checked = "/proc/self/fd/" + std::to_string(fd);
        const void* handle = nullptr;
        ok = freexl_open(checked.c_str(), &handle) == FREEXL_OK && readBiffSheets(book, handle);
        if (handle != nullptr) freexl_close(handle);
    }
    ::close(fd);
    if (!ok && book.errorMessage().empty()) book.setError("not a readable BIFF workbook");
    return ok;
}

}  // namespace kiv::utility::xl
