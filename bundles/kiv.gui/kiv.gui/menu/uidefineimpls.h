#pragma once
// UiDefineImpl ("kiv.gui.UiDefine") and its facade UiDefineFImpl ("kiv.gui.UiDefineF").
//
// A definition's own entries (written into its resource directly) and those merged from the
// definitions plugged into it are kept apart where an unplug needs it: the rebuild keeps the own
// entries and drops the actions only the removed definition brought.

#include <set>
#include <string>
#include <vector>

#include "kiv.gui/features.h"
#include "kiv.gui/menu/iuidefine.h"
#include "kiv/component/actionmap.h"
#include "kiv/component/component.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/plugtable.h"

namespace kiv::gui {

class UiDefineImpl : public kit::PlugsByTable<IUiDefine> {
public:
    UiDefineImpl();
    ~UiDefineImpl() override;

    IComponent* getPlug(const std::string& name) override;
    void uninstallPlugFromSlot(const std::string& name, IComponent* plug) override;

    IComponent* resource() override;
    bool addUiDefine(IComponent* define) override;
    bool removeUiDefine(IComponent* define) override;
    RESULT addAction(Action* action) override;
    RESULT clearActions() override;
    RESULT findAction(const std::string& id, Action*& out) override;
    RESULT getActions(std::vector<Action*>& out) override;
    RESULT update() override;
    RESULT merge(IComponent* source) override;
    RESULT clear() override;

    // Without effect.
    RESULT reserved235() override { return RESULT_OK; }
    RESULT reserved237() override { return RESULT_OK; }

private:
    // Merges the source and, recursively, its plugged definitions not yet visited; the ids of
    // the actions copied are collected.
    void mergeFrom(IUiDefine* source, std::set<IComponent*>& visited,
                   std::set<std::string>& actionIds);
    void storeAction(const Action& action);
    void rebuildWithout(IComponent* removed);

    PlugSlotM<IUiDefine> uiDefines_;
    ActionMap actions_{true};
    std::set<std::string> ownActions_;  // ids added directly, not by a merge
    Component resource_;
    bool destroying_ = false;
};

class UiDefineFImpl : public kit::PlugsByTable<IUiDefineF> {
public:
    UiDefineFImpl();
    ~UiDefineFImpl() override;

    IComponent* getPlug(const std::string& name) override;
    void uninstallPlugFromSlot(const std::string& name, IComponent* plug) override;
    bool isReady() override;

    IComponent* uiDefine() override;
    bool addUiDefine(IComponent* define) override;
    bool addActionFeature(IComponent* component) override;
    bool removeUiDefine(IComponent* define) override;
    bool removeActionFeature(IComponent* component) override;
    RESULT setToolBarFlags(const std::string& name, bool floatable, bool moveable) override;
    RESULT addToolBarActionItem(const std::string& name, const std::string& id,
                                const std::wstring& title, const std::string& icon) override;
    RESULT addToolBarMenuItem(const std::string& name, const std::string& id,
                              const std::string& action, const std::wstring& title,
                              const std::string& icon) override;
    RESULT insertToolBarActionItem(const std::string& name, const std::string& id,
                                   const std::string& before, const std::wstring& title,
                                   const std::string& icon) override;
    RESULT insertToolBarMenuItem(const std::string& name, const std::string& id,
                                 const std::string& action, const std::string& before,
                                 const std::wstring& title, const std::string& icon) override;
    RESULT addToolBarSeparator(const std::string& name, const std::string& id) override;
    RESULT insertToolBarSeparator(const std::string& name, const std::string& id,
                                  const std::string& before) override;
    RESULT createMenuDefine(const std::string& name) override;
    RESULT addMenu(const std::string& name, const std::string& path,
                   const std::wstring& title) override;
    RESULT insertMenu(const std::string& name, const std::string& path, const std::wstring& title,
                      const std::string& before) override;
    RESULT addMenuAction(const std::string& name, const std::string& path,
                         const std::string& id) override;
    RESULT insertMenuAction(const std::string& name, const std::string& path, const std::string& id,
                            const std::string& before) override;
    RESULT addMenuSeparator(const std::string& name, const std::string& path,
                            const std::string& id) override;
    RESULT insertMenuSeparator(const std::string& name, const std::string& path,
                               const std::string& id, const std::string& before) override;
    RESULT addStatusBarActionItem(const std::string& id, const std::wstring& title,
                                  const std::string& icon, const std::string& widget) override;
    RESULT addStatusBarMenuItem(const std::string& id, const std::string& action,
                                const std::wstring& title, const std::string& icon) override;
    RESULT insertStatusBarActionItem(const std::string& id, const std::string& before,
                                     const std::wstring& title, const std::string& icon,
                                     const std::string& widget) override;
    RESULT insertStatusBarMenuItem(const std::string& id, const std::string& action,
                                   const std::string& before, const std::wstring& title,
                                   const std::string& icon) override;
    RESULT addStatusBarSeparator(const std::string& id) override;
    RESULT insertStatusBarSeparator(const std::string& id, const std::string& before) override;

private:
    IUiDefine* owned();
    IComponent* ownedResource();
    template <class Define>
    Define* toolBar(const std::string& name);
    template <class Define>
    Define* menu(const std::string& name);
    class IStatusBarDefine* statusBar();

    PlugSlotM<IUiDefine> uiDefines_;
    FeaturePlugSlotM<common::feature::Action> actions_;
    Component define_;
    bool made_ = false;
};

}  // namespace kiv::gui
