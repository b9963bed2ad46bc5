#pragma once
// "kiv.designer.IMetaTool": makes a meta-definition file from a spreadsheet.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::data {
class Record;
}  // namespace kiv::data

namespace kiv::designer {

class IMetaTool : public BasicComponent {
public:
    KIV_INTERFACE(IMetaTool, "kiv.designer.IMetaTool")

    // Appends the outcome to `message`; `done` tells whether the file was written.
    virtual RESULT generateMeta(const std::wstring& sheet, const std::wstring& output, bool& done,
                                std::wstring& message) = 0;
    virtual RESULT readSheet(const std::wstring& sheet, data::Record& out) = 0;
};

}  // namespace kiv::designer
