#pragma once
// kiv::pxlt::IImageUtil ("kiv.pxlt.IImageUtil"): thumbnails of picture files.

#include <string>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv {
class ByteArray;
}  // namespace kiv

namespace kiv::pxlt {

class IImageUtil : public BasicComponent {
public:
    KIV_INTERFACE(IImageUtil, "kiv.pxlt.IImageUtil")

    // The picture bytes of a file.
    virtual RESULT getThumbnail(const std::wstring& path, ByteArray& out) = 0;
};

}  // namespace kiv::pxlt
