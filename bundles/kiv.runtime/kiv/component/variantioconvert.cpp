// Reading call arguments and converting them to other kinds.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "kiv/base/bytearray.h"
#include "kiv/base/datetime.h"
#include "kiv/component/variantio.h"
#include "kiv/component/variantioobjects.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/data/valuekinds.h"
#include "kiv/store/btable.h"
#include "kiv/store/btree.h"

namespace kiv {

using namespace kiv::type;

namespace {

// A number read from a value of kind 0 to 10.
struct Number {
    enum Class { kSigned, kUnsigned, kBool, kFloating } cls = kSigned;
    unsigned long long bits = 0;  // integers widened by their own signedness
    double d = 0;
};

template <class T>
T load(const void* p) {
    T v;
    std::memcpy(&v, p, sizeof(T));
    return v;
}

// A number of type T stored at p.
template <class T>
Number numberAt(const void* p) {
    Number n;
    if constexpr (std::is_same_v<T, bool>) {
        n.cls = Number::kBool;
        n.bits = load<unsigned char>(p) != 0 ? 1 : 0;  // the stored byte, not a bool load
    } else if constexpr (std::is_floating_point_v<T>) {
        n.cls = Number::kFloating;
        n.d = load<T>(p);
    } else if constexpr (std::is_signed_v<T> || std::is_same_v<T, char>) {
        using Signed = std::make_signed_t<T>;  // a char is a signed byte here
        n.cls = Number::kSigned;
        n.bits = static_cast<unsigned long long>(static_cast<long long>(load<Signed>(p)));
    } else {
        n.cls = Number::kUnsigned;
        n.bits = load<T>(p);
    }
    return n;
}

bool readNumber(DATA_TYPE kind, const void* p, Number& n) {
    if (p == nullptr) return false;
    switch (kind) {
#define KIV_VARIANTIO_READ_NUMBER(T, KIND, MEMBER) \
    case KIND:                                     \
        n = numberAt<T>(p);                        \
        return true;
        KIV_NUMBER_KINDS(KIV_VARIANTIO_READ_NUMBER)
#undef KIV_VARIANTIO_READ_NUMBER
        default:
            return false;
    }
}

// Truncation toward zero as the processor does it: out-of-range values and NaN give the
// smallest integer instead of undefined behaviour.
int32_t truncToInt32(double d) {
    if (!(d > -2147483649.0 && d < 2147483648.0)) return INT32_MIN;
    return static_cast<int32_t>(d);
}

int64_t truncToInt64(double d) {
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) return INT64_MIN;
    return static_cast<int64_t>(d);
}

uint64_t truncToUInt64(double d) {
    constexpr double kTwo63 = 9223372036854775808.0;
    if (std::isnan(d)) return 0x8000000000000000ULL;
    if (d < kTwo63) return static_cast<uint64_t>(truncToInt64(d));
    if (d < 2 * kTwo63)
        return static_cast<uint64_t>(static_cast<int64_t>(d - kTwo63)) ^ (1ULL << 63);
    return 0;
}

template <class T>
T integerOf(const Number& n) {
    if (n.cls != Number::kFloating) return static_cast<T>(n.bits);
    if constexpr (std::is_same_v<T, unsigned long long>) {
        return truncToUInt64(n.d);
    } else if constexpr (std::is_same_v<T, unsigned int> || std::is_same_v<T, long long>) {
        return static_cast<T>(truncToInt64(n.d));
    } else {
        return static_cast<T>(truncToInt32(n.d));
    }
}

template <class T>
T floatingOf(const Number& n) {
    switch (n.cls) {
        case Number::kSigned:
            return static_cast<T>(static_cast<long long>(n.bits));
        case Number::kFloating:
            return static_cast<T>(n.d);
        default:
            return static_cast<T>(n.bits);
    }
}

// Any non-zero number reads as true.
bool boolOf(const Number& n) {
    return n.cls == Number::kFloating ? n.d != 0 : n.bits != 0;
}

// A number read as T, by the conversion rules of T's kind.
template <class T>
T numberAs(const Number& n) {
    if constexpr (std::is_same_v<T, bool>) {
        return boolOf(n);
    } else if constexpr (std::is_floating_point_v<T>) {
        return floatingOf<T>(n);
    } else {
        return integerOf<T>(n);
    }
}

}  // namespace

// ---- numbers ----

#define KIV_VARIANTIO_GET_NUMBER(T, KIND, MEMBER)          \
    bool VariantIO::get(T& out) const {                    \
        Number n;                                          \
        if (!readNumber(kind_, scalar(), n)) return false; \
        out = numberAs<T>(n);                              \
        return true;                                       \
    }
KIV_NUMBER_KINDS(KIV_VARIANTIO_GET_NUMBER)
#undef KIV_VARIANTIO_GET_NUMBER

bool VariantIO::getEnum(unsigned int& out) const {
    if (kind_ != TYPE_ENUM) return false;
    out = isRef() ? ref_.u32 : value_.u32;
    return true;
}

// ---- objects ----

#define KIV_VARIANTIO_GET_COPY(T, KIND, MEMBER)    \
    bool VariantIO::get(T& out) const {            \
        const T* object = objectOf<const T>(KIND); \
        if (object == nullptr) return false;       \
        if (object != &out) out = *object;         \
        return true;                               \
    }
KIV_CALENDAR_KINDS(KIV_VARIANTIO_GET_COPY)
KIV_TEXT_KINDS(KIV_VARIANTIO_GET_COPY)
#undef KIV_VARIANTIO_GET_COPY

bool VariantIO::get(ByteArray& out) const {
    const ByteArray* bytes = getByteArray();
    if (bytes == nullptr || !out.isValid()) return false;
    if (bytes == &out) return true;
    ByteArray copy(0, out.getMemoryStep());
    copy.create(bytes->getBuffer(), bytes->getLength());
    out = std::move(copy);
    return true;
}

bool VariantIO::get(data::Record& out) const {
    const data::Record* record = getRecord();
    return record != nullptr && out.copyFrom(*record, true);
}

bool VariantIO::get(data::RecordRef& out) const {
    const data::RecordRef* ref = getRecordReff();
    if (ref == nullptr) return false;
    if (ref == &out) return true;
    if (ref->isEmpty() || !ref->record().isValid()) {
        out.reset();
    } else {
        out = *ref;
    }
    return true;
}

bool VariantIO::get(BTable& out) const {
    const BTable* table = getTable();
    return table != nullptr && variantio::copyTableInto(*table, out);
}

bool VariantIO::get(BTree& out) const {
    const BTree* tree = getTree();
    if (tree == nullptr) return false;
    if (!out.isNil() && tree != &out && !out.is(*tree)) out = *tree;
    return true;
}

// ---- conversion ----

bool VariantIO::convertTo(VariantIO& out, DATA_TYPE kind, bool ref) const {
    if (&out == this) return false;
    Number n;
    if (variantio::isNumberKind(kind)) {
        if (!readNumber(kind_, scalar(), n)) return false;
        switch (kind) {
#define KIV_VARIANTIO_CONVERT_NUMBER(T, KIND, MEMBER) \
    case KIND:                                        \
        out.setScalar(kind, numberAs<T>(n), ref);     \
        break;
            KIV_NUMBER_KINDS(KIV_VARIANTIO_CONVERT_NUMBER)
#undef KIV_VARIANTIO_CONVERT_NUMBER
            default:
                return false;
        }
        return true;
    }
    if (kind == TYPE_COMPONENT) {
        IComponent* component = getComponent();
        if (component == nullptr) return false;
        out.set(component, ref);
        return true;
    }
    if (!variantio::isObjectKind(kind) || kind_ != kind || value_.p == nullptr) return false;
    switch (kind) {
        case TYPE_STR: {
            const auto* text = static_cast<const std::string*>(value_.p);
            std::string copy(text->c_str());  // cut at the first NUL
            out.takeOwned(kind, new std::string(std::move(copy)), ref);
            return true;
        }
        case TYPE_WSTR: {
            const auto* text = static_cast<const std::wstring*>(value_.p);
            std::wstring copy(text->c_str());
            out.takeOwned(kind, new std::wstring(std::move(copy)), ref);
            return true;
        }
        case TYPE_BYTEARRAY:
            out.set(static_cast<ByteArray*>(value_.p), ref);
            return true;
        case TYPE_RECORD:
            out.set(static_cast<data::Record*>(value_.p), ref);
            return true;
        case TYPE_TABLE:
            out.set(static_cast<BTable*>(value_.p), ref);
            return true;
        case TYPE_TREE:
        case TYPE_RECORDREF:
            if (ref) {
                out.reset(kind, kRef);
                out.value_.p = value_.p;
            } else {
                out.takeOwned(kind, variantio::duplicateObject(kind, value_.p), false);
            }
            return true;
        default:  // dates and times
            out.takeOwned(kind, variantio::duplicateObject(kind, value_.p), ref);
            return true;
    }
}

}  // namespace kiv
