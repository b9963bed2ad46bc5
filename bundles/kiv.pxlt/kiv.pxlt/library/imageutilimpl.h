#pragma once
// ImageUtilImpl ("kiv.pxlt.ImageUtil"): thumbnails of the symbol library's files. No state,
// no properties, no plugs.

#include "kiv.pxlt/iimageutil.h"
#include "kiv/kit/accessors.h"

namespace kiv {
class MetaObject;
}  // namespace kiv

namespace kiv::pxlt {

class ImageUtilImpl final : public kit::PropertiesByName<IImageUtil> {
public:
    ImageUtilImpl(MetaObject* meta, IComponent* parent);
    ~ImageUtilImpl() override;

    // 3 with the PNG bytes (or a drawing's stored thumbnail); 0, out unchanged, otherwise.
    RESULT getThumbnail(const std::wstring& path, ByteArray& out) override;
};

}  // namespace kiv::pxlt
