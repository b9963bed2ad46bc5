// A BIFF workbook (".xls") read through FreeXL, in a child process: numbers, texts and dates
// only.

#include <fcntl.h>
#include <freexl.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "kiv.utility/xl/biffcheck.h"
#include "kiv.utility/xl/bookreaders.h"
#include "kiv.utility/xl/childreader.h"
#include "kiv.utility/xl/compoundfile.h"
#include "kiv/base/codepage.h"

namespace kiv::utility::xl {

namespace {

// FreeXL hands dates and times out as "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" or "HH:MM:SS".
double packedDateText(const Book& book, const char* text, int type) {
    // Fields the text lacks stay zero: "2024-03-05" stops after three numbers and packs as
    // midnight, and a bare time packs with year, month and day 0.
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
    // A null pointer gives an empty string.
    if (utf8 != nullptr)
        utf8ToUnicode(utf8, static_cast<int>(std::char_traits<char>::length(utf8)), wide);
    return wide;
}

void readBiffCell(const Book& book, const FreeXL_CellValue& value, Cell& cell) {
    switch (value.type) {
        case FREEXL_CELL_INT:
            // Integers and doubles share the one number field, so the difference between them ends
            // here.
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
            // The type stays Number; this flag is what tells a packed date from an ordinary
            // number.
            cell.date = true;
            cell.number = packedDateText(book, value.value.text_value, value.type);
            break;
        // Other kinds of value leave the cell as it was handed in.
        default:
            break;
    }
}

bool readBiffSheets(Book& book, const void* handle) {
    unsigned int count = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) return false;
    long long cells = 0;
    for (unsigned int index = 0; index < count; ++index) {
        const char* name = nullptr;
        // The sheet must be selected before its dimensions and cells are asked for, because FreeXL
        // answers those for the active worksheet.
        if (freexl_get_worksheet_name(handle, static_cast<unsigned short>(index), &name) !=
                FREEXL_OK ||
            freexl_select_active_worksheet(handle, static_cast<unsigned short>(index)) !=
                FREEXL_OK) {
            return false;
        }
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK) return false;
        // The sum runs over all sheets and is widened before multiplying. Two sheets of 1000 by
        // 600 announce 600000 cells each; the second brings the total to 1200000 and is refused
        // before it is appended or visited.
        cells += static_cast<long long>(rows) * columns;
        if (cells > kMaxWorkbookCells) {
            book.setError("more than a million cells");
            return false;
        }
        Sheet& sheet = *book.appendSheet(wideOf(name));
        if (columns == 0) continue;  // no cell to visit, however many rows it announces
        for (unsigned int row = 0; row < rows; ++row) {
            for (unsigned short col = 0; col < columns; ++col) {
                FreeXL_CellValue value;
                // One unreadable cell is passed over and does not fail the book.
                if (freexl_get_cell_value(handle, row, col, &value) != FREEXL_OK) continue;
                // Testing for null first means cellAt is called only for positions that hold a
                // value.
                if (value.type == FREEXL_CELL_NULL) continue;
                readBiffCell(book, value, sheet.cellAt(static_cast<int>(row), col));
            }
        }
    }
    return true;
}

}  // namespace

// Opens the file once, checks the workbook stream through that descriptor, and only then lets
// FreeXL parse it. Each failing path leaves a message in the book, the most specific one
// available.
bool readBiffBook(Book& book, const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        book.setError("the file cannot be opened");
        return false;
    }
    std::string error;
    std::vector<unsigned char> workbook;
    bool ok = readCheckedStream(fd, {u"Workbook", u"Book"}, workbook, error);
    // The record check needs the complete stream, so it runs only after a successful read; either
    // step reports through the same error string.
    if (ok) ok = checkBiffStream(workbook, error);
    if (!ok) {
        book.setError(error);
    } else {
        // FreeXL opens the file that was checked, whatever happens to the path meanwhile, in
        // a child process: a fault of the library cannot reach this one.
        const std::string checked = "/proc/self/fd/" + std::to_string(fd);
        // The path names a descriptor of the process that opens it, so fd has to stay open until
        // this call returns.
        ok = readInChild(book, [&checked](Book& read) {
            const void* handle = nullptr;
            bool done =
                freexl_open(checked.c_str(), &handle) == FREEXL_OK && readBiffSheets(read, handle);
            // The handle is closed after a failed read too, whenever FreeXL has set one.
            if (handle != nullptr) freexl_close(handle);
            // A message set while reading the sheets, such as the one for too many cells, is kept.
            if (!done && read.errorMessage().empty()) read.setError("not a readable BIFF workbook");
            return done;
        });
    }
    ::close(fd);
    // Covers failures that brought no message of their own.
    if (!ok && book.errorMessage().empty()) book.setError("not a readable BIFF workbook");
    return ok;
}

}  // namespace kiv::utility::xl
