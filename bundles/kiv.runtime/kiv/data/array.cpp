/*
 * Keeps sequences of one value kind in raw variant slots and converts at the edges. A typed write
 * wraps the native value in a borrowed slot, and Variant::convertValueTo then fills a fresh slot
 * of the element kind that the store owns. Text slots own heap strings, and the view's vector type
 * follows from the kind, so both are released before the kind changes. The view is a separate copy
 * of the elements: edits in it reach them only through updateRef. Array handles count their
 * references to a core, and one nil core stands in where a handle has none.
 */
#include "kiv/data/array.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "kiv/base/bytearray.h"
#include "kiv/base/codepage.h"
#include "kiv/base/datetime.h"
#include "kiv/data/valuekinds.h"
#include "kiv/data/valueslot.h"

namespace kiv {

using data::Variant;
using Value = data::Variant::Value;
using namespace kiv::type;

namespace {

// An empty type that selects the elementOf overload. The slot member alone cannot do so, since
// int, Date and Time elements all sit in an int member.
template <class T>
struct Tag {};

// An element from its slot member.
template <class T, class = std::enable_if_t<std::is_arithmetic_v<T>>>
T elementOf(T member, Tag<T>) {
    return member;
}
// Taken by reference so that the member is not loaded as a bool on the way in: loading a byte
// other than 0 or 1 as bool is undefined. Copied out as a byte, a 7 simply gives true.
bool elementOf(const bool& member, Tag<bool>) {
    // The stored byte, whatever a binary form put there.
    unsigned char byte = 0;
    std::memcpy(&byte, &member, 1);
    return byte != 0;
}
Date elementOf(int member, Tag<Date>) {
    return Date(member);
}
Time elementOf(int member, Tag<Time>) {
    return Time(member);
}
DateTime elementOf(long long member, Tag<DateTime>) {
    return DateTime(Variant(member));
}
std::string elementOf(const std::string* member, Tag<std::string>) {
    return member ? *member : std::string();
}
std::wstring elementOf(const std::wstring* member, Tag<std::wstring>) {
    return member ? *member : std::wstring();
}

// The value kind of each element type, and its slot form.
template <class T>
struct Slot;

// Ties a C++ type to its kind and slot member, so the templates below need only T. The slot from
// of() is meant for the duration of one call and is not released here; what the store keeps is the
// result of convertValueTo.
#define KIV_ARRAY_SLOT(T, KIND, MEMBER)                                         \
    template <>                                                                 \
    struct Slot<T> {                                                            \
        static constexpr DATA_TYPE kind = KIND;                                 \
        static Value of(const T& v) {                                           \
            Value s = Value{};                                                  \
            s.MEMBER = borrowedSlot(v);                                         \
            return s;                                                           \
        }                                                                       \
        static T from(const Value& s) { return elementOf(s.MEMBER, Tag<T>()); } \
    };
KIV_ARRAY_ELEMENT_KINDS(KIV_ARRAY_SLOT)
#undef KIV_ARRAY_SLOT

bool isTextKind(DATA_TYPE kind) {
    // These are the kinds whose slots own a heap object, which is why releaseElements treats them
    // apart.
    return kind == TYPE_STR || kind == TYPE_WSTR;
}

bool canHoldElements(unsigned kind) {
    // Takes a plain number because read passes a byte straight from its input. The range test
    // comes first, so only numbers within it are cast to the enum.
    return kind <= TYPE_ARRAY && isArrayElementKind(static_cast<DATA_TYPE>(kind));
}

// Calls f with a null pointer of the native vector type of the kind; false for kinds
// without a typed view.
template <class F>
bool withViewType(DATA_TYPE kind, F&& f) {
    // The pointer carries nothing but a type: callers use decltype on it to name the vector and
    // never dereference it.
    switch (kind) {
#define KIV_ARRAY_VIEW_TYPE(T, KIND, MEMBER)      \
    case KIND:                                    \
        f(static_cast<std::vector<T>*>(nullptr)); \
        return true;
        KIV_ARRAY_ELEMENT_KINDS(KIV_ARRAY_VIEW_TYPE)
#undef KIV_ARRAY_VIEW_TYPE
        default:
            return false;
    }
}

// The kind a value of T is pushed as: dates and times as 32-bit, date-times as 64-bit.
template <class T>
constexpr DATA_TYPE pushKind() {
    if constexpr (std::is_same_v<T, Date> || std::is_same_v<T, Time>) {
        return TYPE_INT32;
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return TYPE_INT64;
    } else {
        return Slot<T>::kind;
    }
}

// Builds the slot that matches pushKind. The two must change together, because convertValueTo
// interprets the slot by the kind it is given.
template <class T>
Value pushSlot(const T& v) {
    if constexpr (std::is_same_v<T, Date> || std::is_same_v<T, Time>) {
        return Slot<int>::of(v.value());
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return Slot<long long>::of(v.value());
    } else {
        return Slot<T>::of(v);
    }
}

}  // namespace

// ---- ArrayCore ----

ArrayCore::ArrayCore(DATA_TYPE kind) : m_count(1), m_type(kind) {}

// The count starts at 1 for the creator, who must balance it with dec. The slots are zeroed, so
// numbers start as 0 and texts as null; an n of 0 or less gives no elements.
ArrayCore::ArrayCore(DATA_TYPE kind, int n) : m_count(1), m_type(kind) {
    if (n > 0) m_elements.assign(static_cast<size_t>(n), Value{});
}

ArrayCore::ArrayCore(NilTag) : m_count(1), m_type(TYPE_UNKNOW) {}

ArrayCore::~ArrayCore() {
    dropView();
    releaseElements();
}

ArrayCore& ArrayCore::nil() {
    // Allocated once and never deleted, so handles that are destroyed late during program exit can
    // still compare with it.
    static ArrayCore* const instance = new ArrayCore(NilTag{});
    return *instance;
}

bool ArrayCore::isValid() const {
    return this != &nil();
}

void ArrayCore::inc() {
    // Relaxed order is enough here, since whoever adds a reference already holds one and nothing
    // is published by it.
    if (isValid()) m_count.fetch_add(1, std::memory_order_relaxed);
}

void ArrayCore::dec() {
    if (!isValid()) return;
    // fetch_sub returns the count before the decrement, so 1 means the last reference is gone. The
    // acquire-release order makes the writes of other threads visible before the deletion.
    if (m_count.fetch_sub(1, std::memory_order_acq_rel) <= 1) delete this;
}

void ArrayCore::releaseElements() {
    // Must run while m_type is still the kind the slots were filled with. Other kinds keep their
    // value inside the slot and need only the clear.
    if (isTextKind(m_type)) {
        for (Value& v : m_elements) Variant::releaseValue(m_type, v);
    }
    m_elements.clear();
}

void ArrayCore::dropView() {
    if (m_view == nullptr) return;
    // Deleting through void* would run no destructor, so the vector type is recovered from m_type.
    // The kind must therefore be the one the view was built for.
    withViewType(m_type, [this](auto* typed) { delete static_cast<decltype(typed)>(m_view); });
    m_view = nullptr;
}

void ArrayCore::clear() {
    if (!isValid()) return;
    dropView();
    releaseElements();
}

void ArrayCore::resize(int n) {
    if (!isValid()) return;
    // The old elements are discarded, not kept: resize(3) on five elements leaves three zeroed
    // slots.
    clear();
    if (n > 0) m_elements.assign(static_cast<size_t>(n), Value{});
}

Value* ArrayCore::at(int i) {
    // The element accessors go through this test, so a bad index or the nil core ends as null here
    // and as false in them.
    if (!isValid() || i < 0 || i >= size()) return nullptr;
    return &m_elements[static_cast<size_t>(i)];
}

const Value* ArrayCore::at(int i) const {
    return const_cast<ArrayCore*>(this)->at(i);
}

bool ArrayCore::readElement(int i, DATA_TYPE kind, Value& out) const {
    const Value* slot = at(i);
    return slot != nullptr && Variant::convertValueTo(m_type, *slot, kind, out);
}

bool ArrayCore::setElement(int i, DATA_TYPE kind, const Value& v) {
    Value* slot = at(i);
    if (slot == nullptr) return false;
    // Converted aside, so that a failed conversion leaves the element as it was.
    Value next = Value{};
    if (!Variant::convertValueTo(kind, v, m_type, next)) return false;
    // The old text is freed only after the new one exists. The slot then takes over whatever next
    // owns, so next must not be released as well.
    Variant::releaseValue(m_type, *slot);
    *slot = next;
    return true;
}

bool ArrayCore::pushElement(DATA_TYPE kind, const Value& v) {
    if (!isValid()) return false;
    Value next = Value{};
    // A value that cannot be converted adds no element, so the size changes only when the result
    // is true.
    if (!Variant::convertValueTo(kind, v, m_type, next)) return false;
    m_elements.push_back(next);
    return true;
}

// Element reads: numbers through the raw conversion; dates and times from the 32-bit
// value, date-times from the 64-bit value (normalised); texts by their own rule.
#define KIV_ARRAY_GET_NUMBER(T, KIND, MEMBER)                \
    bool ArrayCore::get(int i, T& out) const {               \
        Value v = Value{};                                   \
        if (!readElement(i, Slot<T>::kind, v)) return false; \
        out = Slot<T>::from(v);                              \
        return true;                                         \
    }
// Generates one get per number type. Each reads into a local slot first, so out keeps its content
// on a false.
KIV_NUMBER_KINDS(KIV_ARRAY_GET_NUMBER)
#undef KIV_ARRAY_GET_NUMBER

bool ArrayCore::get(int i, Date& out) const {
    Value v = Value{};
    if (!readElement(i, TYPE_INT32, v)) return false;
    out = Date(v.i32);
    return true;
}

bool ArrayCore::get(int i, Time& out) const {
    Value v = Value{};
    if (!readElement(i, TYPE_INT32, v)) return false;
    out = Time(v.i32);
    return true;
}

bool ArrayCore::get(int i, DateTime& out) const {
    Value v = Value{};
    if (!readElement(i, TYPE_INT64, v)) return false;
    out = DateTime(static_cast<int64_t>(v.i64));
    return true;
}

bool ArrayCore::get(int i, std::string& out) const {
    const Value* slot = at(i);
    if (slot == nullptr) return false;
    if (m_type == TYPE_STR) {
        out = slot->str ? *slot->str : std::string();
        return true;
    }
    // Text is converted between narrow and wide, but numbers are not formatted as text. A null
    // element of the other width gives false, while a null element of the requested width gives an
    // empty text.
    if (m_type == TYPE_WSTR && slot->wstr) {
        std::string text;
        unicodeToAnsi(*slot->wstr, text);
        out.swap(text);
        return true;
    }
    return false;
}

bool ArrayCore::get(int i, std::wstring& out) const {
    const Value* slot = at(i);
    if (slot == nullptr) return false;
    if (m_type == TYPE_WSTR) {
        out = slot->wstr ? *slot->wstr : std::wstring();
        return true;
    }
    if (m_type == TYPE_STR && slot->str) {
        std::wstring text;
        ansiToUnicode(*slot->str, text);
        out.swap(text);
        return true;
    }
    return false;
}

#define KIV_ARRAY_SET_PUSH(T, KIND, MEMBER)                  \
    bool ArrayCore::set(int i, ValueParam<T> v) {            \
        return setElement(i, Slot<T>::kind, Slot<T>::of(v)); \
    }                                                        \
    bool ArrayCore::push(ValueParam<T> v) {                  \
        return pushElement(pushKind<T>(), pushSlot<T>(v));   \
    }
// A set passes the value under its own kind, a push under pushKind: a Date is set as a date but
// pushed as a 32-bit number. The element kind decides in both cases what is stored.
KIV_ARRAY_ELEMENT_KINDS(KIV_ARRAY_SET_PUSH)
#undef KIV_ARRAY_SET_PUSH

// ---- whole vectors ----

template <class T>
bool ArrayCore::createFrom(const std::vector<T>& values) {
    if (!isValid()) return false;
    // The kind follows the vector, so clearing comes first: a TYPE_STR core given two ints frees
    // its texts and becomes a TYPE_INT32 core of size 2.
    clear();
    m_type = Slot<T>::kind;
    m_elements.reserve(values.size());
    for (const T& v : values) {
        // Same kind: texts are copied, everything else is taken as it is.
        Value next = Value{};
        Variant::convertValueTo(m_type, Slot<T>::of(v), m_type, next);
        m_elements.push_back(next);
    }
    return true;
}

template <class T>
bool ArrayCore::getAll(std::vector<T>& out) const {
    out.clear();
    if (!isValid()) return false;
    out.reserve(m_elements.size());
    for (int i = 0; i < size(); ++i) {
        T v{};
        // A failure keeps the elements read so far: if index 2 of five cannot be converted, out
        // holds two.
        if (!get(i, v)) return false;
        out.push_back(v);
    }
    return true;
}

#define KIV_ARRAY_VECTORS(T, KIND, MEMBER)                         \
    bool ArrayCore::createBy(const std::vector<T>& values, bool) { \
        return createFrom(values);                                 \
    }                                                              \
    bool ArrayCore::get(std::vector<T>& out) const {               \
        return getAll(out);                                        \
    }                                                              \
    Array::Array(const std::vector<T>& values, bool flag) {        \
        build(values);                                             \
    }
KIV_ARRAY_ELEMENT_KINDS(KIV_ARRAY_VECTORS)
#undef KIV_ARRAY_VECTORS

// ---- typed view ----

void* ArrayCore::pointer(bool refresh) {
    if (!isValid()) return nullptr;
    // An existing view is returned as it stands. Later set and push calls do not touch it, so a
    // caller who needs their effect must ask for a refresh.
    if (m_view != nullptr && !refresh) return m_view;
    withViewType(m_type, [this](auto* typed) {
        using Vector = std::remove_pointer_t<decltype(typed)>;
        // A refresh refills the same vector, so the address handed out earlier stays valid until
        // clear or another call that clears drops the view.
        if (m_view == nullptr) m_view = new Vector;
        get(*static_cast<Vector*>(m_view));
    });
    return m_view;
}

void ArrayCore::updateRef() {
    if (m_view == nullptr) return;
    // Not clear(), which would delete the view that is about to be read.
    releaseElements();
    withViewType(m_type, [this](auto* typed) {
        using Vector = std::remove_pointer_t<decltype(typed)>;
        for (const auto& v : *static_cast<const Vector*>(m_view)) {
            using T = typename Vector::value_type;
            pushElement(pushKind<T>(), pushSlot<T>(static_cast<T>(v)));
        }
    });
}

// ---- copies and conversion ----

bool ArrayCore::copyFrom(const ArrayCore* src) {
    if (!isValid()) return false;
    // Without this test the clear below would empty the source as well.
    if (src == this) return true;
    // A null source acts like the nil core: the result is empty and has the kind TYPE_UNKNOW.
    if (src == nullptr) src = &nil();
    clear();
    m_type = src->m_type;
    m_elements.reserve(src->m_elements.size());
    for (const Value& v : src->m_elements) {
        Value next = Value{};
        Variant::convertValueTo(m_type, v, m_type, next);
        m_elements.push_back(next);
    }
    return true;
}

bool ArrayCore::convertFrom(const ArrayCore& src) {
    if (!isValid()) return false;
    if (&src == this) return true;
    clear();
    // This core keeps its own kind, unlike in copyFrom. If either side has no kind there is
    // nothing to convert to or from, and the empty result counts as success.
    if (m_type == TYPE_UNKNOW || src.m_type == TYPE_UNKNOW || src.m_elements.empty()) return true;
    // All slots exist before the loop starts, so a failure at index 2 of five returns false with
    // size 5 and the first two converted.
    m_elements.assign(src.m_elements.size(), Value{});
    for (size_t i = 0; i < src.m_elements.size(); ++i) {
        if (!Variant::convertValueTo(src.m_type, src.m_elements[i], m_type, m_elements[i])) {
            return false;
        }
    }
    return true;
}

// ---- binary form ----

bool ArrayCore::write(ByteArray& out) const {
    out.write(static_cast<unsigned char>(m_type & 0xFF));
    if (m_type == TYPE_UNKNOW) return true;
    if (!canHoldElements(static_cast<unsigned>(m_type))) {
        out.write(static_cast<unsigned int>(0));
        return true;
    }
    // After the kind byte come a 4-byte count and the elements without padding: three elements of
    // width 4 make 1 + 4 + 12 = 17 bytes.
    out.write(static_cast<unsigned int>(m_elements.size()));
    const unsigned width = valueWidth(m_type);
    for (const Value& v : m_elements) {
        if (m_type == TYPE_STR) {
            out.writeString(v.str ? *v.str : std::string());
        } else if (m_type == TYPE_WSTR) {
            out.writeString(v.wstr ? *v.wstr : std::wstring());
        } else {
            out.writeBytes(&v, width);
        }
    }
    return true;
}

bool ArrayCore::read(const ByteArray& in) {
    if (!isValid()) return false;
    clear();
    unsigned char kindByte = 0;
    if (in.read(&kindByte) == 0) return false;
    if (kindByte == 0xFF) {
        // The form of an array without element kind: nothing follows.
        m_type = TYPE_UNKNOW;
        return true;
    }
    m_type = static_cast<DATA_TYPE>(kindByte);
    if (!canHoldElements(kindByte)) return false;
    int32_t count = 0;
    if (in.read(&count) == 0) return false;
    if (count <= 0) return true;
    const unsigned width = valueWidth(m_type);
    // Every element takes its width, a text at least its 4-byte count.
    const unsigned minimum = width != 0 ? width : 4;
    // Checked before reserve, so a count the input cannot fill allocates nothing. Dividing avoids
    // the overflow a product could have: 1000 elements of width 8 with 4000 bytes left fail, as
    // 4000 / 8 is 500.
    if (static_cast<unsigned>(count) > in.remaining() / minimum) return false;
    m_elements.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        Value v = Value{};
        if (m_type == TYPE_STR) {
            v.str = new std::string;
            if (!in.readString(*v.str)) {
                // The string is not in m_elements yet, so releaseElements would not find it; it
                // has to be freed here.
                delete v.str;
                return false;
            }
        } else if (m_type == TYPE_WSTR) {
            v.wstr = new std::wstring;
            if (!in.readString(*v.wstr)) {
                delete v.wstr;
                return false;
            }
        } else {
            if (in.readBytes(&v, width) != width) return false;
        }
        m_elements.push_back(v);
    }
    return true;
}

// ---- Array ----

template <class T>
void Array::build(const std::vector<T>& values) {
    // The core starts without a kind, and createBy sets it from the vector type. Its initial count
    // of 1 is this handle's reference.
    m_core = new ArrayCore(TYPE_UNKNOW);
    m_core->createBy(values);
}

Array::Array(const Array& other) : m_core(other.m_core) {
    if (m_core != nullptr) m_core->inc();
}

Array::~Array() {
    if (m_core != nullptr) m_core->dec();
}

Array& Array::create(DATA_TYPE kind, int n) {
    if (m_core == nullptr) {
        m_core = new ArrayCore(kind, n);
    } else if (m_core->isValid()) {
        // An existing core is changed in place, so the handles that share it see the new kind and
        // size too. Clearing precedes the kind change because the texts and the view are freed by
        // the old kind.
        m_core->clear();
        m_core->m_type = kind;
        m_core->resize(n);
    }
    return *this;
}

bool Array::isValid() const {
    return m_core != nullptr && m_core->isValid();
}

ArrayCore& Array::object() {
    // Callers may modify the result without a null test, since the changing methods of the nil
    // core do nothing.
    return m_core != nullptr ? *m_core : ArrayCore::nil();
}

const ArrayCore& Array::object() const {
    return m_core != nullptr ? *m_core : ArrayCore::nil();
}

Array& Array::operator=(const Array& other) {
    if (other.m_core == m_core) return *this;
    ArrayCore* previous = m_core;
    m_core = other.m_core;
    // The new core is counted and in place before the old one is released, which may delete it.
    if (m_core != nullptr) m_core->inc();
    if (previous != nullptr) previous->dec();
    return *this;
}

void Array::copyFrom(const Array& other) {
    // The elements go into the core this handle already has, so sharing handles see them. A handle
    // without core stays empty.
    if (m_core != nullptr) m_core->copyFrom(&other.object());
}

bool Array::convertFrom(const Array& other) {
    return m_core != nullptr && m_core->convertFrom(other.object());
}

}  // namespace kiv
