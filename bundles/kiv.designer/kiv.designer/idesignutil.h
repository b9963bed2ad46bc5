#pragma once
// "kiv.designer.IDesignUtil": scans the template folder for the designer's templates in the
// background and hands the tree to the plugged callback ("onScanTemplate").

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

    virtual bool setScanTemplateCallback(IComponent* callback) = 0;
    virtual bool clearScanTemplateCallback() = 0;
    // Starts the scan as a task when a callback is attached and no scan runs, else answers 0.
    virtual RESULT scanTemplate() = 0;
    // The scan's work: the template tree into `out`.
    virtual RESULT scanTemplateInner(data::Record& out) = 0;
    // The scan's completion: the tree to the callback.
    virtual RESULT onScanTemplateInner(const data::Record& result) = 0;
};

}  // namespace kiv::designer
