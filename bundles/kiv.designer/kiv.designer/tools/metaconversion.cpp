#include "kiv.designer/tools/metaconversion.h"

#include <algorithm>
#include <boost/algorithm/string/trim.hpp>
#include <boost/container/small_vector.hpp>
#include <charconv>
#include <climits>
#include <cstdint>
#include <map>
#include <set>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "kiv/base/codepage.h"
#include "kiv/base/hotinline.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/data/recordxmlcodec.h"
#include "kiv/data/variant.h"

namespace kiv::designer {

namespace {

constexpr const wchar_t* kRelationSheet = L"表关系定义";
constexpr const wchar_t* kFieldTypeSheet = L"元元模型定义";
constexpr int kNumberCellType = 2;

// The narrow text of a number prefix: blanks skipped, the sign and the characters a number
// may use, so that from_chars reads the longest number at its start.
std::string numberPrefix(const std::wstring& text, bool& negative) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == L' ' || (text[i] >= L'\t' && text[i] <= L'\r'))) ++i;
    negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) {
        negative = text[i] == L'-';
        ++i;
    }
    std::string out;
    for (; i < text.size() && text[i] < 0x80; ++i) out.push_back(static_cast<char>(text[i]));
    return out;
}

// The wide text a wide-text value holds.
const std::wstring& heldWide(const data::Variant& value) {
    static const std::wstring empty;
    const std::wstring* text = value.const_value().wstr;
    return text != nullptr ? *text : empty;
}

bool hasKeyword(const data::Record& record, std::string_view keyword) {
    return std::string_view(record.keyword()) == keyword;
}

// The cells of one row of a sheet, found in one walk over it; empty for what is missing.
class SheetRow {
public:
    SheetRow() = default;
    explicit SheetRow(const data::Record& row) {
        const unsigned int count = row.count();
        for (unsigned int c = 0; c < count; ++c) {
            const data::Record& cell = row.const_at(c);
            if (hasKeyword(cell, "col")) cells_.push_back(&cell);
        }
    }
    // The cell's value, the nil variant for a missing cell or value.
    const data::Variant& value(int col) const {
        static const std::string valueKey = "value";
        const data::Record* c = cell(col);
        return c != nullptr ? c->getValueByName(valueKey) : data::Variant::nil();
    }
    bool hasValue(int col) const { return value(col).isValid(); }
    // The cell's text: the text a wide-string cell holds, else `scratch` filled with it.
    const std::wstring& text(int col, std::wstring& scratch) const {
        return textOf(value(col), scratch);
    }
    // The text of a cell's value, as text() gives it.
    static const std::wstring& textOf(const data::Variant& found, std::wstring& scratch) {
        if (found.type() == type::TYPE_WSTR) return heldWide(found);
        scratch.clear();
        if (!found.isValid() || found.get(scratch)) return scratch;
        double number = 0;
        if (!found.get(number)) return scratch;
        char buffer[64];
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, number);
        scratch = toWString(std::string(buffer, written.ptr));
        return scratch;
    }
    std::wstring text(int col) const {
        std::wstring scratch;
        return text(col, scratch);
    }
    int cellType(int col) const {
        int type = 0;
        if (const data::Record* c = cell(col)) c->getValueByName("cellType", type);
        return type;
    }
    // The cell as a number, -1 when it cannot be read.
    double number(int col) const {
        const data::Variant& found = value(col);
        double out = -1;
        if (!found.isValid() || !found.get(out)) return -1;
        return out;
    }

private:
    const data::Record* cell(int col) const {
        return col >= 0 && static_cast<std::size_t>(col) < cells_.size()
                   ? cells_[static_cast<std::size_t>(col)]
                   : nullptr;
    }

    boost::container::small_vector<const data::Record*, 16> cells_;
};

// A sheet's rows, indexed once.
class SheetRows {
public:
    explicit SheetRows(const data::Record& sheet) {
        sheet.getValueByName("rowEnd", rowEnd_);
        const unsigned int count = sheet.count();
        rows_.reserve(count);
        for (unsigned int i = 0; i < count; ++i) {
            const data::Record& row = sheet.const_at(i);
            if (hasKeyword(row, "row")) rows_.push_back(&row);
        }
    }
    int rowEnd() const { return rowEnd_; }
    // Asks for one of `parts` shares of the memory from the row's record up to the next row's.
    // Where the rows were made in turn (a row pushed, then its cells), that is the row's cells
    // with their property stores and texts, each of which a walk finds only through the one
    // before, so it would wait for memory at every step. Of a wider row only the start, where
    // the cells a form reads lie; nothing for the last row or rows out of that order. Asked for
    // in shares spread over a row's work: the whole span at once filled the memory queue, and
    // the fetch itself then waited. Inlined: as a call of its own, without effects, the compiler
    // drops it.
    KIV_HOT_INLINE void fetchRow(int r, int part, int parts) const {
        if (r < 0 || static_cast<std::size_t>(r) + 1 >= rows_.size()) return;
        const auto first = reinterpret_cast<std::uintptr_t>(rows_[static_cast<std::size_t>(r)]);
        const auto next = reinterpret_cast<std::uintptr_t>(rows_[static_cast<std::size_t>(r) + 1]);
        if (next <= first) return;
        const std::uintptr_t lines =
            (std::min(next - first, kMostRowBytes) + kLineBytes - 1) / kLineBytes;
        const auto share = [&](int at) {
            return first + lines * static_cast<std::uintptr_t>(at) /
                               static_cast<std::uintptr_t>(parts) * kLineBytes;
        };
        const std::uintptr_t end = share(part + 1);
        for (std::uintptr_t line = share(part); line < end; line += kLineBytes) {
            __builtin_prefetch(reinterpret_cast<const void*>(line));
        }
    }
    // The row's cells, none for a missing row.
    SheetRow row(int r) const {
        if (r < 0 || static_cast<std::size_t>(r) >= rows_.size()) return SheetRow();
        return SheetRow(*rows_[static_cast<std::size_t>(r)]);
    }

private:
    static constexpr std::uintptr_t kMostRowBytes = 16384;
    static constexpr std::uintptr_t kLineBytes = 64;

    std::vector<const data::Record*> rows_;
    int rowEnd_ = 0;
};

// The values of a form row's cells 1 to 8 (the ones a field reads), looked up in the row's
// order.
class FormRowValues {
public:
    static constexpr int kCells = 9;

    explicit FormRowValues(const SheetRow& cells) {
        for (int c = 1; c < kCells; ++c) values_[c] = &cells.value(c);
    }
    const data::Variant& operator[](int col) const { return *values_[col]; }

private:
    const data::Variant* values_[kCells];
};

// Toward zero, kept inside the range of int32.
int32_t truncatedLength(double number) {
    if (!(number > INT32_MIN)) return number != number ? -1 : INT32_MIN;
    if (number >= INT32_MAX) return INT32_MAX;
    return static_cast<int32_t>(number);
}

std::wstring sheetName(const data::Record& sheet) {
    std::wstring name;
    sheet.getValueByName("sheetName", name);
    return name;
}

// The typed XML form of an element, one per line as the record writer lays it out: a tab a
// level, the attributes (given in name order, the order of a record's properties), CR LF.
class ElementLine {
public:
    ElementLine(std::string& out, int depth, std::string_view keyword) : out_(out) {
        data::xmlform::openElement(out_, depth, keyword);
    }
    // A line whose start (depth and keyword) was written before.
    ElementLine(std::string& out, const std::string& start) : out_(out) { out_ += start; }
    ElementLine& operator()(const std::string& name, const data::Variant& value) {
        data::xmlform::appendAttribute(out_, name, value, true);
        return *this;
    }
    // A wide-text attribute whose start (name and kind) was written before.
    ElementLine& wide(const std::string& start, const std::wstring& text) {
        out_ += start;
        data::xmlform::appendWideAttributeText(out_, text);
        return *this;
    }
    // An attribute written before.
    ElementLine& operator()(const std::string& attribute) {
        out_ += attribute;
        return *this;
    }
    // Without children.
    void close() { data::xmlform::selfClose(out_); }
    // Children follow, then their end tag.
    void open() { data::xmlform::openChildren(out_); }

private:
    std::string& out_;
};

// An element whose children are `children` (the lines of the elements a level deeper).
void appendParent(std::string& out, int depth, std::string_view keyword,
                  const std::string& children) {
    ElementLine line(out, depth, keyword);
    if (children.empty()) {
        line.close();
        return;
    }
    line.open();
    out += children;
    data::xmlform::closeElement(out, depth, keyword);
}

const std::string kBundle = "bundle";
const std::string kDynamicCode = "dynamiccode";
const std::string kFieldName = "fieldname";
const std::string kLabel = "label";
const std::string kLength = "length";
const std::string kMax = "max";
const std::string kMeta = "meta";
const std::string kMetaMeta = "metameta";
const std::string kMin = "min";
const std::string kName = "name";
const std::string kStorageType = "storagetype";
const std::string kTableName = "tablename";
const std::string kTooltips = "tooltips";
const std::string kType = "type";
const std::string kValueType = "valuetype";
const std::string kVendor = "vendor";

// Levels of the document: the root, its three parts, their entries, a form's children.
constexpr int kPartDepth = 1;
constexpr int kEntryDepth = 2;
constexpr int kChildDepth = 3;

// Equal wide texts, compared in a loop: the library's vector compare costs more than the few
// characters of a field type's name.
struct ShortWideEqual {
    bool operator()(const std::wstring& a, const std::wstring& b) const noexcept {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i] != b[i]) return false;
        }
        return true;
    }
};

// The start of a field's line and of its wide-text attributes, written once for all fields.
struct FieldAttributeStarts {
    std::string line = data::xmlform::elementStart(kChildDepth, "field");
    std::string fieldName = data::xmlform::wideAttributeStart(kFieldName, true);
    std::string label = data::xmlform::wideAttributeStart(kLabel, true);
    std::string name = data::xmlform::wideAttributeStart(kName, true);
    std::string storageType = data::xmlform::wideAttributeStart(kStorageType, true);
    std::string tooltips = data::xmlform::wideAttributeStart(kTooltips, true);
};

// How many rows ahead of its field's a form row's memory is asked for.
constexpr int kRowsFetchedAhead = 2;
// In how many shares that memory is asked for over a field's work.
constexpr int kRowFetchShares = 3;

// About the most bytes a field's line takes.
constexpr std::size_t kFieldLineBytes = 256;

class WorkbookConversion {
public:
    explicit WorkbookConversion(const data::Record& workbook) : workbook_(workbook) {}

    bool run(const MetaManifest& manifest, std::string& xml, std::wstring& error) {
        for (unsigned int i = 0; i < workbook_.count(); ++i) {
            const data::Record& sheet = workbook_.const_at(i);
            if (sheetName(sheet) != kRelationSheet) continue;
            bundleName_ = SheetRows(sheet).row(0).text(3);
            hasBundleName_ = true;
            metametaPrefix_ = bundleName_ + L".feature.metameta.";
        }
        bool hasForms = false;
        for (unsigned int i = 0; i < workbook_.count(); ++i) {
            const data::Record& sheet = workbook_.const_at(i);
            const std::wstring name = sheetName(sheet);
            if (name == kFieldTypeSheet) {
                if (!readFieldTypes(sheet, error)) return false;
            } else if (name != kRelationSheet) {
                hasForms = true;
            }
        }
        for (unsigned int i = 0; i < workbook_.count(); ++i) {
            const data::Record& sheet = workbook_.const_at(i);
            if (sheetName(sheet) == kRelationSheet) readReferences(sheet);
        }
        writeHead(manifest, expectedBytes(), hasForms);
        for (unsigned int i = 0; i < workbook_.count(); ++i) {
            const data::Record& sheet = workbook_.const_at(i);
            const std::wstring name = sheetName(sheet);
            if (name == kFieldTypeSheet) continue;
            const bool done = name == kRelationSheet ? checkRelations(sheet, error)
                                                     : readForm(sheet, name, error);
            if (!done) return false;
        }
        if (hasForms) data::xmlform::closeElement(document_, kPartDepth, "metas");
        data::xmlform::closeElement(document_, 0, "metadefine");
        xml.swap(document_);
        return true;
    }

private:
    // The document up to the forms, which follow as their sheets are read.
    void writeHead(const MetaManifest& manifest, std::size_t expected, bool hasForms) {
        document_.reserve(expected);
        document_ = data::xmlform::kDeclaration;
        ElementLine(document_, 0, "metadefine").open();
        ElementLine(document_, kPartDepth, "manifest").open();
        ElementLine bundle(document_, kEntryDepth, "bundle");
        if (hasBundleName_) bundle(kBundle, data::Variant(bundleName_));
        bundle(kDynamicCode, data::Variant(manifest.dynamicCode))(kVendor,
                                                                  data::Variant(manifest.vendor));
        bundle.close();
        data::xmlform::closeElement(document_, kPartDepth, "manifest");
        appendParent(document_, kPartDepth, "metametas", metametas_);
        ElementLine metas(document_, kPartDepth, "metas");
        if (hasForms) {
            metas.open();
        } else {
            metas.close();
        }
    }

    // Room for the document: the field types' lines and a field's line a row of the form
    // sheets (rows past the last one end the conversion).
    std::size_t expectedBytes() const {
        std::size_t rows = 0;
        for (unsigned int i = 0; i < workbook_.count(); ++i) {
            const data::Record& sheet = workbook_.const_at(i);
            const std::wstring name = sheetName(sheet);
            int rowEnd = 0;
            if (name != kFieldTypeSheet && name != kRelationSheet &&
                sheet.getValueByName("rowEnd", rowEnd) && rowEnd > 0) {
                rows += std::min(static_cast<std::size_t>(rowEnd), std::size_t{sheet.count()});
            }
        }
        return metametas_.size() + 1024 + rows * kFieldLineBytes;
    }

    bool readFieldTypes(const data::Record& sheet, std::wstring& error) {
        const SheetRows rows(sheet);
        for (int row = 1; row < rows.rowEnd(); ++row) {
            const SheetRow cells = rows.row(row);
            const std::wstring name = cells.text(0);
            if (name.empty()) continue;
            std::string metameta;
            data::xmlform::appendAttribute(metameta, kMetaMeta,
                                           data::Variant(metametaPrefix_ + name), true);
            if (!fieldTypes_.emplace(name, std::move(metameta)).second) {
                error = L"元元模型定义中," + name + L"出现重名\n";
                return false;
            }
            const bool isSet = cells.text(1) == L"集合";
            const std::string valueType = toString(cells.text(2));
            if (valueType.empty()) {
                error = L"元元模型定义中," + name + L"缺少值类型定义\n";
                return false;
            }
            data::Variant length;
            if (valueType == "wstring" || valueType == "string") {
                if (cells.cellType(5) != kNumberCellType) {
                    error = L"元元模型中," + name + L" 字符串长度缺少或数据错误\n";
                    return false;
                }
                length.set(truncatedLength(cells.number(5)));
            }
            ElementLine line(metametas_, kEntryDepth, kMetaMeta);
            if (length.isValueValid()) line(kLength, length);
            const data::Variant max = bound(cells, 4, valueType);
            if (max.isValueValid()) line(kMax, max);
            const data::Variant min = bound(cells, 3, valueType);
            if (min.isValueValid()) line(kMin, min);
            line(kName, data::Variant(name));
            if (isSet) line(kType, data::Variant(std::wstring(L"集合")));
            line(kValueType, data::Variant(valueType));
            line.close();
        }
        return true;
    }

    // The bound of the cell for the value type; no value for a type without bounds.
    static data::Variant bound(const SheetRow& cells, int col, const std::string& valueType) {
        data::Variant out;
        const std::wstring text = cells.text(col);
        if (text.empty()) return out;
        if (valueType == "int32") {
            out.set(static_cast<int32_t>(leadingInteger(text)));
        } else if (valueType == "double" || valueType == "float") {
            out.set(leadingDouble(text));
        }
        return out;
    }

    bool readForm(const data::Record& sheet, const std::wstring& name, std::wstring& error) {
        const SheetRows rows(sheet);
        const SheetRow titleRow = rows.row(0);
        if (!formNames_.insert(name).second) {
            error = name + L"出现重复\n";
            return false;
        }
        if (titleRow.hasValue(4)) formKey_ = boost::algorithm::trim_copy(titleRow.text(4));
        if (titleRow.hasValue(6)) tableName_ = boost::algorithm::trim_copy(titleRow.text(6));
        const std::string key = toString(formKey_);
        if (!formKeys_.emplace(key, name).second) {
            error = L"表单" + name + L"中'" + formKey_ + L"'出现重名\n";
            return false;
        }
        ElementLine form(document_, kEntryDepth, kMeta);
        form(kName, data::Variant(name))(kTableName, data::Variant(tableName_));
        const std::size_t head = document_.size();
        form.open();
        const std::size_t fields = document_.size();
        const int end = rows.rowEnd();
        for (int row = 2; row < end; ++row) {
            const int ahead = row + kRowsFetchedAhead;
            rows.fetchRow(ahead, 0, kRowFetchShares);
            const FormRowValues cells(rows.row(row));
            rows.fetchRow(ahead, 1, kRowFetchShares);
            const std::wstring& fieldName = SheetRow::textOf(cells[1], scratch_[0]);
            const std::wstring& type = SheetRow::textOf(cells[7], scratch_[1]);
            const auto fieldType = fieldTypes_.find(type);
            if (type.empty() || fieldType == fieldTypes_.end()) {
                error = L"元模型" + name + L"中字段定义 " + fieldName + L"元元模型 " + type +
                        (type.empty() ? L" 为空,请检查!" : L" 未定义,请检查!");
                return false;
            }
            label_ = SheetRow::textOf(cells[2], scratch_[2]);
            label_ += SheetRow::textOf(cells[3], scratch_[3]);
            const std::wstring& suffix = SheetRow::textOf(cells[4], scratch_[4]);
            if (!suffix.empty()) {
                label_ += L'(';
                label_ += suffix;
                label_ += L')';
            }
            const std::wstring& storage = SheetRow::textOf(cells[8], scratch_[5]);
            rows.fetchRow(ahead, 2, kRowFetchShares);
            ElementLine line(document_, fieldStarts_.line);
            line.wide(fieldStarts_.fieldName, SheetRow::textOf(cells[6], scratch_[3]))
                .wide(fieldStarts_.label, label_)(fieldType->second)
                .wide(fieldStarts_.name, fieldName);
            if (!storage.empty()) line.wide(fieldStarts_.storageType, storage);
            line.wide(fieldStarts_.tooltips, SheetRow::textOf(cells[5], scratch_[2]));
            line.close();
        }
        const auto references = references_.find(name);
        if (references != references_.end()) document_ += references->second;
        if (document_.size() == fields) {
            document_.resize(head);
            form.close();
        } else {
            data::xmlform::closeElement(document_, kEntryDepth, kMeta);
        }
        return true;
    }

    // Each relation's source must be a form read before the sheet; the first that is not ends
    // the conversion.
    bool checkRelations(const data::Record& sheet, std::wstring& error) const {
        const SheetRows rows(sheet);
        for (int row = 2; row < rows.rowEnd(); ++row) {
            const SheetRow cells = rows.row(row);
            const std::wstring source = cells.text(0);
            if (!source.empty() && formNames_.count(source) == 0) {
                error = L"缺少" + source + L"表单定义";
                return false;
            }
        }
        return true;
    }

    // The lines of the references to other forms, by the name of the form they are written in.
    void readReferences(const data::Record& sheet) {
        const SheetRows rows(sheet);
        for (int row = 2; row < rows.rowEnd(); ++row) {
            const SheetRow cells = rows.row(row);
            const std::wstring source = cells.text(0);
            if (source.empty()) continue;
            std::string& out = references_[source];
            const std::wstring kind = cells.text(2);
            const std::wstring target = cells.text(1);
            const data::Variant name(cells.text(4));
            const data::Variant tooltip(cells.text(5));
            if (kind == L"主子关系") {
                ElementLine(out, kChildDepth, "multireference")(kLabel, name)(
                    kMeta, data::Variant(bundleName_ + L".feature.meta." + target))(kName, name)(
                    kTooltips, tooltip)
                    .close();
            } else if (kind == L"引用关系") {
                ElementLine(out, kChildDepth, "singlereference")(
                    kFieldName, data::Variant(cells.text(3)))(kLabel, name)(
                    kMeta, data::Variant(bundleName_ + L".feature.meta." + target))(kName, name)(
                    kTooltips, tooltip)
                    .close();
            } else if (kind == L"值引用关系") {
                ElementLine(out, kChildDepth, "valuereference")(kLabel, name)(
                    kMeta, data::Variant(bundleName_ + L".meta." + target))(kName, name)(kTooltips,
                                                                                         tooltip)
                    .close();
            }
        }
    }

    const data::Record& workbook_;
    std::wstring bundleName_;
    bool hasBundleName_ = false;
    std::wstring metametaPrefix_ = L".feature.metameta.";
    // The field types by name, each with its attribute in a field.
    std::unordered_map<std::wstring, std::string, std::hash<std::wstring>, ShortWideEqual>
        fieldTypes_;
    std::set<std::wstring> formNames_;
    std::unordered_map<std::wstring, std::string> references_;
    std::map<std::string, std::wstring> formKeys_;
    std::wstring formKey_;
    std::wstring tableName_;
    // The field types' lines, then the document with the forms as far as they are read.
    std::string metametas_;
    std::string document_;
    // The texts of a field's cells that are not wide texts, and the label made of several.
    std::wstring scratch_[6];
    std::wstring label_;
    const FieldAttributeStarts fieldStarts_;
};

}  // namespace

bool convertWorkbook(const data::Record& workbook, const MetaManifest& manifest, std::string& xml,
                     std::wstring& error) {
    return WorkbookConversion(workbook).run(manifest, xml, error);
}

int leadingInteger(const std::wstring& text) {
    bool negative = false;
    const std::string digits = numberPrefix(text, negative);
    if (!digits.empty() && digits[0] == '-') return 0;
    long long value = 0;
    const auto read = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (read.ec == std::errc::result_out_of_range) return negative ? INT_MIN : INT_MAX;
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

double leadingDouble(const std::wstring& text) {
    bool negative = false;
    const std::string digits = numberPrefix(text, negative);
    if (!digits.empty() && digits[0] == '-') return 0;
    double value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return negative ? -value : value;
}

}  // namespace kiv::designer
