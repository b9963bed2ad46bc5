#pragma once
// ImageWidgetImpl ("kiv.gui.ImageWidget"): one picture from a resource URL or from raw pixels,
// painted by draw mode (imagedrawing.h); it keeps the URL last given, also without a Qt widget.

#include <string>

#include "kiv.gui/display/idisplaywidgets.h"
#include "kiv.gui/display/uidisplaywidgets.h"
#include "kiv.gui/widget/widgetcomponent.h"

namespace kiv {
class MetaObject;
}

namespace kiv::gui {

class ImageWidgetImpl : public WidgetComponent<IImageWidget, UiImageWidget> {
public:
    ImageWidgetImpl(MetaObject* meta, IComponent* parent);
    ~ImageWidgetImpl() override;

    RESULT setFixedHeight(int height) override;
    RESULT setFixedWidth(int width) override;
    RESULT setFixedSize(int width, int height) override;

    RESULT setAntialias(bool antialias) override;
    RESULT antialias(bool& out) override;
    RESULT setImageURL(const std::string& url) override;
    RESULT imageURL(std::string& out) override;
    RESULT setDrawImageMode(int mode) override;
    RESULT drawImageMode(int& out) override;
    RESULT setImageData(const std::vector<std::uint8_t>& data, int width, int height,
                        int format) override;
    RESULT loadPreviewImage(const std::wstring& url) override;

private:
    std::wstring url_;
};

}  // namespace kiv::gui
