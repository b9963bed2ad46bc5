#pragma once
// "kiv.designer.IComponentPropertyView": the property grid of the object selected in the active
// UI editor's design.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/interfacecast.h"
#include "kiv/kit/dockvalues.h"

namespace kiv::data {
class Record;
}  // namespace kiv::data

namespace kiv::designer {

class IComponentPropertyView : public kit::IDockValues<IComponentPropertyView> {
public:
    KIV_INTERFACE(IComponentPropertyView, "kiv.designer.IComponentPropertyView")

    // Stored only.
    virtual RESULT setPropertyDefine(const std::string& define) = 0;
    // Stored only; the value is not used.
    virtual RESULT setContext(int unused, const std::string& text, IComponent* pointer) = 0;
    virtual RESULT createView() = 0;
    // Set the output to true; 3.
    virtual RESULT show(bool& out) = 0;
    virtual RESULT isPropertyView(bool& out) = 0;
    // The grid's edit of a property group of the object at the path, written into the design;
    // 0 without a design shown.
    virtual RESULT setPropertyValue(const std::string& path, const data::Record& group) = 0;
    // The grid's rename of the object at the path; a refused name beeps and keeps the old one.
    virtual RESULT renameObject(const std::string& path, const std::string& name) = 0;
};

}  // namespace kiv::designer
