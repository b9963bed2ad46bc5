#include "kiv.designer/dircompare.h"

#include <string>

#include "kiv/base/codepage.h"

namespace kiv::designer {

bool DirCompare::compare(const data::Record& a, const data::Record& b) {
    std::wstring nameA;
    std::wstring nameB;
    a.getValueByName("name", nameA);
    b.getValueByName("name", nameB);
    int typeA = -1;
    int typeB = -1;
    a.getValueByName("nodetype", typeA);
    b.getValueByName("nodetype", typeB);
    if ((typeA == 0) != (typeB == 0)) return typeA == 0;
    return unicodeToUtf16(nameA) < unicodeToUtf16(nameB);
}

}  // namespace kiv::designer
