/*
 * Follows an image id through the helper's resource to a QImage value, and ends with a null image
 * at the first step that fails.
 */
#include "kiv.grid/render/resourceimage.h"

#include "kiv.grid/ieditorrenderhelper.h"
#include "kiv.grid/qtobjects.h"
#include "kiv.gui/menu/iresource.h"

namespace kiv::grid {

QImage imageOfComponent(IComponent* image) {
    const QImage* shown = ownedQtObject<const QImage>(image, "kiv.gui.IImage");
    return shown != nullptr ? *shown : QImage();
}

QImage resourceImage(IComponent* helper, const std::string& id) {
    auto* grid = IEditorRenderHelper::cast(helper);
    if (grid == nullptr || id.empty()) return QImage();
    auto* resource = gui::IResource::cast(grid->resource());
    IComponent* image = nullptr;
    // `image` is read only after RESULT_OK, so a failed lookup never reaches the cast.
    if (resource == nullptr || resource->image(id, image) != RESULT_OK) return QImage();
    return imageOfComponent(image);
}

}  // namespace kiv::grid
