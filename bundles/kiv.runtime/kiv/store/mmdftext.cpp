#include "kiv/store/mmdftext.h"

#include <cwctype>

#include "kiv/base/textutils.h"
#include "kiv/support/format.h"

namespace kiv {

std::wstring mmdfLocation(int line) {
    return toWString(formatString("[%s , %d] ", "bundles/kiv.runtime/mmdf", line));
}

bool isUiCategory(const std::wstring& category) {
    return category.size() == 2 && std::towlower(category[0]) == L'u' &&
           std::towlower(category[1]) == L'i';
}

}  // namespace kiv
