/*
 * Passes what the drawing view reports on to the document, its observers and its owning editor.
 * Load results, deletions and binding requests go to the document itself, selection and object
 * changes to the observers, and action states to the editor. The adapter keeps no state but a
 * reference to the document, which therefore has to outlive it.
 */
#include "kiv.pxlt/platform/qtwidgetheaders.h"

#include "kiv.pxlt/document/pxlfileadapter.h"

#include "kiv.pxlt/document/pxlfileimpl.h"
#include "kiv.pxlt/editor/pxleditorimpl.h"
#include "kiv.pxlt/editor/pxlwidget.h"
#include "kiv.pxlt/ipxleditor.h"
#include "kx/view/uiview.h"

namespace kiv::pxlt {

// Offered in the screen-project designer, not in the component designer program.
bool PXLFileAdapter::supportBind() {
    // The kinds 1 and 2 are the ones editBinding works with; it returns false for others.
    return designerKind() > 0;
}

void PXLFileAdapter::onLoaded(bool ok) {
    document_.onDrawingLoaded(ok);
}

void PXLFileAdapter::documentChanged() {
    document_.forEachObserver([](::pxlt::IPXLObserver& observer) { observer.onDocumentReset(); });
}

void PXLFileAdapter::selectionChanged(kx::View* view,
                                      const std::vector<kx::DbObjectReader>& objects) {
    document_.forEachObserver(
        [&](::pxlt::IPXLObserver& observer) { observer.onSelectionChanged(view, objects); });
}

void PXLFileAdapter::objectsChanged(kx::View* view,
                                    const std::vector<kx::DbObjectReader>& objects) {
    // An empty list does not mark the document as changed, but the observers and notifyChanged
    // still hear of it.
    if (!objects.empty()) document_.markChanged();
    document_.forEachObserver(
        [&](::pxlt::IPXLObserver& observer) { observer.onObjectsChanged(view, objects); });
    document_.notifyChanged(kChangeObjects);
}

// The two reports the drawing view never sends go to the observers' fifth and sixth notices,
// one object at a time; no view of this bundle acts on them.
void PXLFileAdapter::objectsRefreshed(kx::View* view,
                                      const std::vector<kx::DbObjectReader>& objects) {
    // Each observer gets all the objects before the next observer gets its first.
    document_.forEachObserver([&](::pxlt::IPXLObserver& observer) {
        for (const kx::DbObjectReader& object : objects) observer.onObjectRenamed(view, object);
    });
    document_.notifyChanged(kChangeObjects);
}

void PXLFileAdapter::objectsAdded(kx::View* view, const std::vector<kx::DbObjectReader>& objects) {
    document_.forEachObserver([&](::pxlt::IPXLObserver& observer) {
        for (const kx::DbObjectReader& object : objects) observer.onObjectRemoved(view, object);
    });
    document_.notifyChanged(kChangeObjects);
}

void PXLFileAdapter::objectsDeleted(kx::View* view, const std::vector<std::string>& ids) {
    document_.removeObjects(view, ids);
}

bool PXLFileAdapter::objectBindData(kx::View* view, const kx::DbObjectReader& object) {
    return document_.editBinding(view, object);
}

void PXLFileAdapter::actionStatusChanged(kx::View* view, kx::ViewActionType) {
    // The owner may be absent or another kind of editor; the cast then gives null and the report
    // is dropped.
    auto* owner = dynamic_cast<PXLEditorImpl*>(IPXLEditor::cast(document_.ownerEditor()));
    if (owner != nullptr && view != nullptr) owner->updateActions(*view);
}

}  // namespace kiv::pxlt
