#pragma once
// The selection tree's node handlers: one for the categories, one for the wizards under them.
// Each keeps its nodes by id (label, icon id, and a wizard's description), draws a known node
// (its icon, then its label) and reports a selection with its signal: the category handler for
// any id, the wizard handler for a known one only.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "kiv.grid/itreenoderender.h"
#include "kiv/component/eventid.h"
#include "kiv/component/procargs.h"
#include "projecttool/iwizards.h"

namespace kiv::projecttool {

// A node of the selection tree: its label, its icon id and, for a wizard, its description.
struct WizardTreeNode {
    std::wstring label;
    std::string iconId;
    std::wstring description;
};

// The operations of the view grid's node handler that these handlers leave without effect,
// and their node table: a known node is drawn with its icon, then its label.
template <class Interface>
class InertNodeHandler : public Interface {
public:
    RESULT fillRender(IComponent*, const std::string& path, const std::string&,
                      IComponent* render) override {
        auto found = nodes_.find(path);
        if (found == nodes_.end()) return RESULT_NONE;
        if (auto* node = grid::ITreeNodeRender::cast(render)) {
            node->addImagePart(found->second.iconId, false);
            node->setTextPart(found->second.label, 0, 0);
        }
        return RESULT_OK;
    }
    RESULT canEdit(IComponent*, const std::string&, const std::string&, bool&) override {
        return RESULT_OK;
    }
    RESULT commitEditor(IComponent*, const std::string&, const std::string&, IComponent*,
                        bool&) override {
        return RESULT_OK;
    }
    RESULT loadEditor(IComponent*, const std::string&, const std::string&, IComponent*) override {
        return RESULT_OK;
    }
    RESULT isRowEnabled(IComponent*, const std::string&, bool&) override { return RESULT_OK; }
    RESULT childCount(IComponent*, const std::string&, int&) override { return RESULT_OK; }
    RESULT editorChanged(IComponent*, const std::string&, const std::string&,
                         IComponent*) override {
        return RESULT_OK;
    }
    RESULT activateCell(IComponent*, const std::string&, const std::string&, int) override {
        return RESULT_OK;
    }
    RESULT cellText(IComponent*, const std::string&, const std::string&, int,
                    std::wstring&) override {
        return RESULT_OK;
    }
    // No node offers a menu entry.
    RESULT assembleMenu(IComponent*, const std::string&, IComponent*) override { return RESULT_OK; }

protected:
    ~InertNodeHandler() override { this->runtimeData().release(); }

    // Inserts the node or overwrites the one of that id.
    RESULT keepNode(const std::string& id, WizardTreeNode node) {
        nodes_[id] = std::move(node);
        return RESULT_OK;
    }
    const WizardTreeNode* node(const std::string& id) const {
        auto found = nodes_.find(id);
        return found != nodes_.end() ? &found->second : nullptr;
    }

private:
    std::map<std::string, WizardTreeNode> nodes_;
};

template <class E>
class CategoryNodeHandlerImpl : public InertNodeHandler<ICategoryNodeHandler<E>> {
public:
    // A category offers an (empty) context menu.
    RESULT hasContextMenu(IComponent*, data::Record&, const std::string&) override {
        return RESULT_OK;
    }
    RESULT nodeSelected(IComponent*, const std::string& path,
                        const std::vector<std::string>&) override {
        std::string id = path;
        void* args[] = {ProcArgs::countSlot(1), &id};
        this->runtimeData().sendEvent(EventId(E::kSelectCategorySignal, "#B"), args);
        return RESULT_OK;
    }
    RESULT addCategory(const std::string& id, const std::wstring& label,
                       const std::string& iconId) override {
        return this->keepNode(id, WizardTreeNode{label, iconId, std::wstring()});
    }
};

template <class E>
class ProjectWizardNodeHandlerImpl : public InertNodeHandler<IProjectWizardNodeHandler<E>> {
public:
    RESULT hasContextMenu(IComponent*, data::Record&, const std::string&) override {
        return RESULT_NONE;
    }
    RESULT nodeSelected(IComponent*, const std::string& path,
                        const std::vector<std::string>&) override {
        const WizardTreeNode* known = this->node(path);
        if (known == nullptr) return RESULT_OK;
        std::string key = path;
        std::wstring label = known->label;
        std::wstring description = known->description;
        void* args[] = {ProcArgs::countSlot(3), &key, &label, &description};
        this->runtimeData().sendEvent(EventId(E::kSelectProjectWizardSignal, "#B #C #C"), args);
        return RESULT_OK;
    }
    RESULT addProjectWizard(const std::string& id, const std::wstring& label,
                            const std::string& iconId, const std::wstring& description) override {
        return this->keepNode(id, WizardTreeNode{label, iconId, description});
    }
};

}  // namespace kiv::projecttool
