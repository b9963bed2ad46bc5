#pragma once
// The simplest node handler: a label and an icon per dotted path. The operation order is fixed.

#include <string>

#include "kiv.grid/inodehandler.h"

namespace kiv::grid {

class IPathNodeHandler : public INodeHandler {
public:
    KIV_INTERFACE(IPathNodeHandler, "kiv.grid.IPathNodeHandler")

    virtual RESULT setView(IComponent* view) = 0;
    virtual RESULT addPath(const std::string& path, const std::wstring& label,
                           const std::string& iconId) = 0;
    virtual RESULT addPathAt(int unused, const std::string& path, const std::wstring& label,
                             const std::string& iconId) = 0;
    virtual RESULT removePath(const std::string& path) = 0;
    virtual RESULT reservedPathOperation1() = 0;
    virtual RESULT reservedPathOperation2() = 0;
    virtual RESULT reservedPathOperation3() = 0;
    virtual RESULT clearPaths() = 0;
    virtual RESULT reservedPathOperation4() = 0;
};

}  // namespace kiv::grid
