#include "kiv/data/variant.h"

#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "kiv/base/bytearray.h"
#include "kiv/base/datetime.h"
#include "kiv/base/textutils.h"
#include "kiv/data/array.h"
#include "kiv/data/countedwidetext.h"
#include "kiv/data/record.h"
#include "kiv/data/recordnil.h"
#include "kiv/data/recordref.h"
#include "kiv/data/threadshelf.h"
#include "kiv/data/valuekinds.h"
#include "kiv/store/btable.h"
#include "kiv/store/btree.h"

namespace kiv::data {

using namespace kiv::type;

namespace {

// A wide text kept for reuse holds at most this many characters' room.
constexpr std::size_t kMostKeptWideText = 64;

void freeWideText(std::wstring* text) noexcept {
    delete text;
}

using WideTextShelf = ThreadShelf<std::wstring, freeWideText>;

// A copy of the text, in a text object (and its room) given back on this thread when there is one.
std::wstring* newWideText(const std::wstring& text) {
    std::wstring* kept = WideTextShelf::take();
    if (kept == nullptr) return new std::wstring(text);
    kept->assign(text);
    return kept;
}

void dropWideText(std::wstring* text) noexcept {
    if (text == nullptr) return;
    if (text->capacity() > kMostKeptWideText || !WideTextShelf::keep(text)) delete text;
}

// A new handle sharing the source's core, or null for no core or the shared empty core.
Array* shareArray(const Array* source) {
    if (source == nullptr || !source->isValid()) return nullptr;
    return new Array(*source);
}

Array* shareArray(const Array& source) {
    return shareArray(&source);
}

// A new handle registered on the source's table data, or null when it has none.
BTable* shareTable(const BTable* source) {
    if (source == nullptr || source->isNil() || !source->hasData()) return nullptr;
    return new BTable(*source);
}

// One more share of the block of a live, non-nil record, or null.
WeakRef* shareBlock(WeakRef* block) {
    if (block == nullptr || !block->alive()) return nullptr;
    block->incRef();
    return block;
}

ByteArray* copyBytes(const ByteArray* source) {
    if (source == nullptr) return nullptr;
    auto copy = std::make_unique<ByteArray>(0, source->getMemoryStep());
    // A copy that gets no memory throws rather than coming out empty.
    if (!copy->create(source->getBuffer(), source->getLength()) && source->getLength() > 0) {
        throw std::bad_alloc();
    }
    return copy.release();
}

// Numbers, dates and times: the whole value lives in the slot, nothing to copy or release.
bool heldInSlot(DATA_TYPE kind) {
    switch (kind) {
#define KIV_SLOT_KIND_CASE(T, KIND, MEMBER) case KIND:
        KIV_NUMBER_KINDS(KIV_SLOT_KIND_CASE)
        KIV_CALENDAR_KINDS(KIV_SLOT_KIND_CASE)
#undef KIV_SLOT_KIND_CASE
        return true;
        default:
            return false;
    }
}

// Deep copies of the owned objects and new shares of the handles; scalars as they are.
Variant::Value duplicate(DATA_TYPE kind, const Variant::Value& src) {
    Variant::Value dst = src;
    switch (kind) {
        case TYPE_STR:
            dst.str = src.str ? new std::string(*src.str) : nullptr;
            break;
        case TYPE_WSTR:
            dst.wstr = src.wstr ? newWideText(*src.wstr) : nullptr;
            break;
        case TYPE_BYTEARRAY:
            dst.bytes = copyBytes(src.bytes);
            break;
        case TYPE_RECORD:
            dst.record = src.record ? &src.record->clone() : nullptr;
            break;
        case TYPE_TABLE:
            dst.table = shareTable(src.table);
            break;
        case TYPE_TREE:
            dst.tree = src.tree ? new BTree(*src.tree) : nullptr;
            break;
        case TYPE_RECORDREF:
            dst.recordRef = shareBlock(src.recordRef);
            break;
        case TYPE_ARRAY:
            dst.array = shareArray(src.array);
            break;
        default:
            break;
    }
    return dst;
}

// What the slot holds for a value: the number itself, the packed date or time, an owned copy
// of a text or an object, or a new share of a handle.
template <class T, class = std::enable_if_t<std::is_arithmetic_v<T>>>
T heldValue(T v) {
    return v;
}
int heldValue(const Date& v) {
    return v.value();
}
int heldValue(const Time& v) {
    return v.value();
}
long long heldValue(const DateTime& v) {
    return v.value();
}
std::string* heldValue(const std::string& v) {
    return new std::string(v);
}
std::wstring* heldValue(const std::wstring& v) {
    return CountedWideText::make(v);
}
ByteArray* heldValue(const ByteArray& v) {
    return copyBytes(&v);
}
Record* heldValue(const Record& v) {
    return &v.clone();
}
BTable* heldValue(const BTable& v) {
    return shareTable(&v);
}
BTree* heldValue(const BTree& v) {
    return v.isValid() ? new BTree(v) : nullptr;
}
WeakRef* heldValue(const RecordRef& v) {
    return shareBlock(v.weakRef());
}
Array* heldValue(const Array& v) {
    return shareArray(v);
}
IComponent* heldValue(IComponent* v) {
    return v;
}

template <class T>
int sign(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Identity of what a handle kind refers to.
const void* identity(DATA_TYPE kind, const Variant::Value& v) {
    switch (kind) {
        case TYPE_COMPONENT:
            return v.component;
        case TYPE_TABLE:
            return v.table ? static_cast<const void*>(v.table->data()) : nullptr;
        case TYPE_TREE:
            return v.tree ? static_cast<const void*>(v.tree->object()) : nullptr;
        case TYPE_RECORDREF:
            return v.recordRef && v.recordRef->alive() ? v.recordRef->record() : nullptr;
        case TYPE_ARRAY:
            return v.array && v.array->isValid() ? v.array->core() : nullptr;
        default:
            return nullptr;
    }
}

}  // namespace

// ---- construction and lifetime ----

Variant::Variant() : m_type(TYPE_UNKNOW), m_value(Value{}) {}

Variant::Variant(const Variant& other) : m_type(other.m_type), m_value(Value{}) {
    if (other.m_type == TYPE_WSTR && other.m_value.wstr != nullptr) {
        m_value.wstr = other.m_counted ? CountedWideText::share(other.m_value.wstr)
                                       : CountedWideText::make(*other.m_value.wstr);
        m_counted = true;
        return;
    }
    m_value = duplicate(other.m_type, other.m_value);
}

Variant::Variant(DATA_TYPE kind, bool) : m_type(kind), m_value(Value{}) {}

#define KIV_VARIANT_CTOR(T, KIND, MEMBER)                                \
    Variant::Variant(ValueParam<T> v) : m_type(KIND), m_value(Value{}) { \
        m_value.MEMBER = heldValue(v);                                   \
        m_counted = KIND == TYPE_WSTR;                                   \
    }
KIV_NUMBER_KINDS(KIV_VARIANT_CTOR)
KIV_CALENDAR_KINDS(KIV_VARIANT_CTOR)
KIV_TEXT_KINDS(KIV_VARIANT_CTOR)
KIV_OBJECT_KINDS(KIV_VARIANT_CTOR)
KIV_HANDLE_KINDS(KIV_VARIANT_CTOR)
#undef KIV_VARIANT_CTOR

Variant::Variant(long v) : Variant(static_cast<long long>(v)) {}

Variant::Variant(unsigned long v) : Variant(static_cast<unsigned long long>(v)) {}

Variant::Variant(const char* text) : m_type(TYPE_UNKNOW), m_value(Value{}) {
    if (text != nullptr) {
        m_type = TYPE_STR;
        m_value.str = new std::string(text);
    }
}

Variant::Variant(const wchar_t* text) : m_type(TYPE_UNKNOW), m_value(Value{}) {
    if (text != nullptr) {
        m_type = TYPE_WSTR;
        m_value.wstr = CountedWideText::make(text);
        m_counted = true;
    }
}

Variant::~Variant() {
    clear();
}

void Variant::releaseValue(DATA_TYPE kind, Value& v) {
    switch (kind) {
        case TYPE_STR:
            delete v.str;
            break;
        case TYPE_WSTR:
            dropWideText(v.wstr);
            break;
        case TYPE_BYTEARRAY:
            if (v.bytes != &ByteArray::nil()) delete v.bytes;
            break;
        case TYPE_RECORD:
            if (v.record != nullptr && v.record->isValid()) Record::release(v.record);
            break;
        case TYPE_TABLE:
            if (v.table != &BTable::nil()) delete v.table;
            break;
        case TYPE_TREE:
            if (v.tree != &BTree::nil()) delete v.tree;
            break;
        case TYPE_RECORDREF:
            if (v.recordRef != nullptr) v.recordRef->decRef();
            break;
        case TYPE_ARRAY:
            delete v.array;
            break;
        default:
            break;
    }
}

void Variant::releaseHeld() {
    if (m_counted) {
        CountedWideText::release(m_value.wstr);
        m_counted = false;
        return;
    }
    releaseValue(m_type, m_value);
}

Variant::Value Variant::rawCopy(DATA_TYPE kind, const Value& value) {
    return duplicate(kind, value);
}

void Variant::pinText() {
    if (!CountedWideText::sole(m_value.wstr)) {
        std::wstring* own = CountedWideText::make(*m_value.wstr);
        CountedWideText::release(m_value.wstr);
        m_value.wstr = own;
    }
    CountedWideText::pin(m_value.wstr);
}

void Variant::init(DATA_TYPE kind) {
    if (!liveVariant(this)) return;
    if (m_type != TYPE_UNKNOW) releaseHeld();
    m_value = Value{};
    m_type = kind;
}

void Variant::create(DATA_TYPE kind) {
    if (!liveVariant(this)) return;
    init(kind);
    switch (kind) {
        case TYPE_STR:
            m_value.str = new std::string;
            break;
        case TYPE_WSTR:
            m_value.wstr = new std::wstring;
            break;
        case TYPE_BYTEARRAY:
            m_value.bytes = new ByteArray(0, 512);
            break;
        case TYPE_RECORD:
            m_value.record = new Record;
            break;
        case TYPE_TABLE:
            m_value.table = new BTable;
            break;
        case TYPE_TREE:
            m_value.tree = new BTree;
            break;
        case TYPE_ARRAY:
            m_value.array = new Array;
            break;
        default:
            break;
    }
}

void Variant::clear() {
    if (m_type == TYPE_UNKNOW) return;
    releaseHeld();
    m_value = Value{};
    m_type = TYPE_UNKNOW;
}

void Variant::copyFrom(const Variant& other) {
    // The nil variant never holds a kind, so a target holding a number is never it.
    if (heldInSlot(m_type) && heldInSlot(other.m_type)) {
        m_type = other.m_type;
        m_value = other.m_value;
        return;
    }
    if (!liveVariant(this) || &other == this) return;
    if (other.m_type == TYPE_WSTR && other.m_value.wstr) {
        copyTextFrom(other);
        return;
    }
    if (m_type == other.m_type && m_type == TYPE_STR && m_value.str && other.m_value.str) {
        *m_value.str = *other.m_value.str;
        return;
    }
    // Duplicate first: the source may live inside what this variant releases.
    Value copy = duplicate(other.m_type, other.m_value);
    const DATA_TYPE kind = other.m_type;
    init(kind);
    m_value = copy;
}

// Into this variant's own text object when no other variant shares it (the text object and
// its buffer are reused; a text that came in through a raw slot stays where it is), else as a
// share of a shared text or a copy of another.
void Variant::copyTextFrom(const Variant& other) {
    const bool inPlace = m_type == TYPE_WSTR && m_value.wstr != nullptr &&
                         (!m_counted || CountedWideText::sole(m_value.wstr));
    if (inPlace) {
        *m_value.wstr = *other.m_value.wstr;
        return;
    }
    std::wstring* next = other.m_counted ? CountedWideText::share(other.m_value.wstr)
                                         : CountedWideText::make(*other.m_value.wstr);
    init(TYPE_WSTR);
    m_value.wstr = next;
    m_counted = true;
}

Variant& Variant::operator=(const Variant& other) {
    copyFrom(other);
    return *this;
}

void Variant::swap(Variant& other) {
    if (&other == this) return;
    if (!liveVariant(this)) {
        other.clear();
        return;
    }
    if (!liveVariant(&other)) {
        clear();
        return;
    }
    std::swap(m_type, other.m_type);
    std::swap(m_counted, other.m_counted);
    std::swap(m_value, other.m_value);
}

void Variant::attach(const Variant& other) {
    if (!liveVariant(this) || &other == this) return;
    const Value slot = other.m_value;
    const bool counted = other.m_counted;
    init(other.m_type);
    m_value = slot;
    m_counted = counted;
}

void Variant::attach(DATA_TYPE kind, const Value& value) {
    if (!liveVariant(this)) return;
    const Value slot = value;
    if (m_type != TYPE_UNKNOW) releaseHeld();
    m_type = kind;
    m_value = slot;
}

void Variant::detach() {
    if (!liveVariant(this)) return;
    m_type = TYPE_UNKNOW;
    m_counted = false;
}

void Variant::detach(Variant& target) {
    if (!liveVariant(this) || !liveVariant(&target) || &target == this) return;
    target.init(m_type);
    target.m_value = m_value;
    target.m_counted = m_counted;
    m_type = TYPE_UNKNOW;
    m_counted = false;
}

// ---- inspection ----

Variant& Variant::nil() {
    static Variant* const instance = new Variant;
    return *instance;
}

bool Variant::isValid() const {
    return liveVariant(this);
}

int Variant::length() const {
    return static_cast<int>(valueWidth(m_type));
}

void Variant::memorySize(unsigned long long& total) const {
    total += 16;
    switch (m_type) {
        case TYPE_STR:
            if (m_value.str) total += m_value.str->size() + 32;
            break;
        case TYPE_WSTR:
            if (m_value.wstr) total += 2 * m_value.wstr->size() + 32;
            break;
        case TYPE_BYTEARRAY:
            if (m_value.bytes) total += m_value.bytes->getLength() + 32;
            break;
        case TYPE_RECORD:
            if (m_value.record) m_value.record->memorySize(total);
            break;
        default:
            break;
    }
}

// ---- setters ----

// The new value is made before the old one is released: the source may live inside it.
#define KIV_VARIANT_SET(T, KIND, MEMBER) \
    void Variant::set(ValueParam<T> v) { \
        if (!liveVariant(this)) return;  \
        Value next = Value{};            \
        next.MEMBER = heldValue(v);      \
        init(KIND);                      \
        m_value = next;                  \
    }
KIV_NUMBER_KINDS(KIV_VARIANT_SET)
KIV_CALENDAR_KINDS(KIV_VARIANT_SET)
KIV_OBJECT_KINDS(KIV_VARIANT_SET)
KIV_HANDLE_KINDS(KIV_VARIANT_SET)
#undef KIV_VARIANT_SET

// A text over a text of the same kind keeps its buffer (the text itself as the source included).
void Variant::set(const std::string& v) {
    if (!liveVariant(this)) return;
    if (m_type == TYPE_STR && m_value.str != nullptr) {
        *m_value.str = v;
        return;
    }
    std::string* next = heldValue(v);
    init(TYPE_STR);
    m_value.str = next;
}

// Likewise for a wide text no copy shares.
void Variant::set(const std::wstring& v) {
    if (!liveVariant(this)) return;
    if (m_type == TYPE_WSTR && m_value.wstr != nullptr &&
        (!m_counted || CountedWideText::sole(m_value.wstr))) {
        *m_value.wstr = v;
        return;
    }
    std::wstring* next = heldValue(v);
    init(TYPE_WSTR);
    m_value.wstr = next;
    m_counted = true;
}

void Variant::set(long v) {
    set(static_cast<long long>(v));
}

void Variant::set(unsigned long v) {
    set(static_cast<unsigned long long>(v));
}

void Variant::set(const char* text) {
    if (text == nullptr) {
        clear();
        return;
    }
    set(std::string(text));
}

void Variant::set(const wchar_t* text) {
    if (text == nullptr) {
        clear();
        return;
    }
    set(std::wstring(text));
}

void Variant::setAsEumn(unsigned int v) {
    if (!liveVariant(this)) return;
    init(TYPE_ENUM);
    m_value.u32 = v;
}

// ---- held objects ----

const std::string& Variant::toString() const {
    return m_type == TYPE_STR && m_value.str ? *m_value.str : nil_string();
}

const std::wstring& Variant::toWString() const {
    return m_type == TYPE_WSTR && m_value.wstr ? *m_value.wstr : nil_wstring();
}

std::string* Variant::toStringPtr() const {
    return m_type == TYPE_STR ? m_value.str : nullptr;
}

std::wstring* Variant::toWStringPtr() const {
    if (m_type != TYPE_WSTR) return nullptr;
    if (m_counted) const_cast<Variant*>(this)->pinText();
    return m_value.wstr;
}

ByteArray* Variant::toByteArray() const {
    return m_type == TYPE_BYTEARRAY ? m_value.bytes : nullptr;
}

Record* Variant::toRecord() const {
    return m_type == TYPE_RECORD ? m_value.record : nullptr;
}

BTable* Variant::toTable() const {
    return m_type == TYPE_TABLE ? m_value.table : nullptr;
}

BTree* Variant::toTree() const {
    return m_type == TYPE_TREE ? m_value.tree : nullptr;
}

IComponent* Variant::toComponent() const {
    return m_type == TYPE_COMPONENT ? m_value.component : nullptr;
}

RecordRef Variant::toRecordRef() const {
    if (m_type == TYPE_RECORD && m_value.record) return RecordRef(*m_value.record);
    if (m_type == TYPE_RECORDREF && m_value.recordRef && m_value.recordRef->alive()) {
        return RecordRef(m_value.recordRef);
    }
    return RecordRef();
}

Variant::operator Record&() {
    return m_type == TYPE_RECORD && m_value.record ? *m_value.record : Record::nil();
}

Variant::operator const Record&() const {
    return m_type == TYPE_RECORD && m_value.record ? *m_value.record : Record::nil();
}

Variant::operator ByteArray&() {
    return m_type == TYPE_BYTEARRAY && m_value.bytes ? *m_value.bytes : ByteArray::nil();
}

Variant::operator const ByteArray&() const {
    return m_type == TYPE_BYTEARRAY && m_value.bytes ? *m_value.bytes : ByteArray::nil();
}

Variant::operator BTable&() {
    return m_type == TYPE_TABLE && m_value.table ? *m_value.table : BTable::nil();
}

Variant::operator const BTable&() const {
    return m_type == TYPE_TABLE && m_value.table ? *m_value.table : BTable::nil();
}

Variant::operator BTree&() {
    return m_type == TYPE_TREE && m_value.tree ? *m_value.tree : BTree::nil();
}

Variant::operator const BTree&() const {
    return m_type == TYPE_TREE && m_value.tree ? *m_value.tree : BTree::nil();
}

Variant::operator RecordRef() const {
    return toRecordRef();
}

Variant::operator Array() const {
    return m_type == TYPE_ARRAY && m_value.array ? Array(*m_value.array) : Array();
}

// ---- comparison ----

long long Variant::compare(const Variant& other) const {
    if (m_type != other.m_type) return -1;
    const Value& a = m_value;
    const Value& b = other.m_value;
    switch (m_type) {
        case TYPE_CHAR:
            return static_cast<long long>(a.c) - b.c;
        case TYPE_BYTE:
            return static_cast<long long>(a.b) - b.b;
        case TYPE_BOOL:
            // The stored byte, whatever was written into the slot.
            return static_cast<long long>(a.b) - b.b;
        case TYPE_UINT16:
            return static_cast<long long>(a.u16) - b.u16;
        case TYPE_INT16:
            return static_cast<long long>(a.i16) - b.i16;
        case TYPE_UINT32:
        case TYPE_ENUM:
            return static_cast<long long>(a.u32) - b.u32;
        case TYPE_INT32:
        case TYPE_DATE:
        case TYPE_TIME:
            // 32-bit difference: wraps, but is 0 exactly for equal values.
            return static_cast<int>(a.u32 - b.u32);
        case TYPE_UINT64:
        case TYPE_INT64:
        case TYPE_DATETIME:
            return static_cast<long long>(a.u64 - b.u64);
        case TYPE_DOUBLE:
            return sign(a.d - b.d, 0.0);
        case TYPE_FLOAT:
            return sign(a.f - b.f, 0.0f);
        case TYPE_STR:
            if (a.str && b.str) return a.str->compare(*b.str);
            return -1;
        case TYPE_WSTR:
            if (a.wstr && b.wstr) return a.wstr->compare(*b.wstr);
            return -1;
        case TYPE_BYTEARRAY: {
            if (!a.bytes || !b.bytes) return -1;
            const unsigned na = a.bytes->getLength();
            const unsigned nb = b.bytes->getLength();
            const unsigned n = na < nb ? na : nb;
            const int c = n ? std::memcmp(a.bytes->getBuffer(), b.bytes->getBuffer(), n) : 0;
            return c != 0 ? c : sign(na, nb);
        }
        case TYPE_RECORD:
            return a.record && b.record && a.record->as(*b.record) ? 0 : -1;
        case TYPE_COMPONENT:
        case TYPE_TABLE:
        case TYPE_TREE:
        case TYPE_RECORDREF:
        case TYPE_ARRAY:
            return identity(m_type, a) == identity(m_type, b) ? 0 : -1;
        default:
            return -1;
    }
}

}  // namespace kiv::data

namespace kiv::type {

unsigned valueWidth(DATA_TYPE kind) {
    using Value = data::Variant::Value;
    switch (kind) {
#define KIV_VALUE_WIDTH(T, KIND, MEMBER) \
    case KIND:                           \
        return sizeof(Value::MEMBER);
        KIV_NUMBER_KINDS(KIV_VALUE_WIDTH)
        KIV_CALENDAR_KINDS(KIV_VALUE_WIDTH)
#undef KIV_VALUE_WIDTH
        case TYPE_ENUM:
            return sizeof(Value::u32);
        default:
            return 0;
    }
}

}  // namespace kiv::type
