#include "kiv.utility/csv/csvutil.h"

#include <QFileInfo>
#include <QString>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "kiv.utility/csv/csvrowmaker.h"
#include "kiv.utility/results.h"
#include "kiv/base/textutils.h"

namespace kiv::utility {

namespace {

constexpr std::size_t kReadBytes = 1 << 20;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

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
    CsvRowMaker rows;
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
            rows.append(line, rowIndex++, out);
            pending.clear();
            at = feed + 1;
        }
    }
    // A last line without its line feed keeps every byte.
    if (!pending.empty()) rows.append(pending, rowIndex, out);
    return RESULT_OK;
}

}  // namespace kiv::utility
