#pragma once
// ObjectTreeViewImpl ("kiv.pxlt.ObjectTreeView", "图元对象树"): the object tree dock view. Its
// module (":lib/pxlt/属性视图/对象树视图.jm", feature "kiv.pxlt.feature.ObjectTreeViewModule")
// and the view exchange selection records {"handle"}: the number of an object in the drawing's
// table of live objects, 0 for none. A handle that names no live object of the attached
// drawing is refused. The view's records also hold a child "within" {"handle"} for each set
// the object is in, innermost first.

#include <vector>

#include "kiv.pxlt/docks/treedock.h"

namespace kiv {
class MetaObject;
}  // namespace kiv

namespace kiv::pxlt {

class ObjectTreeViewImpl final : public TreeDock<IObjectTreeView> {
public:
    static constexpr const wchar_t* kModuleUrl = L":lib/pxlt/属性视图/对象树视图.jm";
    static constexpr const char* kModuleFeature = "kiv.pxlt.feature.ObjectTreeViewModule";

    ObjectTreeViewImpl(MetaObject* meta, IComponent* parent);
    // Tests host a module double made by id.
    ObjectTreeViewImpl(MetaObject* meta, IComponent* parent, const std::wstring& moduleUrl);
    ~ObjectTreeViewImpl() override;

private:
    // None: handle 0; one (or the first when attaching): its handle; several: nothing.
    bool selectionRecord(const std::vector<kx::DbObjectReader>& objects, bool attaching,
                         data::Record& out) const override;
    void selectEntity(kx::View& view, const data::Record& entity) override;
    void documentTree(PXLFileImpl& document, data::Record& out) override;
};

}  // namespace kiv::pxlt
