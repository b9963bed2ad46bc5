#pragma once
// IUiDefine ("kiv.gui.IUiDefine"): the menus, tool bars, status bar and actions a window shows;
// IUiDefineF ("kiv.gui.IUiDefineF"): a facade that fills the definition it owns by name.

#include <string>
#include <vector>

#include "kiv/component/action.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::gui {

class IUiDefine : public BasicComponent {
public:
    KIV_INTERFACE(IUiDefine, "kiv.gui.IUiDefine")

    // The "kiv.gui.Resource" holding the defines.
    virtual IComponent* resource() = 0;
    virtual bool addUiDefine(IComponent* define) = 0;
    // Null: every plugged definition.
    virtual bool removeUiDefine(IComponent* define) = 0;
    // Keeps a copy; an entry of the same id and target stays, another is replaced. 0 for null.
    virtual RESULT addAction(Action* action) = 0;
    virtual RESULT clearActions() = 0;
    // Always 3; null when there is none.
    virtual RESULT findAction(const std::string& id, Action*& out) = 0;
    // The stored actions in id order; 0 when there are none.
    virtual RESULT getActions(std::vector<Action*>& out) = 0;
    // Announces a finished change.
    virtual RESULT update() = 0;
    // Merges another definition (and what is plugged into it) into this one; 0 for null.
    virtual RESULT merge(IComponent* source) = 0;
    // Drops the actions, then clears the resource.
    virtual RESULT clear() = 0;

    // Without effect; named by their table position (each class gives the answer).
    virtual RESULT reserved235() = 0;
    virtual RESULT reserved237() = 0;
};

class IUiDefineF : public BasicComponent {
public:
    KIV_INTERFACE(IUiDefineF, "kiv.gui.IUiDefineF")

    virtual IComponent* uiDefine() = 0;
    virtual bool addUiDefine(IComponent* define) = 0;
    virtual bool addActionFeature(IComponent* component) = 0;
    virtual bool removeUiDefine(IComponent* define) = 0;
    virtual bool removeActionFeature(IComponent* component) = 0;
    // Creates the tool-bar define when missing.
    virtual RESULT setToolBarFlags(const std::string& name, bool floatable, bool moveable) = 0;
    // The tool-bar and menu operations answer 0 when the named define does not exist.
    virtual RESULT addToolBarActionItem(const std::string& name, const std::string& id,
                                        const std::wstring& title, const std::string& icon) = 0;
    virtual RESULT addToolBarMenuItem(const std::string& name, const std::string& id,
                                      const std::string& action, const std::wstring& title,
                                      const std::string& icon) = 0;
    virtual RESULT insertToolBarActionItem(const std::string& name, const std::string& id,
                                           const std::string& before, const std::wstring& title,
                                           const std::string& icon) = 0;
    virtual RESULT insertToolBarMenuItem(const std::string& name, const std::string& id,
                                         const std::string& action, const std::string& before,
                                         const std::wstring& title, const std::string& icon) = 0;
    virtual RESULT addToolBarSeparator(const std::string& name, const std::string& id) = 0;
    virtual RESULT insertToolBarSeparator(const std::string& name, const std::string& id,
                                          const std::string& before) = 0;
    virtual RESULT createMenuDefine(const std::string& name) = 0;
    virtual RESULT addMenu(const std::string& name, const std::string& path,
                           const std::wstring& title) = 0;
    virtual RESULT insertMenu(const std::string& name, const std::string& path,
                              const std::wstring& title, const std::string& before) = 0;
    virtual RESULT addMenuAction(const std::string& name, const std::string& path,
                                 const std::string& id) = 0;
    virtual RESULT insertMenuAction(const std::string& name, const std::string& path,
                                    const std::string& id, const std::string& before) = 0;
    virtual RESULT addMenuSeparator(const std::string& name, const std::string& path,
                                    const std::string& id) = 0;
    virtual RESULT insertMenuSeparator(const std::string& name, const std::string& path,
                                       const std::string& id, const std::string& before) = 0;
    // The status-bar operations create the status-bar define when missing.
    virtual RESULT addStatusBarActionItem(const std::string& id, const std::wstring& title,
                                          const std::string& icon, const std::string& widget) = 0;
    virtual RESULT addStatusBarMenuItem(const std::string& id, const std::string& action,
                                        const std::wstring& title, const std::string& icon) = 0;
    virtual RESULT insertStatusBarActionItem(const std::string& id, const std::string& before,
                                             const std::wstring& title, const std::string& icon,
                                             const std::string& widget) = 0;
    virtual RESULT insertStatusBarMenuItem(const std::string& id, const std::string& action,
                                           const std::string& before, const std::wstring& title,
                                           const std::string& icon) = 0;
    virtual RESULT addStatusBarSeparator(const std::string& id) = 0;
    virtual RESULT insertStatusBarSeparator(const std::string& id, const std::string& before) = 0;
};

}  // namespace kiv::gui
