#pragma once
// The function explorer part's interface, one operation order in both editions: the explorer
// part's operations the view grid's explorer calls, then the catalogue's own.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace kiv::projecttool {

template <class E>
class IFunctionExplorerPart : public PassiveComponent {
public:
    KIV_INTERFACE(IFunctionExplorerPart, E::kIFunctionExplorerPart)

    virtual IComponent* nodeHandler() = 0;
    virtual bool setNodeHandler(IComponent* handler) = 0;
    virtual bool removeNodeHandler() = 0;
    // The node's icon, then its name, into a tree node render.
    virtual RESULT renderNode(const std::string& path, const data::Variant& unused,
                              IComponent* render) = 0;
    virtual RESULT childCount(const std::string& path, int& count) = 0;
    // A function opens its module in the workbench ("____ModuleEditor"); a folder does nothing.
    virtual RESULT activateNode(const std::string& path) = 0;
    virtual RESULT setLabel(const std::wstring& label) = 0;
    virtual RESULT label(std::wstring& out) = 0;
    virtual RESULT setImageId(const std::string& imageId) = 0;
    virtual RESULT imageId(std::string& out) = 0;
    // The definition read from the XML file of a resource definition; 0 when none reads.
    virtual RESULT setFunctionDefine(const std::string& resourceName) = 0;
    virtual RESULT functionDefine(std::string& out) = 0;
    virtual RESULT setFunctionData(const data::Record& definition) = 0;
    virtual RESULT functionData(data::Record& out) = 0;
};

}  // namespace kiv::projecttool
