#pragma once
// Lock counts as the "_count" record values carry them: unsigned in the record, int32 in the
// operation; a count above INT32_MAX is refused, so that no negative count reaches a layout.

#include <climits>

#include "kiv/component/icomponent.h"

namespace kiv::grid3 {

template <class I>
RESULT readLockCount(I& target, RESULT (I::*get)(int&), unsigned int& count) {
    int value = 0;
    const RESULT result = (target.*get)(value);
    if (result == RESULT_OK) count = value < 0 ? 0u : static_cast<unsigned int>(value);
    return result;
}

template <class I>
RESULT writeLockCount(I& target, RESULT (I::*set)(int), unsigned int count) {
    return count > INT_MAX ? RESULT_NONE : (target.*set)(static_cast<int>(count));
}

}  // namespace kiv::grid3
