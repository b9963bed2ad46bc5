/*
 * Translates between the selection in a drawing and the handle records of a tree module. Selected
 * objects go out as handles issued by the model's table; a handle that comes back is looked up in
 * the same table and becomes the view's selection. The tree's content is built by the document,
 * and the hosting of the module is left to the base class.
 */
#include "kiv.pxlt/platform/qtwidgetheaders.h"

#include "kiv.pxlt/docks/objecttreeviewimpl.h"

#include "kiv.pxlt/document/pxlfileimpl.h"
#include "kiv/component/metaobject.h"
#include "kiv/runtime/language.h"
#include "kx/entity/entity.h"
#include "kx/model/model.h"
#include "kx/object/dbobject.h"
#include "kx/view/uiview.h"

namespace kiv::pxlt {

ObjectTreeViewImpl::ObjectTreeViewImpl(MetaObject* meta, IComponent* parent)
    : ObjectTreeViewImpl(meta, parent, kModuleUrl) {}

ObjectTreeViewImpl::ObjectTreeViewImpl(MetaObject* meta, IComponent* parent,
                                       const std::wstring& moduleUrl)
    : TreeDock(kModuleFeature) {
    runtimeData().create(meta, this, parent, true);
    buildTree(tr(std::string("kiv.pxlt.ObjectTreeView.title"), std::wstring(L"图元对象树")),
              moduleUrl, kModuleFeature);
}

ObjectTreeViewImpl::~ObjectTreeViewImpl() {
    releaseTree();
    runtimeData().release();
    core_.detachFocusUnit();
}

bool ObjectTreeViewImpl::selectionRecord(const std::vector<kx::DbObjectReader>& objects,
                                         bool attaching, data::Record& out) const {
    if (objects.empty()) {
        out.setValueByName("handle", 0);
        return true;
    }
    // Several objects give no record unless the view is attaching: with A, B and C selected,
    // attaching reports A alone.
    if (objects.size() > 1 && !attaching) return false;
    kx::View* view = attachedView();
    const kx::DbObject* object = objects.front().object();
    if (view == nullptr || object == nullptr) return false;
    kx::ObjectHandles& handles = view->model().objectHandles();
    out.setValueByName("handle", handles.issue(object));
    // The sets it is in, innermost first: the tree shows the nearest one when it does not show
    // the object (a member without id, as the bind editor binds it).
    const auto* entity = dynamic_cast<const kx::DbEntity*>(object);
    // For an object in set S, itself inside set T, the children are S and then T. An object that
    // is no entity gets none.
    for (const kx::DbEntity* set = entity != nullptr ? entity->parentEntity(false) : nullptr;
         set != nullptr; set = set->parentEntity(false)) {
        out.push("within").setValueByName("handle", handles.issue(set));
    }
    return true;
}

void ObjectTreeViewImpl::selectEntity(kx::View& view, const data::Record& entity) {
    unsigned long long handle = 0;
    // A record without a handle leaves the selection as it is, and so does an unknown handle,
    // which returns before the selection is set.
    if (!entity.getValueByName("handle", handle)) return;
    // 0 selects nothing.
    std::vector<kx::DbObjectReader> selection;
    if (handle != 0) {
        kx::DbObject* object = view.model().objectHandles().find(handle);
        if (object == nullptr) return;
        selection.emplace_back(object);
    }
    view.setSelectionByObject(selection);
}

void ObjectTreeViewImpl::documentTree(PXLFileImpl& document, data::Record& out) {
    document.buildObjectTree(data::Record(), out);
}

}  // namespace kiv::pxlt
