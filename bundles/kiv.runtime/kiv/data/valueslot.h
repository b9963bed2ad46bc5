#pragma once
// What a value slot (data::Variant::Value) holds for a value it borrows: a number itself, the
// packed date or time, or a pointer to the text or object (not a copy).

#include <type_traits>

#include "kiv/base/datetime.h"

namespace kiv {

template <class T>
std::enable_if_t<std::is_arithmetic_v<T>, T> borrowedSlot(T v) {
    return v;
}
inline int borrowedSlot(const Date& v) {
    return v.value();
}
inline int borrowedSlot(const Time& v) {
    return v.value();
}
inline long long borrowedSlot(const DateTime& v) {
    return v.value();
}
template <class T>
std::enable_if_t<!std::is_arithmetic_v<T>, T*> borrowedSlot(const T& v) {
    return const_cast<T*>(&v);
}

}  // namespace kiv
