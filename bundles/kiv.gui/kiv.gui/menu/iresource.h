#pragma once
// IResource ("kiv.gui.IResource"): the menu, tool-bar and status-bar defines of one UI
// definition by name, and its named icons and images.

#include <string>
#include <vector>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"
#include "kiv/data/record.h"

namespace kiv::gui {

class IResource : public BasicComponent {
public:
    KIV_INTERFACE(IResource, "kiv.gui.IResource")

    // Named icons and images resolve through the resource defines; 0 (null) when they do not.
    virtual RESULT icon(const std::string& name, IComponent*& out) = 0;
    virtual RESULT image(const std::string& name, IComponent*& out) = 0;
    virtual RESULT menuDefine(const std::string& name, IComponent*& out) = 0;
    // The existing define or a new one under that name.
    virtual RESULT createMenuDefine(const std::string& name, IComponent*& out) = 0;
    virtual RESULT removeMenuDefine(const std::string& name) = 0;
    // Merges a define into this resource's define of the same name.
    virtual RESULT mergeMenuDefine(IComponent* define) = 0;
    virtual RESULT toolBarDefine(const std::string& name, IComponent*& out) = 0;
    virtual RESULT createToolBarDefine(const std::string& name, IComponent*& out) = 0;
    virtual RESULT removeToolBarDefine(const std::string& name) = 0;
    virtual RESULT mergeToolBarDefine(IComponent* define) = 0;
    virtual RESULT createStatusBarDefine(IComponent*& out) = 0;
    virtual RESULT statusBarDefine(IComponent*& out) = 0;
    // Appended in name order (menus) and creation order (tool bars); 0 when none.
    virtual RESULT menuDefines(std::vector<IComponent*>& out) = 0;
    virtual RESULT toolBarDefines(std::vector<IComponent*>& out) = 0;
    virtual RESULT mergeMenuDefinesInto(IComponent* other) = 0;
    virtual RESULT mergeToolBarDefinesInto(IComponent* other) = 0;
    virtual RESULT mergeStatusBarDefineInto(IComponent* other) = 0;
    virtual RESULT clearMenuDefines() = 0;
    virtual RESULT clearToolBarDefines() = 0;
    virtual RESULT clearStatusBarDefine() = 0;
    virtual RESULT clearIcons() = 0;
    virtual RESULT clearImages() = 0;
    // Menus, tool bars, icons and images; the status-bar define stays.
    virtual RESULT clearAll() = 0;

    // Without effect; named by their table position.
    virtual RESULT reserved1395(data::Record&) { return RESULT_OK; }
};

}  // namespace kiv::gui
