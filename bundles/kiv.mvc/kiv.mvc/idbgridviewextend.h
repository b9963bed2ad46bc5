#pragma once
// Published: an extension of a data-grid view (describes cells the meta does not know, hears
// row events). Its operation order is an ABI: the four operations no view calls stand first,
// the others are appended, never reordered.

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::mvc {

class IDBGridViewExtend : public BasicComponent {
public:
    KIV_INTERFACE(IDBGridViewExtend, "kiv.mvc.IDBGridViewExtend")

    virtual RESULT reserved1() = 0;
    virtual RESULT reserved2() = 0;
    virtual RESULT reserved3() = 0;
    virtual RESULT reserved4() = 0;
};

}  // namespace kiv::mvc
