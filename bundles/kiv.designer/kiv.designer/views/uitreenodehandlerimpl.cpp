/*
 * Answers a tree's questions about one design object by looking up dotted paths in the record it
 * was given. setTreeView has to come before setDesign, which registers the object and all that
 * lies below it as nodes served by this handler. The tree then calls back with such paths: labels
 * and child counts come from the record, selections and menus from the design widget. Tree and
 * design are held weakly, so each call fetches them again and copes with their being gone.
 */
#include "kiv.designer/views/uitreenodehandlerimpl.h"

#include "kiv.grid/igrid.h"
#include "kiv.grid/itreenoderender.h"
#include "kiv.grid/itreenodeview.h"
#include "kiv.gui/design/idesignwidgets.h"
#include "kiv.gui/menu/iuidefine.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv/base/textutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace kiv::designer {

namespace {

// Registers every record below the node's, parents first, under their dotted paths: each
// parent's children in one step, so the tree tells its grid once per parent, not once a row.
// Children the tree refuses as a whole (a name it does not take) are added one by one.
void addChildren(grid::ITreeNodeView& tree, grid::INodeHandler* handler, const data::Record& node,
                 const std::string& path) {
    const unsigned count = node.count();
    if (count == 0) return;
    std::vector<std::string> names;
    names.reserve(count);
    for (unsigned i = 0; i < count; ++i) names.push_back(node.const_at(i).keyword());
    if (tree.setChildren(path, names, std::vector<grid::INodeHandler*>(count, handler)) !=
        RESULT_OK) {
        // The results are not read, so one refused name does not keep its siblings out.
        for (const std::string& name : names) tree.addNode(path + "." + name, handler);
    }
    // Goes deeper only after the whole level is registered: for "form" with children "ok" and
    // "list", both are added first, then the children of "form.ok" and of "form.list".
    for (unsigned i = 0; i < count; ++i) {
        const data::Record& child = node.const_at(i);
        addChildren(tree, handler, child, path + "." + child.keyword());
    }
}

void addNodes(grid::ITreeNodeView& tree, grid::INodeHandler* handler, const data::Record& node,
              const std::string& path) {
    // If the tree refuses the top node, nothing below it is registered.
    if (tree.addNode(path, handler) == RESULT_OK) addChildren(tree, handler, node, path);
}

}  // namespace

UiTreeNodeHandlerImpl::UiTreeNodeHandlerImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
}

UiTreeNodeHandlerImpl::~UiTreeNodeHandlerImpl() {
    runtimeData().release();
}

// Paths begin with the object's own keyword because the root is the record around it: "form.ok"
// takes the root's child "form", then its child "ok". An empty path gives the nil record, not the
// root.
const data::Record& UiTreeNodeHandlerImpl::recordAt(const std::string& path) const {
    if (root_.isEmpty() || path.empty()) return data::Record::nil();
    return root_.record().const_atPathBy(path, '.');
}

RESULT UiTreeNodeHandlerImpl::fillRender(IComponent*, const std::string& path, const std::string&,
                                         IComponent* render) {
    auto* node = grid::ITreeNodeRender::cast(render);
    const data::Record& record = recordAt(path);
    if (node != nullptr && record.isValid()) node->setTextPart(toWString(record.keyword()), 0, 0);
    return RESULT_OK;
}

RESULT UiTreeNodeHandlerImpl::childCount(IComponent*, const std::string& path, int& count) {
    const data::Record& record = recordAt(path);
    // For an unknown path the count stays as the caller set it, and the result is still RESULT_OK.
    if (record.isValid()) count = static_cast<int>(record.count());
    return RESULT_OK;
}

RESULT UiTreeNodeHandlerImpl::nodeSelected(IComponent*, const std::string& path,
                                           const std::vector<std::string>&) {
    auto* design = gui::IDesignWidget::cast(designWidget_.get());
    // The flag is also raised by holdSelections, so a selection the view puts back ends here too.
    if (design == nullptr || selecting_) return RESULT_OK;
    // The design's "selected" signal comes back to the tree and must not select again.
    selecting_ = true;
    design->select(path);
    // The focus moves while the flag is still up, so a selection caused by it would be ignored as
    // well.
    if (auto* view = gui::IWidget::cast(designWidget_.get()->getPlug("uiView"))) view->setFocus();
    selecting_ = false;
    return RESULT_OK;
}

RESULT UiTreeNodeHandlerImpl::assembleMenu(IComponent*, const std::string& path,
                                           IComponent* define) {
    auto* design = gui::IDesignWidget::cast(designWidget_.get());
    if (design == nullptr) return RESULT_NONE;
    IComponent* menu = nullptr;
    auto* target = gui::IUiDefine::cast(define);
    if (design->pageMenuOf(path, menu) != RESULT_OK || menu == nullptr || target == nullptr) {
        return RESULT_NONE;
    }
    return target->merge(menu);
}

RESULT UiTreeNodeHandlerImpl::setTreeView(IComponent* treeView) {
    treeView_.assign(treeView);
    return RESULT_OK;
}

RESULT UiTreeNodeHandlerImpl::setDesign(IComponent* designWidget, const data::RecordRef& root) {
    designWidget_.assign(designWidget);
    root_ = root;
    auto* tree = grid::ITreeNodeView::cast(treeView_.get());
    const bool valid = !root_.isEmpty() && root_.record().isValid();
    // An empty or invalid root means there is no object to show and clears the tree; a valid root
    // without children leaves the tree as it is.
    if (!valid) {
        if (tree != nullptr) tree->clear();
        return RESULT_OK;
    }
    if (tree == nullptr || root_.record().count() == 0) return RESULT_OK;
    // Only the first child is registered, as the root holds a single object.
    const data::Record& object = root_.record().const_at(0u);
    addNodes(*tree, this, object, object.keyword());
    // The value carries no meaning: onRunLater redraws for whatever it is given.
    const data::Variant refresh(0);
    add_runlater(this, &refresh);
    return RESULT_OK;
}

RESULT UiTreeNodeHandlerImpl::onRunLater(const std::list<data::Variant>&) {
    // The tree or the root may have gone since the redraw was queued, so both are tested again.
    auto* tree = grid::ITreeNodeView::cast(treeView_.get());
    if (tree == nullptr || root_.isEmpty()) return RESULT_OK;
    if (auto* grid = grid::IGrid::cast(tree->grid())) grid->redraw(false);
    return RESULT_OK;
}

}  // namespace kiv::designer
