#pragma once
// UiTreeNodeHandlerImpl ("kiv.designer.UiTreeNodeHandler"): serves the tree nodes of one
// top-level design object: their labels (the keywords), child counts, selection into the design
// and the design's own context menu. Its root is the tree record's child holding the object.

#include <list>
#include <string>
#include <vector>

#include "kiv.designer/iuitreenodehandler.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/data/recordref.h"
#include "kiv/kit/accessors.h"

namespace kiv {
class MetaObject;
}  // namespace kiv

namespace kiv::designer {

class UiTreeNodeHandlerImpl : public kit::PropertiesByName<IUiTreeNodeHandler> {
public:
    UiTreeNodeHandlerImpl(MetaObject* meta, IComponent* parent);
    ~UiTreeNodeHandlerImpl() override;

    RESULT hasContextMenu(IComponent*, data::Record&, const std::string&) override {
        return RESULT_OK;
    }
    RESULT fillRender(IComponent* view, const std::string& path, const std::string& field,
                      IComponent* render) override;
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
    RESULT childCount(IComponent* view, const std::string& path, int& count) override;
    RESULT editorChanged(IComponent*, const std::string&, const std::string&,
                         IComponent*) override {
        return RESULT_OK;
    }
    RESULT activateCell(IComponent*, const std::string&, const std::string&, int) override {
        return RESULT_OK;
    }
    RESULT nodeSelected(IComponent* view, const std::string& path,
                        const std::vector<std::string>& selected) override;
    RESULT cellText(IComponent*, const std::string&, const std::string&, int,
                    std::wstring&) override {
        return RESULT_OK;
    }
    RESULT assembleMenu(IComponent* view, const std::string& path, IComponent* define) override;

    RESULT setTreeView(IComponent* treeView) override;
    RESULT setDesign(IComponent* designWidget, const data::RecordRef& root) override;

    // The tree is refreshed once its nodes are registered.
    RESULT onRunLater(const std::list<data::Variant>& items) override;

    // While held, a node selected in the tree (the view putting back its selection after a
    // rebuild) is not selected in the design again.
    void holdSelections(bool hold) { selecting_ = hold; }

private:
    // The record at the dotted path below the root; the nil record when there is none.
    const data::Record& recordAt(const std::string& path) const;

    ComponentWeakHandle designWidget_;
    ComponentWeakHandle treeView_;
    data::RecordRef root_;
    bool selecting_ = false;
};

}  // namespace kiv::designer
