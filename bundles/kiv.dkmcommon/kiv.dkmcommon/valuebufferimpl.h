#pragma once
// The five typed value buffers: one contiguous array (packed bits for bool, 32 bits a time
// while the times fit, bufferstore.h) kept as a sliding window at its front when a cache size is
// set.

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

#include "kiv.dkmcommon/bufferstore.h"
#include "kiv.dkmcommon/idatabuffer.h"
#include "kiv/kit/accessors.h"

namespace kiv::dkmcommon {

// The double view of a stored value; a uint32 reads as its unsigned value.
template <class T>
double bufferValueAsDouble(T value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? 1.0 : 0.0;
    } else {
        return static_cast<double>(value);
    }
}

// The position `find` answers over sorted keys: i with v[i] <= x < v[i+1], else -1.
template <class Key, class ReadKey>
int findBufferPosition(Key x, int count, ReadKey&& at) {
    int lo = 0;
    int hi = count - 1;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        const Key value = at(mid);
        if (x > value) {
            if (mid + 1 < count && x < at(mid + 1)) return mid;
            if (lo == mid) return -1;
            lo = mid;
        } else if (x < value) {
            hi = mid;
        } else if (x == value) {
            return mid;
        } else {
            return -1;  // NaN: ordered against nothing
        }
    }
    return -1;
}

template <class T, class Interface>
class ValueBufferImpl : public kit::PropertiesByName<Interface> {
public:
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }

    RESULT setOffset(double offset) override {
        if constexpr (std::is_same_v<T, double>) offset_ = offset;
        return RESULT_OK;
    }
    RESULT offset(double& offset) override {
        offset = offset_;
        return RESULT_OK;
    }
    RESULT setCacheSize(int size) override {
        cacheSize_ = size < 0 ? 0 : size;
        if (cacheSize_ > 0) values_.clear();
        return RESULT_OK;
    }
    RESULT cacheSize(int& size) override {
        size = cacheSize_;
        return RESULT_OK;
    }
    RESULT size(int& size) override {
        size = count();
        return RESULT_OK;
    }
    RESULT find(double x, int& index) override {
        if constexpr (std::is_same_v<T, bool>) {
            return RESULT_OK;  // a bool series has no order to search
        } else if constexpr (std::is_same_v<T, long long>) {
            index = -1;
            if (!std::isfinite(x) || std::fabs(x) >= 9.2e18) return RESULT_NONE;
            index = findBufferPosition(static_cast<long long>(x), count(),
                                       [this](int i) { return values_[at(i)]; });
        } else {
            index = findBufferPosition(
                x, count(), [this](int i) { return bufferValueAsDouble<T>(values_[at(i)]); });
        }
        return index >= 0 ? RESULT_OK : RESULT_NONE;
    }
    RESULT valueAt(int index, double& value) override {
        if (!inside(index)) return RESULT_NONE;
        value = bufferValueAsDouble<T>(values_[at(index)]);
        return RESULT_OK;
    }
    RESULT repeatLast() override {
        if (values_.empty()) return RESULT_NONE;
        const T last = values_.back();
        values_.push_back(last);
        return RESULT_OK;
    }
    RESULT remove(int index, int count) override {
        if (count <= 0 || !inside(index)) return RESULT_OK;
        const std::size_t first = at(index);
        const std::size_t last = std::min(values_.size(), first + static_cast<std::size_t>(count));
        values_.erase(first, last);
        return RESULT_OK;
    }
    RESULT clear() override {
        values_.clear();
        return RESULT_OK;
    }

    RESULT setAt(int index, T value) override {
        if (!inside(index)) return RESULT_NONE;
        values_.set(at(index), value);
        return RESULT_OK;
    }
    RESULT getAt(int index, T& value) override {
        if (!inside(index)) return RESULT_NONE;
        value = values_[at(index)];
        return RESULT_OK;
    }
    RESULT append(T value) override {
        values_.push_back(value);
        const std::size_t limit = static_cast<std::size_t>(cacheSize_);
        if (limit > 0 && values_.size() > limit) {
            values_.erase(0, values_.size() - limit);
        }
        return RESULT_OK;
    }
    RESULT insertAt(int index, T value) override {
        if (index < 0 || index > count()) return RESULT_NONE;
        values_.insert(at(index), value);
        return RESULT_OK;
    }

    // Room for so many values in all, so that appends up to them do not grow the buffer.
    void reserve(std::size_t count) { values_.reserve(count); }
    // `count` appends at once, each value converted to T: the same values and cache window.
    template <class Source, class Convert>
    void appendAll(const Source* values, std::size_t count, Convert&& convert) {
        values_.append(values, count, convert);
        const std::size_t limit = static_cast<std::size_t>(cacheSize_);
        if (limit > 0 && values_.size() > limit) values_.erase(0, values_.size() - limit);
    }

protected:
    int count() const { return static_cast<int>(values_.size()); }
    bool inside(int index) const { return index >= 0 && index < count(); }
    static std::size_t at(int index) { return static_cast<std::size_t>(index); }

    BufferValues<T> values_;
    int cacheSize_ = 0;
    double offset_ = 0.0;  // kept by the double buffer only
};

class UInt32BufferImpl final : public ValueBufferImpl<unsigned int, IUInt32Buffer> {};
class Int32BufferImpl final : public ValueBufferImpl<int, IInt32Buffer> {};
class BoolBufferImpl final : public ValueBufferImpl<bool, IBoolBuffer> {};
class DoubleBufferImpl final : public ValueBufferImpl<double, IDoubleBuffer> {};

class DateTimeBufferImpl final : public ValueBufferImpl<long long, IDateTimeBuffer> {
public:
    RESULT setOffset(double offset) override;
    RESULT offset(double& offset) override;
    RESULT setLast(long long value) override;
    RESULT setBaseTime(long long base) override;
    RESULT removeBetween(long long from, long long to, int& first, int& count) override;

private:
    long long base_ = 0;
};

}  // namespace kiv::dkmcommon
