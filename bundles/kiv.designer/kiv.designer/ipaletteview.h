#pragma once
// "kiv.designer.IPaletteView": the tool palette of the UI editor.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::designer {

class IPaletteView : public BasicComponent {
public:
    KIV_INTERFACE(IPaletteView, "kiv.designer.IPaletteView")

    virtual RESULT getTitle(std::wstring& out) = 0;
    virtual RESULT getDockArea(int& out) = 0;
    virtual RESULT getMoveable(bool& out) = 0;
    virtual RESULT getIconId(std::string& out) = 0;
    virtual RESULT getCloseable(bool& out) = 0;
    // The resource define holding the palette's tools.
    virtual RESULT setToolDefine(const std::string& define) = 0;
    virtual RESULT getToolBox(IComponent*& out) = 0;
    virtual RESULT loadTools() = 0;
    virtual RESULT reloadTools() = 0;
    virtual RESULT setCurrentTool(const std::string& tool) = 0;
    virtual RESULT getCurrentTool(std::string& out) = 0;
};

}  // namespace kiv::designer
