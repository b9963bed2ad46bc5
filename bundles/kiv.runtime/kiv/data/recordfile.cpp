// Record files: the record text form stored as UTF-8 with a byte-order mark.

#include <algorithm>
#include <climits>
#include <string_view>

#include "kiv/base/bytearray.h"
#include "kiv/base/codepage.h"
#include "kiv/base/threadkept.h"
#include "kiv/data/record.h"
#include "kiv/data/recordfilebytes.h"
#include "kiv/data/recordtextparser.h"
#include "kivcommon/utf8.h"

namespace kiv::data {

namespace {

constexpr unsigned char kByteOrderMark[3] = {0xEF, 0xBB, 0xBF};

// Converts each stretch between zero bytes and keeps the zero bytes themselves: the code-page
// conversions stop at a zero character, and a string value holding one must not cut the text.
template <class Convert>
std::string convertKeepingZeros(std::string_view text, Convert convert) {
    std::string out;
    for (std::size_t start = 0;;) {
        const std::size_t end = std::min(text.find('\0', start), text.size());
        convert(text.substr(start, end - start), out);
        if (end == text.size()) return out;
        out += '\0';
        start = end + 1;
    }
}

std::string utf8ToLocal(std::string_view utf8) {
    return convertKeepingZeros(utf8, [](std::string_view piece, std::string& out) {
        std::wstring wide;
        utf8ToUnicode(piece.data(), static_cast<int>(piece.size()), wide);
        std::string local;
        unicodeToAnsi(wide, local);
        out += local;
    });
}

std::string localToUtf8(std::string_view local) {
    return convertKeepingZeros(local, [](std::string_view piece, std::string& out) {
        std::wstring wide;
        ansiToUnicode(piece, wide);
        std::string utf8;
        unicodeToUtf8(wide, utf8);
        out += utf8;
    });
}

// The local code page is UTF-8: well-formed text, zero bytes and all, converts to itself.
bool convertsToItself(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    return kivcommon::isValidUtf8(p, p + text.size());
}

}  // namespace

bool loadRecordFileBytes(std::string_view bytes, const std::wstring& sourceName, Record& out) {
    if (!out.isValid()) return false;
    out.clear();
    std::string_view text = bytes;
    std::string converted;
    const bool marked = text.size() > 3 &&
                        text.compare(0, 3, reinterpret_cast<const char*>(kByteOrderMark), 3) == 0;
    // A text too large for the conversions is left as it is; the parser refuses it.
    if (marked && text.size() - 3 <= static_cast<std::size_t>(INT_MAX)) {
        text.remove_prefix(3);
        if (!convertsToItself(text)) {
            converted = utf8ToLocal(text);
            text = converted;
        }
    }
    RecordTextParser parser(sourceName);
    std::size_t position = 0;
    if (parser.parseRecord(text, position, out)) return true;
    parser.logError();
    return false;
}

bool Record::loadFromRecordFile(const std::wstring& path) {
    if (!isValid()) return false;
    clear();
    ByteArray file;
    if (!file.loadFromFile(path)) return false;
    return loadRecordFileBytes(
        std::string_view(reinterpret_cast<const char*>(file.getBuffer()), file.getLength()), path,
        *this);
}

namespace {

// A record file's text written after the mark already in `file`, converted to UTF-8 where the
// local code page differs, and the buffer written to the file.
bool writeRecordFileText(const Record& record, const std::wstring& path, std::string& file) {
    if (!record.writeToString(file)) return false;
    const std::string_view text = std::string_view(file).substr(sizeof kByteOrderMark);
    if (!convertsToItself(text)) {
        std::string utf8 = localToUtf8(text);
        file.resize(sizeof kByteOrderMark);
        file += utf8;
    }
    return ByteArray::writeBytesToFile(path, file.data(), file.size());
}

// The buffer of the last record file written on this thread keeps its room up to this size, so
// that the next file is written into memory already mapped instead of a buffer grown page by
// page.
constexpr std::size_t kMostKeptFileBytes = 4u << 20;

struct KeptFileTag {};

}  // namespace

bool Record::writeToRecordFile(const std::wstring& path) const {
    // Null once the thread is ending and its buffer has gone.
    std::string* kept = ThreadKept<std::string, KeptFileTag>::get();
    std::string file;
    if (kept != nullptr) file.swap(*kept);
    file.assign(reinterpret_cast<const char*>(kByteOrderMark), sizeof kByteOrderMark);
    const bool ok = writeRecordFileText(*this, path, file);
    if (kept != nullptr && file.capacity() <= kMostKeptFileBytes) file.swap(*kept);
    return ok;
}

}  // namespace kiv::data
