/*
 * Keeps one whole-number base that setOffset and setBaseTime both overwrite, and cuts out runs of
 * times by binary search, which needs them ascending.
 */
#include "kiv.dkmcommon/valuebufferimpl.h"

namespace kiv::dkmcommon {

RESULT DateTimeBufferImpl::setOffset(double offset) {
    // Truncated toward zero; a value no int64 holds leaves the offset alone.
    if (std::isfinite(offset) && std::fabs(offset) < 9.2e18) base_ = static_cast<long long>(offset);
    return RESULT_OK;
}

RESULT DateTimeBufferImpl::offset(double& offset) {
    offset = static_cast<double>(base_);
    return RESULT_OK;
}

RESULT DateTimeBufferImpl::setLast(long long value) {
    if (values_.empty()) return RESULT_NONE;
    values_.set(values_.size() - 1, value);
    return RESULT_OK;
}

RESULT DateTimeBufferImpl::setBaseTime(long long base) {
    base_ = base;
    return RESULT_OK;
}

RESULT DateTimeBufferImpl::removeBetween(long long from, long long to, int& first, int& count) {
    if (values_.empty()) return RESULT_NONE;
    auto key = [this](int i) { return values_[at(i)]; };
    const int c = findBufferPosition(from, this->count(), key);
    if (c < 0) return RESULT_NONE;
    const int d = findBufferPosition(to, this->count(), key);
    // Both found entries stay: in 10, 20, 30, 40, 50, from 10 and to 40 give positions 0 and 3, so
    // 20 and 30 go.
    first = c + 1;
    count = d - c - 1;
    // A `to` at or past the last time finds -1, so count turns negative and nothing is removed.
    if (count <= 0 || !inside(first)) return RESULT_NONE;
    return remove(first, count);
}

}  // namespace kiv::dkmcommon
