#include "kiv.grid/axis/axisimpl.h"

#include "kiv.grid/engine/columnaxis.h"
#include "kiv.grid/engine/rowaxis.h"

namespace kiv::grid {

RESULT AxisImpl::setLocked(int count) {
    if (axis_ == nullptr) return RESULT_NONE;
    axis_->setLockedCount(count);
    return RESULT_OK;
}

RESULT AxisImpl::getLocked(int& count) {
    if (axis_ == nullptr) return RESULT_NONE;
    count = axis_->lockedCount();
    return RESULT_OK;
}

RESULT AxisImpl::setHeaderSize(int size) {
    return setSize(0, size);
}

RESULT AxisImpl::getHeaderSize(int& size) {
    return getSize(0, size);
}

RESULT AxisImpl::setSize(int item, int size) {
    if (axis_ == nullptr) return RESULT_NONE;
    return axis_->setSize(item, size) ? RESULT_OK : RESULT_NONE;
}

RESULT AxisImpl::getSize(int item, int& size) {
    if (axis_ == nullptr) return RESULT_NONE;
    size = axis_->width(item);
    return RESULT_OK;
}

RESULT RepeatAxisImpl::setLocked(int count) {
    if (axis_ == nullptr) return RESULT_NONE;
    axis_->setLockedCount(count);
    return RESULT_OK;
}

RESULT RepeatAxisImpl::getLocked(int& count) {
    if (axis_ == nullptr) return RESULT_NONE;
    count = axis_->lockedCount();
    return RESULT_OK;
}

RESULT RepeatAxisImpl::setHeaderSize(int size) {
    if (axis_ == nullptr) return RESULT_NONE;
    axis_->setHeaderHeight(size);
    return RESULT_OK;
}

RESULT RepeatAxisImpl::getHeaderSize(int& size) {
    if (axis_ == nullptr) return RESULT_NONE;
    size = axis_->headerHeight();
    return RESULT_OK;
}

}  // namespace kiv::grid
