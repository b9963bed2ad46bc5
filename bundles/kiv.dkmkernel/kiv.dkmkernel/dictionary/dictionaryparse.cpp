// Parsing one "variabledefine" record: every check appends its message and goes on, so that
// one pass reports every fault of the definition. The pens, made from the same records.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kiv.dkmkernel/dictionary/deviceconfig.h"
#include "kiv.dkmkernel/dictionary/dictionary.h"
#include "kiv.dkmkernel/dictionary/refilledrecord.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv.dkmkernel/kernellog.h"
#include "kiv/base/textutils.h"
#include "kiv/data/propertyname.h"
#include "kivcommon/utf8.h"

namespace kiv::dkmkernel {

namespace {

constexpr const char* kDictionaryUnit = "Dictionary";

const VariableTypeRow kTypes[] = {
    {L"内存离散", kMemoryBool, kValueBool, L"bool"},
    {L"内存整数", kMemoryInt, kValueInt32, L"int32"},
    {L"内存实数", kMemoryDouble, kValueDouble, L"double"},
    {L"内存字符串", kMemoryString, kValueString, L"string"},
    {L"I/O离散", kIoBool, kValueBool, L"bool"},
    {L"I/O整数", kIoInt, kValueInt32, L"int32"},
    {L"I/O实数", kIoDouble, kValueDouble, L"double"},
    {L"I/O字符串", kIoString, kValueString, L"string"},
};

// Truncated toward zero, within int.
int truncated(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// A bound as to_chars writes it (for a double without decimals, as "%.0f" does; the bound of
// a float takes at most 40 characters).
template <class T, class... Format>
void appendBound(std::string& text, T bound, Format... format) {
    char digits[48];
    const auto written = std::to_chars(digits, digits + sizeof digits, bound, format...);
    if (written.ec == std::errc()) text.append(digits, written.ptr);
}

// "(min,max)".
template <class T, class... Format>
std::string boundsText(T min, T max, Format... format) {
    std::string text = "(";
    appendBound(text, min, format...);
    text += ',';
    appendBound(text, max, format...);
    text += ')';
    return text;
}

// The pen's "range" text; none for string and invalid types.
bool penRange(int typeCode, bool both, float min, float max, std::string& range) {
    switch (typeCode) {
        case kMemoryBool:
        case kIoBool:
            range = "(0,1)";
            return true;
        case kMemoryInt:
        case kIoInt:
            range = both ? boundsText(truncated(min), truncated(max)) : "(0,10000)";
            return true;
        case kMemoryDouble:
        case kIoDouble:
            range = both ? boundsText(static_cast<double>(min), static_cast<double>(max),
                                      std::chars_format::fixed, 0)
                         : "(0,10000)";
            return true;
        default:
            return false;
    }
}

// The properties a definition reads.
enum DefineKey : int {
    kKeyName,
    kKeyStorageName,
    kKeyLabel,
    kKeyType,
    kKeyRecordType,
    kKeyStore,
    kKeyReadCache,
    kKeyWriteCache,
    kKeyDescription,
    kKeyInitialValue,
    kKeyMin,
    kKeyMax,
    kKeyRawMin,
    kKeyRawMax,
    kKeySampling,
    kKeyAccess,
    kKeyDevice,
    kKeyPositiveError,
    kKeyNegativeError,
    kKeyCount,
};

int defineKeyOf(const std::string& name) {
    static const std::unordered_map<std::string, int> keys = {
        {"变量名", kKeyName},          {"数据库名", kKeyStorageName},
        {"变量标签", kKeyLabel},       {"变量类型", kKeyType},
        {"记录类型", kKeyRecordType},  {"是否存储", kKeyStore},
        {"读缓存上限", kKeyReadCache}, {"写缓存上限", kKeyWriteCache},
        {"变量描述", kKeyDescription}, {"初始值", kKeyInitialValue},
        {"最小值", kKeyMin},           {"最大值", kKeyMax},
        {"最小原始值", kKeyRawMin},    {"最大原始值", kKeyRawMax},
        {"采样间隔", kKeySampling},    {"读写属性", kKeyAccess},
        {"连接设备", kKeyDevice},      {"正误差", kKeyPositiveError},
        {"负误差", kKeyNegativeError},
    };
    const auto found = keys.find(name);
    return found != keys.end() ? found->second : -1;
}

// The properties of one definition, found in one pass over its record; each read answers as
// the record's getValueByName does.
class DefineProperties {
public:
    explicit DefineProperties(const data::Record& record) {
        // The names of the definition before, in order, with their keys: definitions mostly
        // repeat them, and a comparison is cheaper than the table's hash.
        thread_local std::vector<std::pair<std::string, int>> last;
        std::size_t i = 0;
        for (auto it = record.const_property_begin(); !it.atEnd(); ++it, ++i) {
            const std::string& name = it.name();
            if (i == last.size()) last.emplace_back(name, defineKeyOf(name));
            if (!data::samePropertyName(last[i].first, name)) last[i] = {name, defineKeyOf(name)};
            const int key = last[i].second;
            if (key >= 0) {
                values_[key] = &it.value();
                found_ |= 1u << key;
            }
        }
    }
    template <class T>
    bool get(DefineKey key, T& out) const {
        const data::Variant* found = value(key);
        return found != nullptr && found->get(out);
    }
    const data::Variant* value(DefineKey key) const {
        return (found_ >> key & 1u) != 0 ? values_[key] : nullptr;
    }

private:
    // Only the values of the keys in found_ are set: the array is not cleared for each
    // definition.
    const data::Variant* values_[kKeyCount];
    std::uint32_t found_ = 0;
    static_assert(kKeyCount <= 32);
};

// The UTF-8 form of a wide text into `out`, keeping its buffer (as toString converts).
void narrowInto(const std::wstring& text, std::string& out) {
    // Most names are short and ASCII: copied as they stand, without the encoder's room of four
    // bytes a character.
    constexpr std::size_t kShort = 64;
    if (text.size() <= kShort) {
        char bytes[kShort];
        std::size_t n = 0;
        for (; n < text.size() && text[n] > 0 && text[n] < 0x80; ++n) {
            bytes[n] = static_cast<char>(text[n]);
        }
        if (n == text.size()) {
            out.assign(bytes, n);
            return;
        }
    }
    out.clear();
    kivcommon::encodeUtf8(text, out, kivcommon::kReplacementUtf8);
}

// A text property read as Variant::get(std::string&) does, into the buffer `out` has.
bool getNarrow(const data::Variant* value, std::string& out) {
    if (value == nullptr) return false;
    if (const std::wstring* wide = value->wideText()) {
        narrowInto(*wide, out);
        return true;
    }
    return value->get(out);
}

// The type row of a given type text; the text itself is read only when it names no type (a
// wide text, as the record text reader makes, is compared in place, a narrow one in UTF-8).
const VariableTypeRow* typeRowOf(const DefineProperties& properties, bool& given,
                                 std::wstring& text) {
    static const std::vector<std::string> narrowTexts = [] {
        std::vector<std::string> texts;
        for (const VariableTypeRow& row : kTypes) texts.push_back(toString(std::wstring(row.text)));
        return texts;
    }();
    const data::Variant* value = properties.value(kKeyType);
    if (const std::wstring* wide = value != nullptr ? value->wideText() : nullptr) {
        if (const VariableTypeRow* row = findVariableType(*wide)) {
            given = true;
            return row;
        }
    }
    if (const std::string* narrow = value != nullptr ? value->toStringPtr() : nullptr) {
        for (std::size_t i = 0; i < narrowTexts.size(); ++i) {
            if (*narrow == narrowTexts[i]) {
                given = true;
                return &kTypes[i];
            }
        }
    }
    given = properties.get(kKeyType, text);
    return given ? findVariableType(text) : nullptr;
}

// A pen's "color", "style", "visible", "width" and, when given, "range".
void fillPen(data::Record& pen, const char* color, const std::string* range) {
    static const std::string kColor = "color";
    static const std::string kRange = "range";
    static const std::string kStyle = "style";
    static const std::string kVisible = "visible";
    static const std::string kWidth = "width";
    static const std::string kSolid = "solid";
    static const std::string* const kRanged[] = {&kColor, &kRange, &kStyle, &kVisible, &kWidth};
    static const std::string* const kUnranged[] = {&kColor, &kStyle, &kVisible, &kWidth};
    pen.clearChildren();
    data::Variant* values[5];
    if (range != nullptr) {
        refilledProperties(pen, kRanged, 5, values);
        putText(*values[1], *range);
    } else {
        refilledProperties(pen, kUnranged, 4, values);
    }
    data::Variant** next = values;
    putText(**next++, color);
    if (range != nullptr) ++next;
    putText(**next++, kSolid);
    (*next++)->set(false);
    (*next)->set(0.3);
}

}  // namespace

const VariableTypeRow* findVariableType(const std::wstring& text) {
    for (const VariableTypeRow& row : kTypes) {
        if (text == row.text) return &row;
    }
    return nullptr;
}

bool CVariableDefineMap::penOf(const data::Record& definition, std::string& keyword,
                               std::string& range) {
    const DefineProperties properties(definition);
    std::wstring name;
    properties.get(kKeyName, name);
    keyword = toString(name);
    std::wstring typeText;
    bool typeGiven = false;
    const VariableTypeRow* row = typeRowOf(properties, typeGiven, typeText);
    float min = 0;
    float max = 0;
    const bool hasMin = properties.get(kKeyMin, min);
    const bool hasMax = properties.get(kKeyMax, max);
    return penRange(row != nullptr ? row->typeCode : kInvalidType, hasMin && hasMax, min, max,
                    range);
}

void CVariableDefineMap::makePens() const {
    int penCounter = 0;
    if (walked_) {
        makePenGroup(source_, pens_, 0, penCounter);
    } else {
        dropChildrenFrom(pens_, 0);
    }
}

void CVariableDefineMap::makePenGroup(const data::Record& group, data::Record& pens, int depth,
                                      int& penCounter) const {
    unsigned int position = 0;
    for (unsigned int i = 0; depth < kMaxGroupDepth && i < group.count(); ++i) {
        const data::Record& child = group.const_at(i);
        if (child.keyword() != kVariableKeyword) {
            data::Record& pensOfGroup = refilledChild(pens, position++, child.keyword());
            pensOfGroup.clearProperty();
            makePenGroup(child, pensOfGroup, depth + 1, penCounter);
            continue;
        }
        std::string keyword;
        std::string range;
        const bool ranged = penOf(child, keyword, range);
        fillPen(refilledChild(pens, position++, keyword), kPenPalette[penCounter],
                ranged ? &range : nullptr);
        penCounter = (penCounter + 1) % kPaletteSize;
    }
    dropChildrenFrom(pens, position);
}

VariableDefine* CVariableDefineMap::parseVariableDefine(const std::string& groupPath,
                                                        const data::Record& record,
                                                        std::wstring& errors) {
    static const std::string kValueDisplayKeyword = "valuedisplay";
    static const std::string kDeviceKeyword = "device";
    static const std::string kWarningKeyword = "warning";
    bool failed = false;
    VariableDefine& d = definitions_.next();
    const DefineProperties properties(record);
    if (!properties.get(kKeyName, d.name)) {
        errors += L"变量名为空。\n";
        failed = true;
    }
    d.owner = this;
    d.definition = &record;
    getNarrow(properties.value(kKeyStorageName), d.storageName);
    d.index = runningIndex_++;
    narrowInto(d.name, d.narrowName);

    d.groupPath = groupPath;
    d.fullName.assign(groupPath);
    if (!groupPath.empty()) d.fullName += '.';
    d.fullName += d.narrowName;
    // Whether the name is taken is asked once the rest of the definition is read (for a
    // definition without faults, while names are deferred, with the others' after the walk);
    // its message goes where it would have been appended here.
    definitions_.expect(d.fullName);
    const std::size_t duplicateMessageAt = errors.size();
    if (!properties.get(kKeyLabel, d.label)) d.label = d.name;

    std::wstring typeText;
    bool typeGiven = false;
    if (const VariableTypeRow* row = typeRowOf(properties, typeGiven, typeText)) {
        d.typeCode = row->typeCode;
        d.valueKind = row->valueKind;
        d.typeName = row->typeName;
    } else {
        d.typeCode = kInvalidType;
        errors += typeGiven ? L"变量:" + d.name + L"类型定义：" + typeText + L"错误。"
                            : L"变量:" + d.name + L"类型为空";
        failed = true;
    }

    int recordType = 1;
    properties.get(kKeyRecordType, recordType);
    if (recordType == 0 || recordType == 1) {
        d.recordType = recordType;
    } else {
        errors += L"变量:" + d.name + L"记录类型错误，只能为0或1。";
        failed = true;
    }
    d.store = true;
    properties.get(kKeyStore, d.store);
    if (d.recordType == 1) {
        d.readCacheLimit = 1;
    } else if (!properties.get(kKeyReadCache, d.readCacheLimit)) {
        d.readCacheLimit = defaultReadCache_;
    }
    if (!properties.get(kKeyWriteCache, d.writeCacheLimit)) {
        d.writeCacheLimit = defaultWriteCache_;
    }

    properties.get(kKeyDescription, d.description);
    d.hasInitialValue = properties.get(kKeyInitialValue, d.initialValue);
    d.hasMin = properties.get(kKeyMin, d.minValue);
    d.hasMax = properties.get(kKeyMax, d.maxValue);
    d.hasRawMin = properties.get(kKeyRawMin, d.rawMin);
    d.hasRawMax = properties.get(kKeyRawMax, d.rawMax);
    if (d.hasMin && d.hasMax && d.hasRawMin && d.hasRawMax) {
        d.scaled = true;
        const float rawSpan = std::fabs(d.rawMax - d.rawMin);
        if (static_cast<double>(rawSpan) < 1e-8) {
            errors += L"变量:" + d.name + L"最大原始值最小原始值相等。\n";
            d.scaled = false;
            failed = true;
        }
    }

    d.samplingInterval = defaultInterval_;
    d.hasSamplingInterval = properties.get(kKeySampling, d.samplingInterval);

    const bool io = isIoType(d.typeCode);
    if (io) {
        std::wstring access;
        properties.get(kKeyAccess, access);
        if (access == L"只读") {
            d.access = kReadOnly;
        } else if (access == L"只写") {
            d.access = kWriteOnly;
        } else if (access == L"读写") {
            d.access = kReadWrite;
        } else {
            d.access = kInvalidAccess;
            errors += L"变量：" + d.name + L"读写属性：" + access + L"定义错误。\n";
            failed = true;
        }
    } else {
        d.access = kReadOnly;
    }

    const data::Record& valueDisplay = record.const_at(kValueDisplayKeyword);
    if (valueDisplay.isValid()) {
        // Over the last load's copy: its texts are rewritten in place, none shared with the
        // dictionary's record (which would make the next load's refill of it copy them).
        d.hasValueDisplay = true;
        refillFrom(d.valueDisplay, valueDisplay);
    }

    if (io) {
        if (mode_ == kModelMode && deviceConfig_ != nullptr) {
            properties.get(kKeyDevice, d.deviceName);
            d.device = deviceConfig_->findDevice(d.deviceName);
            if (d.device == nullptr) {
                errors +=
                    L"变量:" + d.name + L"连接设备定义：" + toWString(d.deviceName) + L"无效。\n";
                failed = true;
            }
            const data::Record& address = record.const_at(kDeviceKeyword);
            if (address.isValid()) {
                refillFrom(d.deviceAddress, address);
            } else {
                errors += L"变量:" + d.name + L"缺失device定义。\n";
                failed = true;
            }
        }
        float positive = 0;
        float negative = 0;
        d.hasErrorBand = properties.get(kKeyPositiveError, positive) &&
                         properties.get(kKeyNegativeError, negative);
        if (d.hasErrorBand) {
            d.positiveError = positive;
            d.negativeError = negative;
        }
    }

    const data::Record& warning = record.const_at(kWarningKeyword);
    if (warning.isValid() &&
        !parseWarningDefine(warning, d.valueKind, d.name, d.warning, d.warningEnabled, errors)) {
        failed = true;
    }

    if (namesDeferred_) {
        if (!failed) {
            definitions_.addPending();
            return &d;
        }
        // The fault is logged: the names stored before it are checked first, and from here on
        // each where it is met.
        namesDeferred_ = false;
        if (!definitions_.indexPending()) {
            walkAgain_ = true;
            return nullptr;
        }
    }
    // A definition without faults is stored by the same probe that asks for its name.
    const VariableDefine* taken =
        failed ? definitions_.findExpected(d.fullName) : definitions_.addExpected();
    if (taken != nullptr) {
        const std::wstring message = L"变量名称" + d.name + L"出现重复。\n";
        errors.insert(duplicateMessageAt, message);
        logKernel(kDictionaryChannel, 3, kDictionaryUnit, __LINE__,
                  errors.substr(0, duplicateMessageAt + message.size()));
        failed = true;
    }
    if (failed) return nullptr;
    return &d;
}

}  // namespace kiv::dkmkernel
