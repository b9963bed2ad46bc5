#pragma once
// An image of the view's resource by id, copied as a value (QImage shares its pixels): a
// render never keeps a pointer into a resource that may drop the image.

#include <QImage>
#include <string>

namespace kiv {
class IComponent;
}

namespace kiv::grid {

// The image of `id` from the resource of the render helper; null when there is no helper,
// resource or image.
QImage resourceImage(IComponent* helper, const std::string& id);
// The Qt image behind an image component ("kiv.gui.IImage"); null for anything else.
QImage imageOfComponent(IComponent* image);

}  // namespace kiv::grid
