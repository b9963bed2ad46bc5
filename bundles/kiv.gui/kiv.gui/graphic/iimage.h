#pragma once
// "kiv.gui.IImage": one image; its address is the image component's owner.

#include <string>

#include "kiv/base/bytearray.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"
#include "kiv/data/record.h"

class QImage;

namespace kiv::gui {

class IImage : public BasicComponent {
public:
    KIV_INTERFACE(IImage, "kiv.gui.IImage")

    virtual RESULT setColorCount(int count) = 0;
    virtual RESULT colorCount(int& out) = 0;
    virtual RESULT byteCount(int& out) = 0;
    virtual RESULT bytesPerLine(int& out) = 0;
    virtual RESULT depth(int& out) = 0;
    virtual RESULT setDotsPerMeter(int x, int y) = 0;
    virtual RESULT dotsPerMeter(int& x, int& y) = 0;
    virtual RESULT format(int& out) = 0;
    // 0 for a null image.
    virtual RESULT size(int& width, int& height) = 0;
    virtual RESULT create(int width, int height, int format) = 0;
    // Copies the pixels; 0 when the bytes are fewer than bytesPerLine x height of the image
    // that size and format make, or no such image can be made.
    virtual RESULT setData(const ByteArray& pixels, int width, int height, int format) = 0;
    // 0 without an image component.
    virtual RESULT setFromImage(IComponent* image) = 0;
    // The image is valid only during the call; 0 for null. In process only: no procedure, as a
    // caller's number is no image.
    virtual RESULT setQImage(const QImage* image) = 0;
    virtual RESULT isNull(bool& out) = 0;
    // 0 for a missing file or one that gives no image; the image is kept.
    virtual RESULT loadFile(const std::wstring& path) = 0;
    // The widget rendered whole with its background and children into a 32-bit ARGB image;
    // 0 without a widget or for an empty one.
    virtual RESULT grabWidget(IComponent* widget) = 0;

    // Without effect; named by their table position (each class gives the answer).
    virtual RESULT reserved780(data::Record&) = 0;
    virtual RESULT reserved788() = 0;
    virtual RESULT reserved789(data::Record&) = 0;
    virtual RESULT reserved793(unsigned long long) = 0;
    virtual RESULT reserved795(int) = 0;
    virtual RESULT reserved797(int, int, data::Record&) = 0;
    virtual RESULT reserved798(int, int, int) = 0;
    virtual RESULT reserved800(data::Record&, data::Record&) = 0;
    virtual RESULT reserved801(bool, bool, data::Record&) = 0;
    virtual RESULT reserved802(data::Record&) = 0;
    virtual RESULT reserved803(data::Record&, int, data::Record&) = 0;
    virtual RESULT reserved804(int, int, data::Record&) = 0;
    virtual RESULT reserved805(int, data::Record&) = 0;
    virtual RESULT reserved806(int, data::Record&) = 0;
    virtual RESULT reserved807(int, data::Record&) = 0;
};

}  // namespace kiv::gui
