#pragma once
// "kiv.designer.IMetaTool": makes a meta-definition file from a spreadsheet workbook.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::designer {

class IMetaTool : public BasicComponent {
public:
    KIV_INTERFACE(IMetaTool, "kiv.designer.IMetaTool")

    // Converts the workbook at `source` into `output`; `ok` tells whether the file was
    // written and `message` gets the outcome (appended) or the conversion's error. Always 3.
    virtual RESULT generate(const std::wstring& source, const std::wstring& output, bool& ok,
                            std::wstring& message) = 0;
    // Takes five arguments, does nothing and answers 3.
    virtual RESULT noOperation(const std::wstring& first, const std::wstring& second,
                               const std::wstring& third, bool& fourth, std::wstring& fifth) = 0;
};

}  // namespace kiv::designer
