#pragma once
// The selection tree's node handlers: one for the categories, one for the wizards under them.
// Each keeps its nodes by id (label, icon id, and a wizard's description), draws a known node
// (its icon, then its label) and reports a selection with its signal: the category handler for
// any id, the wizard handler for a known one only.

#include <map>
#include <string>
#include <vector>

#include "kiv.grid/itreenoderender.h"
#include "kiv/component/eventid.h"
#include "kiv/component/procargs.h"
#include "projecttool/iwizards.h"

namespace kiv::projecttool {

// The operations of the view grid's node handler that these handlers leave without effect.
template <class Interface>
class InertNodeHandler : public Interface {
public:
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

    // Draws a known node: 0 for an unknown one, and a render that is none draws nothing.
    static RESULT drawNode(bool known, const std::wstring& label, const std::string& iconId,
                           IComponent* render) {
        if (!known) return RESULT_NONE;
        if (auto* node = grid::ITreeNodeRender::cast(render)) {
            node->addImagePart(iconId, false);
            node->setTextPart(label, 0, 0);
        }
        return RESULT_OK;
    }
};

template <class E>
class CategoryNodeHandlerImpl : public InertNodeHandler<ICategoryNodeHandler<E>> {
public:
    // A category offers an (empty) context menu.
    RESULT hasContextMenu(IComponent*, data::Record&, const std::string&) override {
        return RESULT_OK;
    }
    RESULT fillRender(IComponent*, const std::string& path, const std::string&,
                      IComponent* render) override {
        auto found = nodes_.find(path);
        const bool known = found != nodes_.end();
        return this->drawNode(known, known ? found->second.label : std::wstring(),
                              known ? found->second.iconId : std::string(), render);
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
        nodes_[id] = Node{label, iconId};
        return RESULT_OK;
    }

private:
    struct Node {
        std::wstring label;
        std::string iconId;
    };
    std::map<std::string, Node> nodes_;
};

template <class E>
class ProjectWizardNodeHandlerImpl : public InertNodeHandler<IProjectWizardNodeHandler<E>> {
public:
    RESULT hasContextMenu(IComponent*, data::Record&, const std::string&) override {
        return RESULT_NONE;
    }
    RESULT fillRender(IComponent*, const std::string& path, const std::string&,
                      IComponent* render) override {
        auto found = nodes_.find(path);
        const bool known = found != nodes_.end();
        return this->drawNode(known, known ? found->second.label : std::wstring(),
                              known ? found->second.iconId : std::string(), render);
    }
    RESULT nodeSelected(IComponent*, const std::string& path,
                        const std::vector<std::string>&) override {
        auto found = nodes_.find(path);
        if (found == nodes_.end()) return RESULT_OK;
        std::string key = path;
        std::wstring label = found->second.label;
        std::wstring description = found->second.description;
        void* args[] = {ProcArgs::countSlot(3), &key, &label, &description};
        this->runtimeData().sendEvent(EventId(E::kSelectProjectWizardSignal, "#B #C #C"), args);
        return RESULT_OK;
    }
    RESULT addProjectWizard(const std::string& id, const std::wstring& label,
                            const std::string& iconId, const std::wstring& description) override {
        nodes_[id] = Node{label, iconId, description};
        return RESULT_OK;
    }

private:
    struct Node {
        std::wstring label;
        std::string iconId;
        std::wstring description;
    };
    std::map<std::string, Node> nodes_;
};

}  // namespace kiv::projecttool
