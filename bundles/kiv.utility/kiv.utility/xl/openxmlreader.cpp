// An Office Open XML workbook read over minizip and QXmlStreamReader: sheet order, names and
// the 1904 flag; shared and inline strings; cell formats and custom number formats; cells of
// the types n, s, str, inlineStr, b and e; merges.

#include <unzip.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <map>
#include <vector>

#include "kiv.utility/xl/bookreaders.h"

namespace kiv::utility::xl {

namespace {

// The limit on unpacked bytes applies to all parts read through one Archive together, not to each
// part.
constexpr unsigned long long kMaxUnzippedBytes = 256ull * 1024 * 1024;
constexpr unsigned long long kMaxEntries = 4096;
constexpr unsigned long long kMaxRatio = 100;
constexpr unsigned long long kRatioFloor = 1024 * 1024;  // smaller entries cannot bomb
constexpr int kMaxRows = 1048576;
constexpr int kMaxCols = 16384;

// The archive's entries by name, each read once under the caps.
class Archive {
public:
    // A failed open leaves zip_ null, which open() reports; call open() and heed its answer before
    // read().
    explicit Archive(const std::string& path) : zip_(unzOpen64(path.c_str())) {}
    ~Archive() {
        if (zip_ != nullptr) unzClose(zip_);
    }
    // The destructor closes the handle, so a copy would close it a second time.
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    // False for a corrupt archive or one with too many entries.
    bool open(std::string& error) {
        unz_global_info64 info;
        if (zip_ == nullptr || unzGetGlobalInfo64(zip_, &info) != UNZ_OK) {
            error = "not a zip archive";
            return false;
        }
        if (info.number_entry > kMaxEntries) {
            error = "more than 4096 entries";
            return false;
        }
        return true;
    }

    // False when missing (`missing` set) or refused (`error` set).
    bool read(const QString& name, QByteArray& out, std::string& error, bool& missing) {
        missing = false;
        const QByteArray utf8 = name.toUtf8();
        // The 2 asks minizip to compare names without regard to case.
        if (unzLocateFile(zip_, utf8.constData(), 2) != UNZ_OK) {
            missing = true;
            return false;
        }
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(zip_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
            error = "corrupt zip entry";
            return false;
        }
        // An entry of 2 MiB packed into 10 KiB is refused, since 2097152 is more than 100 * 10240.
        // Counting at least one packed byte lets the test work for an entry that announces none.
        if (info.uncompressed_size > kRatioFloor &&
            info.uncompressed_size >
                kMaxRatio * std::max<unsigned long long>(info.compressed_size, 1)) {
            error = "compression ratio over 100";
            return false;
        }
        // After 200 MiB from earlier parts, one of 60 MiB is refused by its announced size, before
        // any of it is unpacked.
        if (unzipped_ + info.uncompressed_size > kMaxUnzippedBytes) {
            error = "more than 256 MiB unzipped";
            return false;
        }
        if (unzOpenCurrentFile(zip_) != UNZ_OK) {
            error = "corrupt zip entry";
            return false;
        }
        out.resize(static_cast<int>(info.uncompressed_size));
        unsigned long long done = 0;
        bool ok = true;
        for (;;) {
            char buffer[16384];
            const int count = unzReadCurrentFile(zip_, buffer, sizeof buffer);
            if (count < 0) {
                error = "corrupt zip data";
                ok = false;
                break;
            }
            if (count == 0) break;
            // The data may not run past what the entry announced.
            if (done + static_cast<unsigned long long>(count) > info.uncompressed_size) {
                error = "zip entry larger than announced";
                ok = false;
                break;
            }
            std::memcpy(out.data() + done, buffer, static_cast<std::size_t>(count));
            done += static_cast<unsigned long long>(count);
        }
        // minizip reports a checksum mismatch only on closing the entry. The test of ok keeps an
        // earlier, more exact error from being replaced.
        if (unzCloseCurrentFile(zip_) != UNZ_OK && ok) {
            error = "corrupt zip data";
            ok = false;
        }
        // out was sized from the announced length, and resize does not fill new bytes, so a short
        // entry would leave undefined ones at the end.
        if (ok && done != info.uncompressed_size) {
            error = "zip entry shorter than announced";
            ok = false;
        }
        // Bytes unpacked before a failure count as well.
        unzipped_ += done;
        return ok;
    }

private:
    unzFile zip_;
    unsigned long long unzipped_ = 0;
};

bool isBuiltinDateFormat(int id) {
    // Used only for ids that the styles part gives no code for; a code found there decides
    // instead.
    return (id >= 14 && id <= 22) || (id >= 45 && id <= 47) || (id >= 27 && id <= 36) ||
           (id >= 50 && id <= 58);
}

// y, m, d, h or s outside quotes and brackets.
bool isDateFormatCode(const QString& code) {
    // "yyyy-mm-dd" is a date at its first letter. In 0.0" days" the letters are quoted, and in
    // "[Red]0" they are bracketed, so neither is one.
    bool quoted = false;
    bool bracketed = false;
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (quoted) {
            quoted = c != QLatin1Char('"');
        } else if (bracketed) {
            bracketed = c != QLatin1Char(']');
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char('[')) {
            bracketed = true;
        } else if (c == QLatin1Char('\\')) {
            // A backslash makes the next character literal, so it is stepped over and the d in
            // "0\d" does not count.
            ++i;
        } else if (QStringLiteral("ymdhsYMDHS").contains(c)) {
            return true;
        }
    }
    return false;
}

// The text of an <si> or <is>: every <t>, phonetic runs left out.
QString stringItem(QXmlStreamReader& xml) {
    QString text;
    // The caller has already read the start tag of the item, so the depth begins at 1, and the
    // loop ends on the matching end tag. A parse error makes atEnd() true and ends it too, with
    // the text gathered so far.
    int depth = 1;
    int phonetic = 0;
    while (depth > 0 && !xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == QLatin1String("t")) {
                // readElementText also consumes the end tag of <t>, so the depth stays as it is.
                // Phonetic text is read as well, to move past it, and then dropped.
                const QString part = xml.readElementText();
                if (phonetic == 0) text += part;
                continue;
            }
            ++depth;
            if (xml.name() == QLatin1String("rPh")) ++phonetic;
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
            if (xml.name() == QLatin1String("rPh")) --phonetic;
        }
    }
    return text;
}

// What `QXmlStreamReader::readElementText` gives, into a text kept between calls, so that
// reading a cell's value takes no new block.
void readElementText(QXmlStreamReader& xml, QString& text) {
    text.resize(0);
    for (;;) {
        switch (xml.readNext()) {
            case QXmlStreamReader::Characters:
            case QXmlStreamReader::EntityReference:
                text += xml.text();
                break;
            case QXmlStreamReader::EndElement:
                return;
            case QXmlStreamReader::ProcessingInstruction:
            case QXmlStreamReader::Comment:
                break;
            default:
                // A child element or a premature end lands here. Raising an error stops the
                // caller's loops and lets readSheet report it; an error already present is kept.
                if (!xml.hasError()) xml.raiseError(QStringLiteral("Expected character data."));
                return;
        }
    }
}

// Plain decimal digits (no sign, no blanks) as a number; false for anything else or a value
// past `limit`, which the callers then read the slower, lenient way.
bool parseDigits(const QChar* text, int size, long long limit, long long& value) {
    // 18 digits stay below the largest long long, about 9.2 * 10^18, so the sum below cannot
    // overflow. Empty text is refused too, and value is set only on success.
    if (size <= 0 || size > 18) return false;
    long long number = 0;
    for (int i = 0; i < size; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') return false;
        number = number * 10 + (c - u'0');
    }
    if (number > limit) return false;
    value = number;
    return true;
}

// What `toInt` would give for the text, the common all-digit case read in place.
int intOf(const QStringRef& text) {
    long long value = 0;
    if (parseDigits(text.unicode(), text.size(), INT_MAX, value)) return static_cast<int>(value);
    // An absent attribute gives empty text and ends up here as 0.
    return text.toInt();
}

// What `toDouble` would give for the text: a plain number is read in place, anything else
// (blanks, a leading plus, infinities, an overflow) the lenient way.
double doubleOf(const QString& text) {
    constexpr int kMaxPlain = 64;
    const int size = text.size();
    if (size > 0 && size <= kMaxPlain) {
        char bytes[kMaxPlain];
        const QChar* units = text.unicode();
        bool plain = true;
        for (int i = 0; i < size && plain; ++i) {
            const char16_t c = units[i].unicode();
            plain = (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'e' || c == u'E';
            bytes[i] = static_cast<char>(c);
        }
        double value = 0;
        if (plain && bytes[0] != 'e' && bytes[0] != 'E') {
            const auto [end, error] = std::from_chars(bytes, bytes + size, value);
            if (error == std::errc() && end == bytes + size) return value;
        }
    }
    return text.toDouble();
}

// "AB12" as zero-based row and column; false for a malformed or out-of-range reference.
bool parseReference(const QStringRef& reference, int& row, int& col) {
    const QChar* text = reference.unicode();
    const int size = reference.size();
    int i = 0;
    long long column = 0;
    // Letters count in base 26 with A as 1, not 0. "AB12" gives 1 * 26 + 2 = 28, so column 27, and
    // row 11. "XFD" gives 16384, the last column allowed.
    for (; i < size; ++i) {
        const char16_t c = text[i].unicode();
        int letter = 0;
        if (c >= u'A' && c <= u'Z') {
            letter = c - u'A' + 1;
        } else if (c >= u'a' && c <= u'z') {
            letter = c - u'a' + 1;
        } else if (c < 0x80 || !text[i].isLetter()) {
            break;
        } else {
            letter = text[i].toUpper().unicode() - 'A' + 1;
        }
        column = column * 26 + letter;
        // Leaving inside the loop keeps a long run of letters from overflowing the column.
        if (column > kMaxCols) return false;
    }
    long long number = 0;
    if (!parseDigits(text + i, size - i, kMaxRows, number)) {
        bool ok = false;
        number = reference.mid(i).toLongLong(&ok);
        if (!ok) return false;
    }
    // An i of 0 means there were no letters. row and col are written only after this test, so a
    // refused reference leaves them alone.
    if (i == 0 || number < 1 || number > kMaxRows) return false;
    row = static_cast<int>(number - 1);
    col = static_cast<int>(column - 1);
    return true;
}

bool parseRange(const QString& text, Range& range) {
    const QStringList parts = text.split(QLatin1Char(':'));
    // Exactly two corners are needed, so a lone "A1" is refused. "B2:D5" gives rows 1 to 4 and
    // columns 1 to 3, both ends included; corners in reversed order fail at the last test.
    if (parts.size() != 2) return false;
    if (!parseReference(QStringRef(&parts[0]), range.rowFirst, range.colFirst)) return false;
    if (!parseReference(QStringRef(&parts[1]), range.rowLast, range.colLast)) return false;
    return range.rowFirst <= range.rowLast && range.colFirst <= range.colLast;
}

// The workbook's parts as their archive names.
QString partName(const QString& target) {
    // Targets with a leading slash count from the archive's root, the others from the workbook's
    // folder: "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml".
    if (target.startsWith(QLatin1Char('/'))) return target.mid(1);
    return QStringLiteral("xl/") + target;
}

// Fills the book from the archive's parts. run() loads the lookup tables first, then goes through
// the sheets in workbook order; readSheet tracks the position, and readCell turns one <c> element
// into a Cell with the help of those tables.
class OpenXmlReader {
public:
    OpenXmlReader(Book& book, Archive& archive) : book_(book), archive_(archive) {}

    bool run() {
        QByteArray workbook;
        QByteArray relations;
        if (!part(QStringLiteral("xl/workbook.xml"), workbook, true)) return false;
        if (!part(QStringLiteral("xl/_rels/workbook.xml.rels"), relations, true)) return false;
        QByteArray strings;
        QByteArray styles;
        // Strings and styles may be missing. Their data is then empty, the parsing loops find no
        // element, and the tables stay empty.
        if (!part(QStringLiteral("xl/sharedStrings.xml"), strings, false)) return false;
        if (!part(QStringLiteral("xl/styles.xml"), styles, false)) return false;
        // Both tables must be filled before the first readSheet, since readCell looks up string
        // and style numbers in them.
        readSharedStrings(strings);
        readStyles(styles);
        const std::map<QString, QString> targets = readRelations(relations);
        std::vector<std::pair<QString, QString>> sheets;  // name, relation id
        if (!readWorkbook(workbook, sheets)) return false;
        for (const auto& [name, id] : sheets) {
            const auto target = targets.find(id);
            // The sheet's relation id has to lead to a target; without one the whole read fails
            // rather than dropping the sheet.
            if (target == targets.end()) return fail("a sheet without its part");
            QByteArray data;
            if (!part(partName(target->second), data, true)) return false;
            Sheet* sheet = book_.appendSheet(name.toStdWString());
            if (!readSheet(data, *sheet)) return false;
        }
        return true;
    }

private:
    bool fail(const std::string& error) {
        // The first error stays, so a general message from further out does not hide the specific
        // cause.
        if (book_.errorMessage().empty()) book_.setError(error);
        return false;
    }

    bool part(const QString& name, QByteArray& out, bool required) {
        std::string error;
        bool missing = false;
        if (archive_.read(name, out, error, missing)) return true;
        // Only absence is forgiven for an optional part; one that is corrupt or over a limit still
        // fails.
        if (missing && !required) return true;
        return fail(missing ? "missing part " + name.toStdString() : error);
    }

    void readSharedStrings(const QByteArray& data) {
        QXmlStreamReader xml(data);
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement &&
                xml.name() == QLatin1String("si")) {
                // Cells refer to these strings by position, so an item without text must be stored
                // too, or the later ones would shift.
                strings_.push_back(stringItem(xml).toStdWString());
            }
        }
    }

    void readStyles(const QByteArray& data) {
        QXmlStreamReader xml(data);
        std::map<int, QString> codes;
        // xf elements also occur in other lists of the styles part. Only those inside cellXfs are
        // what a cell's "s" attribute counts, so the others must not enter dateStyles_.
        bool inCellFormats = false;
        while (!xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("cellXfs")) {
                inCellFormats = false;
            }
            if (token != QXmlStreamReader::StartElement) continue;
            const auto attributes = xml.attributes();
            if (xml.name() == QLatin1String("numFmt")) {
                codes[attributes.value(QLatin1String("numFmtId")).toInt()] =
                    attributes.value(QLatin1String("formatCode")).toString();
            } else if (xml.name() == QLatin1String("cellXfs")) {
                inCellFormats = true;
            } else if (inCellFormats && xml.name() == QLatin1String("xf")) {
                const int id = attributes.value(QLatin1String("numFmtId")).toInt();
                // The code must have been read by now, which holds because numFmts precedes
                // cellXfs in a styles part. If id 164 has the code "yyyy-mm-dd" and the second xf
                // uses it, dateStyles_[1] is true, and cells with s="1" are dates.
                const auto code = codes.find(id);
                dateStyles_.push_back(code != codes.end() ? isDateFormatCode(code->second)
                                                          : isBuiltinDateFormat(id));
            }
        }
    }

    static std::map<QString, QString> readRelations(const QByteArray& data) {
        std::map<QString, QString> targets;
        QXmlStreamReader xml(data);
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement &&
                xml.name() == QLatin1String("Relationship")) {
                // If an id occurs twice, the later target wins.
                targets[xml.attributes().value(QLatin1String("Id")).toString()] =
                    xml.attributes().value(QLatin1String("Target")).toString();
            }
        }
        return targets;
    }

    bool readWorkbook(const QByteArray& data, std::vector<std::pair<QString, QString>>& sheets) {
        QXmlStreamReader xml(data);
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            const auto attributes = xml.attributes();
            if (xml.name() == QLatin1String("workbookPr")) {
                const QStringRef flag = attributes.value(QLatin1String("date1904"));
                book_.setDate1904(flag == QLatin1String("1") || flag == QLatin1String("true"));
            } else if (xml.name() == QLatin1String("sheet")) {
                QString id;
                for (const QXmlStreamAttribute& attribute : attributes) {
                    // name() is the local name without its prefix, so the relation id is found
                    // whichever prefix the file binds to that namespace. "sheetId" is a different
                    // name and does not match.
                    if (attribute.name() == QLatin1String("id")) id = attribute.value().toString();
                }
                sheets.emplace_back(attributes.value(QLatin1String("name")).toString(), id);
            }
        }
        if (xml.hasError()) return fail("workbook.xml: " + xml.errorString().toStdString());
        return true;
    }

    bool readSheet(const QByteArray& data, Sheet& sheet) {
        QXmlStreamReader xml(data);
        // -1 stands for "before the first", so a first row or cell that gives no position lands on
        // 0.
        int row = -1;
        int col = -1;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            const QStringRef name = xml.name();
            if (name != QLatin1String("row") && name != QLatin1String("c") &&
                name != QLatin1String("mergeCell")) {
                continue;
            }
            // Let go of the attributes before reading on: a copy still held makes the reader
            // copy its own list at the next element.
            CellKind kind = CellKind::Number;
            int style = 0;
            {
                const QXmlStreamAttributes attributes = xml.attributes();
                if (!readPosition(name, attributes, sheet, row, col, kind, style)) return false;
            }
            // name refers to the reader's current element, so it is compared before readCell moves
            // the reader on.
            if (name == QLatin1String("c") && !readCell(xml, kind, style, sheet.cellAt(row, col))) {
                return false;
            }
        }
        // The loop also ends at a parse error, so this test tells a complete sheet from a broken
        // one.
        if (xml.hasError()) return fail("sheet: " + xml.errorString().toStdString());
        return true;
    }

    enum class CellKind { Number, InlineText, SharedText, Text, Boolean, Error };

    static CellKind cellKindOf(const QStringRef& type) {
        if (type == QLatin1String("inlineStr")) return CellKind::InlineText;
        if (type == QLatin1String("s")) return CellKind::SharedText;
        if (type == QLatin1String("str")) return CellKind::Text;
        if (type == QLatin1String("b")) return CellKind::Boolean;
        if (type == QLatin1String("e")) return CellKind::Error;
        // An absent or unknown type falls back to a number.
        return CellKind::Number;
    }

    // A row's or cell's position, a cell's kind and style, or a merge; false when the cell is
    // refused.
    bool readPosition(const QStringRef& name, const QXmlStreamAttributes& attributes, Sheet& sheet,
                      int& row, int& col, CellKind& kind, int& style) {
        if (name == QLatin1String("row")) {
            bool ok = false;
            const int number = attributes.value(QLatin1String("r")).toInt(&ok);
            // r="5" gives row 4, and a following row without a usable number gives 5. The column
            // starts over for each row.
            row = ok && number >= 1 && number <= kMaxRows ? number - 1 : row + 1;
            col = -1;
        } else if (name == QLatin1String("c")) {
            // One walk for "r", "t" and "s", the first of each name counting.
            QStringRef reference;
            QStringRef type;
            QStringRef styleText;
            bool seen[3] = {false, false, false};
            for (const QXmlStreamAttribute& attribute : attributes) {
                const QStringRef key = attribute.qualifiedName();
                if (key.size() != 1) continue;
                const char16_t c = key.at(0).unicode();
                const int slot = c == u'r' ? 0 : c == u't' ? 1 : c == u's' ? 2 : -1;
                // Attributes other than these three are passed over, as is a repeated one.
                if (slot < 0 || seen[slot]) continue;
                seen[slot] = true;
                (slot == 0 ? reference : slot == 1 ? type : styleText) = attribute.value();
            }
            if (reference.isEmpty()) {
                // A cell without a reference follows the previous one. A reference sets both row
                // and col, so after "C3" such a cell lands in D3.
                ++col;
            } else if (!parseReference(reference, row, col)) {
                return fail("a cell outside the sheet");
            }
            // A row of -1 means a cell without a reference before the first row element.
            if (row < 0 || col >= kMaxCols) return fail("a cell outside the sheet");
            // The count belongs to the reader, not the sheet, so it covers the whole workbook.
            if (++cellCount_ > kMaxWorkbookCells) return fail("more than a million cells");
            kind = cellKindOf(type);
            style = intOf(styleText);
        } else {
            Range range;
            // An unreadable merge is skipped and the sheet read on, whereas an unreadable cell
            // reference fails the read.
            if (parseRange(attributes.value(QLatin1String("ref")).toString(), range)) {
                sheet.addMerge(range);
            }
        }
        return true;
    }

    bool readCell(QXmlStreamReader& xml, CellKind kind, int style, Cell& cell) {
        // The member serves every cell in turn, so its storage is reused; it must be emptied here,
        // or a cell without <v> would see the previous text.
        QString& value = value_;
        value.resize(0);
        bool hasValue = false;
        QString inlineText;
        bool hasInline = false;
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("v")) {
                readElementText(xml, value);
                hasValue = true;
            } else if (xml.name() == QLatin1String("is")) {
                inlineText = stringItem(xml);
                hasInline = true;
            } else {
                // Other children, such as a formula, are skipped whole; a formula cell takes its
                // stored result from <v>.
                xml.skipCurrentElement();
            }
        }
        // Start from the defaults, since each branch below sets only the fields its kind needs.
        cell = Cell{};
        // Tested before the blank case, so an inline cell without <is> becomes an empty string,
        // not a blank.
        if (kind == CellKind::InlineText) {
            cell.type = CellType::String;
            cell.text = inlineText.toStdWString();
            return true;
        }
        // A cell that carries only a style ends here.
        if (!hasValue && !hasInline) {
            cell.type = CellType::Blank;
            return true;
        }
        if (kind == CellKind::SharedText) {
            long long index = 0;
            bool ok = parseDigits(value.unicode(), value.size(), UINT_MAX, index);
            if (!ok) index = value.toUInt(&ok);
            cell.type = CellType::String;
            // An index that does not parse or lies past the table leaves a string cell with empty
            // text; the read goes on.
            if (ok && static_cast<unsigned long long>(index) < strings_.size()) {
                cell.text = strings_[static_cast<std::size_t>(index)];
            }
        } else if (kind == CellKind::Text) {
            cell.type = CellType::String;
            cell.text = value.toStdWString();
        } else if (kind == CellKind::Boolean) {
            cell.type = CellType::Boolean;
            cell.boolean = value.trimmed() == QLatin1String("1");
        } else if (kind == CellKind::Error) {
            // Only the type is kept; the error's text is not stored.
            cell.type = CellType::Error;
        } else {
            cell.type = CellType::Number;
            cell.number = doubleOf(value);
            // A style number outside the table means no date. The number itself stays as the file
            // has it, and the flag only marks how to take it.
            cell.date = style >= 0 && static_cast<std::size_t>(style) < dateStyles_.size() &&
                        dateStyles_[static_cast<std::size_t>(style)];
        }
        return true;
    }

    Book& book_;
    Archive& archive_;
    std::vector<std::wstring> strings_;
    // One entry for each xf of cellXfs, indexed by a cell's style number.
    std::vector<bool> dateStyles_;
    long long cellCount_ = 0;
    QString value_;  // the text of the cell being read
};

}  // namespace

bool withinCellCap(Book& book) {
    long long cells = 0;
    for (int i = 0; i < book.sheetCount(); ++i) {
        const Sheet& sheet = *book.getSheet(i);
        // Counts the area spanned by the sheet's bounds, not the stored cells, so two cells in far
        // corners can exceed the cap. The cast comes first because the product may pass an int:
        // 1048576 * 16384 is over 17 thousand million.
        cells += static_cast<long long>(sheet.lastRow() - sheet.firstRow()) *
                 (sheet.lastCol() - sheet.firstCol());
        if (cells > kMaxWorkbookCells) {
            book.setError("more than a million cells");
            return false;
        }
    }
    return true;
}

bool readOpenXmlBook(Book& book, const std::string& path) {
    // The reader holds only a reference to the archive, so the archive must live until run()
    // returns.
    Archive archive(path);
    std::string error;
    if (!archive.open(error)) {
        book.setError(error);
        return false;
    }
    // The area test comes last, since the bounds are settled only when all cells are in. On
    // failure the book may already hold some sheets.
    return OpenXmlReader(book, archive).run() && withinCellCap(book);
}

}  // namespace kiv::utility::xl
