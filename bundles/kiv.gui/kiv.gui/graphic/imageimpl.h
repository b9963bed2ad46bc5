#pragma once
// ImageImpl ("kiv.gui.Image", interface kiv::gui::IImage): one QImage; its address is the
// component's owner, and the component is ready while the image is not null.

#include <QImage>
#include <string>

#include "kiv/base/bytearray.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"
#include "kiv/data/record.h"
#include "kiv/kit/accessors.h"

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

class ImageImpl : public kit::PropertiesByName<IImage> {
public:
    uint64_t owner() const override { return reinterpret_cast<uintptr_t>(&image_); }
    bool isReady() override { return !image_.isNull(); }

    RESULT setColorCount(int count) override;
    RESULT colorCount(int& out) override;
    RESULT byteCount(int& out) override;
    RESULT bytesPerLine(int& out) override;
    RESULT depth(int& out) override;
    RESULT setDotsPerMeter(int x, int y) override;
    RESULT dotsPerMeter(int& x, int& y) override;
    RESULT format(int& out) override;
    RESULT size(int& width, int& height) override;
    RESULT create(int width, int height, int format) override;
    RESULT setData(const ByteArray& pixels, int width, int height, int format) override;
    RESULT setFromImage(IComponent* image) override;
    RESULT setQImage(const QImage* image) override;
    RESULT isNull(bool& out) override;
    RESULT loadFile(const std::wstring& path) override;
    RESULT grabWidget(IComponent* widget) override;

    // Without effect.
    RESULT reserved780(data::Record&) override { return RESULT_OK; }
    RESULT reserved788() override { return RESULT_OK; }
    RESULT reserved789(data::Record&) override { return RESULT_OK; }
    RESULT reserved793(unsigned long long) override { return RESULT_OK; }
    RESULT reserved795(int) override { return RESULT_OK; }
    RESULT reserved797(int, int, data::Record&) override { return RESULT_OK; }
    RESULT reserved798(int, int, int) override { return RESULT_OK; }
    RESULT reserved800(data::Record&, data::Record&) override { return RESULT_OK; }
    RESULT reserved801(bool, bool, data::Record&) override { return RESULT_OK; }
    RESULT reserved802(data::Record&) override { return RESULT_OK; }
    RESULT reserved803(data::Record&, int, data::Record&) override { return RESULT_OK; }
    RESULT reserved804(int, int, data::Record&) override { return RESULT_OK; }
    RESULT reserved805(int, data::Record&) override { return RESULT_OK; }
    RESULT reserved806(int, data::Record&) override { return RESULT_OK; }
    RESULT reserved807(int, data::Record&) override { return RESULT_OK; }

private:
    QImage image_;
};

}  // namespace kiv::gui
