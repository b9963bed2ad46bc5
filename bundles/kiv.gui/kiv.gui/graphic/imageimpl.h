/*
 * Wraps a single QImage, held by value, as a component. Operations answer with a RESULT status and
 * hand values back through reference parameters, so a caller checks the status before using an
 * out-value. Identity and readiness are both derived from the same member, so there is no separate
 * flag to keep in step with the image.
 */
#pragma once
// ImageImpl ("kiv.gui.Image", interface kiv::gui::IImage): one QImage; its address is the
// component's owner, and the component is ready while the image is not null.

#include <QImage>
#include <string>

#include "kiv.gui/graphic/iimage.h"
#include "kiv/base/bytearray.h"
#include "kiv/data/record.h"
#include "kiv/kit/accessors.h"

namespace kiv::gui {

class ImageImpl : public kit::PropertiesByName<IImage> {
public:
    // The address belongs to the member, not to the pixels, so it stays the same when another
    // image is assigned to image_. It is nonzero even while the image is null, so test for a
    // picture with isReady and not with the owner.
    uint64_t owner() const override { return reinterpret_cast<uintptr_t>(&image_); }
    // A default-constructed QImage is null, so a new component is not ready until an operation
    // gives image_ actual pixels.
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
    // QImage shares its pixels implicitly and detaches on write, so assigning to this member is
    // cheap. The member must stay inside the object, because owner() hands out its address as a
    // number that is meaningless once the component is destroyed.
    QImage image_;
};

}  // namespace kiv::gui
