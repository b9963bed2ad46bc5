#pragma once
// Published: an extension of a data-grid view (describes cells the meta does not know, hears
// row events). Its operation order is an ABI: the four operations no view calls stand first,
// the others are appended, never reordered.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::data {
class Record;
}

namespace kiv::mvc {

class IDBGridViewExtend : public BasicComponent {
public:
    KIV_INTERFACE(IDBGridViewExtend, "kiv.mvc.IDBGridViewExtend")

    virtual RESULT reserved1() = 0;
    virtual RESULT reserved2() = 0;
    virtual RESULT reserved3() = 0;
    virtual RESULT reserved4() = 0;
    // What a view hands on: the list's data reset, requests, and the row events.
    virtual RESULT onDataReset() = 0;
    virtual RESULT onRequest(const std::string& request, const data::Record& in,
                             data::Record& out) = 0;
    virtual RESULT onCellSelect(const data::Record& row, const std::string& cell) = 0;
    virtual RESULT onCellAction(const data::Record& row, const std::string& cell) = 0;
    virtual RESULT onCellContextMenu(const data::Record& row, const std::string& cell,
                                     const data::Record& extra) = 0;
    virtual RESULT reserved10() = 0;
    // A cell the meta does not know: 3 with its tool tip, display text (render attributes),
    // type name and constraints text (editor attributes) when the extension supplies it.
    virtual RESULT describeCell(const std::string& binding, std::wstring& text,
                                std::wstring& toolTip, std::wstring& display, std::string& typeName,
                                std::string& constraints) = 0;
};

}  // namespace kiv::mvc
