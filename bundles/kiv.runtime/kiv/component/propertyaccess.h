#pragma once
// The small rules every hand-written property accessor follows: names (of properties, and of
// plug slots when their plugs are listed) are matched without regard to ASCII case, and a
// getter writes its value under its key and lists the key only when the operation behind it
// succeeded.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"

namespace kiv {

// True when `asked` is `expected` up to ASCII case (other bytes compare exactly).
inline bool matchesName(const std::string& asked, const char* expected) {
    std::size_t i = 0;
    for (; i < asked.size() && expected[i] != '\0'; ++i) {
        char a = asked[i];
        char b = expected[i];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
        if (a != b) return false;
    }
    return i == asked.size() && expected[i] == '\0';
}

// The end of a getter by name: on RESULT_OK the value is set under `key` (added when missing)
// and the key is appended to the order; any other result writes nothing and answers
// RESULT_NONE.
template <class T>
RESULT answerProperty(RESULT result, const std::string& key, const T& value, data::Record& out,
                      Order& order) {
    if (result != RESULT_OK) return RESULT_NONE;
    out.setValueByName(key, value, true);
    order.addItem(key);
    return RESULT_OK;
}

}  // namespace kiv
