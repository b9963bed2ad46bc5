#include "kiv.utility/csv/csvutil.h"

#include <QFileInfo>
#include <QString>
#include <fstream>
#include <string>
#include <string_view>

#include "kiv.utility/results.h"
#include "kiv/base/textutils.h"

namespace kiv::utility {

namespace {

void appendFields(std::string_view line, data::Record& row) {
    int column = 1;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        const std::string_view field = line.substr(
            start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        data::Record& col = row.push("col");
        col.setValueByName("colIndex", column++, true);
        col.setValueByName("value", std::string(field), true);
        if (comma == std::string_view::npos) return;
        start = comma + 1;
    }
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
    std::ifstream in(toString(path), std::ios::binary);
    std::string line;
    int rowIndex = 1;
    while (std::getline(in, line)) {
        // Text mode: a carriage return before the line feed is not part of the line.
        if (!line.empty() && line.back() == '\r' && !in.eof()) line.pop_back();
        data::Record& row = out.push("row");
        row.setValueByName("rowIndex", rowIndex++, true);
        appendFields(line, row);
    }
    return RESULT_OK;
}

}  // namespace kiv::utility
