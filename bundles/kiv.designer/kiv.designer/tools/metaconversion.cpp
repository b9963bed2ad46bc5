#include "kiv.designer/tools/metaconversion.h"

#include <boost/algorithm/string/trim.hpp>
#include <charconv>
#include <climits>
#include <cstdint>
#include <map>
#include <set>
#include <system_error>
#include <vector>

#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace kiv::designer {

namespace {

constexpr const wchar_t* kRelationSheet = L"表关系定义";
constexpr const wchar_t* kFieldTypeSheet = L"元元模型定义";
constexpr int kNumberCellType = 2;
// The values a form's field holds at the most.
constexpr unsigned int kFieldValues = 7;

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

// A sheet's cells, empty for what is missing. The rows and their cells are indexed once.
class SheetCells {
public:
    explicit SheetCells(const data::Record& sheet) {
        sheet.getValueByName("rowEnd", rowEnd_);
        const std::string rowKeyword = "row";
        const std::string cellKeyword = "col";
        const std::string valueKey = "value";
        rowStarts_.reserve(sheet.count() + 1);
        for (unsigned int i = 0; i < sheet.count(); ++i) {
            const data::Record& row = sheet.const_at(i);
            if (row.keyword() != rowKeyword) continue;
            rowStarts_.push_back(cells_.size());
            for (unsigned int c = 0; c < row.count(); ++c) {
                const data::Record& cell = row.const_at(c);
                if (cell.keyword() == cellKeyword) {
                    cells_.push_back(Cell{&cell, &cell.getValueByName(valueKey)});
                }
            }
        }
        rowStarts_.push_back(cells_.size());
    }
    int rowEnd() const { return rowEnd_; }
    // The cell's value, the nil variant for a missing row, cell or value.
    const data::Variant& value(int row, int col) const {
        const Cell* c = cell(row, col);
        return c != nullptr ? *c->value : data::Variant::nil();
    }
    bool hasValue(int row, int col) const { return value(row, col).isValid(); }
    // The cell's text: the text a wide-string cell holds, else `scratch` filled with it.
    const std::wstring& text(int row, int col, std::wstring& scratch) const {
        const data::Variant& found = value(row, col);
        if (found.type() == type::TYPE_WSTR) return found.toWString();
        scratch.clear();
        if (!found.isValid() || found.get(scratch)) return scratch;
        double number = 0;
        if (!found.get(number)) return scratch;
        char buffer[64];
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, number);
        scratch = toWString(std::string(buffer, written.ptr));
        return scratch;
    }
    std::wstring text(int row, int col) const {
        std::wstring scratch;
        return text(row, col, scratch);
    }
    int cellType(int row, int col) const {
        int type = 0;
        if (const Cell* c = cell(row, col)) c->record->getValueByName("cellType", type);
        return type;
    }
    // The cell as a number, -1 when it cannot be read.
    double number(int row, int col) const {
        const data::Variant& found = value(row, col);
        double out = -1;
        if (!found.isValid() || !found.get(out)) return -1;
        return out;
    }

private:
    // A cell and its value (the nil variant without one), found while the rows are indexed.
    struct Cell {
        const data::Record* record;
        const data::Variant* value;
    };
    const Cell* cell(int row, int col) const {
        if (row < 0 || col < 0 || static_cast<std::size_t>(row) + 1 >= rowStarts_.size()) {
            return nullptr;
        }
        const std::size_t at =
            rowStarts_[static_cast<std::size_t>(row)] + static_cast<std::size_t>(col);
        return at < rowStarts_[static_cast<std::size_t>(row) + 1] ? &cells_[at] : nullptr;
    }

    // The rows' cells one row after the other; row r's from rowStarts_[r] to rowStarts_[r + 1].
    std::vector<Cell> cells_;
    std::vector<std::size_t> rowStarts_;
    int rowEnd_ = 0;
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

class WorkbookConversion {
public:
    WorkbookConversion(const data::Record& workbook, data::Record& out)
        : workbook_(workbook), out_(out) {}

    bool run(const MetaManifest& manifest, std::wstring& error) {
        out_.clear();
        out_.setKeyword("metadefine");
        data::Record& bundle = out_.push("manifest").push("bundle");
        bundle.setValueByName("vendor", manifest.vendor);
        bundle.setValueByName("dynamiccode", manifest.dynamicCode);
        out_.push("metametas");
        out_.push("metas");
        for (unsigned int i = 0; i < workbook_.count(); ++i) {
            const data::Record& sheet = workbook_.const_at(i);
            if (sheetName(sheet) != kRelationSheet) continue;
            bundleName_ = SheetCells(sheet).text(0, 3);
            bundle.setValueByName("bundle", bundleName_);
            metametaPrefix_ = bundleName_ + L".feature.metameta.";
        }
        for (unsigned int i = 0; i < workbook_.count(); ++i) {
            const data::Record& sheet = workbook_.const_at(i);
            if (sheetName(sheet) == kFieldTypeSheet && !readFieldTypes(sheet, error)) {
                return false;
            }
        }
        for (unsigned int i = 0; i < workbook_.count(); ++i) {
            const data::Record& sheet = workbook_.const_at(i);
            const std::wstring name = sheetName(sheet);
            if (name == kFieldTypeSheet) continue;
            const bool done =
                name == kRelationSheet ? readRelations(sheet, error) : readForm(sheet, name, error);
            if (!done) return false;
        }
        return true;
    }

private:
    bool readFieldTypes(const data::Record& sheet, std::wstring& error) {
        const SheetCells cells(sheet);
        data::Record& metametas = out_.at("metametas");
        for (int row = 1; row < cells.rowEnd(); ++row) {
            const std::wstring name = cells.text(row, 0);
            if (name.empty()) continue;
            if (!fieldTypes_.insert(name).second) {
                error = L"元元模型定义中," + name + L"出现重名\n";
                return false;
            }
            data::Record& type = metametas.push("metameta");
            type.setValueByName("name", name);
            if (cells.text(row, 1) == L"集合") type.setValueByName("type", std::wstring(L"集合"));
            const std::string valueType = toString(cells.text(row, 2));
            if (valueType.empty()) {
                error = L"元元模型定义中," + name + L"缺少值类型定义\n";
                return false;
            }
            type.setValueByName("valuetype", valueType);
            writeBound(cells, row, 3, valueType, "min", type);
            writeBound(cells, row, 4, valueType, "max", type);
            if (valueType == "wstring" || valueType == "string") {
                if (cells.cellType(row, 5) != kNumberCellType) {
                    error = L"元元模型中," + name + L" 字符串长度缺少或数据错误\n";
                    return false;
                }
                type.setValueByName("length", truncatedLength(cells.number(row, 5)));
            }
        }
        return true;
    }

    static void writeBound(const SheetCells& cells, int row, int col, const std::string& valueType,
                           const char* key, data::Record& type) {
        const std::wstring text = cells.text(row, col);
        if (text.empty()) return;
        if (valueType == "int32") {
            type.setValueByName(key, static_cast<int32_t>(leadingInteger(text)));
        } else if (valueType == "double" || valueType == "float") {
            type.setValueByName(key, leadingDouble(text));
        }
    }

    bool readForm(const data::Record& sheet, const std::wstring& name, std::wstring& error) {
        const SheetCells cells(sheet);
        data::Record& metas = out_.at("metas");
        data::Record& form = metas.push("meta");
        if (!formPositions_.emplace(name, metas.count() - 1).second) {
            error = name + L"出现重复\n";
            return false;
        }
        if (cells.hasValue(0, 4)) formKey_ = boost::algorithm::trim_copy(cells.text(0, 4));
        if (cells.hasValue(0, 6)) tableName_ = boost::algorithm::trim_copy(cells.text(0, 6));
        const std::string key = toString(formKey_);
        if (!formKeys_.emplace(key, name).second) {
            error = L"表单" + name + L"中'" + formKey_ + L"'出现重名\n";
            return false;
        }
        form.setValueByName("name", name);
        form.setValueByName("tablename", tableName_);
        std::wstring scratch[6];
        for (int row = 2; row < cells.rowEnd(); ++row) {
            const std::wstring& fieldName = cells.text(row, 1, scratch[0]);
            const std::wstring& typeName = cells.text(row, 7, scratch[1]);
            if (typeName.empty() || fieldTypes_.count(typeName) == 0) {
                error = L"元模型" + name + L"中字段定义 " + fieldName + L"元元模型 " + typeName +
                        (typeName.empty() ? L" 为空,请检查!" : L" 未定义,请检查!");
                return false;
            }
            data::Record& field = form.push("field");
            field.reserveProperties(kFieldValues);
            field.setValueByName("name", fieldName);
            std::wstring label = cells.text(row, 2, scratch[2]) + cells.text(row, 3, scratch[3]);
            const std::wstring& suffix = cells.text(row, 4, scratch[4]);
            if (!suffix.empty()) label += L"(" + suffix + L")";
            field.setValueByName("label", label);
            field.setValueByName("tooltips", cells.text(row, 5, scratch[2]));
            field.setValueByName("fieldname", cells.text(row, 6, scratch[3]));
            field.setValueByName("metameta", metametaPrefix_ + typeName);
            const std::wstring& storage = cells.text(row, 8, scratch[5]);
            if (!storage.empty()) field.setValueByName("storagetype", storage);
        }
        return true;
    }

    bool readRelations(const data::Record& sheet, std::wstring& error) {
        const SheetCells cells(sheet);
        for (int row = 2; row < cells.rowEnd(); ++row) {
            const std::wstring source = cells.text(row, 0);
            if (source.empty()) continue;
            const auto found = formPositions_.find(source);
            if (found == formPositions_.end()) {
                error = L"缺少" + source + L"表单定义";
                return false;
            }
            data::Record& form = out_.at("metas").at(found->second);
            const std::wstring kind = cells.text(row, 2);
            const std::wstring target = cells.text(row, 1);
            const std::wstring name = cells.text(row, 4);
            const std::wstring tooltip = cells.text(row, 5);
            if (kind == L"主子关系") {
                data::Record& child = form.push("multireference");
                child.setValueByName("name", name);
                child.setValueByName("label", name);
                child.setValueByName("tooltips", tooltip);
                child.setValueByName("meta", bundleName_ + L".feature.meta." + target);
            } else if (kind == L"引用关系") {
                data::Record& child = form.push("singlereference");
                child.setValueByName("name", name);
                child.setValueByName("fieldname", cells.text(row, 3));
                child.setValueByName("meta", bundleName_ + L".feature.meta." + target);
                child.setValueByName("label", name);
                child.setValueByName("tooltips", tooltip);
            } else if (kind == L"值引用关系") {
                data::Record& child = form.push("valuereference");
                child.setValueByName("name", name);
                child.setValueByName("meta", bundleName_ + L".meta." + target);
                child.setValueByName("label", name);
                child.setValueByName("tooltips", tooltip);
            }
        }
        return true;
    }

    const data::Record& workbook_;
    data::Record& out_;
    std::wstring bundleName_;
    std::wstring metametaPrefix_ = L".feature.metameta.";
    std::set<std::wstring> fieldTypes_;
    std::map<std::wstring, unsigned int> formPositions_;
    std::map<std::string, std::wstring> formKeys_;
    std::wstring formKey_;
    std::wstring tableName_;
};

}  // namespace

bool convertWorkbook(const data::Record& workbook, const MetaManifest& manifest, data::Record& out,
                     std::wstring& error) {
    return WorkbookConversion(workbook, out).run(manifest, error);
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
