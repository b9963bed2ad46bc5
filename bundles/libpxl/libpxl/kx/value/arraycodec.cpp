// Encodings of the list values in data variants: text lists and subtree lists.

#include <map>

#include "kx/base/log.h"
#include "kx/base/text.h"
#include "kx/data/data.h"
#include "kx/value/valuearrays.h"
#include "kx/value/valuetext.h"

namespace kx {

namespace {

// ---- subtree lists: element i under the property "i" with its scalar encoding

template <class Scalar, class P>
void writeSubtreeList(DataVar& var, const std::vector<P>& list) {
    // Runs even for an empty list, so the variant still becomes a subtree. Three elements go under
    // "0", "1" and "2".
    var.init(DT_DATA);
    Data& node = var;
    for (size_t i = 0; i < list.size(); ++i) {
        Scalar::write(node(formatString("%d", static_cast<int>(i)), true), list[i]);
    }
}

// Elements are read in ascending index order; one that cannot be read is skipped and logged.
template <class Scalar, class P>
Variable::ReadResult readSubtreeList(const DataVar& var, std::vector<P>& list,
                                     const wchar_t* message) {
    const Data& node = var;
    // Fails before the list is cleared, so an invalid node leaves the old elements in place.
    if (!node.isValid()) return Variable::ReadFailed;
    list.clear();
    // Names are indexed by their leading number; the later name in property order wins.
    std::map<int, const DataVar*> byIndex;
    for (auto it = node.const_property_begin(); it != node.const_property_end(); ++it) {
        // The numeric key puts "2" before "10", which sorting the names as text would not.
        byIndex[valuetext::decimalInt(it->first)] = &it->second;
    }
    for (const auto& entry : byIndex) {
        // Starts from a fresh element each time, so nothing half-read carries over to the next
        // entry.
        P element{};
        if (Scalar::read(*entry.second, element) != Variable::ReadFailed) {
            // Gaps close up: names "0", "2" and "5" give a list of three, and writing it again
            // numbers them 0 to 2. The result stays ReadOk even when elements were skipped.
            list.push_back(element);
        } else {
            logWrite(L"Array", logOrigin(__FILE__, __LINE__) + message, 3, true);
        }
    }
    return Variable::ReadOk;
}

// The text lists call this before clearing their payload, so a variant that yields no text leaves
// the old list intact.
bool readText(const DataVar& var, std::string& text) {
    return var.get(text);
}

}  // namespace

// Defines write and read of one array class through the element codec Scalar, whose static
// functions must accept the payload's element type. The log origin is the same template line for
// every class, so the message is what tells them apart.
#define KX_SUBTREE_LIST_CODEC(Class, Scalar, message)            \
    void Class::write(DataVar& var) const {                      \
        writeSubtreeList<Scalar>(var, payload());                \
    }                                                            \
    Variable::ReadResult Class::read(const DataVar& var) {       \
        return readSubtreeList<Scalar>(var, payload(), message); \
    }

KX_SUBTREE_LIST_CODEC(ValueStringArray, ValueString, L"读取String数组错误")
KX_SUBTREE_LIST_CODEC(ValueColorArray, ValueColor, L"读取Color数组错误")
KX_SUBTREE_LIST_CODEC(ValuePenArray, ValuePen, L"读取Pen数组错误")
KX_SUBTREE_LIST_CODEC(ValueBrushArray, ValueBrush, L"读取Brush数组错误")
KX_SUBTREE_LIST_CODEC(ValueFontArray, ValueFont, L"读取Font数组错误")
KX_SUBTREE_LIST_CODEC(ValueSizeArray, ValueSize, L"读取Size数组错误")
KX_SUBTREE_LIST_CODEC(ValueRectArray, ValueRect, L"读取Rect数组错误")
KX_SUBTREE_LIST_CODEC(ValueDateArray, ValueDate, L"读取Date数组错误")
KX_SUBTREE_LIST_CODEC(ValueTimeArray, ValueTime, L"读取Time数组错误")
KX_SUBTREE_LIST_CODEC(ValueDateTimeArray, ValueDateTime, L"读取DateTime数组错误")

#undef KX_SUBTREE_LIST_CODEC

// ---- text lists

// "101": one character per element.
void ValueBoolArray::write(DataVar& var) const {
    std::string text;
    for (bool b : payload()) text += b ? '1' : '0';
    var.set(text);
}

Variable::ReadResult ValueBoolArray::read(const DataVar& var) {
    std::string text;
    if (!readText(var, text)) return Variable::ReadFailed;
    std::vector<bool>& list = payload();
    list.clear();
    // Every character counts as an element and only '0' is false, so a separator would read as
    // true: "1,0" gives true, true, false.
    for (char c : text) list.push_back(c != '0');
    return Variable::ReadOk;
}

// "1,4294967297": signed 64-bit decimals.
void ValueIntArray::write(DataVar& var) const {
    std::string text;
    for (long long v : payload()) {
        // Testing for empty text works as a first-element check because a written number is never
        // empty.
        if (!text.empty()) text += ',';
        text += std::to_string(v);
    }
    var.set(text);
}

Variable::ReadResult ValueIntArray::read(const DataVar& var) {
    std::string text;
    if (!readText(var, text)) return Variable::ReadFailed;
    std::vector<std::string> tokens;
    splitString(text, ',', tokens);
    std::vector<long long>& list = payload();
    list.clear();
    // Each token gives one element, and the 64-bit parse keeps values such as 4294967297 that do
    // not fit in 32 bits.
    for (const std::string& token : tokens) list.push_back(valuetext::decimalInt64(token));
    return Variable::ReadOk;
}

// "0.5,100,1e-05": general-10.
void ValueRealArray::write(DataVar& var) const {
    std::string text;
    for (double v : payload()) {
        if (!text.empty()) text += ',';
        // Digits beyond the tenth significant one are lost on the way through text: a third is
        // stored as 0.3333333333.
        text += valuetext::general(v, 10);
    }
    var.set(text);
}

Variable::ReadResult ValueRealArray::read(const DataVar& var) {
    std::string text;
    if (!readText(var, text)) return Variable::ReadFailed;
    std::vector<std::string> tokens;
    splitString(text, ',', tokens);
    std::vector<double>& list = payload();
    list.clear();
    for (const std::string& token : tokens) list.push_back(valuetext::streamNumber(token));
    return Variable::ReadOk;
}

// "1,2|3,4": points joined by a vertical bar.
void ValuePointArray::write(DataVar& var) const {
    std::string text;
    for (const QPointF& p : payload()) {
        if (!text.empty()) text += '|';
        // The comma already separates x from y inside a point, so points need a different
        // separator.
        text += valuetext::pointText(p.x(), p.y());
    }
    var.set(text);
}

Variable::ReadResult ValuePointArray::read(const DataVar& var) {
    std::string text;
    if (!readText(var, text)) return Variable::ReadFailed;
    std::vector<std::string> tokens;
    splitString(text, '|', tokens);
    std::vector<QPointF>& list = payload();
    list.clear();
    for (const std::string& token : tokens) {
        const size_t comma = token.find(',');
        // A token without a comma is dropped and later points move up: "1,2|7|3,4" gives (1,2) and
        // (3,4).
        if (comma == std::string::npos) continue;
        // Splits at the first comma only; everything after it goes to the y parser.
        list.emplace_back(valuetext::streamNumber(token.substr(0, comma)),
                          valuetext::streamNumber(token.substr(comma + 1)));
    }
    return Variable::ReadOk;
}

// ---- object references have no encoding

void ValueObjectArray::write(DataVar&) const {}
// Fails without touching the payload, so the references already held stay as they are.
Variable::ReadResult ValueObjectArray::read(const DataVar&) {
    return Variable::ReadFailed;
}

}  // namespace kx
