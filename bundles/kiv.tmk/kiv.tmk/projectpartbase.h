#pragma once
// ProjectPartBase<I>: what both project explorer parts share: the node handler and project
// slots with their operations and plugs by name, revealing a node through the handler, and 3
// without touching an output for what they leave unused of the view grid's explorer part.

#include <string>
#include <vector>

#include "kiv.grid/iexplorer.h"
#include "kiv/component/plugslots.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "projecttool/editions.h"
#include "projecttool/support/plugtableshell.h"

namespace kiv::tmk {

template <class I>
class ProjectPartBase : public projecttool::PlugTableShell<I> {
public:
    IComponent* getPlug(const std::string& name) override {
        if (name == "explorerNodeHandler") return nodeHandler();
        if (name == "project") return project();
        return nullptr;
    }

    IComponent* nodeHandler() override { return handler_.component(); }
    RESULT setNodeHandler(IComponent* handler) override {
        this->plugInto(handler_, handler);
        return RESULT_OK;
    }
    RESULT clearNodeHandler(IComponent*) override {
        handler_.unplug();
        return RESULT_OK;
    }
    IComponent* project() override { return project_.component(); }
    bool setProject(IComponent* project) override { return this->plugInto(project_, project); }
    bool removeProject() override { return project_.unplug(); }
    RESULT revealNode(const std::string& path) override {
        if (auto* handler = grid::IExplorerNodeHandler::cast(handler_.component())) {
            handler->expandPath(path);
        }
        return RESULT_OK;
    }

    RESULT hasContextMenu(IComponent*, data::Record&, const std::string&) override {
        return RESULT_OK;
    }
    RESULT canEdit(const std::string&, const std::string&, bool&) override { return RESULT_OK; }
    RESULT commitEditor(const std::string&, const std::string&, IComponent*, bool&) override {
        return RESULT_OK;
    }
    RESULT loadEditor(const std::string&, const std::string&, IComponent*) override {
        return RESULT_OK;
    }
    RESULT isRowEnabled(const std::string&, bool&) override { return RESULT_OK; }
    RESULT editorChanged(const std::string&, const std::string&, IComponent*) override {
        return RESULT_OK;
    }
    RESULT nodeSelected(const std::string&, const std::vector<std::string>&) override {
        return RESULT_OK;
    }
    RESULT cellText(const std::string&, const std::string&, int, std::wstring&) override {
        return RESULT_OK;
    }
    RESULT notifyProject(const data::Variant&) override { return RESULT_OK; }

protected:
    // The project slot's install hook, when the part keeps something of its project.
    void addSlots(kit::PlugTable::Hook onProject = {}) {
        this->plugs_.slot(handler_, projecttool::kExplorerNodeHandlerInterface)
            .slot(project_, "kiv.tmk.IProject", std::move(onProject));
    }

    PlugSlotS<IComponent> handler_{"ExplorerNodeHandler", this};
    PlugSlotS<IComponent> project_{"Project", this};
};

}  // namespace kiv::tmk
