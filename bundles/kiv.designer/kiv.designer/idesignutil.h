#pragma once
// "kiv.designer.IDesignUtil": scans the template folder for the designer's templates.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::data {
class Record;
}  // namespace kiv::data

namespace kiv::designer {

class IDesignUtil : public BasicComponent {
public:
    KIV_INTERFACE(IDesignUtil, "kiv.designer.IDesignUtil")

    // Starts the scan as a task when a callback is attached, else answers 0.
    virtual RESULT startScan() = 0;
    virtual RESULT scanTemplates(data::Record& out) = 0;
    virtual RESULT notifyScanTemplate(const std::wstring& argument) = 0;
};

}  // namespace kiv::designer
