/*
 * Hosts one plugged function part in an explorer component that the view creates for itself.
 * Plugging a part adds it to that explorer under the view's key, and unplugging removes it and
 * redraws, both through slot callbacks. Definitions given to the view are passed to the part and
 * not kept, so the part has to be plugged first. createView builds the tree's widget, focus unit
 * and menu definition; showTree and hideTree look the grid up afresh on every call.
 */
#pragma once
// The function view: a dockable workbench view showing one function explorer part in a view
// grid explorer of its own, under a key made at its start (a braced random UUID), so that two
// views never share a branch. A new part replaces the old one, which leaves the explorer first.

#include <QUuid>
#include <string>

#include "kiv.gui/container/ifocus.h"
#include "kiv/component/component.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/plugslots.h"
#include "kiv/component/procedurecall.h"
#include "kiv/kit/dockvalues.h"
#include "projecttool/editions.h"
#include "projecttool/ifunctionexplorerpart.h"
#include "projecttool/ifunctionview.h"
#include "projecttool/support/plugtableshell.h"

namespace kiv::projecttool {

template <class E>
class FunctionViewImpl : public kit::SettableDockValueStore<PlugTableShell<IFunctionView<E>>> {
public:
    FunctionViewImpl(MetaObject* meta, IComponent* parent)
        : kit::SettableDockValueStore<PlugTableShell<IFunctionView<E>>>({L"", 3, true, "", false}) {
        // These callbacks keep the explorer in step with part_, so the set and remove methods
        // below need no explorer code. The application slot has none, as the explorer does not
        // depend on it.
        this->plugs_
            .slot(
                part_, E::kIFunctionExplorerPart, [this](IComponent* part) { showPart(part); },
                [this](IComponent*) { dropPart(); })
            .slot(application_, kWorkbenchApplicationInterface);
        // The view becomes the explorer's parent on the next line, so its runtime data is set up
        // first.
        this->runtimeData().create(meta, this, parent, true);
        explorer_ = createComponent(std::string(kExplorerClass), this);
        // Set once and not changed afterwards: removePart must name the same key that addPart was
        // given.
        key_ = QUuid::createUuid().toString().toStdString();
    }
    ~FunctionViewImpl() override {
        // The explorer goes first, so that a dropPart set off by unplugAll meets its null check
        // and sends no removePart or redraw during teardown.
        explorer_.release();
        this->plugs_.unplugAll();
        this->runtimeData().release();
    }

    // Names are matched exactly. "uiDefine" and "focusUnit" have no component to give until
    // createView has run.
    IComponent* getPlug(const std::string& name) override {
        if (name == "uiDefine") return menuDefinition();
        if (name == "focusUnit") return focusUnit();
        if (name == "application") return application();
        return nullptr;
    }
    bool isReady() override {
        IComponent* tree = treeNodeView();
        // The order of the tests matters: tree is checked for null before it is asked whether it
        // is ready.
        return application_.component() != nullptr && tree != nullptr && tree->isReady();
    }

    RESULT setFunctionDefine(const std::string& resourceName) override {
        // The cast also covers a plugged component that lacks the part interface: it is answered
        // with RESULT_NONE, just like an empty slot.
        auto* part = IFunctionExplorerPart<E>::cast(part_.component());
        return part != nullptr ? part->setFunctionDefine(resourceName) : RESULT_NONE;
    }
    RESULT functionDefine(std::string&) override { return RESULT_OK; }
    RESULT setFunctionData(const data::Record& definition) override {
        auto* part = IFunctionExplorerPart<E>::cast(part_.component());
        return part != nullptr ? part->setFunctionData(definition) : RESULT_NONE;
    }
    RESULT functionData(data::Record&) override { return RESULT_OK; }
    IComponent* menuDefinition() override { return menu_.component(); }
    IComponent* focusUnit() override { return focusUnit_.component(); }
    IComponent* application() override { return application_.component(); }
    bool setFunctionPart(IComponent* part) override { return this->plugInto(part_, part); }
    bool setApplication(IComponent* application) override {
        return this->plugInto(application_, application);
    }
    bool removeFunctionPart() override { return part_.unplug(); }
    bool removeApplication() override { return application_.unplug(); }

    RESULT createView() override {
        IComponent* tree = treeNodeView();
        // Without a tree the method stops before it creates anything, so menu_ and focusUnit_ keep
        // their former state.
        if (tree == nullptr) return RESULT_NONE;
        menu_ = createComponent(std::string("kiv.gui.UiDefine"), this);
        // A typed variable, so that the procedure receives a null IComponent pointer as its
        // argument.
        IComponent* none = nullptr;
        callProcedure(tree, "createWidget", none);
        focusUnit_ = createComponent(std::string("kiv.gui.FocusUnit"), this);
        IComponent* grid = tree->getPlug("gridView");
        // The focus unit is tied to the grid and reports its events to this view. If the cast
        // fails, this step is skipped and the view is still built.
        if (auto* unit = gui::IFocusUnit::cast(focusUnit_.component()); unit != nullptr) {
            unit->setWidget(grid);
            unit->addWidget(grid);
            unit->setEventHandler(this->handle());
        }
        bool resize = true;
        callProcedure(tree->getPlug("grid"), "setSupportResize", resize);
        // The tree gets the same component that menuDefinition and the "uiDefine" plug hand out.
        IComponent* menu = menu_.component();
        callProcedure(tree, "setCustomUiDefine", menu);
        return RESULT_OK;
    }
    RESULT showTree() override { return showGrid(true); }
    RESULT hideTree() override { return showGrid(false); }

    // The key the part stands under in the explorer.
    const std::string& partKey() const { return key_; }

private:
    static constexpr const char* kExplorerClass = "kiv.grid.Explorer";

    IComponent* treeNodeView() const {
        // Null when the explorer could not be created or is already released; callers have to
        // expect a null tree.
        IComponent* explorer = explorer_.component();
        return explorer != nullptr ? explorer->getPlug("treeNodeView") : nullptr;
    }
    void showPart(IComponent* part) {
        if (explorer_.component() == nullptr) return;
        // The call gets a copy, so key_ itself cannot be altered by it.
        std::string key = key_;
        callProcedure(explorer_.component(), "addPart", key, part);
    }
    void dropPart() {
        if (explorer_.component() == nullptr) return;
        std::string key = key_;
        callProcedure(explorer_.component(), "removePart", key);
        callProcedure(explorer_.component(), "redraw");
    }
    RESULT showGrid(bool visible) {
        IComponent* tree = treeNodeView();
        IComponent* grid = tree != nullptr ? tree->getPlug("gridView") : nullptr;
        if (grid == nullptr) return RESULT_NONE;
        // Hiding returns what setVisible answered, while showing returns RESULT_OK whatever the
        // answer was. RESULT_NONE from showTree therefore means that no grid was found.
        const RESULT shown = callProcedure(grid, "setVisible", visible);
        return visible ? RESULT_OK : shown;
    }

    PlugSlotS<IComponent> part_{"FunctionExplorerPart", this};
    PlugSlotS<IComponent> application_{"Application", this};
    std::string key_;
    Component explorer_;
    Component focusUnit_;
    Component menu_;
};

}  // namespace kiv::projecttool
