#include "kiv/data/numberconversion.h"

#include <cstring>

#include "kiv/data/valuekinds.h"

namespace kiv::numbers {

using namespace kiv::type;

namespace {

template <class T>
T load(const void* p) {
    T v;
    std::memcpy(&v, p, sizeof(T));
    return v;
}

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

}  // namespace

bool readNumber(DATA_TYPE kind, const void* p, Number& n) {
    if (p == nullptr) return false;
    switch (kind) {
#define KIV_READ_NUMBER(T, KIND, MEMBER) \
    case KIND:                           \
        n = numberAt<T>(p);              \
        return true;
        KIV_NUMBER_KINDS(KIV_READ_NUMBER)
#undef KIV_READ_NUMBER
        default:
            return false;
    }
}

}  // namespace kiv::numbers
