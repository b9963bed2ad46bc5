/*
 * Lets an application describe a desktop arrangement piece by piece and then ask for it to be
 * shown. init comes first, because activate hands the guid stored there to the user interface.
 * Menus and tool bars are collected in the perspective's own resource, and actions in a list
 * beside it. Views are noted by id, and the view itself is looked up when getView is called.
 */
#pragma once
// kiv::workbench::IPerspective ("kiv.workbench.IPerspective"): one arrangement of the desktop
// an application offers: its menus, tool bars, actions and the views it shows.

#include <string>

#include "kiv/component/action.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/feature.h"
#include "kiv/component/interfacecast.h"

namespace kiv::workbench {

class IPerspective : public BasicComponent {
public:
    KIV_INTERFACE(IPerspective, "kiv.workbench.IPerspective")

    virtual RESULT getTitle(std::wstring& out) = 0;  // 1
    virtual RESULT getGuid(std::string& out) = 0;    // 2
    virtual RESULT getIconId(std::string& out) = 0;  // 3
    virtual IComponent* application() = 0;           // 4
    virtual IComponent* resource() = 0;              // 5
    // Supplies in one call what getTitle, getGuid, getIconId and application return later.
    virtual RESULT init(const std::string& guid, const std::wstring& title,
                        const std::string& iconId, IComponent* application) = 0;   // 6
    virtual RESULT noOperation(int value) = 0;                                     // 7
    // In PerspectiveImpl a repeated id gives RESULT_NONE and the first entry stays. To change the
    // numbers, call removeView first.
    virtual RESULT addView(const std::string& viewId, int first, int area) = 0;    // 8
    virtual RESULT removeView(const std::string& viewId) = 0;                      // 9
    virtual RESULT getView(const std::string& viewId, Feature& out) = 0;           // 10
    // The set calls empty the target menu before filling it; the merge calls add to what it holds.
    virtual RESULT setMenu(IComponent* menuDefine) = 0;                            // 11
    virtual RESULT mergeMenu(IComponent* menuDefine) = 0;                          // 12
    // Null is accepted here and in mergeMainMenu, and asks for the main menu to be removed.
    virtual RESULT setMainMenu(IComponent* menuDefine) = 0;                        // 13
    virtual RESULT mergeMainMenu(IComponent* menuDefine) = 0;                      // 14
    virtual RESULT removeMenu(const std::string& name) = 0;                        // 15
    virtual RESULT clearMenus() = 0;                                               // 16
    virtual RESULT setToolBar(IComponent* toolBarDefine, IComponent* second) = 0;  // 17
    virtual RESULT removeToolBar(const std::string& name) = 0;                     // 18
    virtual RESULT clearToolBars() = 0;                                            // 19
    virtual RESULT addAction(Action* action, IComponent* owner) = 0;               // 20
    virtual RESULT removeAction(Action* action) = 0;                               // 21
    virtual RESULT mergeUiDefine(IComponent* uiDefine) = 0;                        // 22
    virtual RESULT clearActions() = 0;                                             // 23
    virtual RESULT clear() = 0;                                                    // 24
    virtual RESULT activate() = 0;                                                 // 25
    // addAction, removeAction and clearActions in PerspectiveImpl do not call this, so a caller
    // can make several changes and then announce them once.
    virtual RESULT notifyActionChanged() = 0;                                      // 26
};

}  // namespace kiv::workbench
