#include "kiv.pxl/source/dictionarydefine.h"

#include <string>

#include "kiv/base/textutils.h"

namespace kiv::pxl {

namespace {

// The value type of a 变量类型: the kernel's memory and I/O variables alike.
struct VariableKind {
    const wchar_t* suffix;
    long long type;  // 1 int, 2 real, 3 bool, 4 string
};

constexpr VariableKind kKinds[] = {
    {L"离散", 3},
    {L"整数", 1},
    {L"实数", 2},
    {L"字符串", 4},
};

long long typeOf(const std::wstring& kind) {
    for (const wchar_t* prefix : {L"内存", L"I/O"}) {
        const std::wstring head(prefix);
        if (kind.compare(0, head.size(), head) != 0) continue;
        const std::wstring rest = kind.substr(head.size());
        for (const VariableKind& row : kKinds) {
            if (rest == row.suffix) return row.type;
        }
    }
    return 0;
}

std::string textValue(const data::Record& record, const char* name) {
    std::wstring text;
    record.getValueByName(name, text);
    return toString(text);
}

// A bound given as a real or as an integer.
bool bound(const data::Record& record, const char* name, double& out) {
    if (record.getValueByName(name, out)) return true;
    long long whole = 0;
    if (!record.getValueByName(name, whole)) return false;
    out = static_cast<double>(whole);
    return true;
}

void addVariable(const data::Record& variable, kx::Data& define) {
    const std::string name = textValue(variable, "变量名");
    std::wstring kind;
    variable.getValueByName("变量类型", kind);
    const long long type = typeOf(kind);
    if (name.empty() || type == 0) return;
    kx::Data& field = define.push("field");
    field.setValue("name", name);
    field.setValue("type", type);
    if (type == 1 || type == 2) {
        double low = kDefaultMinimum;
        double high = kDefaultMaximum;
        const bool ranged = bound(variable, "最小值", low) && bound(variable, "最大值", high);
        field.setValue("minValue", ranged ? low : kDefaultMinimum);
        field.setValue("maxValue", ranged ? high : kDefaultMaximum);
    }
    std::string label = textValue(variable, "变量标签");
    if (label.empty()) label = name;
    field.setValue("label", label);
    field.setValue("desc", textValue(variable, "变量描述"));
}

}  // namespace

bool dataDefineOfDictionary(const data::Record& dictionary, kx::Data& define) {
    const std::string name = textValue(dictionary, "名称");
    if (name.empty()) return false;
    define.setValue("name", name);
    for (unsigned int i = 0; i < dictionary.count(); ++i) {
        const data::Record& child = dictionary.const_at(i);
        if (child.keyword() == "variabledefine") addVariable(child, define);
    }
    return true;
}

}  // namespace kiv::pxl
