#include "kiv.utility/csv/csvutil.h"

#include <QFileInfo>
#include <QString>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "kiv.utility/results.h"
#include "kiv/base/textutils.h"

namespace kiv::utility {

namespace {

constexpr std::size_t kReadBytes = 1 << 20;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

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

void appendFields(std::string_view line, data::Record& row) {
    const CsvNames& name = names();
    int column = 1;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        const std::string_view field = line.substr(
            start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        data::Record& col = row.push(name.col);
        col.setValueByName(name.colIndex, column++, true);
        // The text goes straight into the value instead of through a copy.
        data::Variant& value = col(name.value, true);
        if (value.isValid()) {
            data::Variant::Value text;
            text.str = new std::string(field);
            value.attach(type::TYPE_STR, text);
        }
        if (comma == std::string_view::npos) return;
        start = comma + 1;
    }
}

void appendRow(std::string_view line, int rowIndex, data::Record& out) {
    data::Record& row = out.push(names().row);
    row.setValueByName(names().rowIndex, rowIndex, true);
    appendFields(line, row);
}

}  // namespace

CsvUtilImpl::~CsvUtilImpl() {
    runtimeData().release();
}

RESULT CsvUtilImpl::readCsvFile(const std::wstring& path, data::Record& out) {
    out.clear();
    const QFileInfo info(QString::fromStdWString(path));
    if (!info.exists()) return kResultNoSuchFile;
    if (info.suffix().toLower() != QLatin1String("csv")) return RESULT_NONE;
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(toString(path).c_str(), "rb"));
    if (file == nullptr) return RESULT_OK;
    // Lines are cut from blocks read in turn; a line running past a block is kept in `pending`.
    const std::unique_ptr<char[]> block(new char[kReadBytes]);
    std::string pending;
    int rowIndex = 1;
    std::size_t got = 0;
    while ((got = std::fread(block.get(), 1, kReadBytes, file.get())) > 0) {
        const char* at = block.get();
        const char* const end = at + got;
        while (at < end) {
            const char* feed = static_cast<const char*>(std::memchr(at, '\n', end - at));
            if (feed == nullptr) {
                pending.append(at, end);
                break;
            }
            std::string_view line(at, feed - at);
            if (!pending.empty()) {
                pending.append(at, feed);
                line = pending;
            }
            // Text mode: a carriage return before the line feed is not part of the line.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            appendRow(line, rowIndex++, out);
            pending.clear();
            at = feed + 1;
        }
    }
    // A last line without its line feed keeps every byte.
    if (!pending.empty()) appendRow(pending, rowIndex, out);
    return RESULT_OK;
}

}  // namespace kiv::utility
