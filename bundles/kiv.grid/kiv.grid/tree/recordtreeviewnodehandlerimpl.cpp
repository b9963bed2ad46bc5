#include "kiv.grid/tree/recordtreeviewnodehandlerimpl.h"

#include <vector>

#include "kiv.grid/itreenoderender.h"
#include "kiv.grid/itreenodeview.h"
#include "kiv.grid/tree/nodenames.h"
#include "kiv.gui/menu/iuidefine.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"

namespace kiv::grid {

data::Record& RecordTreeViewNodeHandlerImpl::nodeRecord(const std::string& path) {
    if (!tree_.record().isValid() || path.empty()) return data::Record::nil();
    return nodeAtPath(tree_.record(), path);
}

// Parts in order: the "_icon" image, the title, the further icons up to the first missing
// one, then the hint badge after a separator when all three of its values are there.
RESULT RecordTreeViewNodeHandlerImpl::fillRender(IComponent*, const std::string& path,
                                                 const std::string&, IComponent* render) {
    ITreeNodeRender* parts = ITreeNodeRender::cast(render);
    const data::Record& node = nodeRecord(path);
    if (parts == nullptr || !node.isValid()) return RESULT_OK;
    std::wstring title;
    std::string icon;
    node.getValueByName("_title", title);
    node.getValueByName("_icon", icon);
    if (!icon.empty()) parts->addImagePart(icon, false);
    unsigned int color = 0;
    node.getValueByName("_tcolor", color);
    parts->setTextPart(title, color, 0);
    for (int k = 1; k <= 5; ++k) {
        std::string more;
        bool shrink = false;
        if (!node.getValueByName("_icon" + std::to_string(k), more) ||
            !node.getValueByName("_shrink" + std::to_string(k), shrink))
            break;
        if (!more.empty()) parts->addImagePart(more, shrink);
    }
    std::wstring hint;
    unsigned int hintColor = 0, hintBackground = 0;
    if (node.getValueByName("_htext", hint) && node.getValueByName("_htcolor", hintColor) &&
        node.getValueByName("_hbcolor", hintBackground)) {
        parts->addSeparator();
        parts->addHintTextPart(hint, hintColor, hintBackground, static_cast<int>(hintBackground),
                               0);
    }
    return RESULT_OK;
}

RESULT RecordTreeViewNodeHandlerImpl::childCount(IComponent*, const std::string& path, int& count) {
    const data::Record& node = nodeRecord(path);
    if (node.isValid()) count = static_cast<int>(node.count());
    return RESULT_OK;
}

void RecordTreeViewNodeHandlerImpl::report(const char* procedure, IComponent* view,
                                           const std::string& path) {
    if (!handler_.isValid()) return;
    data::Record& node = nodeRecord(path);
    std::string nodePath = path;
    void* args[] = {ProcArgs::countSlot(3), &view, &nodePath, &node};
    handler_.kpc(procedure, args);
}

RESULT RecordTreeViewNodeHandlerImpl::activateCell(IComponent* view, const std::string& path,
                                                   const std::string&, int) {
    report("onTreeViewAction", view, path);
    return RESULT_OK;
}

RESULT RecordTreeViewNodeHandlerImpl::nodeSelected(IComponent* view, const std::string& path,
                                                   const std::vector<std::string>&) {
    report("onTreeViewSelected", view, path);
    return RESULT_OK;
}

// Only the fresh definition of a context menu: the tree also assembles into its own definition
// on every selection, which the handler is not asked about. A handler without the procedure
// leaves the menu as the tree built it; a menu that holds no action then is not shown (0).
RESULT RecordTreeViewNodeHandlerImpl::assembleMenu(IComponent* view, const std::string& path,
                                                   IComponent* menu) {
    auto* tree = ITreeNodeView::cast(view);
    if (menu == nullptr || (tree != nullptr && tree->uiDefine() == menu)) return RESULT_OK;
    IComponent* handler = handler_.component();
    RESULT answer = RESULT_OK;
    if (handler != nullptr && handler->supportKpc(kTreeViewContextMenu)) {
        data::Record& node = nodeRecord(path);
        std::string nodePath = path;
        void* args[] = {ProcArgs::countSlot(4), &view, &nodePath, &node, &menu};
        answer = static_cast<RESULT>(handler_.kpc(kTreeViewContextMenu, args));
    }
    gui::IUiDefine* define = gui::IUiDefine::cast(menu);
    std::vector<Action*> actions;
    if (answer == RESULT_OK && define != nullptr && define->getActions(actions) == RESULT_OK &&
        actions.empty()) {
        return RESULT_NONE;
    }
    return answer;
}

}  // namespace kiv::grid
