#pragma once
// The arrays behind the typed value buffers, addressed by index: a plain vector for values,
// and for times a vector of 32-bit values while every time fits (a slice's offsets from its
// start span days, not weeks), widened to 64 bits for good at the first time that does not.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "kiv.dkmcommon/sparearrays.h"
#include "kiv/base/unfilledallocator.h"

namespace kiv::dkmcommon {

// A value array whose growth by resize leaves the new values unwritten (vector<bool> as it is).
template <class T>
using ValueArray = std::conditional_t<std::is_same_v<T, bool>, std::vector<bool>,
                                      std::vector<T, UnfilledAllocator<std::allocator, T>>>;

// Room for `more` values at once, doubling as push_back does (never just what is asked for, so
// that runs of appends stay linear).
template <class Vector>
void growFor(Vector& values, std::size_t more) {
    const std::size_t wanted = values.size() + more;
    if (wanted > values.capacity()) values.reserve(std::max(wanted, 2 * values.capacity()));
}

// Appends `count` values, each converted, written in place without a capacity check per value
// and without zeroing them first; the array grows as growFor says.
template <class Vector, class Source, class Convert>
void appendConverted(Vector& into, const Source* values, std::size_t count, Convert&& convert) {
    using Value = typename Vector::value_type;
    growFor(into, count);
    const std::size_t old = into.size();
    into.resize(old + count);
    Value* out = into.data() + old;
    for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<Value>(convert(values[i]));
}

// Room for `count` values in all; an empty array first takes a released buffer's (sparearrays.h).
template <class Vector>
void reserveValues(Vector& values, std::size_t count) {
    if constexpr (!std::is_same_v<Vector, std::vector<bool>>) {
        if (values.capacity() < count) SpareArrays<Vector>::take(count, values);
    }
    values.reserve(count);
}

// Hands a large array's room on to the next buffer that reserves as much.
template <class Vector>
void giveValues(Vector& values) {
    if constexpr (!std::is_same_v<Vector, std::vector<bool>>) SpareArrays<Vector>::give(values);
}

template <class T>
class PlainValues {
public:
    PlainValues() = default;
    PlainValues(const PlainValues&) = default;
    PlainValues(PlainValues&&) noexcept = default;
    PlainValues& operator=(const PlainValues&) = default;
    PlainValues& operator=(PlainValues&&) noexcept = default;
    ~PlainValues() { giveValues(values_); }

    std::size_t size() const { return values_.size(); }
    bool empty() const { return values_.empty(); }
    T operator[](std::size_t index) const { return values_[index]; }
    T back() const { return values_.back(); }
    void set(std::size_t index, T value) { values_[index] = value; }
    void push_back(T value) { values_.push_back(value); }
    void reserve(std::size_t count) { reserveValues(values_, count); }
    // Appends `count` values, each converted; the array grows once, as push_back would.
    template <class Source, class Convert>
    void append(const Source* values, std::size_t count, Convert&& convert) {
        if constexpr (std::is_same_v<T, bool>) {
            // A vector of bool has no array to write into.
            growFor(values_, count);
            for (std::size_t i = 0; i < count; ++i) values_.push_back(convert(values[i]));
        } else {
            appendConverted(values_, values, count, convert);
        }
    }
    void insert(std::size_t index, T value) {
        values_.insert(values_.begin() + static_cast<std::ptrdiff_t>(index), value);
    }
    void erase(std::size_t first, std::size_t last) {
        values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(first),
                      values_.begin() + static_cast<std::ptrdiff_t>(last));
    }
    void clear() { values_.clear(); }

private:
    ValueArray<T> values_;
};

class TimeValues {
public:
    TimeValues() = default;
    TimeValues(const TimeValues&) = default;
    TimeValues(TimeValues&&) noexcept = default;
    TimeValues& operator=(const TimeValues&) = default;
    TimeValues& operator=(TimeValues&&) noexcept = default;
    ~TimeValues() {
        giveValues(narrow_);
        giveValues(wide_);
    }

    std::size_t size() const { return widened_ ? wide_.size() : narrow_.size(); }
    bool empty() const { return size() == 0; }
    long long operator[](std::size_t index) const {
        return widened_ ? wide_[index] : narrow_[index];
    }
    long long back() const { return widened_ ? wide_.back() : narrow_.back(); }
    bool isWide() const { return widened_; }

    void set(std::size_t index, long long value) {
        if (!widened_ && !fits(value)) widen();
        if (widened_) {
            wide_[index] = value;
        } else {
            narrow_[index] = static_cast<int32_t>(value);
        }
    }
    void push_back(long long value) {
        if (!widened_ && !fits(value)) widen();
        if (widened_) {
            wide_.push_back(value);
        } else {
            narrow_.push_back(static_cast<int32_t>(value));
        }
    }
    void reserve(std::size_t count) {
        if (widened_) {
            reserveValues(wide_, count);
        } else {
            reserveValues(narrow_, count);
        }
    }
    template <class Convert>
    void append(const long long* values, std::size_t count, Convert&& convert) {
        if (!widened_ &&
            !std::all_of(values, values + count, [&](long long v) { return fits(convert(v)); })) {
            widen();
        }
        if (widened_) {
            appendConverted(wide_, values, count, convert);
        } else {
            appendConverted(narrow_, values, count, convert);
        }
    }
    void insert(std::size_t index, long long value) {
        if (!widened_ && !fits(value)) widen();
        const auto at = static_cast<std::ptrdiff_t>(index);
        if (widened_) {
            wide_.insert(wide_.begin() + at, value);
        } else {
            narrow_.insert(narrow_.begin() + at, static_cast<int32_t>(value));
        }
    }
    void erase(std::size_t first, std::size_t last) {
        const auto from = static_cast<std::ptrdiff_t>(first);
        const auto to = static_cast<std::ptrdiff_t>(last);
        if (widened_) {
            wide_.erase(wide_.begin() + from, wide_.begin() + to);
        } else {
            narrow_.erase(narrow_.begin() + from, narrow_.begin() + to);
        }
    }
    void clear() {
        narrow_.clear();
        wide_.clear();
        widened_ = false;
    }

private:
    static bool fits(long long value) {
        return value >= std::numeric_limits<int32_t>::min() &&
               value <= std::numeric_limits<int32_t>::max();
    }
    void widen() {
        wide_.assign(narrow_.begin(), narrow_.end());
        ValueArray<int32_t>().swap(narrow_);
        widened_ = true;
    }

    bool widened_ = false;
    ValueArray<int32_t> narrow_;
    ValueArray<long long> wide_;
};

template <class T>
using BufferValues = std::conditional_t<std::is_same_v<T, long long>, TimeValues, PlainValues<T>>;

}  // namespace kiv::dkmcommon
